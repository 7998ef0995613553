#pragma once

#include <string>

#include "help/InterimPopUp.h"

/// The rating prompt over the result screen (layer tag 5016). Interim form: a titled
/// panel with the rating button and the Java side's review step; the full prompt
/// comes with the prompts' own screens.
class ReviewPopUp : public InterimPopUp {
public:
    static ReviewPopUp* create();
    bool init() override;
    /// The review step done (6024): the thank-you toast, then 1.5 s later the store's page and the prompt goes.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// Opens the store's rating page and removes the prompt.
    void openRateUsAfterDelay();
};
