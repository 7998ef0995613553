#include "records/RecordsScreenFixture.h"

#include "app/UserDataHandler.h"
#include "app/host/DispatchActionToScreens.h"

namespace recordstest {

ForwardingOpener* ForwardingOpener::create(int tag, std::initializer_list<int> forwardTo) {
    auto* opener = kit::createTransparentLayer<ForwardingOpener>();
    opener->setTag(tag);
    opener->m_forwardTo.assign(forwardTo.begin(), forwardTo.end());
    return opener;
}

void ForwardingOpener::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    // Children are looked up on each call, so a screen opened later still gets codes; a tag with
    // no matching CustomLayerColor child is skipped.
    for (int tag : m_forwardTo)
        if (auto* child = dynamic_cast<CustomLayerColor*>(getChildByTag(tag)))
            child->callbackToCppWithActionAndResponse(actionCode, response);
}

void RecordsScreenTest::SetUp() {
    kit::ShellScreenTest::SetUp();
    // A skip in the base set-up does not end this function by itself.
    if (IsSkipped())
        return;
    setOnline(true);
    UserDataHandler::getInstance()->setUserId(12);
    UserDataHandler::getInstance()->setUniqueId(77);
    java->answerText("AppActivity.getSHA1Key", "d1ge5t");
}

void RecordsScreenTest::setOnline(bool online) {
    java->answerBool("ConnectionDetector.isConnectingToInternet", online);
}

std::vector<std::vector<std::string>> RecordsScreenTest::callsOf(const std::string& method) const {
    std::vector<std::vector<std::string>> found;
    for (const kit::JavaCall& call : java->calls())
        if (call.method == method)
            found.push_back(call.args);
    return found;
}

ForwardingOpener* RecordsScreenTest::homeOpener() {
    ForwardingOpener* home = ForwardingOpener::create(5003, {5010, 5004, 5014, 5012});
    scene()->addChild(home);
    return home;
}

void RecordsScreenTest::openOver(CustomLayerColor* opener, CustomLayerColor* screen, int zOrder) {
    // A null screen returns from this function only, leaving the opener unchanged while the caller
    // runs on.
    ASSERT_NE(screen, nullptr);
    opener->setKeyBackEnable(false);
    opener->addChild(screen, zOrder);
}

void RecordsScreenTest::dispatch(int actionCode, const std::string& text) { dispatchActionToScreens(actionCode, text); }

}  // namespace recordstest
