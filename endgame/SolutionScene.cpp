// The replay screen: its set-up and layout, the controls, the back key, the
// touch outside the dialog, and the dialog with its three ways out.
#include "endgame/SolutionScene.h"

#include <cstdio>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "menus/NewGameStartLayer.h"
#include "table/TableTheme.h"

namespace {

const engine::Color3B kDialogTextColour(51, 51, 51);
const engine::Color4B kSeparatorColour(110, 110, 110, 255);

bool isPortrait() { return Common::CURRENT_ORIENTATION == 1; }

// A picture from the loaded sprite sheets, or from its own file when its sheet is not loaded.
engine::Sprite* picture(const std::string& name) {
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(name))
        return frame;
    // This can still give null, so callers test the result and either put a blank sprite in its
    // place or leave the piece out.
    return engine::Sprite::create(name);
}

std::string translated(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// A button whose picture stays the same when pressed and which acts at once.
CustomMenuItemImage* plainButton(const std::string& picture, const engine::MenuItem::ccMenuCallback& callback) {
    CustomMenuItemImage* button = CustomMenuItemImage::create(picture, picture, callback);
    if (button)
        button->setPressAnimationEnabled(false);
    return button;
}

engine::LayerColor* centredBox(const engine::Color4B& colour, float width, float height, const engine::Vec2& centre) {
    engine::LayerColor* box = engine::LayerColor::create(colour, width, height);
    if (box) {
        // A colour layer ignores its anchor point by default and is placed by its lower left
        // corner; without this line the box would not be centred.
        box->setIgnoreAnchorPointForPosition(false);
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        box->setPosition(centre);
    }
    return box;
}

}  // namespace

engine::Scene* SolutionScene::scene(int deal, const std::string& solution, bool numbered) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr)
        return nullptr;
    // If the replay cannot be set up, the caller still gets a scene, only an empty one.
    if (SolutionScene* replay = engine::createWithInit<SolutionScene>(deal, solution, numbered)) {
        replay->setTag(LayerTag::kSolution);
        scene->addChild(replay);
    }
    return scene;
}

// The board owner outlives this screen and holds a pointer to it since initializeComponent, so the
// pointer has to be withdrawn here. The cast names the ReplayScreen base, the same pointer that
// was registered, which need not equal the address of the whole object.
SolutionScene::~SolutionScene() {
    GameHandler::getInstance()->unregisterScreen(static_cast<GameHandler::ReplayScreen*>(this));
}

// The order of the steps matters. The deal number and the text are stored before the steps that
// use them, the board is cleared before addBoard draws on it, and the background comes before
// everything laid on it. The top bar precedes the board because the draw calls take topBarLayer.
bool SolutionScene::init(int deal, const std::string& solution, bool numbered) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 255)))
        return false;
    isNumberedDeal = numbered;
    dealNumber = deal;
    solutionText = solution;
    initializeComponent();
    createComponent();
    savingSolutionMoves();
    addTopLayer();
    addBoard();
    addBottomControlPanel();
    return true;
}

void SolutionScene::initializeComponent() {
    isSolutionStarted = isSolutionPaused = isSolutionStopped = false;
    isSolutionFinished = isPopupShown = isAutoCompleteMode = false;
    currentMoveIndex = 0;
    playingSpeed = ReplaySpeed::kSlow;
    // Kept as a field because the title is overwritten while paused or stopped and has to be put
    // back from here on resuming.
    speedStatusText = translated(ReplaySpeed::statusKey(playingSpeed));
    // From here on the board owner moves cards at this screen's speed and calls its steps back.
    GameHandler* board = GameHandler::getInstance();
    // The board owner is shared between screens, so whatever it holds is cleared before this deal
    // is drawn.
    board->clearBoard();
    board->registerReplayScreen(this);
}

void SolutionScene::createComponent() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Later steps use backgroundSprite without a test, so this method has to leave one in place
    // even when the picture is missing.
    backgroundSprite = picture(tableBackgroundPicture());
    if (backgroundSprite == nullptr) {
        // Without its picture the board still needs a table to lie on.
        backgroundSprite = engine::Sprite::create();
        backgroundSprite->setContentSize(window);
    }
    backgroundSprite->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(backgroundSprite);
}

// The bars and the panel are children of the background, whose own space need not match the
// window's. Points measured on the screen have to pass through here before they are used as
// positions there.
engine::Vec2 SolutionScene::onBackground(const engine::Vec2& world) const {
    return backgroundSprite->convertToNodeSpace(world);
}

void SolutionScene::addTopLayer() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size table = backgroundSprite->getContentSize();
    const float barHeight = visible.height * 0.075f;
    const float top = onBackground(engine::Vec2(0, origin.y + visible.height)).y;
    const engine::Color3B colour = tableBarColour();
    // The bar hangs from the visible top edge. With a visible height of 1000 it is 75 high, and
    // its centre lies 37.5 below that edge.
    topBarLayer = centredBox(engine::Color4B(colour.r, colour.g, colour.b, 255), visible.width, barHeight,
                             engine::Vec2(table.width * 0.5f, top - barHeight * 0.5f));
    // Without the bar there is neither a back button nor a title, which is one reason setTitle and
    // setControlsEnabled test their pointers.
    if (topBarLayer == nullptr)
        return;
    backgroundSprite->addChild(topBarLayer);

    // The back button shares stopSolution with the stop button; that method tells them apart by
    // the sender.
    if (CustomMenuItemImage* back =
            plainButton("back_button_normal.png", [this](engine::Ref* sender) { stopSolution(sender); })) {
        back->setAnchorPoint(engine::Vec2(1, 0.5f));
        back->setPosition(visible.width * 0.1f, barHeight * 0.5f);
        back->setName("back");
        backButton = back;
        if (engine::Menu* menu = engine::Menu::createWithArray({back})) {
            menu->setPosition(0, 0);
            topBarLayer->addChild(menu);
        }
    }
    const float size = table.width * (isPortrait() ? 0.05f : 0.03f);
    LanguageManager* texts = LanguageManager::getInstance();
    titleLabel = Common::getLabel(texts->getStringForKey("sol_txt"), texts->boldFontFile, size,
                                  engine::Vec2(visible.width * 0.5f, barHeight * 0.5f), engine::Color3B::WHITE);
    if (titleLabel) {
        titleLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        topBarLayer->addChild(titleLabel);
    }
}

void SolutionScene::addBoard() {
    // Always the deal's first position, never a saved game.
    GameHandler* board = GameHandler::getInstance();
    m_dealCards = board->GenerateWinnableGame(dealNumber);
    board->drawTableau(backgroundSprite, m_dealCards, topBarLayer, false);
    board->drawKestrow(backgroundSprite, m_dealCards, topBarLayer, false);
    board->drawFoundation(backgroundSprite, m_dealCards, topBarLayer, false);
}

void SolutionScene::addBottomControlPanel() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size window = director->getWinSize();
    engine::Sprite* panel = picture("play_solution_button.png");
    if (panel == nullptr)
        return;
    const engine::Size size = panel->getContentSize();
    const bool portrait = isPortrait();
    const float scale = portrait ? 1.0f : 0.8f;
    // For a panel 100 high, portrait puts the centre at 80, which leaves 30 free below it.
    // Landscape scales it to 80 and puts the centre at 40, so its lower edge touches the visible
    // bottom.
    panel->setScale(scale);
    // Portrait: the centre 0.8 of the panel's height above the visible bottom; landscape: its edge on it.
    const float centreY = origin.y + (portrait ? size.height * 0.8f : size.height * scale * 0.5f);
    panel->setPosition(onBackground(engine::Vec2(window.width * 0.5f, centreY)));
    panel->setName("control_panel");
    backgroundSprite->addChild(panel);

    for (float third : {1.0f / 3, 2.0f / 3})
        if (engine::LayerColor* line = centredBox(kSeparatorColour, size.width * 0.01f, size.height * 0.9f,
                                                  engine::Vec2(size.width * third, size.height * 0.5f)))
            panel->addChild(line);

    std::vector<engine::MenuItem*> items;
    // The centres at 1/6, 1/2 and 5/6 are the middles of the three parts cut by the separators.
    // Each entry points at the member that will hold its button, so the loop can fill stopButton,
    // playButton and speedButton. A button that cannot be created leaves its member unset by the
    // loop, and later code tests for that.
    const struct {
        const char* picture;
        float x;
        const char* name;
        engine::MenuItem** field;
        engine::MenuItem::ccMenuCallback callback;
    } buttons[] = {
        {"play_solution_stop.png", 1.0f / 6, "stop", &stopButton, [this](engine::Ref* s) { stopSolution(s); }},
        {"play_solution_play.png", 0.5f, "play", &playButton, [this](engine::Ref* s) { playPauseResumeSolution(s); }},
        {"play_solution_play.png", 5.0f / 6, "speed", &speedButton, [this](engine::Ref* s) { managePlayingSpeed(s); }},
    };
    for (const auto& spec : buttons) {
        CustomMenuItemImage* button = plainButton(spec.picture, spec.callback);
        if (button == nullptr)
            continue;
        button->setPosition(size.width * spec.x, size.height * 0.5f);
        button->setName(spec.name);
        *spec.field = button;
        items.push_back(button);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
    LanguageManager* texts = LanguageManager::getInstance();
    if (speedButton) {
        // Only the label of the speed button shows.
        speedButton->setCascadeOpacityEnabled(true);
        // The picture serves only as a touch area and a measure: at opacity 0 the button still
        // takes presses and still gives the label its size and position.
        speedButton->setOpacity(0);
        const engine::Color3B colour =
            Common::CURRENT_THEME == 1 ? engine::Color3B(5, 58, 45) : engine::Color3B(6, 114, 78);
        speedLabel = Common::getLabel(getSpeedStr(), texts->boldFontFile, speedButton->getContentSize().height * 0.45f,
                                      speedButton->getPosition(), colour);
        if (speedLabel) {
            speedLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // Added to the panel and not to the button, because the button's cascading opacity of
            // 0 would hide the label too.
            panel->addChild(speedLabel);
        }
    }
    // Room enough for any int: the hash sign, at most eleven characters of number and the closing
    // zero.
    char deal[32];
    std::snprintf(deal, sizeof deal, "#%d", dealNumber);
    // With a visible height of 1000 the size is 30 in portrait and 51 in landscape. The label
    // itself stands at one and a half panel heights, so half a panel above the panel's top edge.
    const float dealSize = visible.height * 0.075f * 0.4f * (portrait ? 1.0f : 1.7f);
    if (engine::Label* label =
            Common::getLabel(texts->getStringForKey("game") + deal, texts->boldFontFile, dealSize,
                             engine::Vec2(size.width * 0.5f, size.height * 1.5f), engine::Color3B::WHITE)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setName("deal_label");
        panel->addChild(label);
    }
}

// --- the controls -------------------------------------------------------------------

void SolutionScene::playPauseResumeSolution(engine::Ref*) {
    // One button serves three states: the first press starts the replay, and later presses switch
    // between paused and running. Its picture shows what the next press will do, so it changes
    // together with isSolutionPaused.
    if (!isSolutionStarted) {
        startShowingSolution(nullptr);
    } else if (isSolutionPaused) {
        setTitle(speedStatusText);
        resumeEngine();
        isSolutionPaused = false;
        setPlayButtonPicture("pause_solution.png");
    } else {
        setTitle(translated("sol_paused"));
        pauseEngine();
        isSolutionPaused = true;
        setPlayButtonPicture("play_solution_play.png");
    }
}

void SolutionScene::stopSolution(engine::Ref* sender) {
    if (!isSolutionStarted) {
        // Backing out before the first play goes straight back to the game; stop does nothing yet.
        if (sender != nullptr && sender == backButton)
            resumeGame(nullptr);
        return;
    }
    // Only one dialog may be open at a time, since it is found again by its tag. Presses after a
    // stop or after the end are dropped as well.
    if (isSolutionStopped || isSolutionFinished || isPopupShown)
        return;
    ShowPopup(false);
    // This flag decides what closing the dialog does. After the stop button clickOnCancel leaves
    // for the home screen; after the back button the flag stays false and the replay goes on.
    if (sender != nullptr && sender == stopButton)
        isSolutionStopped = true;
    openStopDialog();
}

// The dialog itself has already been built by ShowPopup; this holds the screen beneath it.
void SolutionScene::openStopDialog() {
    setControlsEnabled(false);
    setTitle(translated("sol_stopped"));
    // isSolutionPaused is deliberately not touched: it records only a pause made with the play
    // button, and clickOnCancel reads it to decide whether the replay should run again.
    pauseEngine();
}

void SolutionScene::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (static_cast<int>(keyCode) != 6)
        return;
    if (!isSolutionStarted) {
        resumeGame(nullptr);
        return;
    }
    // With the dialog open the key acts like its close button. A replay that is stopped or
    // finished with no dialog showing ignores the key.
    if (isSolutionStopped || isSolutionFinished || isPopupShown) {
        if (isPopupShown)
            clickOnCancel(nullptr);
        return;
    }
    // Like the back button, this leaves isSolutionStopped false, so closing the dialog carries on
    // with the replay.
    ShowPopup(false);
    openStopDialog();
}

bool SolutionScene::onTouchDown(engine::Touch* touch, engine::Event*) {
    // The dialog is a child of this layer and its bounding box is in this layer's space, so the
    // touch is converted to the same space. The dimming layer is a child of the dialog and does
    // not widen that box, so a touch on the dimmed area counts as outside.
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (engine::Node* dialog = getChildByTag(kPopupTag))
        if (isPopupShown && !dialog->getBoundingBox().containsPoint(point))
            clickOnCancel(nullptr);
    return true;
}

void SolutionScene::onTouchDrag(engine::Touch*, engine::Event*) {}
void SolutionScene::onTouchUp(engine::Touch*, engine::Event*) {}

void SolutionScene::callbackToCppWithActionAndResponse(int, std::string) {}

void SolutionScene::onExit() {
    // A pause left behind would hold every later screen still.
    resumeEngine();
    CustomLayerColor::onExit();
}

void SolutionScene::setControlsEnabled(bool on) {
    // The dialog's own buttons are not in this list, so they keep working while these four are
    // off.
    for (engine::MenuItem* button : {stopButton, playButton, speedButton, backButton})
        if (button)
            button->setEnabled(on);
}

void SolutionScene::setTitle(const std::string& text) {
    if (titleLabel)
        titleLabel->setString(text);
}

void SolutionScene::setPlayButtonPicture(const std::string& name) {
    // The field holds a plain MenuItem, and only the sprite kind has pictures to exchange.
    auto* button = dynamic_cast<engine::MenuItemSprite*>(playButton);
    if (button == nullptr)
        return;
    if (engine::Sprite* normal = picture(name))
        button->setNormalImage(normal);
    // A second sprite is made because each state needs a node of its own; one node cannot have two
    // parents.
    if (engine::Sprite* pressed = picture(name))
        button->setSelectedImage(pressed);
}

void SolutionScene::pauseEngine() {
    // This halts the Director and with it the whole application, not just this screen, so each way
    // out has to undo it.
    engine::Director::getInstance()->pause();
    m_pausedEngine = true;
}

void SolutionScene::resumeEngine() {
    engine::Director* director = engine::Director::getInstance();
    // The test lets this be called when nothing is paused. Ways out overlap: resumeGame calls it,
    // and onExit calls it again when the scene is replaced.
    if (director->isPaused())
        director->resume();
    m_pausedEngine = false;
}

// --- the dialog ---------------------------------------------------------------------

void SolutionScene::ShowPopup(bool ended) {
    // The argument only picks the title. This builds the dialog and marks it as shown, but neither
    // pauses nor disables anything; stopSolution and onKeyUp call openStopDialog right afterwards
    // for that.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    popupSprite = picture("popup_bg.png");
    if (popupSprite == nullptr) {
        // Without its picture the dialog still needs a body for its buttons.
        popupSprite = engine::Sprite::create();
        popupSprite->setContentSize(engine::Size(window.width * 0.7f, window.height * 0.4f));
    }
    popupSprite->setPosition(window.width * 0.5f, window.height * 0.5f);
    popupSprite->setScale(isPortrait() ? 0.95f : 0.8f);
    // The tag is how onTouchDown and clickOnCancel find the dialog again.
    addChild(popupSprite, 1, kPopupTag);
    isPopupShown = true;
    const float W = popupSprite->getContentSize().width;
    const float H = popupSprite->getContentSize().height;

    // The dimming layer is a child of the dialog and shrinks with it. At one and a half windows it
    // still covers 1.2 windows at scale 0.8 and about 1.43 at 0.95. The order of -1 puts it behind
    // the dialog's picture.
    if (engine::LayerColor* dim = centredBox(engine::Color4B(0, 0, 0, 120), window.width * 1.5f, window.height * 1.5f,
                                             engine::Vec2(W * 0.5f, H * 0.5f)))
        popupSprite->addChild(dim, -1);
    LanguageManager* texts = LanguageManager::getInstance();
    const bool english = texts->languageName == "english";
    if (engine::LayerColor* line = centredBox(kSeparatorColour, W, H * 0.003f, engine::Vec2(W * 0.5f, H * 0.8f))) {
        line->setVisible(english);
        line->setName("separator");
        popupSprite->addChild(line);
    }
    engine::Label* title =
        Common::getLabel(texts->getStringForKey(ended ? "SOL_ended" : "SOL_finish"), texts->boldFontFile, W * 0.08f,
                         engine::Vec2(W * 0.5f, H * 0.95f), kDialogTextColour);
    if (title != nullptr) {
        // Anchored at its top edge, so a title of more lines or a larger font grows downwards from
        // 0.95 H and not out of the dialog.
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setName("dialog_title");
        popupSprite->addChild(title);
    }
    engine::Label* message = Common::getLabel(texts->getStringForKey("sol_msg_1"), texts->regularFontFile, W * 0.055f,
                                              engine::Vec2(W * 0.5f, H * (english ? 0.5f : 0.55f)), kDialogTextColour);
    if (message != nullptr) {
        message->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        message->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        // Wrapped in every language: the English message is wider than the dialog on one line.
        message->setDimensions(W * 0.95f, H * 0.4f);
        message->setName("dialog_message");
        popupSprite->addChild(message);
    }

    std::vector<engine::MenuItem*> items;
    // Both answers leave this screen: "resume" goes back to playing the deal, not to the replay.
    // Carrying on with the replay is what the close button below is for.
    const struct {
        const char* picture;
        const char* label;
        float x;
        const char* name;
        engine::MenuItem::ccMenuCallback callback;
    } answers[] = {
        {"popup_button2.png", "sol_msg_2", 0.75f, "resume", [this](engine::Ref* s) { resumeGame(s); }},
        {"popup_button3.png", "sol_msg_3", 0.25f, "restart", [this](engine::Ref* s) { restartGame(s); }},
    };
    for (const auto& answer : answers) {
        CustomMenuItemImage* button = plainButton(answer.picture, answer.callback);
        if (button == nullptr)
            continue;
        button->addLabel(texts->getStringForKey(answer.label), texts->boldFontFile, W * 0.057f,
                         Common::captionInkOn(answer.picture));
        button->setAnchorPoint(engine::Vec2(0.5f, 0));
        button->setPosition(W * answer.x, H * 0.05f);
        button->setName(answer.name);
        items.push_back(button);
    }
    auto* close = CustomMenuItemImage::create("close_btn.png", "close_btn_active.png",
                                              [this](engine::Ref* s) { clickOnCancel(s); });
    if (close != nullptr) {
        close->setPressAnimationEnabled(false);
        // The centre lies 0.7 of the button's size in from each edge, so a button 60 wide and high
        // keeps a gap of 12 to the corner's sides.
        close->setPosition(W - 0.7f * close->getContentSize().width, H - 0.7f * close->getContentSize().height);
        close->setName("close");
        items.push_back(close);
    }
    // The centred title keeps clear of the close button in the top corner, down to the
    // body's lines, and no smaller than the body.
    if (title != nullptr && message != nullptr)
        CustomMenuItemImage::fitDialogTitle(title, close, W,
                                            message->getBoundingBox().getMinY() + message->getTextRect().getMaxY(),
                                            message->getFontSize() / title->getFontSize());
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        popupSprite->addChild(menu);
    }
}

void SolutionScene::resumeGame(engine::Ref*) {
    // The replay may have been paused by the play button or by the dialog, and a halted Director
    // would hold the next screen too.
    resumeEngine();
    // Set before the scene is made, because a screen measures the window while it builds its
    // layout, as this one does.
    setPlayScreenDesignSize();
    if (engine::Scene* play = makePlayScreenScene(dealNumber, isNumberedDeal))
        engine::Director::getInstance()->replaceScene(play);
}

void SolutionScene::restartGame(engine::Ref*) {
    // The flag and the cleared data have to be in place before resumeGame, which builds the play
    // screen straight away.
    GameHandler::getInstance()->isGameRestarted = true;
    // Also after a won deal: a restart from here ends the winning streak, as any restart does.
    NewGameStartLayer::clearCurrGameData();
    resumeGame(nullptr);
}

// The close button, a touch outside the dialog and the back key all end here. The dialog is taken
// down first, then the replay either returns to the state it had before the dialog or is left for
// the home screen.
void SolutionScene::clickOnCancel(engine::Ref*) {
    if (engine::Node* dialog = getChildByTag(kPopupTag))
        dialog->removeFromParentAndCleanup(true);
    popupSprite = nullptr;
    isPopupShown = false;
    setControlsEnabled(true);
    // A replay that was already paused with the play button stays paused after the dialog closes;
    // otherwise the pause came from the dialog and is lifted.
    if (isSolutionPaused) {
        setTitle(translated("sol_paused"));
    } else {
        setTitle(speedStatusText);
        resumeEngine();
    }
    if (isSolutionFinished || isSolutionStopped) {
        setHomeScreenDesignSize();
        // Needed for a replay that was paused and then stopped: the branch above kept the engine
        // paused, and the home screen must not start that way.
        resumeEngine();
        if (engine::Scene* home = makeHomeScreenScene(0))
            engine::Director::getInstance()->replaceScene(home);
    }
    // Cleared last, because the test above still reads it.
    isSolutionStopped = false;
}
