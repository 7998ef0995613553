#pragma once

#include <string>

#include "help/InterimPopUp.h"

/// The game-service sign-in prompt (layer tag 5014). Interim form: its text with a
/// sign-in button; the full prompt comes with the prompts' own screens.
class GooglePlusPopUp : public InterimPopUp {
public:
    /// The prompt with the text; the challenge flag marks the challenge button's prompt.
    static GooglePlusPopUp* create(const std::string& text, bool isChallenge);
    bool init(const std::string& text, bool isChallenge);
    /// Signed in (6014): stores the sign-in as done and removes the prompt.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// Asks the Java side to sign in to the game service.
    void clickOnSignIn(engine::Ref* sender);
    bool isChallenge() const { return m_isChallenge; }

private:
    bool m_isChallenge = false;
};
