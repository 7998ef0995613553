#include "records/LeaderboardLayer.h"

#include "app/ActionCode.h"
#include "app/LayerTag.h"

LeaderboardLayer* LeaderboardLayer::create(bool popUpStyle, bool slideIn) {
    return engine::createWithInit<LeaderboardLayer>(popUpStyle, slideIn);
}

bool LeaderboardLayer::init(bool, bool) { return initPopUp(LayerTag::kLeaderboard, "leaderboard"); }

void LeaderboardLayer::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    if (PopUpPanel::reportLogIn(this, actionCode, "LeaderboardLayer", response))
        return;
    switch (actionCode) {
    case ActionCode::kWriteImagePermissionRefused:
        showGrantPermissionPopUp();
        break;
    case ActionCode::kLeaderboardReply:
        // An answer for the whole list that arrives while the friends are shown is stale.
        if (m_friendsListShown)
            break;
        m_lastAnswer = response;
        m_lastAnswerCode = actionCode;
        break;
    case ActionCode::kFriendsLeaderboardReply:
        m_lastAnswer = response;
        m_lastAnswerCode = actionCode;
        break;
    case ActionCode::kCountryChosen:
        m_countryMarked = true;
        clickOnCountryBtn(nullptr);
        break;
    default:
        break;
    }
}

void LeaderboardLayer::clickOnCountryBtn(engine::Ref*) { m_friendsListShown = false; }
