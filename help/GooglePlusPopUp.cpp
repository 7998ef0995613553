#include "help/GooglePlusPopUp.h"

#include "app/ActionCode.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"

GooglePlusPopUp* GooglePlusPopUp::create(const std::string& text, bool isChallenge) {
    return engine::createWithInit<GooglePlusPopUp>(text, isChallenge);
}

bool GooglePlusPopUp::init(const std::string& text, bool isChallenge) {
    m_isChallenge = isChallenge;
    if (!initPopUp(LayerTag::kGooglePlus, "achievement",
                   {{"yes", [this](engine::Ref* sender) { clickOnSignIn(sender); }}}))
        return false;
    PopUpPanel::addLine(m_panel, text, 0.68f);
    return true;
}

void GooglePlusPopUp::callbackToCppWithActionAndResponse(int actionCode, std::string) {
    if (actionCode != ActionCode::kGameServiceSignedIn)
        return;
    UserDataHandler::getInstance()->setIsGooglePlusDone(true);
    GameManager::getInstance()->setHasGooglePlusDone(true);
    closePopUp();
}

void GooglePlusPopUp::clickOnSignIn(engine::Ref*) { NativeCalls::signInGoogle(); }
