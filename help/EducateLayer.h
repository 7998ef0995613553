#pragma once

#include <string>

#include "app/CustomLayerColor.h"

namespace engine {
class Label;
}

namespace engine {
class LayerColor;
}

/// A coach mark: a dimmed overlay with a short text and an arrow pointing at one
/// control of the screen beneath. The next touch or the back key closes it, resuming
/// the opener (which paused itself and switched its back key off before adding it).
class EducateLayer : public CustomLayerColor {
public:
    /// Placements of the text and the arrow around the point.
    static constexpr int kArrowUpRightText = 255;
    static constexpr int kPlain = 256;
    static constexpr int kDarkRightText = 257;
    static constexpr int kBelowPointTurned = 258;
    static constexpr int kLeftOfPointMirrored = 259;

    /// A new coach mark with the text as given, pointing at the point (in the opener's
    /// space); a kind outside 255 to 259 gets the plain placement. None when set-up fails.
    static EducateLayer* create(const std::string& text, const engine::Vec2& point, int kind);
    virtual bool init(const std::string& text, const engine::Vec2& point, int kind);

    /// Does nothing; kept as the first set-up step.
    void initializeComponents();
    /// The layout of the text and the arrow, then the kind's placement.
    void createComponents();
    /// Closes: the parent's back key on, the parent's subtree resumed, the coach mark removed.
    void clickOnBackButton(engine::Ref* sender);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::LayerColor* getHolder() const { return m_holder; }
    engine::Label* getTextLabel() const { return m_label; }
    /// Sets the text on a dark panel of its own, for a mark whose text has to stand over
    /// the screen's own texts: what lies under the panel stays out of the way.
    void addTextBacking();
    engine::LayerColor* getTextBacking() const { return m_backing; }

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using CustomLayerColor::init;
    engine::LayerColor* m_holder = nullptr;
    engine::Label* m_label = nullptr;
    engine::LayerColor* m_backing = nullptr;
    std::string m_text;
    engine::Vec2 m_point;
    int m_kind = kPlain;
};
