/*
 * Provides the pressable items a menu holds: a bare one with a callback, one that switches between
 * up to three child nodes as its looks, one that loads those looks from images, and one that wraps
 * a label. The base class keeps the enabled and selected flags and runs the callback. The
 * subclasses call the base first and then bring their children in line with the new flags. An
 * item's content size comes from its normal look or its label.
 */
#include "engine/MenuItem.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "media/Create.h"

namespace engine {

// --- MenuItem ---------------------------------------------------------------

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    return media::createWith<MenuItem>([&](MenuItem* item) { return item->initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

// Does nothing when the item is disabled or has no callback, so callers need not check first.
void MenuItem::activate() {
    if (!_enabled || !_callback)
        return;
    // The callback may close the screen that holds this item.
    RefPtr<MenuItem> keep(this);
    // A copy is called, so the callback may replace the item's own callback without destroying the
    // function that is running.
    const ccMenuCallback callback = _callback;
    callback(this);
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

// --- MenuItemSprite ---------------------------------------------------------

namespace {

constexpr int kNormalTag = 0x4e4f524d;  // tags keep the looks apart from the item's own children
constexpr int kSelectedTag = 0x53454c45;
constexpr int kDisabledTag = 0x44495341;

}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback) {
    return media::createWith<MenuItemSprite>(
        [&](MenuItemSprite* item) { return item->initWithNormalSprite(normal, selected, disabled, callback); });
}

// Leaves the disabled look empty; a disabled item then shows its normal look.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback) {
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (_normal)
        setContentSize(_normal->getContentSize());
    return true;
}

// Puts a node into one of the three slots and takes the old one out; null just empties the slot.
// The slot comes in by reference, so the same steps serve all three looks.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (image == slot)
        return;
    if (image) {
        // A node can have only one parent, so it leaves its old one first. It goes without cleanup
        // because it will be used again here, while the replaced look below is removed with
        // cleanup.
        if (image->getParent())
            image->removeFromParentAndCleanup(false);
        addChild(image, 0, tag);
        // The look's lower-left corner sits on the item's origin, so it fills the item's content
        // box from (0, 0).
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    if (slot)
        removeChild(slot, true);
    slot = image;
    // Must follow the slot's assignment, since it picks the look from the slots; a new selected
    // look would otherwise show at once on an unselected item.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image, kNormalTag);
    // Runs even when the same node is passed again, so a look that changed its size can be
    // measured anew. With null the old size stays.
    if (_normal)
        setContentSize(_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image, kSelectedTag); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabled, image, kDisabledTag); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Shows one look and hides the others. A disabled item ignores the selected look: with only normal
// and selected set, it shows normal even while selected.
void MenuItemSprite::updateImagesVisibility() {
    // Without a look for the state, the normal look stands in.
    Node* shown = _normal;
    if (!_enabled && _disabled)
        shown = _disabled;
    else if (_enabled && _selected && _selectedImage)
        shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image)
            image->setVisible(image == shown);
}

// --- MenuItemImage ----------------------------------------------------------

MenuItemImage* MenuItemImage::create() {
    return media::createWith<MenuItemImage>([](MenuItemImage* item) { return item->init(); });
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const ccMenuCallback& callback) {
    return create(normal, selected, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const ccMenuCallback& callback) {
    return media::createWith<MenuItemImage>(
        [&](MenuItemImage* item) { return item->initWithNormalImage(normal, selected, disabled, callback); });
}

// Builds a valid item with no looks and no callback; the image and sprite frame setters fill it in
// later.
bool MenuItemImage::init() { return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr); }

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const ccMenuCallback& callback) {
    // The normal picture is required: an empty name or a failed load makes the whole init fail.
    // The other two may be missing, and their states then fall back to the normal look.
    Sprite* normalSprite = normal.empty() ? nullptr : Sprite::create(normal);
    if (!normalSprite)
        return false;
    Sprite* selectedSprite = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* disabledSprite = disabled.empty() ? nullptr : Sprite::create(disabled);
    return initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

// --- MenuItemLabel ----------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, const ccMenuCallback& callback) {
    return media::createWith<MenuItemLabel>([&](MenuItemLabel* item) { return item->initWithLabel(label, callback); });
}

bool MenuItemLabel::initWithLabel(Node* label, const ccMenuCallback& callback) {
    if (!initWithCallback(callback))
        return false;
    setLabel(label);
    return true;
}

// Swaps the wrapped node and takes over its size. Null removes the label but leaves the item's
// content size as it was.
void MenuItemLabel::setLabel(Node* label) {
    if (label == _label)
        return;
    if (_label)
        removeChild(_label, true);
    _label = label;
    if (label) {
        // Taken from its old parent without cleanup, because the label lives on as this item's
        // child.
        if (label->getParent())
            label->removeFromParentAndCleanup(false);
        addChild(label);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::setEnabled(bool enabled) {
    // This check protects the saved colour: disabling twice would otherwise store the grey as the
    // label's own colour, and enabling could not bring the real one back.
    if (enabled == isEnabled())
        return;
    MenuItem::setEnabled(enabled);
    // The flag has already changed by now, so an item without a label can still be enabled and
    // disabled.
    if (!_label)
        return;
    // Greyed while disabled; its own colour comes back when enabled again.
    if (!enabled) {
        // Must be read before the next line overwrites it.
        _enabledColor = _label->getColor();
        _label->setColor(Color3B(126, 126, 126));
    } else {
        _label->setColor(_enabledColor);
    }
}

}  // namespace engine
