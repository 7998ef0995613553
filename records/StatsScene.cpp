#include "records/StatsScene.h"

#include "app/ActionCode.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Label.h"

StatsScene* StatsScene::create() { return engine::createWithInit<StatsScene>(); }

bool StatsScene::init() {
    if (!initPopUp(LayerTag::kStats, "game_stats_in_stats"))
        return false;
    showStats();
    return true;
}

void StatsScene::callbackToCppWithActionAndResponse(int actionCode, std::string) {
    if (actionCode == ActionCode::kWriteImagePermissionRefused)
        showGrantPermissionPopUp();
    else if (actionCode == ActionCode::kStatsFetched)
        showStats();
}

void StatsScene::showStats() {
    UserDataHandler* records = UserDataHandler::getInstance();
    LanguageManager* texts = LanguageManager::getInstance();
    m_shownStats = texts->getStringForKey("played_in_stats") + " " + std::to_string(records->getTotalGamesPlayed()) +
                   "   " + texts->getStringForKey("won_in_stats") + " " + std::to_string(records->getTotalGamesWon()) +
                   "   " + texts->getStringForKey("high_score_in_stats") + " " +
                   std::to_string(records->getHighestScore());
    if (m_statsLine != nullptr)
        m_statsLine->removeFromParent();
    m_statsLine = PopUpPanel::addLine(m_panel, m_shownStats, 0.7f);
}
