#include "app/CustomMenuItemImage.h"

#include <new>

#include "app/Common.h"
#include "app/LanguageManager.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

// How long the press and release scales take, and the wait before a press counts.
constexpr float kPressScaleTime = 0.12f;
constexpr float kActivationDelay = 0.3f;

}  // namespace

CustomMenuItemImage* CustomMenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                                 const ccMenuCallback& callback) {
    auto* item = new (std::nothrow) CustomMenuItemImage();
    if (item != nullptr && item->initWithNormalImage(normalImage, selectedImage, std::string(), callback) &&
        item->setUp()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

CustomMenuItemImage* CustomMenuItemImage::createWithSprite(engine::Node* normalSprite, engine::Node* selectedSprite,
                                                           engine::Node* disabledSprite,
                                                           const ccMenuCallback& callback) {
    auto* item = new (std::nothrow) CustomMenuItemImage();
    if (item != nullptr && item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback) &&
        item->setUp()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CustomMenuItemImage::setUp() {
    setScale(1.0f);
    m_pressAnimation = true;
    m_pressOffsets = false;
    return true;
}

void CustomMenuItemImage::addLabel(const std::string& text, const std::string& fontFile, float fontSize,
                                   const engine::Color3B& colour) {
    const engine::Size size = getContentSize();
    engine::Label* label =
        Common::getLabel(text, fontFile, fontSize, engine::Vec2(size.width * 0.5f, size.height * 0.5f), colour);
    if (label == nullptr)
        return;
    label->setTag(kLabelTag);
    // English texts were written to fit; translations may run longer and are shrunk to the
    // button's own width: the label is drawn in the button's space, so the button's scale
    // (set before or after) takes both alike.
    if (LanguageManager::getInstance()->languageName != "english")
        fitLabelToWidth(label, size.width);
    addChild(label, 1);
    m_label = label;
    m_captionY = size.height * 0.5f;
    placeCaption();
}

void CustomMenuItemImage::placeCaption() {
    if (m_label == nullptr)
        return;
    // A line box holds room for accents above and descenders below that most captions do not
    // use: centred by its box, a caption's letters stand above the middle of its button.
    const engine::Rect ink = m_label->getInkRect();
    if (ink.size.height <= 0) {
        m_label->setPositionY(m_captionY);
        return;
    }
    const float anchorY = m_label->getAnchorPoint().y * m_label->getContentSize().height;
    m_label->setPositionY(m_captionY - (ink.getMidY() - anchorY) * m_label->getScaleY());
}

void CustomMenuItemImage::fitLabelToWidth(engine::Label* label, float width) {
    if (label == nullptr)
        return;
    const float labelWidth = label->getContentSize().width;
    // Only ever shrinks: a label already scaled down keeps its scale while it fits.
    if (labelWidth * label->getScaleX() > 0.95f * width) {
        const float scale = 0.9f * width / labelWidth;
        label->setScale(scale);
        engine::log("test scale size %f", scale);
    }
}

void CustomMenuItemImage::fitWrappedLabelToHeight(engine::Label* label, float height) {
    if (label == nullptr)
        return;
    for (int step = 0; step < 6 && label->getTextRect().size.height > height; ++step)
        label->setFontSize(label->getFontSize() * 0.9f);
}

void CustomMenuItemImage::changeLabel(const std::string& text) {
    if (m_label == nullptr)
        return;
    m_label->setString(text);
    placeCaption();
}

void CustomMenuItemImage::setLabelPos(const engine::Vec2& position) {
    if (m_label == nullptr)
        return;
    m_label->setPositionX(position.x);
    m_captionY = position.y;
    placeCaption();
}

void CustomMenuItemImage::setLabelScale(float scale) {
    if (m_label == nullptr)
        return;
    m_label->setScale(scale);
    placeCaption();
}

void CustomMenuItemImage::setLabelVAlignment() {
    if (m_label == nullptr)
        return;
    m_label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    placeCaption();
}

void CustomMenuItemImage::setLabelColor(const engine::Color3B& colour) {
    if (m_label != nullptr)
        m_label->setColor(colour);
}

void CustomMenuItemImage::setLabelAnchorPoint(const engine::Vec2& anchor) {
    if (m_label == nullptr)
        return;
    m_label->setAnchorPoint(anchor);
    placeCaption();
}

void CustomMenuItemImage::setLabelDimension(float width, float height) {
    if (m_label == nullptr)
        return;
    m_label->setDimensions(width, height);
    placeCaption();
}

void CustomMenuItemImage::addIconOnItem(const std::string& imageFile, const engine::Vec2& position, float scale) {
    if (m_icon != nullptr)
        return;
    engine::Sprite* icon = engine::Sprite::create(imageFile);
    if (icon == nullptr)
        return;
    icon->setPosition(position);
    icon->setScale(scale);
    addChild(icon, 1);
    m_icon = icon;
}

void CustomMenuItemImage::changeIconTexture(const std::string& imageFile, const engine::Vec2& position) {
    if (m_icon == nullptr)
        return;
    m_icon->setTexture(imageFile);
    m_icon->setPosition(position);
}

void CustomMenuItemImage::setPressPosEnabled(bool on, const engine::Vec2& normalPosition,
                                             const engine::Vec2& pressedPosition) {
    m_pressOffsets = on;
    m_normalPos = normalPosition;
    m_pressedPos = pressedPosition;
}

void CustomMenuItemImage::lowerCaptionWhilePressed() {
    const float height = getContentSize().height;
    const engine::Vec2 resting(m_label != nullptr ? m_label->getPositionX() : 0, m_captionY);
    setPressPosEnabled(true, resting, engine::Vec2(resting.x, m_captionY - kPressedDrop * height));
}

void CustomMenuItemImage::enableAfterDelay() {
    setEnabled(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { setEnabled(true); })));
}

void CustomMenuItemImage::setScale(float scale) {
    engine::MenuItemImage::setScale(scale);
    m_baseScale = scale;
}

void CustomMenuItemImage::moveLabelAndIconTo(float y) {
    if (m_icon != nullptr)
        m_icon->setPosition(m_icon->getPositionX(), y);
    m_captionY = y;
    placeCaption();
}

void CustomMenuItemImage::onEnter() {
    engine::MenuItemImage::onEnter();
    placeCaption();
}

void CustomMenuItemImage::selected() {
    engine::MenuItemImage::selected();
    if (m_pressOffsets)
        moveLabelAndIconTo(m_pressedPos.y);
    if (m_pressAnimation)
        runAction(engine::ScaleTo::create(kPressScaleTime, m_baseScale * 1.1f));
}

void CustomMenuItemImage::unselected() {
    engine::MenuItemImage::unselected();
    if (m_pressOffsets)
        moveLabelAndIconTo(m_normalPos.y);
    if (m_pressAnimation)
        runAction(engine::ScaleTo::create(kPressScaleTime, m_baseScale));
}

void CustomMenuItemImage::activate() {
    if (!m_pressAnimation) {
        engine::MenuItemImage::activate();
        return;
    }
    // Fired after the release animation so the player sees the press.
    runAction(engine::Sequence::create(engine::DelayTime::create(kActivationDelay),
                                       engine::CallFunc::create([this] { engine::MenuItemImage::activate(); })));
}
