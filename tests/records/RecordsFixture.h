#pragma once

#include <string>
#include <vector>

#include "engine/Value.h"
#include "kit/JavaSide.h"
#include "kit/SceneFixture.h"
#include "kit/TempDir.h"

// The records on the real Java VM: the test Java side answers the game-service and
// date calls and records every server request it is handed.

namespace recordstest {

/// One request handed to the Java side's sender: its call name and its inner "json" object.
struct SentRequest {
    std::string callName;
    engine::Value inner;
};

/// The server requests among the Java side's calls, in order.
std::vector<SentRequest> sentRequestsOf(const std::vector<kit::JavaCall>& calls);

class RecordsTest : public kit::SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    kit::JavaSide* java() const { return kit::JavaSide::get(); }
    /// The connectivity the Java side reports.
    void setOnline(bool online);
    /// The answer of both game-service calls.
    void setGameServiceAnswer(int answer);
    /// Every server request handed over since the last clear, in order.
    std::vector<SentRequest> sent() const;
    std::vector<std::string> sentNames() const;
    /// Every call of one Java method ("AppActivity.unlockAchievement"), its arguments in order.
    std::vector<std::vector<std::string>> callsOf(const std::string& method) const;
    /// Hands a server reply in through the server-response entry point.
    void reply(const std::string& callName, const std::string& text);

    kit::TempDir dir_;
};

}  // namespace recordstest
