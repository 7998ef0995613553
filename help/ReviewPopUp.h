#pragma once

#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "help/ReviewChoice.h"

namespace engine {
class LayerColor;
}

/// The rate-the-app prompt over the result screen (layer tag 5016): a title, a short
/// explanation and five rows. Rows 1 to 3 copy a ready-made review text through the
/// Java side and, once it confirms (6024, or a few seconds without an answer), thank
/// the player and open the store's rating page; row 4 opens the contact page; row 5
/// closes. The back key does nothing.
class ReviewPopUp : public CustomLayerColor {
public:
    /// A new prompt, or none when its set-up fails.
    static ReviewPopUp* create();
    bool init() override;

    /// Takes the run's review texts in the current language.
    void initializeComponent();
    /// The white panel.
    void createComponent();
    /// Header, body, rows and separators.
    void addComponentToBgLayer();
    /// 6024 confirms the copy; every other code is ignored.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// Opens the store's rating page.
    void openRateUsAfterDelay();
    /// Closes: tap sound, the result screen's back key on unless its achievements popup
    /// is still open, the result screen resumed, the prompt removed.
    void removePopUp();

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    engine::LayerColor* getPanel() const { return m_panel; }
    const ReviewChoice& getChoice() const { return m_choice; }

private:
    void carryOut(const ReviewChoice::Step& step);

    engine::LayerColor* m_panel = nullptr;
    std::vector<engine::LayerColor*> m_rows;
    std::vector<std::string> m_reviewTexts;
    ReviewChoice m_choice;
};
