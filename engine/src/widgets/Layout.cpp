/*
 * A widget container that can paint a solid background behind its children and can copy itself
 * together with the layouts nested in it.
 */
#include "engine/Layout.h"

#include "engine/Renderer.h"
#include "media/Create.h"

namespace engine::ui {

Layout* Layout::create() {
    return media::createWith<Layout>([](Layout* l) { return l->init(); });
}

bool Layout::init() {
    if (!Widget::init())
        return false;
    // A container is placed by its lower-left corner, like the layers it stands in for.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

// Carries over the layout's own settings but no children; clone() adds those afterwards.
void Layout::copyPropertiesTo(Layout* other) const {
    other->setContentSize(getContentSize());
    other->setAnchorPoint(getAnchorPoint());
    other->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    other->setPosition(getPosition());
    other->setScaleX(getScaleX());
    other->setScaleY(getScaleY());
    other->setRotation(getRotation());
    other->setVisible(isVisible());
    other->setOpacity(getOpacity());
    other->setColor(getColor());
    other->setTag(getTag());
    other->setName(getName());
    other->setLocalZOrder(getLocalZOrder());
    other->setSwallowTouches(isSwallowTouches());
    other->setTouchEnabled(isTouchEnabled());
    other->setEnabled(isEnabled());
    other->_backgroundType = _backgroundType;
    other->_backgroundColor = _backgroundColor;
    other->_backgroundOpacity = _backgroundOpacity;
}

// Works down the tree by recursion: a child that is itself a Layout is cloned with its own nested
// layouts and added at the same z-order. Null comes back if the copy can't be created, and a child
// whose copy fails is skipped.
Layout* Layout::clone() const {
    Layout* copy = Layout::create();
    if (!copy)
        return nullptr;
    copyPropertiesTo(copy);
    for (Node* child : getChildren())
        if (auto* layout = dynamic_cast<Layout*>(child))
            if (Layout* childCopy = layout->clone())
                copy->addChild(childCopy, childCopy->getLocalZOrder());
    return copy;
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_backgroundType != BackGroundColorType::SOLID)
        return;
    const Size& size = getContentSize();
    // The background's own opacity is scaled by the displayed one, multiplying first so the
    // division doesn't lose the fraction early: 128 under 128 gives 16384 / 255, cut to 64.
    const auto alpha = static_cast<std::uint8_t>(_backgroundOpacity * getDisplayedOpacity() / 255);
    renderer.drawSolidRect(nodeToWorld, Rect(0, 0, size.width, size.height), Color4B(_backgroundColor, alpha));
}

}  // namespace engine::ui
