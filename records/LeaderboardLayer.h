#pragma once

#include <string>

#include "help/InterimPopUp.h"

/// The leaderboard (layer tag 5010). Interim form: a titled panel that takes the
/// leaderboard codes (the last answer kept, the country mark, the log-in results and
/// the permission refusal); the lists themselves come with the records screens.
class LeaderboardLayer : public InterimPopUp {
public:
    static LeaderboardLayer* create(bool popUpStyle, bool slideIn);
    bool init(bool popUpStyle, bool slideIn);
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// The country button: shows the country list.
    void clickOnCountryBtn(engine::Ref* sender);

    /// The last leaderboard answer taken, and which list it was for (6012 all, 6013 friends).
    const std::string& getLastAnswer() const { return m_lastAnswer; }
    int getLastAnswerCode() const { return m_lastAnswerCode; }
    bool isFriendsListShown() const { return m_friendsListShown; }
    void setFriendsListShown(bool shown) { m_friendsListShown = shown; }
    bool isCountryMarked() const { return m_countryMarked; }

private:
    std::string m_lastAnswer;
    int m_lastAnswerCode = 0;
    bool m_friendsListShown = false;
    bool m_countryMarked = false;
};
