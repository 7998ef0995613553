/*
 * Builds the panel on which the player picks a card face and a background, and applies both picks
 * on save. A tap changes only m_pendingFace or m_pendingTheme; the current values in Common change
 * in saveAndClosePopUp, as ThemeSave::decide rules. A face that is not on the device opens a
 * question over the hidden panel, and a positive answer hands the style to CardManager for
 * download. Saving looks at the parent for the settings layer and at the grandparent for the
 * screen to redraw, so the layer's place in the node tree matters.
 */
#include "menus/CustomizeThemeLayer.h"

#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "menus/CardManager.h"
#include "menus/HomeScene.h"
#include "menus/MenuNodes.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuLayer.h"
#include "menus/ThemeSave.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

constexpr int kDownloadQuestion = 2;
// Finds the download button's label again, so that it can be replaced.
constexpr int kDownloadLabelTag = 232;
const engine::Color3B kTextGrey(51, 51, 51);
// The theme tiles' scale and the height of their middle, of the panel's.
constexpr float kThemeTileScale = 0.6f;
constexpr float kThemeTileHeight = 0.375f;
// The download question's text: its scale, and the width it may take of the question's panel.
constexpr float kQuestionTextScale = 1.2f;
constexpr float kQuestionTextWidth = 0.84f;

std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// An empty sprite stands in when the name gives none, so callers can scale and place the result
// without a null check.
engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

}  // namespace

// The tag is set only on a layer whose init succeeded; otherwise the result is null and callers
// must check for it.
CustomizeThemeLayer* CustomizeThemeLayer::create() {
    CustomizeThemeLayer* chooser = engine::createWithInit<CustomizeThemeLayer>();
    if (chooser != nullptr)
        chooser->setTag(LayerTag::kCustomizeTheme);
    return chooser;
}

bool CustomizeThemeLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    initializeComponent();
    createComponent();
    return true;
}

// The picks start at the values in force, so a save without a tap hands ThemeSave::decide equal
// pending and current values.
void CustomizeThemeLayer::initializeComponent() {
    m_pendingFace = Common::CURRENT_CARD_TYPE;
    m_pendingTheme = Common::CURRENT_THEME;
}

// Lays the panel out in a fixed design space, 640 by 1136 or 1024 by 768, and then scales the
// container to the window. Positions in here are therefore design units, not window units.
void CustomizeThemeLayer::createComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_container = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 640, 1136);
    m_container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_container->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(m_container);

    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("popup_bg.png");
    m_panel = panel != nullptr ? panel : engine::Sprite::create();
    const engine::Size picture = m_panel->getContentSize();
    // The panel is made a tenth taller than its picture, 700 becoming 770. The w and h read
    // further down, here and in the two adding methods, are this enlarged size, so the stretch
    // must come before them.
    m_panel->setContentSize(engine::Size(picture.width, picture.height * 1.1f));
    m_panel->setPosition(320, 568);
    m_container->addChild(m_panel);
    // The container takes its landscape size before the scale below divides by its height. The
    // panel's own 0.8 scale shrinks its children with it, so their fractions of w and h need no
    // second set.
    if (Common::CURRENT_ORIENTATION == 2) {
        m_container->setContentSize(engine::Size(1024, 768));
        m_panel->setPosition(1024 * 0.5f, 768 * 0.55f);
        m_panel->setScale(0.8f);
    }
    // The scale follows the height alone: a window 1704 high gives 1704 / 1136 = 1.5 in the
    // upright layout.
    m_container->setScale(window.height / m_container->getContentSize().height);

    LanguageManager* texts = LanguageManager::getInstance();
    const float w = m_panel->getContentSize().width;
    const float h = m_panel->getContentSize().height;
    // At 0.97 of the panel the descenders of a longer heading (Indonesian, Russian) clear the
    // tiles under it; at 0.96 they touched them.
    engine::Label* faceHeading = Common::getLabel(text("face_card"), texts->regularFontFile, 0.055f * w,
                                                  engine::Vec2(0.05f * w, 0.97f * h), kTextGrey);
    // Anchored at its top left, so the heading hangs down from 0.97 of the height and a larger
    // font grows towards the tiles.
    faceHeading->setAnchorPoint(engine::Vec2(0, 1));
    m_panel->addChild(faceHeading);
    addingFaceCards();

    engine::LayerColor* separator = engine::LayerColor::create(engine::Color4B(110, 110, 110, 255), w, 0.003f * h);
    separator->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    separator->setPosition(0.5f * w, 0.62f * h);
    m_panel->addChild(separator);
    engine::Label* themeHeading = Common::getLabel(text("background"), texts->regularFontFile, 0.055f * w,
                                                   engine::Vec2(0.05f * w, 0.565f * h), kTextGrey);
    themeHeading->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_panel->addChild(themeHeading);
    addingbackgrounds();

    // Only buttons that could be made go into the list, so the menu is given no null item.
    std::vector<engine::MenuItem*> buttons;
    auto* close =
        CustomMenuItemImage::createWithSprite(frameSprite("close_btn.png"), frameSprite("close_btn_active.png"),
                                              nullptr, [this](engine::Ref* sender) { closePopUp(sender); });
    if (close != nullptr) {
        close->setPressAnimationEnabled(false);
        const engine::Size size = close->getContentSize();
        // The offset is taken from the button's own size: a button 60 wide is placed 42 in from
        // the panel's right edge.
        close->setPosition(w - 0.7f * size.width, h - 0.7f * size.height);
        buttons.push_back(close);
    }
    auto* save = CustomMenuItemImage::createWithSprite(frameSprite("select_card_button.png"),
                                                       frameSprite("select_card_button_selector.png"), nullptr,
                                                       [this](engine::Ref* sender) { saveAndClosePopUp(sender); });
    if (save != nullptr) {
        save->setPressAnimationEnabled(false);
        const engine::Size size = save->getContentSize();
        save->addLabel(text("save"), texts->boldFontFile, 0.5f * size.height, engine::Color3B(23, 23, 23));
        // Anchored at the middle of its bottom edge, so the button stands on 0.05 of the panel's
        // height whatever its own height.
        save->setAnchorPoint(engine::Vec2(0.5f, 0));
        save->setPosition(0.5f * w, 0.05f * h);
        buttons.push_back(save);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(buttons)) {
        // With the menu at the panel's origin, item positions are panel coordinates. placeMarkOn
        // relies on the same for the tile menus, since the marks are children of the panel and the
        // tiles are children of a menu.
        menu->setPosition(0, 0);
        m_panel->addChild(menu);
    }
}

// Centres a mark on a tile. The tiles are anchored at the middle of their left edge, so half the
// scaled width is added: a tile at x 40 and 100 wide puts the mark at 90. A tile with another
// anchor would get its mark off centre.
void CustomizeThemeLayer::placeMarkOn(engine::Sprite* mark, const engine::Node* button) {
    if (mark == nullptr || button == nullptr)
        return;
    mark->setPosition(button->getPositionX() + button->getBoundingBox().size.width / 2, button->getPositionY());
}

// Lays out faces 0 to 3 in a row. The mark is added before the menu at the same depth, so it is
// drawn behind the cards as a glow; the background mark gets depth 1 instead and lies over its
// tiles.
void CustomizeThemeLayer::addingFaceCards() {
    const float w = m_panel->getContentSize().width;
    const float h = m_panel->getContentSize().height;
    m_faceMark = frameSprite("glow_card.png");
    m_faceMark->setScale(0.68f);
    m_panel->addChild(m_faceMark);
    std::vector<engine::MenuItem*> faces;
    float x = 0.05f * w;
    for (int face = 0; face <= 3; ++face) {
        const std::string picture = "card_" + std::to_string(face) + ".png";
        auto* button =
            CustomMenuItemImage::create(picture, picture, [this](engine::Ref* sender) { selectFaceCard(sender); });
        // A face that cannot be made is skipped before x moves on, so it leaves no gap in the row.
        if (button == nullptr)
            continue;
        button->setScale(0.85f);
        // The tag carries the style number, which selectFaceCard reads back from the tapped
        // button.
        button->setTag(face);
        button->setPressAnimationEnabled(false);
        button->setAnchorPoint(engine::Vec2(0, 0.5f));
        button->setPosition(x, 0.76f * h);
        // The bounding box includes the scale set above, so the scale must come first. A card
        // drawn 100 wide moves x by 150, which leaves a gap of 50.
        x += 1.5f * button->getBoundingBox().size.width;
        if (face == Common::CURRENT_CARD_TYPE)
            placeMarkOn(m_faceMark, button);
        faces.push_back(button);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(faces)) {
        menu->setPosition(0, 0);
        m_panel->addChild(menu);
    }
}

// Lays out backgrounds 1 to 3, with the theme number as each tile's tag for selectCurrentTheme.
void CustomizeThemeLayer::addingbackgrounds() {
    const float w = m_panel->getContentSize().width;
    const float h = m_panel->getContentSize().height;
    m_themeMark = frameSprite("select_card_bg_border.png");
    m_themeMark->setScale(kThemeTileScale);
    m_panel->addChild(m_themeMark, 1);
    std::vector<engine::MenuItem*> themes;
    float x = 0.05f * w;
    float step = 0;
    for (int theme = 1; theme <= 3; ++theme) {
        const std::string frame = "bg" + std::to_string(theme) + ".png";
        auto* button =
            CustomMenuItemImage::createWithSprite(frameSprite(frame), frameSprite(frame), nullptr,
                                                  [this](engine::Ref* sender) { selectCurrentTheme(sender); });
        if (button == nullptr)
            continue;
        // The tiles keep the places they had at 0.68, each centred where it stood, a little
        // smaller and lower, so the heading above them and the save button below stand clear.
        const float width = button->getContentSize().width;
        // A zero step marks the first tile made, whose width sets the spacing for the row. With a
        // width of 100 the step is 102 and x moves in by 4: the tile covers 4 to 64 where it once
        // covered 0 to 68, and its centre stays at 34.
        if (step == 0) {
            step = 1.5f * 0.68f * width;
            x += (0.68f - kThemeTileScale) * width / 2;
        }
        button->setScale(kThemeTileScale);
        button->setTag(theme);
        button->setPressAnimationEnabled(false);
        button->setAnchorPoint(engine::Vec2(0, 0.5f));
        button->setPosition(x, kThemeTileHeight * h);
        x += step;
        if (theme == Common::CURRENT_THEME)
            placeMarkOn(m_themeMark, button);
        themes.push_back(button);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(themes)) {
        menu->setPosition(0, 0);
        m_panel->addChild(menu);
    }
}

// Notes the tapped face and moves the mark only when the style is on the device. For a missing
// style the mark stays on the earlier face while the question is shown.
void CustomizeThemeLayer::selectFaceCard(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr)
        return;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // Set before the availability check, because onPositiveButtonClicked reads it to know which
    // style to download.
    m_pendingFace = button->getTag();
    // Face 0 is built in, so it cannot lead to the download question.
    if (m_pendingFace != 0 && !CardManager::getInstance()->isCardAvailable(m_pendingFace)) {
        showPopUp(1);
        return;
    }
    placeMarkOn(m_faceMark, button);
}

// Backgrounds are not downloaded, so the pick needs no availability check and the mark moves at
// once.
void CustomizeThemeLayer::selectCurrentTheme(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr)
        return;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    m_pendingTheme = button->getTag();
    placeMarkOn(m_themeMark, button);
}

// Asks whether to download the style in m_pendingFace. The panel is hidden as the last step, after
// the early returns, so it stays visible when the background or the button cannot be had.
void CustomizeThemeLayer::showPopUp(int) {
    const std::string message = text("card_dwnload_msg");
    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    if (dialog == nullptr)
        return;
    addChild(dialog);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Scale9Sprite* background = engine::Scale9Sprite::create("popup_bg.png");
    if (background == nullptr)
        return;
    // Upright, the background is stretched to a share of the screen: 640 by 1136 gives 512 by
    // 511.2. Otherwise it keeps its picture's size and is scaled as a whole. Both b and bh are
    // content sizes without that scale, which suits the children placed by them.
    if (Common::CURRENT_ORIENTATION == 1)
        background->setContentSize(engine::Size(0.8f * visible.width, 0.45f * visible.height));
    else
        background->setScale(0.83f);
    const float b = background->getContentSize().width;
    const float bh = background->getContentSize().height;
    dialog->setDialog(background, kDownloadQuestion, 1);
    LanguageManager* texts = LanguageManager::getInstance();
    dialog->setPopUpDescription(text("card_dwnload_title"), texts->boldFontFile, 0.075f * b, message,
                                texts->regularFontFile, 0.055f * b, "", "", 0);
    engine::ui::Button* download = dialog->getNeutralButton();
    if (download == nullptr)
        return;
    // Tag 1 routes the button to the positive answer.
    download->setTag(GenericPopUpScreen::kPositiveTag);
    if (engine::LayerColor* line = dialog->getLineLayer())
        line->setPosition(0.5f * b, 0.8f * bh);
    download->loadTextures("popup_button2.png", "popup_button2.png", "");
    // The wrap width is set in units before scaling, hence the division: with b at 500 it is 0.84
    // * 500 / 1.2 = 350, drawn 420 wide. The height of 0 leaves the number of lines to the text.
    if (engine::Label* primary = dialog->getPrimaryDescription()) {
        primary->setPosition(0.5f * b, 0.5f * bh);
        primary->setScale(kQuestionTextScale);
        // Wrapped short of the panel's edges once it is scaled up.
        primary->setDimensions(kQuestionTextWidth * b / kQuestionTextScale, 0);
    }
    if (engine::Label* title = dialog->getTitle()) {
        title->setPosition(0.5f * b, 0.9f * bh);
        // Centred, and short of the close button on both sides.
        if (engine::ui::Button* cross = dialog->getCrossButton()) {
            // The title is centred, so its room is twice the distance from the middle to the
            // cross, less a margin. With b at 500 and the cross starting at 440 that is 2 * 190 -
            // 20 = 360, so the title ends at 430, 10 short of the cross.
            const float crossLeft = cross->getPositionX() - cross->getContentSize().width * cross->getScaleX() / 2;
            CustomMenuItemImage::fitLabelToWidth(title, 2 * (crossLeft - 0.5f * b) - 0.04f * b);
        }
    }
    // Any label already under this tag goes first, so that the button does not carry two texts on
    // top of each other.
    download->removeChildByTag(kDownloadLabelTag);
    const engine::Size size = download->getContentSize();
    engine::Label* label =
        Common::getLabel(text("card_dwnload_btn_txt"), texts->boldFontFile, 0.45f * size.height,
                         engine::Vec2(0.5f * size.width, 0.5f * size.height), engine::Color3B::WHITE);
    label->setTag(kDownloadLabelTag);
    download->addChild(label);
    const float buttonWidth = download->getBoundingBox().size.width;
    const float labelWidth = label->getContentSize().width;
    // Shrinks a translated label that nearly fills the button: on a button 200 wide, a label of
    // 220 is over the limit of 190 and is scaled by 180 / 220, about 0.82. One of 185 keeps its
    // size.
    if (labelWidth > 0.95f * buttonWidth && texts->languageName != "english")
        label->setScale(0.9f * buttonWidth / labelWidth);
    download->setPosition(engine::Vec2(0.5f * b, 0.15f * bh));
    // One dialog at a time: the chooser, with its own close button, waits under the question.
    m_panel->setVisible(false);
}

// Brings the chooser back and takes the question away. The sender must be the dialog itself, not
// its button; a dialog without a parent is already gone and is left alone. The removal is deferred
// because this runs inside the dialog's own click handling.
void CustomizeThemeLayer::removeDialog(engine::Ref* sender) {
    auto* dialog = dynamic_cast<engine::Node*>(sender);
    if (dialog == nullptr || dialog->getParent() == nullptr)
        return;
    m_panel->setVisible(true);
    MenuNodes::removeFromParentLater(dialog);
}

// Closing the question leaves m_pendingFace as it was, so the style asked about is the one
// downloaded. The chooser does not wait for it: the mark stays put, and CardManager makes its own
// offer once the style has arrived.
void CustomizeThemeLayer::onPositiveButtonClicked(engine::Ref* sender) {
    removeDialog(sender);
    CardManager::getInstance()->downloadCardFromServer(m_pendingFace);
}

// Declining downloads nothing but leaves m_pendingFace on the refused style, which is why saving
// asks again whether the pending face is available.
void CustomizeThemeLayer::onNegativeButtonClicked(engine::Ref* sender) { removeDialog(sender); }

void CustomizeThemeLayer::onCrossButtonClicked(engine::Ref* sender) { removeDialog(sender); }

// Applies the picks in three steps: gather the facts, let ThemeSave::decide choose, then carry out
// the choice. The facts are taken before anything is written to Common, since the decision
// compares the old values with the pending ones.
void CustomizeThemeLayer::saveAndClosePopUp(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    auto* settings = dynamic_cast<SettingLayer*>(getParent());
    // Without a parent or grandparent the pointer is null and the tag fact is 0. The casts below
    // then give null too, so the screen updates are skipped.
    engine::Node* grandparent = getParent() != nullptr ? getParent()->getParent() : nullptr;
    ThemeSave::Facts facts;
    facts.grandparentTag = grandparent != nullptr ? grandparent->getTag() : 0;
    facts.pendingFace = m_pendingFace;
    facts.currentFace = Common::CURRENT_CARD_TYPE;
    facts.pendingFaceAvailable = CardManager::getInstance()->isCardAvailable(m_pendingFace);
    facts.pendingTheme = m_pendingTheme;
    facts.currentTheme = Common::CURRENT_THEME;
    const ThemeSave::Decision decision = ThemeSave::decide(facts);
    GameHandler* handler = GameHandler::getInstance();
    if (decision.applyFace) {
        // The shared value is set before the play screen is told, because changeCardTexture is
        // passed no style. The handler then gets the same value. The theme below follows this
        // order as well.
        Common::CURRENT_CARD_TYPE = m_pendingFace;
        // The play screen is touched only when the decision asks for it and the grandparent really
        // is one, so the choice can be stored from other screens too.
        if (auto* play = dynamic_cast<GamePlayScene*>(grandparent); play != nullptr && decision.reskinCards)
            play->changeCardTexture();
        handler->setCurrentCardType(Common::CURRENT_CARD_TYPE);
    }
    if (decision.applyTheme) {
        Common::CURRENT_THEME = m_pendingTheme;
        if (auto* play = dynamic_cast<GamePlayScene*>(grandparent); play != nullptr && decision.redrawPlayScreen)
            play->changeBackgroundAndIconAccordingToTheme();
        if (decision.redrawHomeAndSideMenu) {
            // The home scene is reached through the side menu as its parent. With another parent
            // only the menu's own icons change.
            if (auto* menu = dynamic_cast<SideMenuLayer*>(grandparent)) {
                menu->changeIconOnThemeChange();
                if (auto* home = dynamic_cast<HomeScene*>(menu->getParent()))
                    home->changeIconOnThemeChange();
            }
        }
        handler->setCurrentTheme(Common::CURRENT_THEME);
    }
    // The settings layer under the chooser is recoloured after Common holds the new theme and
    // before the chooser leaves.
    if (decision.recolourSettings && settings != nullptr)
        settings->changeTextureOnThemeChange();
    // The chooser closes whatever was decided, even when neither pick was applied.
    removeChooser();
}

// Leaves Common and the handler alone, so the pending picks go with the layer.
void CustomizeThemeLayer::closePopUp(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    removeChooser();
}

// Shared end of saving and closing. The parent gets its back key again before the removal, while
// getParent still leads to it. Without a parent there is nothing to do. The removal is deferred
// because the call comes from a button inside this very layer.
void CustomizeThemeLayer::removeChooser() {
    if (getParent() == nullptr)
        return;
    if (auto* settings = dynamic_cast<CustomLayerColor*>(getParent()))
        settings->setKeyBackEnable(true);
    MenuNodes::removeFromParentLater(this);
}

// Returning true claims each touch that reaches the layer. The drag and release handlers are
// empty, so a touch beside the buttons does not close the chooser.
bool CustomizeThemeLayer::onTouchDown(engine::Touch*, engine::Event*) { return true; }

void CustomizeThemeLayer::onTouchDrag(engine::Touch*, engine::Event*) {}

void CustomizeThemeLayer::onTouchUp(engine::Touch*, engine::Event*) {}

void CustomizeThemeLayer::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    // Key code 6 does the same as the close button. Passing null is fine because closePopUp does
    // not read its sender.
    if (static_cast<int>(keyCode) == 6)
        closePopUp(nullptr);
}
