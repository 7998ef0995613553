#pragma once

#include "help/InterimPopUp.h"

/// The tutorial (layer tag 5011). Interim form: a titled panel with a close button and
/// the tutorial's analytics; the six pages come with the tutorial's own screen.
class HowToPlayLayer : public InterimPopUp {
public:
    /// The opener passes its own layer tag; first time sends the tutorial's begin and complete events.
    static HowToPlayLayer* create(int openerTag, bool isFirstTime);
    bool init(int openerTag, bool isFirstTime);
    /// Plays the tap sound, resumes the opener, switches its back key on and removes the tutorial.
    void closePopUp() override;
    int getOpenerTag() const { return m_openerTag; }

private:
    int m_openerTag = 0;
    bool m_isFirstTime = false;
};
