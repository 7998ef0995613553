#include "help/HowToPlayLayer.h"

#include "app/LayerTag.h"
#include "app/host/NativeCalls.h"

HowToPlayLayer* HowToPlayLayer::create(int openerTag, bool isFirstTime) {
    return engine::createWithInit<HowToPlayLayer>(openerTag, isFirstTime);
}

bool HowToPlayLayer::init(int openerTag, bool isFirstTime) {
    if (!initPopUp(LayerTag::kHowToPlay, "how_to_play"))
        return false;
    m_openerTag = openerTag;
    m_isFirstTime = isFirstTime;
    PopUpPanel::addLine(m_panel, "tutorial", 0.62f);
    if (m_isFirstTime) {
        NativeCalls::sendGoogleAnalyticsEvent(1, "TUTORIAL", "Begin", "");
        NativeCalls::sendFirebaseAnalytics("TUTORIAL_BEGIN", "");
    }
    return true;
}

void HowToPlayLayer::closePopUp() {
    if (m_closed)
        return;
    if (m_isFirstTime) {
        NativeCalls::sendGoogleAnalyticsEvent(1, "TUTORIAL", "Complete", "");
        NativeCalls::sendFirebaseAnalytics("TUTORIAL_COMPLETE", "");
    }
    InterimPopUp::closePopUp();
}
