#pragma once

#include "app/CustomLayerColor.h"

namespace engine {
class Sprite;
}

/// The short rate-or-write-to-us popup over the result screen: "rate_us" thanks the
/// player, opens the store's rating page and closes; "email" opens the contact page and
/// closes. The back key and a touch outside the panel close it and do nothing else.
class FeedBackLayer : public CustomLayerColor {
public:
    /// A new popup (the flag is kept and changes nothing), or none when its set-up fails.
    static FeedBackLayer* create(bool flag);
    bool init(bool flag);

    /// Nothing: kept as the first set-up step.
    void initializeComponent();
    /// The panel, its texts and its two buttons.
    void createComponent();
    /// Thanks, the rating page, the review marked done when online, closing 0.5 s later.
    void clickOnRateUsBtn(engine::Ref* sender);
    /// The review marked done when online, the contact page, closing 0.5 s later.
    void clickOnEmailBtn(engine::Ref* sender);
    /// Closes: the result screen resumed, its back key on unless the achievements popup
    /// still holds it, the popup removed.
    void clickOnBackBtn(engine::Ref* sender);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::Sprite* getPanel() const { return m_panel; }
    bool getFlag() const { return m_flag; }

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using CustomLayerColor::init;
    bool m_flag = false;
    engine::Sprite* m_panel = nullptr;
};
