/*
 * Turns touches into presses on the menu's items. A touch that begins on an enabled, visible item
 * starts tracking; moves carry the selection from item to item, and the lift activates the
 * selected item if the finger is still on it. The tracking flag and the selected item are separate
 * state: a tracked finger may rest on no item at all. The align methods lay the children out
 * around the menu's origin.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"
#include "media/Create.h"
#include "media/TouchListening.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return media::createWith<Menu>([&](Menu* menu) { return menu->initWithArray(items); });
}

Menu::~Menu() {
    if (_listener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init())
        return false;
    setAnchorPoint(Vec2(0, 0));
    setIgnoreAnchorPointForPosition(true);
    setPosition(Vec2(0, 0));
    int z = 0;
    // Later items get a higher z and so lie on top. A null entry is skipped and uses up no z: {a,
    // null, b} gives a 0 and b 1.
    for (MenuItem* item : items)
        if (item)
            addChild(item, z++);
    if (!_listener)
        _listener = media::listenToTouches(this);
    return true;
}

// One hidden ancestor hides the menu on screen, so the whole chain of parents is checked, not just
// the menu's own flag.
bool Menu::isShownInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    // Top-most first: the item drawn last wins where items overlap.
    for (auto it = children.data().rbegin(); it != children.data().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked, a second is refused, so two fingers cannot fight over the
    // selection.
    if (_tracking || !_enabled || !isShownInTree())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    _selectedItem = item;
    _tracking = true;
    RefPtr<Menu> keep(this);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!_tracking)
        return;
    MenuItem* item = itemForTouch(touch);
    if (item == _selectedItem)
        return;
    RefPtr<Menu> keep(this);
    if (_selectedItem)
        _selectedItem->unselected();
    // This may be null when the finger slides off; tracking goes on, so sliding back selects
    // again.
    _selectedItem = item;
    if (_selectedItem)
        _selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!_tracking)
        return;
    // The tracking state is cleared before any item is called, so a callback finds the menu ready
    // for a new touch. The two references keep menu and item alive until the calls return.
    _tracking = false;
    // A lift off every item still counts where the finger is now.
    MenuItem* under = itemForTouch(touch);
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item(_selectedItem);
    _selectedItem = nullptr;
    if (!item)
        return;
    item->unselected();
    if (under == item.get())
        item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (!_tracking)
        return;
    _tracking = false;
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item(_selectedItem);
    _selectedItem = nullptr;
    if (item)
        item->unselected();
}

void Menu::onExit() {
    if (_tracking) {
        if (_selectedItem)
            _selectedItem->unselected();
        // Without this reset, a menu that left the stage in mid-touch would refuse each new touch
        // after coming back.
        _selectedItem = nullptr;
        _tracking = false;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Later touch events must not call an item that is gone. Tracking stays on, so the finger can
    // still move to another item.
    if (child == _selectedItem)
        _selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding cancels the one too many added in the loop. Heights 40 and 20
    // with padding 10 give 70, so y starts at 35 and the centres land at 15 and -25. Hidden
    // children take up room too.
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // The same sum from left to right: widths 30 and 50 with padding 10 give 90, so x starts at
    // -45 and the centres land at -30 and 20.
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace engine
