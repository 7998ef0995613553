#pragma once

#include "help/InterimPopUp.h"

/// The feedback prompt. Interim form: its question with a contact button; the full
/// prompt comes with the prompts' own screens.
class FeedBackLayer : public InterimPopUp {
public:
    static FeedBackLayer* create(bool flag);
    bool init(bool flag);
    /// Opens the contact page and closes.
    void clickOnFeedback(engine::Ref* sender);
    bool getFlag() const { return m_flag; }

private:
    bool m_flag = false;
};
