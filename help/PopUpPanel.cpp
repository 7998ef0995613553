/*
 * Hands control between a screen and the popup it opens as its child, so the popup's parent link
 * is the record of whom to give control back to. open and close are a pair; the touch, key and
 * log-in helpers keep no state and can be called in any order.
 */
#include "help/PopUpPanel.h"

#include "app/ActionCode.h"
#include "app/CustomLayerColor.h"
#include "app/host/NativeCalls.h"
#include "engine/Touch.h"
#include "table/GameHandler.h"

namespace PopUpPanel {

void open(CustomLayerColor* opener, CustomLayerColor* popup, int zOrder, bool pauseOpener) {
    if (opener == nullptr || popup == nullptr)
        return;
    // The pause comes first: a popup added after it keeps running.
    if (pauseOpener)
        CustomLayerColor::pauseAllSchedulerAndAction(opener);
    opener->setKeyBackEnable(false);
    opener->addChild(popup, zOrder);
}

void close(CustomLayerColor* popup) {
    if (popup == nullptr)
        return;
    engine::Node* parent = popup->getParent();
    if (parent == nullptr)
        return;
    // close is not told whether open paused the opener, so it resumes in either case.
    CustomLayerColor::resumeAllSchedulerAndAction(parent);
    if (auto* opener = dynamic_cast<CustomLayerColor*>(parent))
        opener->setKeyBackEnable(true);
    popup->removeFromParentAndCleanup(true);
}

bool isOutside(const engine::Node* panel, engine::Touch* touch) {
    if (panel == nullptr || touch == nullptr || panel->getParent() == nullptr)
        return true;
    // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space, not the panel's own.
    const engine::Vec2 point = panel->getParent()->convertTouchToNodeSpace(touch);
    return !panel->getBoundingBox().containsPoint(point);
}

bool reportLogIn(engine::Node* screen, int actionCode, const std::string& screenName, const std::string& text) {
    if (actionCode == ActionCode::kFacebookLoginSucceeded) {
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN SUCCESSFUL", screenName, "");
        return true;
    }
    if (actionCode == ActionCode::kFacebookLoginFailed) {
        GameHandler::getInstance()->showMsgOnScreen(screen, "fb_login_fail", false, engine::Vec2(0, 0));
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN UNSUCCESSFUL", screenName, text);
        return true;
    }
    // Any other code is left to the caller.
    return false;
}

bool isBack(engine::KeyCode keyCode) { return keyCode == engine::KeyCode::KEY_BACK; }

}  // namespace PopUpPanel
