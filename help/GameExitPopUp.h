#pragma once

#include "help/InterimPopUp.h"

/// The exit confirmation (layer tag 5007). Interim form: the question with its exit
/// button; the full popup comes with the prompts' own screens.
class GameExitPopUp : public InterimPopUp {
public:
    static GameExitPopUp* create();
    bool init() override;
    /// Ends the app.
    void clickOnExit(engine::Ref* sender);
};
