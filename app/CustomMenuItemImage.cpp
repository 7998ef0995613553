#include "app/CustomMenuItemImage.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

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
// Of a button's height: the width its rounded ends take from a caption, both together, and
// the furthest a caption's lines stand from the middle for its letters' ink to be centred.
constexpr float kRoundedEnds = 0.35f;
constexpr float kMostLineShift = 0.045f;
// A last line of this many characters or fewer reads as a stray word.
constexpr int kShortestTail = 2;

// The next code point of UTF-8 text at i, which moves past it.
unsigned int nextCodePoint(const std::string& text, size_t& i) {
    const unsigned char first = static_cast<unsigned char>(text[i]);
    const int length = first < 0x80           ? 1
                       : (first >> 5) == 0x6  ? 2
                       : (first >> 4) == 0xe  ? 3
                       : (first >> 3) == 0x1e ? 4
                                              : 1;
    unsigned int code = length == 1 ? first : first & (0x7f >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    i += static_cast<size_t>(length);
    return code;
}

// Marks drawn on the letter before them: Thai vowels and tones above and below, Devanagari
// signs and vowel signs, the general combining marks and the zero-width joiners.
bool isCombining(unsigned int c) {
    return (c >= 0x0300 && c <= 0x036f) || c == 0x0e31 || (c >= 0x0e34 && c <= 0x0e3a) ||
           (c >= 0x0e47 && c <= 0x0e4e) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093a && c <= 0x094f) ||
           (c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963 || (c >= 0x200b && c <= 0x200d);
}

bool isSpace(unsigned int c) { return c == ' ' || c == 0xa0 || c == 0x3000 || c == '\t' || c == '\n'; }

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
    // button's own width, less the rounded ends a pill's letters cannot reach into: the label
    // is drawn in the button's space, so the button's scale (set before or after) takes both alike.
    addChild(label, 1);
    m_label = label;
    m_labelScale = 1;
    fitCaption();
    m_captionY = size.height * 0.5f;
    placeCaption();
}

void CustomMenuItemImage::fitCaption() {
    if (m_label == nullptr || LanguageManager::getInstance()->languageName == "english")
        return;
    const engine::Size size = getContentSize();
    const float room = size.width - kRoundedEnds * size.height;
    const float width = m_label->getContentSize().width * m_labelScale;
    m_label->setScale(width > room && width > 0 ? m_labelScale * room / width : m_labelScale);
}

void CustomMenuItemImage::placeCaption() {
    if (m_label == nullptr)
        return;
    // A line box holds room for accents above and descenders below that most captions do not
    // use: centred by its box, a caption's letters stand above the middle of its button. So
    // the letters' ink is centred; but the marks a script sets above or below its letters
    // (Thai, Devanagari) would push those letters off the middle, so the lines stay within a
    // few hundredths of the button's height of it.
    const engine::Rect ink = m_label->getInkRect();
    if (ink.size.height <= 0) {
        m_label->setPositionY(m_captionY);
        return;
    }
    const float anchorY = m_label->getAnchorPoint().y * m_label->getContentSize().height;
    const float scale = m_label->getScaleY();
    const float lineShift = (m_label->getTextRect().getMidY() - anchorY) * scale;
    const float inkShift = (ink.getMidY() - anchorY) * scale;
    const float most = kMostLineShift * getContentSize().height;
    m_label->setPositionY(m_captionY - std::clamp(inkShift, lineShift - most, lineShift + most));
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

void CustomMenuItemImage::evenLines(engine::Label* label) {
    if (label == nullptr)
        return;
    const engine::Size box = label->getDimensions();
    const int lines = label->getStringNumLines();
    if (box.width <= 0 || lines < 2)
        return;
    float narrowest = box.width;
    for (float w = box.width * 0.95f; w > box.width * 0.5f; w *= 0.95f) {
        label->setDimensions(w, box.height);
        if (label->getStringNumLines() > lines)
            break;
        narrowest = w;
    }
    label->setDimensions(narrowest, box.height);
}

int CustomMenuItemImage::shownCharacters(const std::string& line) {
    int count = 0;
    for (size_t i = 0; i < line.size();) {
        const unsigned int c = nextCodePoint(line, i);
        if (!isSpace(c) && !isCombining(c))
            ++count;
    }
    return count;
}

bool CustomMenuItemImage::hasStrayTail(const engine::Label* label) {
    const std::vector<std::string> lines = label->getLineTexts();
    return lines.size() > 1 && shownCharacters(lines.back()) <= kShortestTail;
}

void CustomMenuItemImage::fitDialogTitle(engine::Label* title, const engine::Node* closeButton, float panelWidth,
                                         float lowest, float leastScale) {
    if (title == nullptr)
        return;
    // The room the title keeps from the close button, of the panel's width, and the least
    // share of its size a title kept on one line is set at.
    constexpr float kGap = 0.03f;
    constexpr float kLeastOneLineShare = 0.85f;
    float widest = 0.9f * panelWidth;
    if (closeButton != nullptr) {
        const float closeLeft = closeButton->getPositionX() - 0.5f * closeButton->getContentSize().width;
        widest = std::min(widest, 2 * closeLeft - panelWidth - 2 * kGap * panelWidth);
    }
    const float tallest = title->getPositionY() - lowest - kGap * panelWidth;
    const float scale = title->getScale();
    title->setDimensions(0, 0);
    if (widest <= 0 || title->getContentSize().width * scale <= widest)
        return;
    title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    const float least = std::min(scale, leastScale);
    // A title a little too long keeps its one line, a little smaller; a longer one wraps.
    const float oneLine = widest / title->getContentSize().width;
    if (oneLine >= std::max(least, kLeastOneLineShare * scale)) {
        title->setScale(oneLine);
        return;
    }
    for (int lines = 2; lines <= 3; ++lines) {
        for (float s = scale; s >= least; s *= 0.95f) {
            title->setScale(s);
            title->setDimensions(widest / s, 0);
            if (title->getStringNumLines() <= lines && title->getContentSize().height * s <= tallest) {
                evenLines(title);
                return;
            }
        }
    }
    // No room holds it at the least scale: it keeps that size, its lines inside the width.
    title->setScale(least);
    title->setDimensions(widest / least, 0);
    evenLines(title);
}

void CustomMenuItemImage::changeLabel(const std::string& text) {
    if (m_label == nullptr)
        return;
    m_label->setString(text);
    // A new text is fitted afresh, from the caption's own scale.
    fitCaption();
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
    m_labelScale = scale;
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
