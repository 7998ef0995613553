/*
 * Shows one of up to three pictures for the button's state, with an optional title, all as child
 * nodes. Each load builds a nine-slice sprite, swaps it into its slot, then lays out the pictures
 * and picks the visible one again. Enabling and pressing choose among pictures already loaded, and
 * a press can also zoom them. A slot may be null, so the loops over the slots skip null ones.
 */
#include "engine/Button.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "media/Create.h"

namespace engine::ui {

namespace {

// The zoom's own action tag, so stopping it never touches the game's actions.
constexpr int kZoomActionTag = 0x5a4f4f4d;
constexpr float kZoomDuration = 0.05f;
// The pictures lie under every child the game adds (labels, icons).
constexpr int kRendererZ = -1;

// Replaces a zoom still running, so a quick press and release leave one action driving the scale.
// The target is absolute, not a factor on the current scale.
void zoomTo(Node* node, float scale) {
    if (!node)
        return;
    node->stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    node->runAction(zoom);
}

}  // namespace

Button* Button::create() {
    return media::createWith<Button>([](Button* b) { return b->init(); });
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return media::createWith<Button>([&](Button* b) {
        if (!b->init())
            return false;
        // A picture that can't be found doesn't make creation fail; its slot stays null.
        b->loadTextures(normal, pressed, disabled, type);
        return true;
    });
}

bool Button::init() {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

// Builds a Scale9Sprite even while nine-slice is off, so setScale9Enabled() and setCapInsets()
// work later without reloading. An unknown frame or an empty name gives null, which makes
// replaceRenderer() clear the slot.
Sprite* Button::makeRenderer(const std::string& name, TextureResType type) {
    if (name.empty())
        return nullptr;
    SpriteFrame* frame = nullptr;
    if (type == TextureResType::PLIST) {
        frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    } else if (Sprite* probe = Sprite::create(name)) {
        frame = probe->getSpriteFrame();
    }
    if (!frame)
        return nullptr;
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame, _capInsets);
    return sprite;
}

void Button::replaceRenderer(Sprite*& slot, Sprite* sprite) {
    if (slot)
        removeChild(slot, true);
    slot = sprite;
    if (sprite)
        addChild(sprite, kRendererZ);
    // The normal picture sets the button's size until setContentSize() is called. The base method
    // is used here because Button::setContentSize() would mark the size as custom and stop later
    // pictures from changing it.
    if (!_customSize && _normal)
        Widget::setContentSize(_normal->getTextureRect().size);
    layoutRenderers();
    updateLooks();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    replaceRenderer(_normal, makeRenderer(name, type));
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    replaceRenderer(_pressed, makeRenderer(name, type));
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    replaceRenderer(_disabled, makeRenderer(name, type));
}

void Button::setScale9Enabled(bool enabled) {
    _scale9 = enabled;
    layoutRenderers();
}

void Button::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
    for (Sprite* s : {_normal, _pressed, _disabled})
        if (auto* nine = dynamic_cast<Scale9Sprite*>(s))
            nine->setCapInsets(capInsets);
}

void Button::setContentSize(const Size& size) {
    _customSize = true;
    Widget::setContentSize(size);
    layoutRenderers();
}

// Without nine-slice, a 100x40 picture in a 200x80 button is centred at (100, 40) and covers x
// from 50 to 150 at scale 1.
void Button::layoutRenderers() {
    const Size& size = getContentSize();
    for (Sprite* s : {_normal, _pressed, _disabled}) {
        if (!s)
            continue;
        s->setAnchorPoint(Vec2(0.5f, 0.5f));
        s->setPosition(Vec2(size.width / 2, size.height / 2));
        // Taken from the texture, not the node's size, which an earlier nine-slice stretch may
        // have changed.
        const Size picture = s->getTextureRect().size;
        if (_scale9) {
            s->setContentSize(size);
        } else {
            // Without nine-slice a picture keeps its own size, centred on the content box.
            s->setContentSize(picture);
        }
    }
    if (_title)
        _title->setPosition(Vec2(size.width / 2, size.height / 2));
}

void Button::updateLooks() {
    // Without a picture for the state, the normal picture stands in.
    Sprite* shown = _normal;
    if (!isEnabled() && _disabled)
        shown = _disabled;
    else if (isEnabled() && isHighlighted() && _pressed)
        shown = _pressed;
    for (Sprite* s : {_normal, _pressed, _disabled})
        if (s)
            s->setVisible(s == shown);
}

void Button::setEnabled(bool enabled) {
    // The base must store the state first, because updateLooks() reads it back through
    // isEnabled().
    Widget::setEnabled(enabled);
    updateLooks();
}

void Button::onPressStateChanged(bool highlighted) {
    // The picture follows isHighlighted() while the zoom follows the argument, so the two must
    // already agree when this is called.
    updateLooks();
    if (!_pressedActionEnabled)
        return;
    // With _zoomScale at 0.1 a press aims for 1.1 and a release for 1.0. Hidden pictures zoom too,
    // so one shown midway has a matching scale.
    const float scale = highlighted ? 1.0f + _zoomScale : 1.0f;
    for (Node* n : {static_cast<Node*>(_normal), static_cast<Node*>(_pressed), static_cast<Node*>(_disabled),
                    static_cast<Node*>(_title)})
        zoomTo(n, scale);
}

// Made on first use from the stored font and size, so the setters store those before calling it.
Label* Button::title() {
    if (!_title) {
        _title = Label::createWithSystemFont("", _titleFont, _titleSize);
        addChild(_title);
        layoutRenderers();
    }
    return _title;
}

void Button::setTitleText(const std::string& text) { title()->setString(text); }

std::string Button::getTitleText() const { return _title ? _title->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontName) {
    _titleFont = fontName;
    // A font file name means TrueType; anything else names a system face.
    if (fontName.size() > 4 && fontName.compare(fontName.size() - 4, 4, ".ttf") == 0)
        title()->setFontFile(fontName);
    else
        title()->setSystemFontName(fontName);
}

void Button::setTitleFontSize(float size) {
    _titleSize = size;
    title()->setFontSize(size);
}

// Creates an empty title if there is none, so a colour set before the text is kept.
void Button::setTitleColor(const Color3B& color) { title()->setColor(color); }

}  // namespace engine::ui
