#include "records/NewAchievementUnlockLayer.h"

#include "app/LayerTag.h"

NewAchievementUnlockLayer* NewAchievementUnlockLayer::create(const std::vector<std::string>& achievementIds,
                                                             bool fromResult) {
    return engine::createWithInit<NewAchievementUnlockLayer>(achievementIds, fromResult);
}

bool NewAchievementUnlockLayer::init(const std::vector<std::string>& achievementIds, bool) {
    if (!initPopUp(LayerTag::kNewAchievementUnlock, "ach_unlocked"))
        return false;
    m_achievementIds = achievementIds;
    PopUpPanel::addLine(m_panel, std::to_string(achievementIds.size()), 0.7f);
    return true;
}

void NewAchievementUnlockLayer::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    if (auto* board = dynamic_cast<CustomLayerColor*>(getChildByTag(LayerTag::kLeaderboard)))
        board->callbackToCppWithActionAndResponse(actionCode, response);
}
