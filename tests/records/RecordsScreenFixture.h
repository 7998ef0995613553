#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "kit/ShellScreenFixture.h"

// The records screens on the headless kit with the recording Java side: a stand-in
// opener that passes codes on as the real opener does, and readers of the calls that
// reached the Java side.

namespace recordstest {

/// A transparent opener screen that hands every action code to its children of the
/// given tags, as the home screen (5010, 5004, 5014, 5012) and the result screen do.
class ForwardingOpener : public CustomLayerColor {
public:
    static ForwardingOpener* create(int tag, std::initializer_list<int> forwardTo);
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    bool onTouchDown(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;

private:
    std::vector<int> m_forwardTo;
};

class RecordsScreenTest : public kit::ShellScreenTest {
protected:
    RecordsScreenTest() = default;
    RecordsScreenTest(engine::Size frame, engine::Size design) : kit::ShellScreenTest(frame, design) {}
    void SetUp() override;

    /// The connectivity the Java side reports.
    void setOnline(bool online);
    /// Every call of one Java method ("AppActivity.askForWriteImgPermission"), its arguments in order.
    std::vector<std::vector<std::string>> callsOf(const std::string& method) const;
    /// A home-screen stand-in on the running scene, its back key off as when it opens a screen.
    ForwardingOpener* homeOpener();
    /// Opens the screen over the opener as the opener does (back key off, then the child).
    void openOver(CustomLayerColor* opener, CustomLayerColor* screen, int zOrder = 0);
    /// Delivers a code to the running scene's screens, as the Java side's answers arrive.
    void dispatch(int actionCode, const std::string& text);
};

}  // namespace recordstest
