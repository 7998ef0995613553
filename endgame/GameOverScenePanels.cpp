// The result screen's figures panel, its lower panel and the solution offer, all
// built out of view; the score presentation slides them in.
#include <algorithm>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "endgame/GameOverRules.h"
#include "endgame/GameOverScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

// These tags identify the figures' nodes among the children of topLayer, so they must stay
// distinct from each other and from other tags used there.
constexpr int kMovesStarTag = 101;
constexpr int kMovesIconTag = 102;
constexpr int kMovesNumberTag = 103;
constexpr int kTimeTextTag = 104;
constexpr int kTimeIconTag = 105;
constexpr int kTimeStarTag = 106;
// The size at which the figures are created; in portrait a row that is too wide is shrunk by
// scaling the labels, not by changing this.
constexpr float kFigureFontSize = 43.0f;
// Used on the play again and view solution buttons; the skip button takes white instead.
const engine::Color3B kDarkLabel(23, 23, 23);

/// The theme as an index 0..2 into the picture columns: values outside 1..3 take theme 1.
int pictureTheme() { return Common::CURRENT_THEME >= 1 && Common::CURRENT_THEME <= 3 ? Common::CURRENT_THEME - 1 : 0; }
/// The theme as an index 0..2 into the colour columns: values outside 1..3 take theme 3.
int colourTheme() { return Common::CURRENT_THEME >= 1 && Common::CURRENT_THEME <= 3 ? Common::CURRENT_THEME - 1 : 2; }

/// A button from two sprite-sheet frames, its press animation off; none when a frame is missing.
CustomMenuItemImage* frameButton(const std::string& normal, const std::string& selected,
                                 const std::function<void(engine::Ref*)>& callback) {
    engine::Sprite* up = engine::Sprite::createWithSpriteFrameName(normal);
    engine::Sprite* down = engine::Sprite::createWithSpriteFrameName(selected);
    if (up == nullptr || down == nullptr)
        return nullptr;
    // Reached only with both pictures at hand. The item can still come back null, so callers test
    // the result before placing it.
    CustomMenuItemImage* button = CustomMenuItemImage::createWithSprite(up, down, nullptr, callback);
    if (button != nullptr)
        button->setPressAnimationEnabled(false);
    return button;
}

/// A button from two picture files, its press animation off.
CustomMenuItemImage* fileButton(const std::string& normal, const std::string& selected,
                                const std::function<void(engine::Ref*)>& callback) {
    CustomMenuItemImage* button = CustomMenuItemImage::create(normal, selected, callback);
    if (button != nullptr)
        button->setPressAnimationEnabled(false);
    return button;
}

/// The label of a long button: 0.34 of its height, on the picture's face, dipping with it while pressed.
void labelButton(CustomMenuItemImage* button, const std::string& key, const engine::Color3B& colour) {
    if (button == nullptr)
        return;
    LanguageManager* texts = LanguageManager::getInstance();
    // The content size ignores the button's scale, so the label shrinks along with the button: a
    // height of 150 gives letters of 51, drawn at 30.6 on a button scaled to 0.6.
    const engine::Size size = button->getContentSize();
    button->addLabel(texts->getStringForKey(key), texts->boldFontFile, size.height * 0.34f, colour);
    button->lowerCaptionWhilePressed();
}

/// A colour layer placed by the given anchor.
engine::LayerColor* anchoredLayer(const engine::Color4B& colour, const engine::Vec2& anchor) {
    engine::LayerColor* layer = engine::LayerColor::create(colour);
    if (layer == nullptr)
        return nullptr;
    // With this flag left on, a position would not refer to the anchor point, and the placements
    // of the panels by their top or bottom middle would all be off.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(anchor);
    return layer;
}

/// A menu at (0, 0) of the parent holding the buttons that exist.
void addMenu(engine::Node* parent, std::initializer_list<CustomMenuItemImage*> buttons, int zOrder = 1) {
    std::vector<engine::MenuItem*> items;
    for (CustomMenuItemImage* button : buttons)
        if (button != nullptr)
            items.push_back(button);
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        // Keeps the menu's coordinates equal to the parent's, so the button positions worked out
        // from the panel's size can be used as they are.
        menu->setPosition(0, 0);
        parent->addChild(menu, zOrder);
    }
}

// The bounding box includes the node's scale, so scales must be set before measuring: a picture 80
// wide at scale 0.5 counts as 40. A missing node counts as 0, which lets the row sums run without
// null checks.
float widthOf(const engine::Node* node) { return node != nullptr ? node->getBoundingBox().size.width : 0.0f; }

}  // namespace

// Builds the panel from the outside in: size and place, shadow strips, share button, figures, then
// the two hanging buttons. Without the panel it stops early and the button fields stay null, which
// the rest of the screen checks for.
void GameOverScene::addTopLayerComponents() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The panel is a child of the background, so its size follows the background, which may differ
    // from the visible area; buttons at the screen's edge use the visible area instead.
    const engine::Size background = backgroundSprite->getContentSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const int colours = colourTheme();
    const int pictures = pictureTheme();

    static const engine::Color3B kPanel[] = {{6, 132, 102}, {23, 23, 23}, {183, 92, 85}};
    static const engine::Color3B kStrip[] = {{4, 61, 45}, {5, 5, 5}, {96, 27, 25}};
    topLayer = anchoredLayer(engine::Color4B(6, 132, 102, 255), engine::Vec2(0.5f, 1.0f));
    if (topLayer == nullptr)
        return;
    // Replaces the colour given at creation with the theme's.
    topLayer->setColor(kPanel[colours]);
    if (portrait) {
        topLayer->setContentSize(engine::Size(background.width, background.height * 0.47f));
        // Starts wholly above the background. With a background 2000 high the panel is 940 high
        // and its top edge sits at 2000 + 1128 = 3128, so its lower edge is at 2188.
        topLayer->setPosition(background.width * 0.5f, background.height + topLayer->getContentSize().height * 1.2f);
    } else {
        topLayer->setContentSize(engine::Size(background.width, visible.height * 0.5f));
        // The same idea measured from the visible area: for a visible height of 1080 the panel is
        // 540 high, its top at 1080 + 756 = 1836 and its lower edge at 1296.
        topLayer->setPosition(background.width * 0.5f,
                              origin.y + visible.height + topLayer->getContentSize().height * 1.4f);
    }
    backgroundSprite->addChild(topLayer);
    const float w = topLayer->getContentSize().width;
    const float h = topLayer->getContentSize().height;

    // Two strips under the panel, opaque then translucent: its shadow.
    const float stripHeight = background.height * 0.015f;
    const engine::Color3B strip = kStrip[colours];
    topStripLayer = anchoredLayer(engine::Color4B(strip.r, strip.g, strip.b, 255), engine::Vec2(0.5f, 1.0f));
    bottomStripLayer = anchoredLayer(engine::Color4B(strip.r, strip.g, strip.b, 77), engine::Vec2(0.5f, 1.0f));
    for (engine::LayerColor* layer : {topStripLayer, bottomStripLayer}) {
        if (layer == nullptr)
            continue;
        layer->setContentSize(engine::Size(w, stripHeight));
        // Both strips hang from their top edge, and the panel's lower edge is y 0. With a
        // background 2000 high each is 30 high, so the first covers 0 to -30 and the second -30 to
        // -60.
        layer->setPosition(w * 0.5f, layer == topStripLayer ? 0.0f : -stripHeight);
        topLayer->addChild(layer);
    }

    // Theme 2 shows the share button's selector picture at rest.
    const bool swapShare = pictures == 1;
    // The two frames trade places together, so a press still changes the picture in theme 2.
    shareButton = frameButton(swapShare ? "play_again_share_selector.png" : "play_again_share.png",
                              swapShare ? "play_again_share.png" : "play_again_share_selector.png",
                              [this](engine::Ref* sender) { clickOnShare(sender); });
    if (shareButton != nullptr) {
        shareButton->setScale(0.8f);
        // Set after the scale, because the width must be the drawn one: a picture 150 wide is
        // drawn at 120 and goes 60 in from the right edge. The height is the line between the two
        // shadow strips, so the button straddles the panel's lower border.
        shareButton->setPosition(origin.x + visible.width - widthOf(shareButton) * 0.5f, -stripHeight);
        GameManager::getInstance()->applyRepeatForeverActionOnBtn(0.0f, 2.0f, shareButton);
    }

    const float gap = w * 0.01f;
    LanguageManager* texts = LanguageManager::getInstance();
    static const char* kMovesIcons[] = {"view_solution_move_green.png", "view_solution_move_grey.png",
                                        "view_solution_move_red.png"};
    static const char* kTimeIcons[] = {"view_solution_time_green.png", "view_solution_time_grey.png",
                                       "view_solution_time_red.png"};
    // Makes a hidden mark. An empty sprite stands in for a missing picture, because the row layout
    // uses marks without a null check. A hidden mark keeps its width, so its room is reserved even
    // if it is not earned and nothing shifts when it is stamped.
    auto makeStar = [this](int tag) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("view_solution_star.png");
        if (star == nullptr)
            star = engine::Sprite::create();
        star->setTag(tag);
        star->setVisible(false);
        star->setScale(0.5f);
        // Under the icons and figures: stamped down from eight times its size, a mark spans
        // its neighbours for a moment, and they stay readable over it.
        topLayer->addChild(star, 0);
        return star;
    };
    // Has the same empty fallback as the marks, since the row layout also moves icons unchecked; a
    // missing icon simply takes no width.
    auto makeIcon = [this](const char* file, int tag) {
        engine::Sprite* icon = engine::Sprite::create(file);
        if (icon == nullptr)
            icon = engine::Sprite::create();
        icon->setTag(tag);
        topLayer->addChild(icon, 1);
        return icon;
    };
    // Unlike marks and icons, a label may come back null, so the code that scales or places
    // figures tests for it.
    auto makeText = [this, texts](const std::string& text, int tag) {
        engine::Label* label =
            Common::getLabel(text, texts->regularFontFile, kFigureFontSize, engine::Vec2(), engine::Color3B::WHITE);
        if (label == nullptr)
            return label;
        label->setTag(tag);
        topLayer->addChild(label, 1);
        return label;
    };

    // Moves and time, each left to right: best mark, icon, figure. In portrait the two stand
    // side by side, centred as one row with room between the moves' figure and the time's
    // mark; figures too wide for the screen (a five-digit move count) are drawn smaller. In
    // landscape they stand one over the other from 0.55 of the panel.
    movesStarSprite = makeStar(kMovesStarTag);
    engine::Sprite* movesIcon = makeIcon(kMovesIcons[pictures], kMovesIconTag);
    engine::Label* movesText = makeText(std::to_string(moveCount), kMovesNumberTag);
    timeStarSprite = makeStar(kTimeStarTag);
    engine::Sprite* timeIcon = makeIcon(kTimeIcons[pictures], kTimeIconTag);
    engine::Label* timeText = makeText(GameOverRules::timeText(elapsedSeconds), kTimeTextTag);
    // Room between the two groups is needed only where they share a row.
    const float between = portrait ? w * 0.06f : 0.0f;
    // What cannot shrink: marks, icons, two gaps in each group and the space between the groups.
    // Marks of 40, icons of 60 and a panel 1080 wide give 200 + 43.2 + 64.8 = 308.
    const float fixed =
        widthOf(movesStarSprite) + widthOf(movesIcon) + widthOf(timeStarSprite) + widthOf(timeIcon) + 4 * gap + between;
    const float figures = widthOf(movesText) + widthOf(timeText);
    const float room = 0.92f * visible.width;
    // Both figures get one factor so they stay alike in size. With 308 fixed, figures of 800 and
    // room for 993.6, the factor is 685.6 / 800, about 0.86. The test for figures above 0 prevents
    // a division by zero when both labels are missing, and the maximum prevents a negative scale
    // when the fixed part alone is too wide.
    if (portrait && fixed + figures > room && figures > 0)
        for (engine::Label* text : {movesText, timeText})
            if (text != nullptr)
                text->setScale(std::max(0.0f, room - fixed) / figures);
    // Places one group from its left edge x. The mark is placed by its centre, the icon and figure
    // by their left edge: from x 100, with a mark of 40, an icon of 60 and a gap of 10.8, they
    // land at 120, 150.8 and 221.6.
    auto layRow = [gap](engine::Sprite* star, engine::Sprite* icon, engine::Label* text, float x, float y) {
        star->setPosition(x + widthOf(star) * 0.5f, y);
        icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        icon->setPosition(x + widthOf(star) + gap, y);
        if (text != nullptr) {
            text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            text->setPosition(icon->getPositionX() + widthOf(icon) + gap, y);
        }
    };
    if (portrait) {
        const float row = h * 0.15f;
        // Measured again after any shrinking, so the row is centred on the widths that are drawn.
        const float movesWidth = widthOf(movesStarSprite) + widthOf(movesIcon) + 2 * gap + widthOf(movesText);
        const float timeWidth = widthOf(timeStarSprite) + widthOf(timeIcon) + 2 * gap + widthOf(timeText);
        // Half the whole row left of the middle: groups of 250 and 300 with 64.8 between them on a
        // panel 1080 wide start at 540 - 307.4 = 232.6, and the time group at 547.4, leaving 232.6
        // free on the right as well.
        const float left = w * 0.5f - 0.5f * (movesWidth + between + timeWidth);
        layRow(movesStarSprite, movesIcon, movesText, left, row);
        layRow(timeStarSprite, timeIcon, timeText, left + movesWidth + between, row);
    } else {
        // Puts the centre of the moves mark at 0.55 of the width. Both rows start from the same
        // left edge, so with marks and icons of equal width the figures line up under each other.
        const float left = w * 0.55f - widthOf(movesStarSprite) * 0.5f;
        layRow(movesStarSprite, movesIcon, movesText, left, h * 0.6f);
        layRow(timeStarSprite, timeIcon, timeText, left, h * 0.3f);
    }

    // Achievements at the right edge, the leaderboard left of it, both hanging from the panel's top.
    achievementButton = frameButton("play_again_achivement.png", "play_again_achivement_selector.png",
                                    [this](engine::Ref* sender) { clickOnAchievement(sender); });
    leaderboardButton = frameButton("play_again_leaderboard.png", "play_again_leaderboard_selector.png",
                                    [this](engine::Ref* sender) { clickOnLeaderBoard(sender); });
    // Begins at the right edge and moves in by half the button's width, then serves as the
    // reference for the leaderboard button.
    float achievementX = origin.x + visible.width;
    if (achievementButton != nullptr) {
        achievementButton->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        achievementX -= widthOf(achievementButton) * 0.5f;
        // The panel's full height is the resting place that moveActionOnAchvmntLdbBtn raises the
        // buttons from and lowers them to; changing it here means changing it there.
        achievementButton->setPosition(achievementX, h);
    }
    if (leaderboardButton != nullptr) {
        leaderboardButton->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // Slightly less than a full width apart: with both buttons 120 wide and a visible width of
        // 1080 from origin 0, the centres are at 1020 and 912, so their boxes overlap by 12.
        leaderboardButton->setPosition(achievementX - widthOf(achievementButton) * 0.9f, h);
    }
    // Order 2 draws the buttons above the figures at 1 and the marks at 0.
    addMenu(topLayer, {leaderboardButton, achievementButton, shareButton}, 2);
}

// Builds the play again button, the king and his bubble below the screen. The king is placed
// first, the bubble from his box, and in landscape the button from the bubble's, so each needs the
// scale and place of the one before.
void GameOverScene::addBottomLayerComponents() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size background = backgroundSprite->getContentSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    LanguageManager* texts = LanguageManager::getInstance();

    // The alpha of 0 makes the layer a mere holder: only its children are seen, over the
    // background.
    bottomLayer = anchoredLayer(engine::Color4B(255, 132, 102, 0), engine::Vec2(0.5f, 0.0f));
    if (bottomLayer == nullptr)
        return;
    bottomLayer->setContentSize(
        engine::Size(background.width, portrait ? background.height * 0.5f : visible.height * 0.5f));
    // Anchored by its lower edge and set one full height down, so its top just touches the bottom
    // of the visible area. A panel 1000 high with origin 0 sits at -1000.
    bottomLayer->setPosition(background.width * 0.5f, origin.y - bottomLayer->getContentSize().height);
    backgroundSprite->addChild(bottomLayer);
    const float w = bottomLayer->getContentSize().width;
    const float h = bottomLayer->getContentSize().height;

    playAgainButton = fileButton("button_yellow_normal.png", "button_yellow_selected.png",
                                 [this](engine::Ref* sender) { loadGamePlay(sender); });
    if (playAgainButton != nullptr) {
        // This place is for portrait; landscape sets another once the bubble's size is known.
        playAgainButton->setPosition(w * 0.5f, h * 0.73f);
        labelButton(playAgainButton, "play_again", kDarkLabel);
        GameManager::getInstance()->applyRepeatForeverActionOnBtn(1.0f, 5.0f, playAgainButton);
    }

    engine::Sprite* king = engine::Sprite::createWithSpriteFrameName("play_again_king.png");
    // An empty sprite keeps the layout going without the picture; with no size, the bubble then
    // starts at the king's own corner.
    if (king == nullptr)
        king = engine::Sprite::create();
    king->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    king->setPosition(origin.x, 0.0f);
    king->setScale(portrait ? 1.0f : 0.9f);
    bottomLayer->addChild(king);

    static const char* kBubbles[] = {"play_again_green.png", "play_again_grey.png", "play_again_red.png"};
    engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName(kBubbles[pictureTheme()]);
    if (bubble == nullptr)
        bubble = engine::Sprite::create();
    bubble->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // Taken after the king's scale is set, because the bubble follows his drawn size. A king of
    // 400 by 600 at x 0 in portrait puts the bubble's corner at 300 and 240, overlapping his right
    // quarter.
    const engine::Rect kingBox = king->getBoundingBox();
    bubble->setPosition(king->getPositionX() + kingBox.size.width * 0.75f,
                        king->getPositionY() + kingBox.size.height * (portrait ? 0.4f : 0.45f));
    bubble->setScale(0.72f);
    bottomLayer->addChild(bubble);

    // The king speaks of this deal's win rate, and only when it came with this deal.
    const GameOverRules::TextOf text = [texts](const std::string& key) { return texts->getStringForKey(key); };
    // Runs once at set-up, so the king's words stay the same for as long as this screen lives.
    const std::string speech = GameOverRules::kingBubbleText(dealWinPercentage(), Common::getRandomNumber(1, 4), text);
    // The unscaled size, as the words are a child of the bubble and shrink with it: a bubble 700
    // wide gives letters of 42, drawn at about 30 after the scale of 0.72.
    const engine::Size bubbleSize = bubble->getContentSize();
    if (engine::Label* words = Common::getLabel(speech, texts->regularFontFile, bubbleSize.width * 0.06f,
                                                engine::Vec2(bubbleSize.width * 0.53f, bubbleSize.height * 0.5f),
                                                engine::Color3B::WHITE)) {
        // The fixed width makes a long speech wrap inside the bubble, and the centring keeps a
        // short one in the middle.
        words->setDimensions(bubbleSize.width * 0.92f, bubbleSize.height);
        words->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        bubble->addChild(words);
    }

    // In landscape the button stands to the right, 0.4 of the bubble's drawn height above its
    // lower edge: a bubble at 270 and 300 high gives 390. The caption was added before and shrinks
    // with the button.
    if (!portrait && playAgainButton != nullptr) {
        const engine::Rect bubbleBox = bubble->getBoundingBox();
        playAgainButton->setPosition(w * 0.775f, bubble->getPositionY() + bubbleBox.size.height * 0.4f);
        playAgainButton->setScale(0.8f);
    }
    addMenu(bottomLayer, {playAgainButton});

    // Left to the end because the offer moves the finished lower panel aside.
    if (isSolutionAvailable)
        addSolutionOffer();
}

// Needs the lower panel to exist, which its caller has made sure of. Sizes are first worked out on
// a low layer, a fifth of the background's height; portrait then enlarges the layer and places the
// text and buttons anew.
void GameOverScene::addSolutionOffer() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size window = director->getWinSize();
    const engine::Size background = backgroundSprite->getContentSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    LanguageManager* texts = LanguageManager::getInstance();
    const bool english = texts->languageName == "english";

    // The lower panel waits on the left until the offer is skipped.
    isSolutionOfferShown = true;
    // Overrides the starting place below the screen. The panel is already at its final height,
    // half its width left of 0: one 1080 wide covers -1080 to 0, so a sideways move alone brings
    // it in.
    bottomLayer->setPosition(-background.width * 0.5f, origin.y);

    solutionOfferLayer = anchoredLayer(engine::Color4B(255, 132, 102, 0), engine::Vec2(0.5f, 0.0f));
    if (solutionOfferLayer == nullptr)
        return;
    solutionOfferLayer->setContentSize(window);
    // A whole window height below the visible area, so the offer stays out of sight even after
    // portrait makes the layer taller.
    solutionOfferLayer->setPosition(background.width * 0.5f, origin.y - window.height);
    solutionOfferLayer->setContentSize(engine::Size(background.width, background.height * 0.2f));
    backgroundSprite->addChild(solutionOfferLayer);
    const float w = solutionOfferLayer->getContentSize().width;
    // Not constant, because portrait replaces it after the text box has been sized from this first
    // value.
    float h = solutionOfferLayer->getContentSize().height;

    viewSolutionButton = fileButton("auto_complete.png", "auto_complete_selector.png",
                                    [this](engine::Ref* sender) { showSolution(sender); });
    CustomMenuItemImage* skipButton = frameButton("skip_button.png", "skip_button_selector.png",
                                                  [this](engine::Ref* sender) { skipSolution(sender); });
    // These rows hold for landscape; portrait sets its own below.
    float buttonRow = english ? 0.4f : 0.37f;
    if (viewSolutionButton != nullptr) {
        viewSolutionButton->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        viewSolutionButton->setScale(0.6f);
        labelButton(viewSolutionButton, "view_sol", kDarkLabel);
    }
    if (skipButton != nullptr) {
        // Held by its right edge, while the view button is held by its left, so the two grow away
        // from the middle and cannot meet however wide their pictures are.
        skipButton->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        skipButton->setScale(0.6f);
        labelButton(skipButton, "skip", engine::Color3B::WHITE);
    }

    // In landscape, languages other than English get smaller letters: a background 1080 high gives
    // 43.2 for English and 37.8 for the others. Portrait uses one size for all.
    const float textSize = portrait ? background.height * 0.03f : background.height * (english ? 0.04f : 0.035f);
    float textRow = portrait ? 0.81f : 0.87f;
    // Based on the low layer: with a background 2000 high, h is 400 and the box is 100 high for
    // English or 140 for other languages, which leaves longer translations room to wrap.
    const engine::Size box(w * 0.75f, h * (english ? 0.25f : 0.35f));
    // The text starts left of its layer: centred at -0.75 of the width with a box 0.75 wide, it
    // ends at -0.375, so it has to be moved in separately from the buttons.
    solutionOfferLabel = Common::getLabel(texts->getStringForKey("game_over_sol_txt"), texts->regularFontFile, textSize,
                                          engine::Vec2(-w * 0.75f, h * textRow), engine::Color3B::WHITE);
    if (solutionOfferLabel != nullptr) {
        solutionOfferLabel->setDimensions(box.width, box.height);
        solutionOfferLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        solutionOfferLayer->addChild(solutionOfferLabel, 1);
    }
    addMenu(solutionOfferLayer, {viewSolutionButton, skipButton});

    if (portrait) {
        // In portrait the offer fills the lower panel's height; the text box keeps its size.
        solutionOfferLayer->setContentSize(engine::Size(w, background.height * 0.5f));
        // Read again so the rows below use the new height. With a background 2000 high it goes
        // from 400 to 1000: the text moves from 324 to 810 and the buttons go to 550.
        h = solutionOfferLayer->getContentSize().height;
        buttonRow = 0.55f;
        if (solutionOfferLabel != nullptr)
            solutionOfferLabel->setPositionY(h * textRow);
    }
    // Placed after the height is final. The view button starts at 0.52 of the width and the skip
    // button ends at 0.48, leaving 43.2 between them on a layer 1080 wide.
    if (viewSolutionButton != nullptr)
        viewSolutionButton->setPosition(w * 0.52f, h * buttonRow);
    if (skipButton != nullptr)
        skipButton->setPosition(w * 0.48f, h * buttonRow);
}
