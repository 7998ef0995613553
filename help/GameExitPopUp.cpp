#include "help/GameExitPopUp.h"

#include "app/LayerTag.h"
#include "engine/Director.h"

GameExitPopUp* GameExitPopUp::create() { return engine::createWithInit<GameExitPopUp>(); }

bool GameExitPopUp::init() {
    if (!initPopUp(LayerTag::kGameExit, "exit", {{"exit", [this](engine::Ref* sender) { clickOnExit(sender); }}}))
        return false;
    PopUpPanel::addLine(m_panel, "exit_txt", 0.72f);
    return true;
}

void GameExitPopUp::clickOnExit(engine::Ref*) { engine::Director::getInstance()->end(); }
