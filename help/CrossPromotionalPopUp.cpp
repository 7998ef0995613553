#include "help/CrossPromotionalPopUp.h"

#include "app/GameManager.h"
#include "app/host/NativeCalls.h"

CrossPromotionalPopUp* CrossPromotionalPopUp::create() { return engine::createWithInit<CrossPromotionalPopUp>(); }

bool CrossPromotionalPopUp::init() {
    if (!initPopUp(0, "promotional_txt_1",
                   {{"yes", [this](engine::Ref* sender) { clickOnYes(sender); }},
                    {"no", [this](engine::Ref* sender) { clickOnNo(sender); }}}))
        return false;
    PopUpPanel::addLine(m_panel, GameManager::getInstance()->m_crossPromotionalMsg, 0.7f);
    return true;
}

void CrossPromotionalPopUp::clickOnYes(engine::Ref*) {
    NativeCalls::openCrossPromotionalUrl();
    closePopUp();
}

void CrossPromotionalPopUp::clickOnNo(engine::Ref*) {
    NativeCalls::crossPromotionalPopUpClosed();
    closePopUp();
}
