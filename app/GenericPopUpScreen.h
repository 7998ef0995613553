#pragma once

#include <string>

#include "app/CustomLayerColor.h"
#include "engine/Widget.h"

namespace engine {
class Label;
namespace ui {
class Button;
}
}  // namespace engine

/// The one general-purpose dialog: a dimmed backdrop, a panel the opener supplies, a
/// close button and up to three answer buttons by layout, a title and two texts.
/// Every answer goes to one of the opener's four answer hooks with the dialog as
/// sender; the opener decides what it does and removes the dialog.
class GenericPopUpScreen : public CustomLayerColor {
public:
    /// Answer-button tags and the opener hook each one calls.
    static constexpr int kPositiveTag = 1;
    static constexpr int kNeutralTag = 2;
    static constexpr int kNegativeTag = 3;
    static constexpr int kCrossTag = 4;
    /// Tags of the two button labels of layout -1.
    static constexpr int kPositiveLabelTag = 230;
    static constexpr int kNegativeLabelTag = 231;

    /// A new dialog with its backdrop, or none when its set-up fails.
    static GenericPopUpScreen* create();
    ~GenericPopUpScreen() override;
    bool init() override;
    /// A layer being destroyed: no dialog it opened may reach it any more.
    static void openerGone(const CustomLayerColor* opener);

    /// Builds the dialog around the panel; the dialog must already be its opener's child.
    /// A layout outside -1 to 3 is taken as 0 (only the cross).
    void setDialog(engine::Node* panel, int popUpId, int layout);
    /// The title and the two texts (already translated); an empty text leaves its label out.
    void setPopUpDescription(const std::string& title, const std::string& titleFont, float titleSize,
                             const std::string& primary, const std::string& primaryFont, float primarySize,
                             const std::string& secondary, const std::string& secondaryFont, float secondarySize);
    /// The touch handler of the four buttons: a touch lifted on a button answers by its tag.
    void onButtonTouchListner(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    virtual engine::LayerColor* getLineLayer() const { return m_lineLayer; }
    virtual void setLineLayer(engine::LayerColor* layer) { m_lineLayer = layer; }
    virtual engine::LayerColor* getGlobalLayer() const { return m_globalLayer; }
    virtual void setGlobalLayer(engine::LayerColor* layer) { m_globalLayer = layer; }
    virtual int getPopUpId() const { return m_popUpId; }
    virtual void setPopUpId(int popUpId) { m_popUpId = popUpId; }
    virtual engine::Size getPopUpContentSize() const { return m_popUpContentSize; }
    virtual void setPopUpContentSize(const engine::Size& size) { m_popUpContentSize = size; }
    virtual engine::Label* getTitle() const { return m_title; }
    virtual void setTitle(engine::Label* label) { m_title = label; }
    virtual engine::Label* getPrimaryDescription() const { return m_primaryDescription; }
    virtual void setPrimaryDescription(engine::Label* label) { m_primaryDescription = label; }
    virtual engine::Label* getSecondaryDescription() const { return m_secondaryDescription; }
    virtual void setSecondaryDescription(engine::Label* label) { m_secondaryDescription = label; }
    virtual engine::Node* getBackground() const { return m_background; }
    virtual void setBackground(engine::Node* node) { m_background = node; }
    virtual engine::ui::Button* getPositiveButton() const { return m_positiveButton; }
    virtual void setPositiveButton(engine::ui::Button* button) { m_positiveButton = button; }
    virtual engine::ui::Button* getNeutralButton() const { return m_neutralButton; }
    virtual void setNeutralButton(engine::ui::Button* button) { m_neutralButton = button; }
    virtual engine::ui::Button* getNegativeButton() const { return m_negativeButton; }
    virtual void setNegativeButton(engine::ui::Button* button) { m_negativeButton = button; }
    virtual engine::ui::Button* getCrossButton() const { return m_crossButton; }
    virtual void setCrossButton(engine::ui::Button* button) { m_crossButton = button; }

private:
    engine::ui::Button* addButton(const std::string& normal, const std::string& pressed, int tag,
                                  const engine::Vec2& fraction);
    void answer(int tag);

    CustomLayerColor* m_opener = nullptr;
    engine::LayerColor* m_lineLayer = nullptr;
    engine::LayerColor* m_globalLayer = nullptr;
    int m_popUpId = 0;
    engine::Size m_popUpContentSize;
    engine::Label* m_title = nullptr;
    engine::Label* m_primaryDescription = nullptr;
    engine::Label* m_secondaryDescription = nullptr;
    engine::Node* m_background = nullptr;
    engine::ui::Button* m_positiveButton = nullptr;
    engine::ui::Button* m_neutralButton = nullptr;
    engine::ui::Button* m_negativeButton = nullptr;
    engine::ui::Button* m_crossButton = nullptr;
};
