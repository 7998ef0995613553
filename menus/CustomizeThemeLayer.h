#pragma once

#include "app/CustomLayerColor.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

/// The theme and card-face chooser (layer tag 5015) over the settings screen: four faces,
/// three themes, each row marking its choice. Choices stay in the chooser until "save";
/// a face not on the device asks whether to download it.
class CustomizeThemeLayer : public CustomLayerColor {
public:
    /// A new chooser after its set-up, or none when it fails.
    static CustomizeThemeLayer* create();
    bool init() override;

    /// A face button: the face becomes the pending one; one not on the device asks for its download.
    void selectFaceCard(engine::Ref* sender);
    /// A theme button: the theme becomes the pending one.
    void selectCurrentTheme(engine::Ref* sender);
    /// The download question (the argument has no effect).
    void showPopUp(int unused);
    /// The close button and the back key: the choices dropped, the chooser removed.
    void closePopUp(engine::Ref* sender);
    /// "save": the choices applied as the settings screen's parent decides, then the chooser removed.
    void saveAndClosePopUp(engine::Ref* sender);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// The download question's download button: the question removed, the face's download started.
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;

    // --- read by tests ---------------------------------------------------------------
    int getPendingFace() const { return m_pendingFace; }
    int getPendingTheme() const { return m_pendingTheme; }
    engine::Sprite* getPanel() const { return m_panel; }
    engine::Sprite* getFaceMark() const { return m_faceMark; }
    engine::Sprite* getThemeMark() const { return m_themeMark; }

private:
    void initializeComponent();
    void createComponent();
    void addingFaceCards();
    void addingbackgrounds();
    /// Centres the mark on the button (its anchor is at its left middle).
    static void placeMarkOn(engine::Sprite* mark, const engine::Node* button);
    void removeDialog(engine::Ref* dialog);
    /// The settings screen's back key on, the chooser removed; it lives on to the end of the frame.
    void removeChooser();

    engine::Sprite* m_panel = nullptr;
    engine::Sprite* m_themeMark = nullptr;
    engine::LayerColor* m_container = nullptr;
    int m_pendingFace = 0;
    int m_pendingTheme = 1;
    engine::Sprite* m_faceMark = nullptr;
};
