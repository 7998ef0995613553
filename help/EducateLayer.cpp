#include "help/EducateLayer.h"

#include <new>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

EducateLayer* EducateLayer::create(const std::string& text, const engine::Vec2& point, int kind) {
    return engine::createWithInit<EducateLayer>(text, point, kind);
}

bool EducateLayer::init(const std::string& text, const engine::Vec2& point, int kind) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 50)))
        return false;
    m_text = text;
    m_point = point;
    m_kind = kind;
    initializeComponents();
    createComponents();
    return true;
}

void EducateLayer::initializeComponents() {}

void EducateLayer::createComponents() {
    m_holder = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (m_holder == nullptr)
        return;
    m_holder->setIgnoreAnchorPointForPosition(true);
    m_holder->setPosition(m_point);
    addChild(m_holder);

    engine::Label* label = Common::getLabel(m_text, LanguageManager::getInstance()->boldFontFile, 27,
                                            engine::Vec2(0, 0), engine::Color3B::WHITE);
    engine::Sprite* arrow = engine::Sprite::create("educate_arrow.png");
    if (label == nullptr || arrow == nullptr)
        return;
    m_holder->addChild(label);
    m_label = label;
    label->setDimensions(420, 0);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
    arrow->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    arrow->setScale(0.5f);

    const float arrowHeight = arrow->getBoundingBox().size.height;
    // The mark keeps its width, so its arrow stands where it did; within it, even lines leave
    // no word's end or closing mark alone on the last.
    const float holderWidth = label->getBoundingBox().size.width;
    CustomMenuItemImage::evenLines(label);
    const float holderHeight = label->getBoundingBox().size.height + arrowHeight;
    m_holder->setContentSize(engine::Size(holderWidth, holderHeight));
    arrow->setPosition(holderWidth * 0.2f, 0);
    label->setPosition(holderWidth * 0.5f, arrowHeight * 1.15f + arrow->getPositionY());
    m_holder->addChild(arrow);

    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    switch (m_kind) {
    case kArrowUpRightText:
        label->setPositionX(holderWidth * 0.25f);
        setOpacity(50);
        break;
    case kDarkRightText:
        label->setPositionX(holderWidth * 0.25f);
        setOpacity(200);
        break;
    case kBelowPointTurned:
        m_holder->setIgnoreAnchorPointForPosition(false);
        m_holder->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
        m_holder->setPosition(m_point.x + holderWidth * 0.2f, m_point.y - holderHeight * (landscape ? 0.5f : 0.7f));
        arrow->setRotation(215);
        arrow->setPosition(holderWidth * 0.5f, holderHeight * (landscape ? 1.4f : 1.45f));
        label->setPosition(label->getPositionX() - 70, label->getPositionY() - label->getContentSize().height * 0.5f);
        setOpacity(150);
        break;
    case kLeftOfPointMirrored:
        m_holder->setIgnoreAnchorPointForPosition(false);
        m_holder->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        m_holder->setPosition(m_point);
        arrow->setFlippedX(true);
        arrow->setPosition(holderWidth * 0.8f, 0);
        setOpacity(50);
        break;
    default:
        setOpacity(50);
        break;
    }
    // The arrow's anchor is its tip: whatever the placement turned or mirrored, the
    // holder moves so that the tip lands on the point and the arrow stands on the
    // control, not a fifth of the text's width beside it.
    const engine::Vec2 tip = convertToNodeSpace(m_holder->convertToWorldSpace(arrow->getPosition()));
    m_holder->setPosition(m_holder->getPosition() + (m_point - tip));
    // A control near the screen's edge keeps its arrow; the text moves in to stay whole.
    engine::Director* director = engine::Director::getInstance();
    const float left = director->getVisibleOrigin().x + 10;
    const float right = director->getVisibleOrigin().x + director->getVisibleSize().width - 10;
    const engine::Vec2 labelLeft = convertToNodeSpace(
        m_holder->convertToWorldSpace(engine::Vec2(label->getBoundingBox().getMinX(), label->getPositionY())));
    const float labelWidth = label->getBoundingBox().size.width;
    if (labelLeft.x < left)
        label->setPositionX(label->getPositionX() + (left - labelLeft.x));
    else if (labelLeft.x + labelWidth > right)
        label->setPositionX(label->getPositionX() - (labelLeft.x + labelWidth - right));
}

void EducateLayer::addTextBacking() {
    if (m_label == nullptr || m_holder == nullptr || m_backing != nullptr)
        return;
    const float margin = 14;
    const engine::Rect text = m_label->getBoundingBox();
    m_backing = engine::LayerColor::create(engine::Color4B(16, 16, 16, 235), text.size.width + 2 * margin,
                                           text.size.height + 2 * margin);
    if (m_backing == nullptr)
        return;
    m_backing->setPosition(text.getMinX() - margin, text.getMinY() - margin);
    m_holder->addChild(m_backing, -1);
}

void EducateLayer::clickOnBackButton(engine::Ref* /*sender*/) {
    engine::Node* parent = getParent();
    if (parent == nullptr)
        return;
    // Kept alive to the end of the frame: a touch or key listener of this layer is running.
    retain();
    if (auto* opener = dynamic_cast<CustomLayerColor*>(parent))
        opener->setKeyBackEnable(true);
    resumeAllSchedulerAndAction(parent);
    removeFromParentAndCleanup(true);
    autorelease();
}

bool EducateLayer::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // The control under the arrow does not get this touch: it only closes the mark.
    clickOnBackButton(this);
    return true;
}

void EducateLayer::onTouchDrag(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void EducateLayer::onTouchUp(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void EducateLayer::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    engine::log("coach mark key %d", static_cast<int>(keyCode));
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnBackButton(this);
}
