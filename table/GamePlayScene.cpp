/*
 * Builds the play screen for one deal and handles leaving it, restyling it and refreshing its
 * labels. scene() wraps the screen in a scene; initWithDeal() lays out table and bars, then
 * restores a stored game or deals afresh through the shared GameHandler, which keeps the live
 * piles while m_game keeps the rules, score and clock. Most nodes hang on m_tableLayer and are
 * placed in its coordinates. The bottom pieces start below the view, and showFirstScreen() brings
 * them to rest before the column overlap is fitted. The order of the set-up calls matters, since
 * later ones read nodes and fields made by earlier ones.
 */
#include "table/GamePlayScene.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "server/ServerInteraction.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"
#include "table/TableTheme.h"

namespace {
// The star beside the score in the top bar, found again as the score changes.
const char* const kScoreIconName = "score icon";

// The pattern must take exactly one int. Longer results are cut to 31 characters; the longest
// pattern used here, "%d_solution", needs at most 20 (11 for the lowest 32-bit int and 9 for the
// rest).
std::string format(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

const std::string& boldFont() { return LanguageManager::getInstance()->boldFontFile; }
const std::string& regularFont() { return LanguageManager::getInstance()->regularFontFile; }
std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }
// The auto-complete button's resting scale, in both orientations: large enough for its
// caption to read; in landscape it stands in the bottom-right corner, over the bar's end.
constexpr float kAutoCompleteScale = 0.7f;
}  // namespace

// Gives null only when the scene itself cannot be made. If the screen cannot be made or set up,
// the caller still gets a scene, but an empty one.
engine::Scene* GamePlayScene::scene(int dealNumber, bool numbered) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return nullptr;
    GamePlayScene* screen = new (std::nothrow) GamePlayScene();
    if (!screen)
        return scene;
    screen->setTag(LayerTag::kGamePlay);
    if (!screen->initWithDeal(dealNumber, numbered)) {
        // The screen is not in the autorelease pool yet, so nothing else would free it; once
        // autorelease() has run, a delete here would free it twice.
        delete screen;
        return scene;
    }
    screen->autorelease();
    scene->addChild(screen);
    return scene;
}

GamePlayScene::~GamePlayScene() {
    // unregisterScreen() takes a plain void pointer, which carries no type. The cast passes the
    // address of the PlayScreen part, the same one registerPlayScreen(this) was given; with
    // several base classes, a bare this could be a different address and match nothing.
    GameHandler::getInstance()->unregisterScreen(static_cast<GameHandler::PlayScreen*>(this));
}

// Returns false only when the base layer fails, before anything is registered with the board
// owner. The deal number has to be stored before initializeComponent(), which already makes a game
// from it.
bool GamePlayScene::initWithDeal(int dealNumber, bool numbered) {
    if (!CustomLayerColor::initWithColor(engine::Color4B(255, 255, 255, 255)))
        return false;
    m_autoCompleteMusicId = 0;
    NativeCalls::sendGoogleAnalyticsScreenName("GAME SCREEN");
    m_numberedDeal = numbered;
    m_dealNumber = dealNumber;
    // Each of these four calls leans on the one before: the first resets the fields, the second
    // makes m_tableLayer, and the bars are then sized from that layer and added to it. The
    // bookmark button below needs both the layer and the bottom bar.
    initializeComponent();
    createComponent();
    addTopLayer();
    addBottomLayer();

    m_bookmarkButton = CustomMenuItemImage::create("bookmark_inactive.png", "bookmark_inactive.png",
                                                   [this](engine::Ref* sender) { bookMarkGame(sender); });
    if (m_bookmarkButton) {
        m_bookmarkButton->setPressAnimationEnabled(false);
        m_bookmarkButton->setAnchorPoint(engine::Vec2(0.5f, 0));
        // Leaves a tenth of the button's width free at the table's right edge: on a table 1000
        // wide, a button 100 wide is centred at 940 and ends at 990. The height is provisional, as
        // the bar is still parked below the view.
        m_bookmarkButton->setPosition(m_tableLayer->getContentSize().width -
                                          0.6f * m_bookmarkButton->getContentSize().width,
                                      m_bottomBar->getPositionY() + m_bottomBar->getContentSize().height);
    }
    // Stays 1 unless the player came in through a deep link; then it holds this deal's number.
    m_sharedDeal = 1;
    if (GameManager::getInstance()->getHasComeThroughDeepLinking())
        m_sharedDeal = m_dealNumber;

    // A stored game that does not restore deals the deal afresh; its texts are kept
    // aside, so the next launch does not meet them again.
    GameHandler* board = GameHandler::getInstance();
    // The restore is tried only when a stored text exists, so restored can never be true without
    // one.
    bool restored = m_savedGamePresent && drawGameUsingSavedData();
    if (m_savedGamePresent && !restored) {
        UserDataHandler::getInstance()->setAsideRejectedGame();
        m_savedGamePresent = false;
    }
    if (!restored) {
        board->savedLayout.clear();
        m_dealCards = board->GenerateWinnableGame(m_dealNumber);
    }
    // The three draws take their cards from one list through the board owner's shared card cursor.
    // Their order therefore decides which card lands in which pile and has to match the pile order
    // of a saved board.
    board->drawTableau(m_tableLayer, m_dealCards, m_topBar, restored);
    board->drawKestrow(m_tableLayer, m_dealCards, m_topBar, restored);
    board->drawFoundation(m_tableLayer, m_dealCards, m_topBar, restored);
    // Both branches need the piles to be drawn already: fromBoard() is given the model read from
    // the live board. It replaces the game on an empty board that initializeComponent() put in
    // m_game.
    if (restored)
        restoreUserMove();
    else
        m_game = TableGame::fromBoard(m_dealNumber, board->boardModel());
    // The labels, the hints and the auto-complete check come after m_game has been set for the
    // drawn board; run earlier, the labels would show the empty game.
    refreshLabels();
    calculateHints();
    checkConditionForAutoComplete();
    setWasItEasyDeal(board->isEasyDeal(m_dealNumber));
    setWasItDifficultDeal(board->isDifficultDeal(m_dealNumber));
    setWasItMostDifficultDeal(board->isMostDifficultDeal(m_dealNumber));

    const float tableWidth = m_tableLayer->getContentSize().width;
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const float bottomY = m_bottomBar->getPositionY();
    const float bottomH = m_bottomBar->getContentSize().height;
    // Made empty and hidden. Its z order of 51 puts it above the bottom bar (5) and below the
    // button menu (60).
    m_hintLabel =
        Common::getLabel("", boldFont(), tableWidth * (portrait ? 0.07f : 0.04f),
                         engine::Vec2(tableWidth * 0.5f, bottomY + 1.5f * bottomH), engine::Color3B(255, 206, 0));
    if (m_hintLabel) {
        m_tableLayer->addChild(m_hintLabel, 51);
        m_hintLabel->setVisible(false);
    }
    if (isBookmarkedDeal(m_dealNumber) && m_bookmarkButton) {
        m_bookmarked = true;
        m_bookmarkButton->setNormalImage(engine::Sprite::create("bookmark_active.png"));
        m_bookmarkButton->setSelectedImage(engine::Sprite::create("bookmark_active.png"));
    }
    if (m_bookmarkButton && m_buttonMenu)
        m_buttonMenu->addChild(m_bookmarkButton);

    // Has to follow the bookmark check above, which sets m_bookmarked. A bookmarked deal is
    // reported as "Bookmarked" even when it is also random or numbered.
    const std::string dealType = m_bookmarked ? "Bookmarked" : (Common::IS_RANDOM_DEAL ? "Random" : "Numbered");
    // A restart counts as a restart whether or not a stage text is stored. Without a restart, an
    // empty stage text means a new game, and a stored one means a game being continued, which
    // sends neither event.
    if (board->isGameRestarted) {
        NativeCalls::sendGoogleAnalyticsEvent(-1, "GAME RESTART", dealType, format("%d", m_dealNumber));
    } else if (UserDataHandler::getInstance()->getGameInterMediateStage().empty()) {
        NativeCalls::sendGoogleAnalyticsEvent(-1, "GAME BEGIN", dealType, format("%d", m_dealNumber));
        NativeCalls::logEventToDb("Game Started", UserDataHandler::getInstance()->getUniqueId());
    }
    // Cleared once it has been read, or the next deal opened would also be reported as a restart.
    board->isGameRestarted = false;
    Common::CURRENT_GAME_ID = m_dealNumber;
    checkAndFetchSolutionFromServer();
    m_attemptReported = UserDataHandler::getInstance()->getHasUpdatedAttemptsForThisGameOnserver();
    m_playReported = UserDataHandler::getInstance()->getHasUpdatedTotalPlayedGameOnserver();
    showFirstScreen();
    // showFirstScreen() reads this flag to choose between sliding in and placing at once, so it
    // can be cleared only after that call.
    Common::IS_SPLASH = false;
    return true;
}

// Puts the fields back to the start of a game and claims the shared board for this screen. It must
// run before any card is drawn, because it empties the board owner's piles.
void GamePlayScene::initializeComponent() {
    m_bookmarkCount = liveBookmarkCount();
    m_autoCompleteRunning = false;
    setHasFoundABetterSol(false);
    m_solutionKnown = m_gameOver = false;
    m_newBestScore = m_newFewestMoves = m_newBestTime = false;
    m_bookmarked = m_dragInProgress = false;
    m_touchStart = engine::Vec2();
    m_solutionText.clear();
    GameHandler* board = GameHandler::getInstance();
    // clearBoard() also forgets the registered screens, so this screen registers after it; the
    // other way round, its registration would be lost at once.
    board->clearBoard();
    board->registerPlayScreen(this);
    m_game = TableGame::fromBoard(m_dealNumber, BoardModel());
    m_autoCompleteOffered = false;
    // Only tells that a stored text exists. Whether it can be restored is found out later, in
    // initWithDeal().
    m_savedGamePresent = !UserDataHandler::getInstance()->getGameInterMediateStage().empty();
}

std::string GamePlayScene::backgroundPicture() const { return tableBackgroundPicture(); }

engine::Color3B GamePlayScene::barColour() const { return tableBarColour(); }

// Makes the table node that carries the bars, the button menu and the piles, and whose size the
// layout is worked out from.
void GamePlayScene::createComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_tableLayer = engine::Sprite::createWithSpriteFrameName(backgroundPicture());
    if (!m_tableLayer) {
        // Without its picture the table is still laid out over the window.
        m_tableLayer = engine::Sprite::create();
        m_tableLayer->setContentSize(window);
    }
    // Starts with its centre on the window's top edge; showFirstScreen() moves it to the middle of
    // the window.
    m_tableLayer->setPosition(window.width * 0.5f, window.height);
    // The table's own picture is kept transparent. The picture the player sees is m_background, a
    // separate sprite that showFirstScreen() adds.
    m_tableLayer->setOpacity(0);
    addChild(m_tableLayer, 1);
}

void GamePlayScene::addTopLayer() {
    const engine::Size table = m_tableLayer->getContentSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // Both sides come from the table, not the window: a portrait table of 1000 by 2000 gets a bar
    // of 1000 by 100, a landscape one of 2000 by 1000 a bar of 1260 by 40.
    const engine::Size bar = portrait ? engine::Size(table.width, table.height * 0.05f)
                                      : engine::Size(table.width * 0.63f, table.height * 0.04f);
    const float fontSize = table.width * (portrait ? 0.05f : 0.027f);
    m_topBar = engine::LayerColor::create(engine::Color4B(barColour().r, barColour().g, barColour().b, 255), bar.width,
                                          bar.height);
    m_topBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_topBar->setPosition(table.width * 0.5f, origin.y + visible.height - bar.height * 0.5f);
    m_tableLayer->addChild(m_topBar);
    const float h = bar.height * 0.5f;
    const float gap = table.width * 0.01f;

    CustomMenuItemImage* back =
        CustomMenuItemImage::createWithSprite(engine::Sprite::createWithSpriteFrameName("back_button_normal.png"),
                                              engine::Sprite::createWithSpriteFrameName("back_button_normal.png"),
                                              nullptr, [this](engine::Ref* sender) { exitGamePlay(sender); });
    // Stays 0 when the back button cannot be made, and the moves icon then starts one gap from the
    // bar's left end.
    float backRight = 0;
    m_backButton = back;
    if (back) {
        back->setPressAnimationEnabled(false);
        back->setAnchorPoint(engine::Vec2(0, 0.5f));
        // In landscape the button stands left of the bar, which is 0.63 of the table wide and
        // centred: at 0.29 of the bar it starts just inside the window (0.3 put it 4 px off).
        back->setPosition(portrait ? engine::Vec2(0, h)
                                   : engine::Vec2(-0.29f * bar.width, h - 0.3f * back->getContentSize().height));
        backRight = back->getPositionX() + back->getContentSize().width;
        engine::Menu* menu = engine::Menu::createWithItem(back);
        menu->setPosition(0, 0);
        m_topBar->addChild(menu);
    }
    engine::Sprite* movesIcon = engine::Sprite::createWithSpriteFrameName("moves_icon.png");
    // Used as it stands when the icon is missing. In portrait with a gap of 10, a back button 80
    // wide puts a 40 wide icon at 90 and the label at 90 + 40 + 10 = 140.
    float movesLabelX = gap;
    if (movesIcon) {
        movesIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
        movesIcon->setPosition(portrait ? backRight + gap : bar.width * 0.03f, h);
        m_topBar->addChild(movesIcon);
        movesLabelX = movesIcon->getPositionX() + movesIcon->getContentSize().width + gap;
    }
    m_movesLabel =
        Common::getLabel("0", boldFont(), fontSize, engine::Vec2(movesLabelX, h), engine::Color3B(255, 255, 255));
    if (m_movesLabel) {
        m_movesLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_topBar->addChild(m_movesLabel);
    }
    m_timeIcon = engine::Sprite::createWithSpriteFrameName("time_icon.png");
    if (m_timeIcon) {
        m_timeIcon->setPosition(bar.width * 0.41f, h);
        m_topBar->addChild(m_timeIcon);
    }
    m_timeLabel = Common::getLabel("00:00", boldFont(), fontSize, engine::Vec2(bar.width * 0.45f, h),
                                   engine::Color3B(255, 255, 255));
    if (m_timeLabel) {
        // Anchored at its left end, so the clock text grows to the right and its start does not
        // shift as the digits change.
        m_timeLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_topBar->addChild(m_timeLabel);
    }
    if (engine::Sprite* scoreIcon = engine::Sprite::createWithSpriteFrameName("score_icon.png")) {
        scoreIcon->setPosition(bar.width * 0.83f, h);
        scoreIcon->setName(kScoreIconName);
        m_topBar->addChild(scoreIcon);
    }
    m_scoreLabel = Common::getLabel("0000", boldFont(), fontSize, engine::Vec2(bar.width * 0.97f, h),
                                    engine::Color3B(245, 225, 69));
    if (m_scoreLabel) {
        // Anchored at its right end, so a longer score grows to the left, towards the star.
        // refreshLabels() relies on this anchor when it works out where the text begins.
        m_scoreLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
        m_topBar->addChild(m_scoreLabel);
    }
    // With the clock hidden it still runs and is saved.
    if (!Common::IS_TIMER_ON) {
        if (m_timeIcon)
            m_timeIcon->setVisible(false);
        if (m_timeLabel)
            m_timeLabel->setVisible(false);
    }
}

// Gives the button's centre in table coordinates, worked out for the table's final centred
// position, so it can be asked before the table has moved there. The table and the button must
// exist; both callers check the button first.
engine::Vec2 GamePlayScene::landscapeAutoCompletePlace() const {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The table ends centred on the window, and may be larger than it.
    const engine::Size table = m_tableLayer->getContentSize();
    // Turns window coordinates into table ones. With a window of 1000 by 600, all visible from 0,
    // and a table of 1200 by 800, the table's corner is at (-100, -100), so the visible
    // bottom-right corner is (1100, 100) on the table.
    const engine::Vec2 tableCorner(window.width / 2 - table.width / 2, window.height / 2 - table.height / 2);
    const engine::Vec2 corner(origin.x + visible.width - tableCorner.x, origin.y - tableCorner.y);
    // Its resting size: the button may be popping in from nothing as the table is laid out.
    const engine::Size shown(m_autoCompleteButton->getContentSize().width * kAutoCompleteScale,
                             m_autoCompleteButton->getContentSize().height * kAutoCompleteScale);
    // Keeps a small margin to both edges: a button shown at 200 by 80 goes to (988, 148) from that
    // corner, 12 short of the right edge and 8 above the bottom.
    const engine::Vec2 place(corner.x - 0.56f * shown.width, corner.y + 0.6f * shown.height);
    // Beside the bottom bar where the corner leaves it room, else just above the bar's height.
    if (m_bottomBar == nullptr)
        return place;
    // The bar's x is its centre, hence half its width. Continuing the example, a bar 600 wide
    // centred at 600 ends at 900; the button's left edge, 888, is short of the 912 required, so
    // the button is raised to y 100 + 48 + 56 = 204.
    const float barRight = m_bottomBar->getPositionX() + 0.5f * m_bottomBar->getContentSize().width;
    if (place.x - 0.5f * shown.width >= barRight + 0.06f * shown.width)
        return place;
    return engine::Vec2(place.x, corner.y + m_bottomBar->getContentSize().height + 0.7f * shown.height);
}

// Makes the bottom bar, its three touch areas and icons, the auto-complete button and the deal
// label. The bar comes first because the other pieces take their size or height from it.
void GamePlayScene::addBottomLayer() {
    const engine::Size table = m_tableLayer->getContentSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size window = director->getWinSize();
    const engine::Size bar = portrait ? engine::Size(visible.width, table.width * 0.1f)
                                      : engine::Size(visible.width * 0.6f, table.height * 0.06f);
    m_bottomBar = engine::LayerColor::create(engine::Color4B(barColour().r, barColour().g, barColour().b, 255),
                                             bar.width, bar.height);
    m_bottomBar->setAnchorPoint(engine::Vec2(0.5f, 0));
    // Parked far below the table: a table 2000 high puts it at -1700. The pieces placed from the
    // bar's height start down there too, and showFirstScreen() gives them their resting places.
    m_bottomBar->setPosition(table.width * 0.5f, table.height * -0.85f);
    m_tableLayer->addChild(m_bottomBar, 5);

    // The auto-complete button keeps its scale as its name: the pulse returns to it.
    m_autoCompleteButton = CustomMenuItemImage::create("auto_complete.png", "auto_complete_selector.png",
                                                       [this](engine::Ref* sender) { clickOnAutoComplete(sender); });
    m_buttonMenu = engine::Menu::create();
    m_buttonMenu->setPosition(0, 0);
    m_tableLayer->addChild(m_buttonMenu, 60);
    if (m_autoCompleteButton) {
        const float scale = kAutoCompleteScale;
        m_autoCompleteButton->setPressAnimationEnabled(false);
        m_autoCompleteButton->setScale(scale);
        char name[32];
        // Written with six decimals, so the name reads "0.700000".
        std::snprintf(name, sizeof name, "%f", scale);
        m_autoCompleteButton->setName(name);
        m_autoCompleteButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size button = m_autoCompleteButton->getContentSize();
        m_autoCompleteButton->setPosition(
            portrait ? engine::Vec2(window.width * 0.5f, m_bottomBar->getPositionY() + 2.8f * bar.height)
                     : landscapeAutoCompletePlace());
        m_autoCompleteButton->addLabel(text("auto_complete"), boldFont(), button.height * 0.3f,
                                       engine::Color3B(23, 23, 23));
        m_autoCompleteButton->lowerCaptionWhilePressed();
        m_buttonMenu->addChild(m_autoCompleteButton);
        m_autoCompleteButton->stopAllActions();
        // Hidden while the screen is being built; initWithDeal() checks whether to offer it once
        // the board is drawn and m_game is set.
        m_autoCompleteButton->setVisible(false);
    }

    // The order is shared with the areas and icons below: index 0 opens the menu, 1 shows a hint,
    // 2 undoes a move. Changing one list means changing the others.
    const engine::MenuItem::ccMenuCallback actions[] = {
        [this](engine::Ref* sender) { openMenuLayer(sender); },
        [this](engine::Ref* sender) { showHint(sender); },
        [this](engine::Ref* sender) { clickOnUndoBtn(sender); },
    };
    CustomMenuItemImage* areas[3] = {};
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        areas[i] = CustomMenuItemImage::create("bottom_menu_touch_normal_portrait.png",
                                               "bottom_menu_touch_selected_portrait.png", actions[i]);
        // A missing picture leaves a null in its slot and out of the menu's list. The other areas
        // keep their index, action and place, but the button fields set below may be null.
        if (!areas[i])
            continue;
        areas[i]->setPressAnimationEnabled(false);
        areas[i]->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Left-anchored at each third of the bar: 0, 300 and 600 on a bar 900 wide.
        areas[i]->setPosition(i * bar.width / 3, bar.height * 0.5f);
        if (!portrait) {
            const engine::Size size = areas[i]->getContentSize();
            // Stretches the picture to exactly a third of the bar: on a bar 600 wide, a picture
            // 360 wide is scaled by 600 / 1080, about 0.56, and covers 200. In portrait it keeps
            // its own size.
            areas[i]->setScaleX(bar.width / (3 * size.width));
            areas[i]->setScaleY(bar.height / size.height);
        }
        items.push_back(areas[i]);
    }
    m_optionsButton = areas[0];
    m_hintButton = areas[1];
    m_undoButton = areas[2];
    engine::Menu* touchAreas = engine::Menu::createWithArray(items);
    touchAreas->setPosition(0, 0);
    m_bottomBar->addChild(touchAreas);

    struct Icon {
        const char* picture;
        engine::Vec2 anchor;
        float x;
        float scale;
    };
    const Icon icons[] = {
        {"menu_normal.png", engine::Vec2(0, 0.5f), bar.width * 0.05f, portrait ? 1.0f : 0.65f},
        {"hint_normal.png", engine::Vec2(0.5f, 0.5f), bar.width * 0.5f, portrait ? 0.88f : 0.65f},
        {"undo_normal.png", engine::Vec2(1, 0.5f), bar.width * 0.95f, portrait ? 0.88f : 0.65f},
    };
    // The icons are children of the bar, not of the touch areas, so the uneven landscape stretch
    // of the areas does not distort them. Only the menu and hint icons are kept in fields.
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(icons[i].picture);
        if (!icon)
            continue;
        icon->setAnchorPoint(icons[i].anchor);
        icon->setPosition(icons[i].x, bar.height * 0.5f);
        icon->setScale(icons[i].scale);
        m_bottomBar->addChild(icon, 1);
        if (i == 0)
            m_optionsIcon = icon;
        if (i == 1)
            m_hintIcon = icon;
    }

    engine::Sprite* dealIcon =
        engine::Sprite::createWithSpriteFrameName(m_numberedDeal ? "game_numbered.png" : "game_random.png");
    m_dealTypeLabel =
        Common::getLabel(dealTypeText(), regularFont(), 22, engine::Vec2(), engine::Color3B(255, 255, 255));
    // A missing icon or label counts as zero, so the holder shrinks to what is left instead of
    // failing.
    const float iconWidth = dealIcon ? dealIcon->getContentSize().width : 0;
    const float labelWidth = m_dealTypeLabel ? m_dealTypeLabel->getContentSize().width : 0;
    const float holderHeight = m_dealTypeLabel ? m_dealTypeLabel->getHeight() : 0;
    m_dealTypeHolder =
        engine::LayerColor::create(engine::Color4B(110, 110, 110, 120), labelWidth + iconWidth, holderHeight);
    m_dealTypeHolder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_dealTypeHolder->setPosition(table.width * 0.5f, m_bottomBar->getPositionY() + 1.5f * bar.height);
    m_tableLayer->addChild(m_dealTypeHolder, 51);
    const float middle = holderHeight * 0.5f;
    if (m_dealTypeLabel) {
        m_dealTypeLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Icon and label reach a little past the holder: with an icon 40 wide and a label 200
        // wide, the holder is 240, the icon spans -12 to 28 and the label 48 to 248.
        m_dealTypeLabel->setPosition(iconWidth * 1.2f, middle);
        m_dealTypeHolder->addChild(m_dealTypeLabel);
    }
    if (dealIcon) {
        dealIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
        dealIcon->setPosition(iconWidth * 1.2f - 1.5f * iconWidth, middle);
        m_dealTypeHolder->addChild(dealIcon);
    }
}

// The word comes from the current language and the number is added as it is: deal 1234 ends in "
// #1234".
std::string GamePlayScene::dealTypeText() const {
    return text(m_numberedDeal ? "numbered" : "random") + " #" + format("%d", m_dealNumber);
}

// Looks in the stored solutions first, under a key such as "1234_solution" for deal 1234. Only
// when it is absent is the server asked, and m_solutionKnown stays false until
// takeSolutionFromServer() is called.
void GamePlayScene::checkAndFetchSolutionFromServer() {
    const std::string key = format("%d_solution", m_dealNumber);
    const auto& solutions = UserDataHandler::getInstance()->solutionDictionary;
    const auto found = solutions.find(key);
    if (found != solutions.end()) {
        m_solutionText = found->second;
        m_solutionKnown = true;
        return;
    }
    ServerInteraction::getInstance()->fecthCurrGameSolutionFromServer(m_dealNumber);
}

// Marks the solution as known whatever the text holds, an empty one included. It fills this
// screen's fields only and adds nothing to the stored solutions.
void GamePlayScene::takeSolutionFromServer(const std::string& solution) {
    m_solutionText = solution;
    m_solutionKnown = true;
}

// Gathers the resting place of each bottom piece, then either slides them there or puts them there
// at once. Both ways end in showGamePlayScreen().
void GamePlayScene::showFirstScreen() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const float bottom = director->getVisibleOrigin().y;
    m_background = engine::Sprite::createWithSpriteFrameName(backgroundPicture());
    if (m_background) {
        m_background->setPosition(window.width / 2, window.height / 2);
        addChild(m_background);
    }
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const float barH = m_bottomBar->getContentSize().height;
    struct Target {
        engine::Node* node;
        engine::Vec2 position;
    };
    // The positions are in table coordinates, since these nodes hang on the table or on its button
    // menu, which sits at its origin. The optional pieces are added below only if they were made.
    std::vector<Target> targets = {{m_bottomBar, engine::Vec2(m_bottomBar->getPositionX(), bottom)}};
    if (m_bookmarkButton) {
        const float width = m_bookmarkButton->getContentSize().width;
        // In landscape the button stands left of the bar with its right edge on the bar's left
        // end: for a bar 600 wide centred at 600 and a button 80 wide, the centre is 600 - 300 -
        // 40 = 260.
        targets.push_back(
            {m_bookmarkButton,
             portrait ? engine::Vec2(m_bookmarkButton->getPositionX(), bottom + barH)
                      : engine::Vec2(m_bottomBar->getPositionX() - m_bottomBar->getContentSize().width / 2 - width / 2,
                                     bottom)});
    }
    if (m_hintLabel)
        targets.push_back({m_hintLabel, engine::Vec2(m_hintLabel->getPositionX(), bottom + 1.5f * barH)});
    if (m_autoCompleteButton) {
        targets.push_back(
            {m_autoCompleteButton, portrait ? engine::Vec2(m_autoCompleteButton->getPositionX(), bottom + 2.8f * barH)
                                            : landscapeAutoCompletePlace()});
    }
    targets.push_back({m_dealTypeHolder, engine::Vec2(m_dealTypeHolder->getPositionX(), bottom + 1.5f * barH)});
    const engine::Vec2 tableTarget(window.width / 2, window.height / 2);
    if (Common::IS_SPLASH) {
        for (const Target& target : targets)
            target.node->runAction(engine::MoveTo::create(0.2f, target.position));
        // The moves all last 0.2 s, so by chaining the next step to the table's own move it runs
        // when the slide ends and not while the bar is still travelling.
        m_tableLayer->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, tableTarget),
                                                         engine::CallFunc::create([this] { showGamePlayScreen(); })));
        return;
    }
    for (const Target& target : targets)
        target.node->setPosition(target.position);
    m_tableLayer->setPosition(tableTarget);
    showGamePlayScreen();
}

// Must wait until the bar has reached its place: the column overlap is fitted against it, and a
// bar still parked below the view would give a wrong fit.
void GamePlayScene::showGamePlayScreen() {
    GameHandler::getInstance()->checkForCardTouchWithBottomLayer();
    runFirstScreenPrompts();
}

// Notes the frame of the resume, which onKeyUp() compares with its own to drop a key released in
// that same frame.
void GamePlayScene::resume() {
    CustomLayerColor::resume();
    m_resumedAtFrame = engine::Director::getInstance()->getTotalFrames();
}

void GamePlayScene::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    // While the table is paused an overlay over it owns the back key, and the key
    // that closed an overlay (resuming the table in the same frame) is not the table's too.
    if (isPaused() || engine::Director::getInstance()->getTotalFrames() == m_resumedAtFrame)
        return;
    // No button is behind a key press, so null is passed on and exitGamePlay() finds nothing to
    // disable.
    if (static_cast<int>(keyCode) == 6)
        exitGamePlay(nullptr);
}

// Does nothing when the menu is not open, so a stray call cannot resume a table that something
// else has paused.
void GamePlayScene::closeOptionsMenuIfOpen() {
    if (!getChildByTag(LayerTag::kOption))
        return;
    resumeAllSchedulerAndAction(this);
    setKeyBackEnable(true);
    removeChildByTag(LayerTag::kOption);
}

// Tries the cases in a fixed order: a finished game goes to its result, a disabled auto-complete
// button blocks leaving, an open options menu is merely closed, and only then is the game saved
// and the home screen opened.
void GamePlayScene::exitGamePlay(engine::Ref* sender) {
    // A won deal is shown its result: leaving during the win animation goes on to
    // the result screen now instead of waiting for it (and never home past it).
    if (m_gameOver) {
        // Drops the actions still queued on this screen, so that none of them runs after the
        // result has been asked for.
        stopAllActions();
        loadGameOver();
        return;
    }
    // Leaves without sound or saving while auto-complete is on offer but its button is disabled.
    if (m_autoCompleteOffered && m_autoCompleteButton && !m_autoCompleteButton->isEnabled())
        return;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    if (getChildByTag(LayerTag::kOption)) {
        closeOptionsMenuIfOpen();
        return;
    }
    // Disabled before saving, so a second tap on the same button cannot save and open the home
    // screen again. A sender that is null or no menu item is passed over.
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender))
        button->setEnabled(false);
    saveGameStage();
    openHomeScreen();
}

// Ignored during a drag, so the menu never opens over a card that is still being moved.
void GamePlayScene::openMenuLayer(engine::Ref*) {
    if (m_dragInProgress)
        return;
    openOptionsMenu();
}

// A picture that is not in the frame cache leaves the old one in place, while the bars still take
// the new colour.
void GamePlayScene::changeBackgroundAndIconAccordingToTheme() {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(backgroundPicture());
    if (frame) {
        m_tableLayer->setSpriteFrame(frame);
        if (m_background)
            m_background->setSpriteFrame(frame);
    }
    m_topBar->setColor(barColour());
    m_bottomBar->setColor(barColour());
}

// Changes the pictures of the existing card nodes, so piles and moves are unaffected.
// Common::CURRENT_CARD_TYPE must already hold the new style; a card without a picture in that
// style keeps its old one.
void GamePlayScene::changeCardTexture() {
    for (Card* card : m_dealCards) {
        const std::string picture = cardPictureName(card->cardType, card->cardNumber, Common::CURRENT_CARD_TYPE);
        if (!picture.empty())
            card->setSpriteFrame(picture);
    }
}

// Affects the icon and the text only; the time kept in m_game is not touched.
void GamePlayScene::setClockShown(bool shown) {
    if (m_timeIcon)
        m_timeIcon->setVisible(shown);
    if (m_timeLabel)
        m_timeLabel->setVisible(shown);
}

void GamePlayScene::callGameOverSound() {
    if (Common::IS_SOUND_ON)
        engine::AudioEngine::getInstance()->playBackgroundMusic("card_annimation.mp3", false);
}

engine::Node* GamePlayScene::getBottomBar() { return m_bottomBar; }

// Copies moves, score and time from m_game to the bar and changes nothing in the game, so it has
// to be called after m_game has been updated.
void GamePlayScene::refreshLabels() {
    if (m_movesLabel)
        m_movesLabel->setString(format("%d", m_game.score().moves));
    if (m_scoreLabel) {
        m_scoreLabel->setString(m_game.score().scoreText());
        // The star stays clear of a score longer than its four places ("★98765" touched).
        engine::Node* star = m_topBar != nullptr ? m_topBar->getChildByName(kScoreIconName) : nullptr;
        if (star != nullptr) {
            const float gap = m_tableLayer->getContentSize().width * 0.01f;
            const float left = m_scoreLabel->getPositionX() - m_scoreLabel->getContentSize().width;
            // The smaller value wins, so the star moves left for a long score and returns for a
            // short one. On a bar 630 wide with a gap of 10 and a star 30 wide, a 60 wide score
            // leaves it at 522.9, while an 80 wide one starts at 531.1 and pushes it to 506.1.
            star->setPositionX(
                std::min(m_topBar->getContentSize().width * 0.83f, left - gap - 0.5f * star->getContentSize().width));
        }
    }
    if (m_timeLabel)
        m_timeLabel->setString(m_game.clock().text());
}
