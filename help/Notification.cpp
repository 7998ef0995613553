#include "help/Notification.h"

#include <new>

#include "app/Common.h"
#include "app/LanguageManager.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "help/ToastLayout.h"

namespace {

constexpr float kShowTime = 1.5f;
constexpr float kLabelFadeTime = 0.45f;
constexpr float kPanelFadeTime = 0.5f;

}  // namespace

Notification* Notification::create() { return engine::createWithInit<Notification>(); }

// A toast never touches its screen's back key: switching it on at the close would
// wake a screen that a side menu, the settings or the chooser above it had switched
// off, and one back press would then be answered by two layers.
Notification::~Notification() = default;

bool Notification::init() { return initWithColor(engine::Color4B(0, 0, 0, 0)); }

void Notification::showToast(const std::string& text, bool literal, const engine::Vec2& position) {
    const engine::Size size = getContentSize();
    // Exactly (0, 0) is the default place; a toast cannot be put at the origin.
    const engine::Vec2 centre =
        position == engine::Vec2(0, 0) ? engine::Vec2(size.width * 0.5f, size.height * 0.7f) : position;
    showPanel(literal ? text : LanguageManager::getInstance()->getStringForKey(text), engine::Color3B(100, 100, 100),
              centre);
}

void Notification::showDeveloperModeToast(const std::string& text, float heightFraction) {
    const engine::Size size = getContentSize();
    showPanel(text, engine::Color3B(10, 10, 10), engine::Vec2(size.width * 0.5f, size.height * heightFraction));
}

void Notification::showPanel(const std::string& shownText, const engine::Color3B& tint, const engine::Vec2& centre) {
    // A nine-slice of the pill whose corner pieces are its round ends, so a toast of more
    // lines than the pill's height holds grows taller with the ends kept round.
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("msg_toast.png");
    if (panel == nullptr) {
        // Without its picture a toast shows nothing; it must not hold the screen's touches.
        callBackButton();
        return;
    }
    const engine::Size pill = panel->getOriginalSize();
    const float radius = pill.height / 2;
    panel->setCapInsets(engine::Rect(radius, radius - 1, pill.width - 2 * radius, 2));
    panel->setScale(0.9f);
    addChild(panel);
    panel->setColor(tint);
    panel->setPosition(centre);

    engine::Label* label =
        Common::getLabel("", LanguageManager::getInstance()->regularFontFile, pill.width * 0.05f,
                         engine::Vec2(pill.width * 0.5f, pill.height * 0.5f), engine::Color3B::WHITE);
    if (label != nullptr) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setString(shownText);
        const engine::Size size = toastLayout::fitInPill(label, pill);
        panel->setContentSize(size);
        label->setPosition(size.width * 0.5f, size.height * 0.5f);
        panel->addChild(label);
        label->runAction(
            engine::Sequence::create(engine::DelayTime::create(kShowTime), engine::FadeTo::create(kLabelFadeTime, 0)));
    }
    panel->runAction(engine::Sequence::create(engine::DelayTime::create(kShowTime),
                                              engine::FadeTo::create(kPanelFadeTime, 0),
                                              engine::CallFunc::create([this] { callBackButton(); })));
}

void Notification::callBackButton() { destroyInstance(); }

bool Notification::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // A touch closes the toast and goes on to the screen under it: the player tapped a
    // button there, and a toast that took the tap would make it seem dead for two seconds.
    retain();
    callBackButton();
    autorelease();
    return false;
}

void Notification::onTouchDrag(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void Notification::onTouchUp(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void Notification::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode != engine::KeyCode::KEY_BACK)
        return;
    retain();
    callBackButton();
    autorelease();
}
