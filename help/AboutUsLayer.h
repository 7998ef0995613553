#pragma once

#include "help/InterimPopUp.h"

/// The about screen (layer tag 5013). Interim form: its title and texts with a close
/// button; the full screen comes with the information screens.
class AboutUsLayer : public InterimPopUp {
public:
    static AboutUsLayer* create();
    bool init() override;
};
