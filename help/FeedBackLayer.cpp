#include "help/FeedBackLayer.h"

#include <string>

#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"

FeedBackLayer* FeedBackLayer::create(bool flag) { return engine::createWithInit<FeedBackLayer>(flag); }

bool FeedBackLayer::init(bool flag) {
    m_flag = flag;
    if (!initPopUp(0, "feedback_txt_1", {{"yes", [this](engine::Ref* sender) { clickOnFeedback(sender); }}}))
        return false;
    PopUpPanel::addLine(m_panel, "feedback_txt_2", 0.68f);
    return true;
}

void FeedBackLayer::clickOnFeedback(engine::Ref*) {
    UserDataHandler* user = UserDataHandler::getInstance();
    NativeCalls::openContactUsPage(user->getUserType() + "_" + std::to_string(user->getUserId()));
    closePopUp();
}
