#pragma once

#include "app/CustomLayerColor.h"

namespace engine {
class Scale9Sprite;
}

/// The prompt the play screen opens after a long pause when the deal's solution is
/// known: it offers to replay the solution. The opener pauses itself, switches its
/// back key off and adds the prompt at z 10.
class ShowSolutionPopUp : public CustomLayerColor {
public:
    /// A new prompt, or none when its set-up fails.
    static ShowSolutionPopUp* create();
    bool init() override;

    void initializeComponent() {}
    void createComponent();
    /// Saves the game in progress and switches to the solution replay of the deal.
    void clickOnYesBtn(engine::Ref* sender);
    /// Dismisses the prompt; the play screen goes on.
    void clickOnLaterBtn(engine::Ref* sender);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch*, engine::Event*) override {}
    void onTouchUp(engine::Touch*, engine::Event*) override {}
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::Scale9Sprite* getPanel() const { return panel; }

private:
    engine::Scale9Sprite* panel = nullptr;
};
