#pragma once

#include "help/InterimPopUp.h"

/// The cross-promotion popup over the home screen. Interim form: the stored message
/// with its two answers; the full popup comes with the prompts' own screens.
class CrossPromotionalPopUp : public InterimPopUp {
public:
    static CrossPromotionalPopUp* create();
    bool init() override;
    /// Opens the promoted page and closes.
    void clickOnYes(engine::Ref* sender);
    /// Tells the Java side the popup was turned down and closes.
    void clickOnNo(engine::Ref* sender);
};
