/*
 * Builds the about screen on one background sprite and hides a password box in it that can turn
 * developer mode on. The labels are laid out first, moved for landscape and fitted, and the links
 * are then placed from where the second text ended up. Touches on the logo go to m_access, which
 * decides when the box appears; a touch released on the box opens the keyboard. The text field
 * sends its input back to this layer, which keeps the typed text in the field, draws a mask over
 * it and hands the text to m_access on a line feed.
 */
#include "help/AboutUsLayer.h"

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "build/BuildSettings.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "help/HelpScreens.h"

namespace {

// A link on the about screen: the table's text in the link yellow, underlined, written on
// its plain picture (the English word painted into the picture would stand in every language).
void writeLink(CustomMenuItemImage* link, const std::string& text) {
    // Callers pass the result of create unchecked, so a link whose picture failed to load ends
    // here.
    if (link == nullptr)
        return;
    const engine::Size size = link->getContentSize();
    const engine::Color3B yellow(255, 213, 74);
    link->addLabel(text, LanguageManager::getInstance()->regularFontFile, 0.6f * size.height, yellow);
    engine::Label* label = link->getLabel();
    if (label == nullptr)
        return;
    // The label is shrunk before its box is measured, so that the underline gets the final width
    // and left edge.
    CustomMenuItemImage::fitLabelToWidth(label, size.width);
    const engine::Rect box = label->getBoundingBox();
    if (engine::LayerColor* line =
            engine::LayerColor::create(engine::Color4B(yellow.r, yellow.g, yellow.b, 255), box.size.width, 2)) {
        line->setPosition(box.getMinX(), 0.14f * size.height);
        link->addChild(line, 1);
    }
}

// A wrapped text scaled up or down keeps its column's width on the screen: it is laid out
// that much narrower or wider.
void setColumn(engine::Label* label, float scale, float width) {
    label->setScale(scale);
    // The scale multiplies the wrapped width again when drawn: for a width of 560 at scale 1.4 the
    // text wraps at 400, and 400 * 1.4 is 560 on the screen.
    label->setDimensions(width / scale, 0);
}

}  // namespace

// Uses the access code of the build; the overload below takes the code from its caller.
AboutUsLayer* AboutUsLayer::create() { return create(DeveloperAccess::buildCode()); }

AboutUsLayer* AboutUsLayer::create(const std::string& accessCode) {
    return engine::createWithInit<AboutUsLayer>(accessCode);
}

// The link's visible text and the address it opens both come from here, so they can't differ.
std::string AboutUsLayer::privacyPolicyAddress() { return build::kPrivacyPolicyUrl; }

// Fails only when the base layer does; a missing picture leaves a poorer screen but still a layer.
// The background must be made before createComponents, which hangs everything on it.
bool AboutUsLayer::init(const std::string& accessCode) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 150)))
        return false;
    setTag(LayerTag::kAboutUs);
    m_access = DeveloperAccess(accessCode);
    initializeComponents();
    createComponents();
    NativeCalls::sendGoogleAnalyticsScreenName("ABOUT US SCREEN");
    return true;
}

void AboutUsLayer::initializeComponents() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_background =
        engine::Sprite::create(HelpScreens::homeBackground(Common::CURRENT_ORIENTATION, Common::CURRENT_THEME));
    // Without a background there is no text field, and createComponents leaves early too. What
    // remains is the translucent black layer, which the back key still closes.
    if (m_background == nullptr)
        return;
    m_background->setPosition(0.5f * window.width, 0.5f * window.height);
    addChild(m_background);
    initializeTextField();
}

// Prepares the box hidden; onTouchDown shows it later. Each step that can fail leaves the members
// null, and the handlers test them before use.
void AboutUsLayer::initializeTextField() {
    m_passwordBox = engine::Sprite::create("editbox_bg.png");
    if (m_passwordBox == nullptr)
        return;
    const engine::Size bg = m_background->getContentSize();
    m_passwordBox->setPosition(0.5f * bg.width, 0.5f * bg.height);
    m_passwordBox->setVisible(false);
    // Order 5 keeps the box above the texts and the menu, which are added to the background
    // without an order of their own.
    m_background->addChild(m_passwordBox, 5);
    const engine::Size box = m_passwordBox->getContentSize();
    if (engine::LayerColor* white =
            engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), box.width, box.height))
        m_passwordBox->addChild(white);
    LanguageManager* texts = LanguageManager::getInstance();
    m_passwordField =
        engine::TextFieldTTF::create("", box, engine::TextHAlignment::LEFT, texts->regularFontFile, 0.06f * bg.width);
    if (m_passwordField == nullptr)
        return;
    m_passwordField->setPosition(0.55f * box.width, 0.5f * box.height);
    m_passwordField->setColorSpaceHolder(engine::Color4B(5, 5, 5, 255));
    m_passwordField->setTextColor(engine::Color4B(5, 5, 5, 255));
    // From here on typed, deleted and drawn events of the field come to this layer's onTextField
    // methods and onVisit.
    m_passwordField->setDelegate(this);
    m_passwordBox->addChild(m_passwordField, 1);
    m_passwordField->setCursorEnabled(true);
    m_passwordField->setPlaceHolder("Enter Password...");
}

// The order matters: landscape placement changes scales and positions, the fitting reads the title
// and the maker after that, and the links are measured from the second text's final place. The
// menu comes last, once the items are collected.
void AboutUsLayer::createComponents() {
    if (m_background == nullptr)
        return;
    std::vector<engine::MenuItem*> items;
    addComponentToBackButton(items);
    Texts texts = addComponentToTexts();
    texts.privacy = addComponentToPrivacyLink(items);
    if (Common::CURRENT_ORIENTATION == 2)
        placeInLandscapeColumn(texts);
    fitFirstTextBetweenTitleAndMaker(texts);
    addComponentToLinks(items, texts.second);
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        // At the origin, an item's position in the menu is also its position in the background.
        menu->setPosition(0, 0);
        m_background->addChild(menu);
    }
}

void AboutUsLayer::addComponentToBackButton(std::vector<engine::MenuItem*>& items) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    auto* back = CustomMenuItemImage::create("back_button_normal.png", "back_button_normal.png",
                                             [this](engine::Ref* sender) { clickOnBackButton(sender); });
    if (back == nullptr)
        return;
    back->setPressAnimationEnabled(false);
    // With the button anchored at its middle, a height of 100 puts it 55 below the visible top,
    // which leaves a gap of 5 above it.
    back->setPosition(o.x + 0.05f * v.width, o.y + v.height - 0.55f * back->getContentSize().height);
    items.push_back(back);
}

// Adds a centred label at height y and returns it, or null when it could not be made; the callers
// carry the null on and test it where they use it.
engine::Label* AboutUsLayer::addComponentToText(const std::string& text, bool bold, float size, float y) {
    LanguageManager* texts = LanguageManager::getInstance();
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    engine::Label* label =
        Common::getLabel(text, bold ? texts->boldFontFile : texts->regularFontFile, size,
                         engine::Vec2(0.5f * m_background->getContentSize().width, y), engine::Color3B::WHITE);
    if (label != nullptr) {
        // A long translation wraps inside the visible width.
        label->setDimensions(0.9f * (landscape ? 0.5f : 1.0f) * v.width, 0);
        label->setAlignment(engine::TextHAlignment::CENTER);
        m_background->addChild(label);
    }
    return label;
}

// Places everything as for portrait; placeInLandscapeColumn then overrides the positions when
// needed. The labels are returned because the later steps move and measure them.
AboutUsLayer::Texts AboutUsLayer::addComponentToTexts() {
    LanguageManager* texts = LanguageManager::getInstance();
    const engine::Size bg = m_background->getContentSize();
    m_logo = engine::Sprite::create("splash_logo.png");
    if (m_logo != nullptr) {
        m_logo->setScale(0.75f);
        m_logo->setPosition(0.5f * bg.width, 0.75f * bg.height);
        m_background->addChild(m_logo);
    }
    // The box already includes the 0.75 scale. Half its height reaches the logo's lower edge and
    // the other 0.15 is a gap: with a background 1000 high and a logo drawn 200 high, the title
    // stands at 750 - 130 = 620, 30 below the picture. Without a logo it stands at 600.
    const float logoBottom =
        m_logo ? m_logo->getPositionY() - 0.65f * m_logo->getBoundingBox().size.height : 0.6f * bg.height;
    Texts shown;
    shown.title = addComponentToText(texts->getStringForKey("kestrow") + NativeCalls::getAppVersion(), true,
                                     0.05f * bg.height, logoBottom);
    shown.first =
        addComponentToText(texts->getStringForKey("about_us_txt_1"), false, 0.03f * bg.height, 0.46f * bg.height);
    shown.maker = addComponentToText(texts->getStringForKey("velmora"), true, 0.05f * bg.height, 0.40f * bg.height);
    shown.second =
        addComponentToText(texts->getStringForKey("about_us_txt_2"), false, 0.02f * bg.height, 0.06f * bg.height);
    return shown;
}

// The menu item carries the position, so the label inside it is made at zero. The item is also
// returned, since landscape moves it with the texts.
engine::MenuItemLabel* AboutUsLayer::addComponentToPrivacyLink(std::vector<engine::MenuItem*>& items) {
    const engine::Size bg = m_background->getContentSize();
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    engine::Label* link =
        Common::getLabel(privacyPolicyAddress(), LanguageManager::getInstance()->regularFontFile,
                         (landscape ? 0.03f : 0.02f) * bg.height, engine::Vec2(0, 0), engine::Color3B(240, 242, 54));
    if (link == nullptr)
        return nullptr;
    auto* privacy = engine::MenuItemLabel::create(link, [this](engine::Ref* sender) { openPrivacyPolicy(sender); });
    if (privacy != nullptr) {
        privacy->setPosition(0.5f * bg.width, 0.03f * bg.height);
        items.push_back(privacy);
    }
    return privacy;
}

// Moves the logo to the left and stacks the texts on the right. The scales set here are the
// starting point for fitFirstTextBetweenTitleAndMaker, so this has to run before it.
void AboutUsLayer::placeInLandscapeColumn(const Texts& texts) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    const engine::Size bg = m_background->getContentSize();
    // The right-hand column, clear of the screen's right edge.
    const float column = 0.56f * v.width;
    if (texts.first != nullptr)
        setColumn(texts.first, 1.5f, column);
    if (texts.second != nullptr)
        setColumn(texts.second, 1.4f, column);
    if (m_logo != nullptr)
        m_logo->setPosition(0.25f * bg.width, 0.55f * bg.height);
    // Heights are fractions of the visible area, counted from its origin, while the horizontal
    // place is a fraction of the background. Null entries are skipped below.
    const std::pair<engine::Node*, float> moved[] = {{texts.title, 0.85f},
                                                     {texts.first, 0.72f},
                                                     {texts.maker, 0.62f},
                                                     {texts.second, 0.15f},
                                                     {texts.privacy, 0.10f}};
    for (const auto& [node, y] : moved)
        if (node != nullptr)
            node->setPosition(0.7f * bg.width, o.y + y * v.height);
}

// Needs the final places of the title and the maker, and leaves the text as it is when one of the
// three labels is missing.
void AboutUsLayer::fitFirstTextBetweenTitleAndMaker(const Texts& texts) {
    // The first text wraps to several lines in most languages: it stands in the middle of
    // the room between the title and the maker's name, shrunk when that room is too low.
    if (texts.title == nullptr || texts.first == nullptr || texts.maker == nullptr)
        return;
    const float top = texts.title->getBoundingBox().getMinY();
    const float bottom = texts.maker->getBoundingBox().getMaxY();
    const float room = top - bottom;
    // Shrunk in small steps, each laid out over the whole column so that it takes fewer
    // lines, not a narrower column of as many.
    const float base = texts.first->getScale();
    // Undoes the division in setColumn: the unscaled wrap width times the scale is the width on
    // the screen, which each step then keeps.
    const float column = texts.first->getWidth() * base;
    // Stops once the text takes at most 0.9 of the room, or once the scale is down to half its
    // start. The scale is tested before it is reduced, so the last step may land just below half:
    // 14 steps give about 0.49. With no room at all nothing is shrunk, but the text is still
    // centred.
    for (float scale = base;
         room > 0 && texts.first->getBoundingBox().size.height > 0.9f * room && scale > 0.5f * base;)
        setColumn(texts.first, scale *= 0.95f, column);
    texts.first->setPositionY(0.5f * (top + bottom));
}

// Stacks the contact link above the second text and the company link above the contact link, so a
// second text of more lines pushes both up.
void AboutUsLayer::addComponentToLinks(std::vector<engine::MenuItem*>& items, const engine::Label* second) {
    LanguageManager* texts = LanguageManager::getInstance();
    const engine::Size bg = m_background->getContentSize();
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    // Without the second text the links start from the place it would have had in portrait, with a
    // height of 0.
    const engine::Vec2 secondAt = second ? second->getPosition() : engine::Vec2(0.5f * bg.width, 0.06f * bg.height);
    const float secondHeight = second ? second->getBoundingBox().size.height : 0;
    auto* contact = CustomMenuItemImage::create("about_us_text1.png", "about_us_text1_selector.png",
                                                [this](engine::Ref* sender) { openContactUsUrl(sender); });
    auto* company = CustomMenuItemImage::create("about_us_text.png", "about_us_text_selector.png",
                                                [this](engine::Ref* sender) { openCompanyPage(sender); });
    writeLink(contact, texts->getStringForKey("contact_us"));
    writeLink(company, texts->getStringForKey("velmora"));
    if (contact != nullptr) {
        contact->setPressAnimationEnabled(false);
        // With the second text at 60 and 40 high, the link stands at 60 + 1.5 * 40 = 120 in
        // portrait and at 152 in landscape.
        contact->setPosition(secondAt.x, secondAt.y + (landscape ? 2.3f : 1.5f) * secondHeight);
        items.push_back(contact);
    }
    if (company != nullptr) {
        company->setPressAnimationEnabled(false);
        // Counted from the contact link's position plus its full height: at 120 and 30 high, the
        // company link stands at 151.5. If the contact link is missing, it starts from the second
        // text instead.
        const float contactTop = contact ? contact->getPositionY() + contact->getContentSize().height : secondAt.y;
        company->setPosition(secondAt.x, contactTop + 1.5f);
        items.push_back(company);
    }
}

// The keyboard is let go before the screen closes, because this layer is the field's delegate. The
// sender is unused, so the back key can pass null.
void AboutUsLayer::clickOnBackButton(engine::Ref* /*sender*/) {
    disableKeyboard();
    Common::playEffectSound("Generic_Tap_Sound.aac");
    HelpScreens::closeOverParent(this);
}

void AboutUsLayer::openPrivacyPolicy(engine::Ref* /*sender*/) {
    engine::Director::getInstance()->openURL(privacyPolicyAddress());
}

// Disables the tapped button for half a second, so that a quick second tap doesn't open the page
// twice. A sender that is null or no menu item gets the sound alone.
void AboutUsLayer::holdButtonForAMoment(engine::Ref* sender) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender)) {
        button->setEnabled(false);
        button->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                   engine::CallFunc::create([button] { button->setEnabled(true); })));
    }
}

void AboutUsLayer::openContactUsUrl(engine::Ref* sender) {
    holdButtonForAMoment(sender);
    UserDataHandler* user = UserDataHandler::getInstance();
    // The page is given the user's type and number joined by an underscore: type "A" and number 42
    // make "A_42".
    NativeCalls::openContactUsPage(user->getUserType() + "_" + std::to_string(user->getUserId()));
}

void AboutUsLayer::openCompanyPage(engine::Ref* sender) {
    holdButtonForAMoment(sender);
    NativeCalls::openCompanyWebsite();
}

// Masks after detaching, since the mask ends in a cursor bar while the keyboard is attached; the
// other way round the bar would stay.
void AboutUsLayer::disableKeyboard() {
    if (m_passwordField != nullptr)
        m_passwordField->detachWithIME();
    maskTypedText();
}

// Writes to the field's label and not to the field, whose own string must keep the typed text for
// the check in onTextFieldInsertText. Three characters show as "***", or "***|" while typing. An
// empty field is left alone so that its placeholder stays visible.
void AboutUsLayer::maskTypedText() {
    // The box shows one mark per typed character, never the characters themselves.
    if (m_passwordField == nullptr || m_passwordField->getString().empty())
        return;
    if (engine::Label* shown = m_passwordField->getRenderer()) {
        std::string mask(static_cast<std::size_t>(m_passwordField->getCharCount()), '*');
        if (m_passwordField->isAttachedWithIME())
            mask += "|";
        shown->setString(mask);
    }
}

// Returns true on every path, wherever the touch lands, so that the touch is taken and its release
// reaches onTouchUp.
bool AboutUsLayer::onTouchDown(engine::Touch* touch, engine::Event* /*event*/) {
    if (touch == nullptr || m_logo == nullptr || m_logo->getParent() == nullptr)
        return true;
    // The logo's bounding box is in its parent's coordinates, so the touch is converted to the
    // same space before the test.
    const engine::Vec2 at = m_logo->getParent()->convertTouchToNodeSpace(touch);
    if (!m_logo->getBoundingBox().containsPoint(at))
        return true;
    GameManager* manager = GameManager::getInstance();
    // m_access is told whether developer mode is already on and picks the outcome. This layer
    // passes setDeveloperMode 3 for a touch while it is on, 1 for a right entry and 2 for a wrong
    // one.
    switch (m_access.touchLogo(manager->m_isDeveloperModeOn)) {
    case DeveloperAccess::Touch::kShowBox:
        if (m_passwordBox != nullptr)
            m_passwordBox->setVisible(true);
        break;
    case DeveloperAccess::Touch::kReportTouchWhileOn:
        manager->setDeveloperMode(3);
        break;
    case DeveloperAccess::Touch::kNothing:
        break;
    }
    return true;
}

void AboutUsLayer::onTouchDrag(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

// Works while the box is visible and developer mode is off. The release of the very touch that
// showed the box passes through here as well.
void AboutUsLayer::onTouchUp(engine::Touch* touch, engine::Event* /*event*/) {
    if (GameManager::getInstance()->m_isDeveloperModeOn || m_passwordBox == nullptr || !m_passwordBox->isVisible() ||
        touch == nullptr)
        return;
    // The keyboard is closed first in either case: a release outside the box leaves it closed, one
    // inside opens it again and redraws the mask with its cursor bar.
    disableKeyboard();
    const engine::Vec2 at = m_passwordBox->getParent()->convertTouchToNodeSpace(touch);
    if (m_passwordBox->getBoundingBox().containsPoint(at) && m_passwordField != nullptr) {
        m_passwordField->attachWithIME();
        maskTypedText();
    }
}

void AboutUsLayer::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnBackButton(nullptr);
}

// False lets the field attach and detach as usual, whereas the insert and delete handlers return
// true to do the work themselves.
bool AboutUsLayer::onTextFieldAttachWithIME(engine::TextFieldTTF* /*sender*/) { return false; }
bool AboutUsLayer::onTextFieldDetachWithIME(engine::TextFieldTTF* /*sender*/) { return false; }

// Returns true on every path, so the field never inserts anything itself, not even text that was
// refused or empty.
bool AboutUsLayer::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, std::size_t length) {
    if (sender == nullptr || text == nullptr || length == 0)
        return true;
    if (text[0] == '\n') {
        GameManager* manager = GameManager::getInstance();
        const double now = engine::Director::getInstance()->getTotalTime();
        // The time goes along with the typed text, and m_access may answer that the entry is
        // ignored; then developer mode is not touched.
        switch (m_access.enter(sender->getString(), now)) {
        case DeveloperAccess::Enter::kRight:
            disableKeyboard();
            if (m_passwordBox != nullptr)
                m_passwordBox->setVisible(false);
            manager->setDeveloperMode(1);
            break;
        case DeveloperAccess::Enter::kWrong:
            manager->setDeveloperMode(2);
            break;
        case DeveloperAccess::Enter::kIgnored:
            break;
        }
        // The line feed goes no further than the comparison; the keyboard goes away.
        sender->detachWithIME();
        maskTypedText();
        return true;
    }
    // The count is that of the characters already in the field, before the new text is added.
    if (!DeveloperAccess::acceptsInsert(static_cast<std::size_t>(sender->getCharCount())))
        return true;
    sender->setTextColor(engine::Color4B(56, 56, 56, 255));
    // Taken here rather than by the field, so that the box can mask it at once.
    sender->setString(sender->getString() + std::string(text, length));
    maskTypedText();
    return true;
}

bool AboutUsLayer::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* /*text*/, std::size_t length) {
    if (sender == nullptr)
        return true;
    // Deleting is always allowed; done here so that the mask follows at once.
    const std::string& typed = sender->getString();
    // Cuts length bytes off the end: "abc" with a length of 1 becomes "ab". A length beyond the
    // text gives an empty string; without the comparison the unsigned subtraction would wrap round
    // and keep the whole text. substr makes a copy, so the reference to the old string is no
    // longer needed when the field is set.
    sender->setString(typed.substr(0, typed.size() >= length ? typed.size() - length : 0));
    maskTypedText();
    return true;
}

// Puts the mask back at each visit, in case the field has written its own text to the label since
// the last one. False lets the field go on and draw itself.
bool AboutUsLayer::onVisit(engine::TextFieldTTF* /*sender*/, engine::Renderer& /*renderer*/,
                           const engine::AffineTransform& /*parentToWorld*/) {
    maskTypedText();
    return false;
}
