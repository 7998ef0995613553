#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/ActionCodeReceiver.h"
#include "engine/Node.h"
#include "engine/Value.h"
#include "kit/SceneFixture.h"
#include "kit/TempDir.h"

// The game-server client on the real Java VM: the test Java side records every
// request handed to RequestHandler.sendRequestToServer, and replies go in through
// the native server-response entry point, as on the device.

namespace servertest {

/// One request as the Java side received it, with its envelope taken apart.
struct SentRequest {
    std::string body;
    std::string callName;
    std::string endpoint;
    engine::Value envelope;  ///< the parsed body
    std::string digest;      ///< its "m", or "msd" on the logging endpoint
    std::string json;        ///< its "json" text
    engine::Value inner;     ///< the parsed "json" text
};

/// A layer that records the action codes delivered to it, as a base layer receives them.
class ProbeLayer : public engine::Node, public ActionCodeReceiver {
public:
    static ProbeLayer* create();
    void callbackToCppWithActionAndResponse(int code, std::string response) override {
        received.emplace_back(code, std::move(response));
    }
    std::vector<std::pair<int, std::string>> received;
};

/// The digest the test Java side answers for every text.
inline constexpr const char* kDigest = "5ha1-d1ge5t";

class ServerClientTest : public kit::SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The connectivity the Java side reports.
    void setOnline(bool online);
    /// Stores a registered player (user id 12, unique id 77).
    void setRegistered();

    /// Every request handed over since the last clear, in order.
    std::vector<SentRequest> sent() const;
    std::vector<std::string> sentNames() const;
    /// Forgets the Java calls recorded so far.
    void clearCalls();
    /// The Java methods called since the last clear ("AppActivity.getSHA1Key", ...).
    std::vector<std::string> javaMethods() const;

    /// Hands a reply in through the server-response entry point.
    void reply(const std::string& callName, const std::string& text);
    /// Hands an action code in through the Java side's dispatcher entry point.
    void javaAction(int code, const std::string& text);

    /// The stored-settings file as it is on disk now ("" before the first write).
    std::string storedFile() const;

    /// A probe layer added to the running scene.
    ProbeLayer* addProbe();

    kit::TempDir dir_;
};

}  // namespace servertest
