/*
 * Shows the bookmarked deals as a scrolling column of rows, with a message and a picture hint when
 * the bookmark count is zero. A tap on a row goes from the touch handlers to loadGamePlay(), which
 * either asks first or replaces the scene with that deal. A row's share button takes another path:
 * it keeps the deal in selectedGameId and opens a dialog whose buttons share it by different
 * routes. Deal numbers travel as node tags on the rows and share buttons. The background, holder
 * layer and title bar have to exist before the list is built, because the list hangs on the holder
 * and is sized from the bar.
 */
#include "records/BookmarkLayer.h"

#include <algorithm>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "menus/NewGameStartLayer.h"
#include "records/BookmarkRows.h"
#include "records/RecordsLook.h"
#include "records/RecordsShare.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

// The empty list's hint: its type size (drawn at 24 pixels or more, large text that reads on
// the table's lighter greens) and the width its second line wraps at.
constexpr float kHintFont = 27;
constexpr float kHintWidth = 620;

}  // namespace

BookmarkLayer* BookmarkLayer::create(int openerTag) { return engine::createWithInit<BookmarkLayer>(openerTag); }

// The order of the calls matters: the count is read first, createComponents() makes the nodes that
// addScrollBar() and showMsgOnScreen() attach to, and the message comes last. Whether the message
// appears depends on the count, not on the rows built. The base colour is white at alpha 77 of
// 255, about 30 percent.
bool BookmarkLayer::init(int opener) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 77)))
        return false;
    openerTag = opener;
    NativeCalls::sendGoogleAnalyticsScreenName("BOOKMARKS SCREEN");
    initializeComponents();
    createComponents();
    addScrollBar();
    if (bookmarkCount < 1)
        showMsgOnScreen();
    setTag(LayerTag::kBookmark);
    return true;
}

void BookmarkLayer::initializeComponents() {
    GameManager* manager = GameManager::getInstance();
    // The stored "opened" setting is written only while the manager's flag is still false, so
    // reopening the screen does not write it again.
    if (!manager->getHasOpenBookMarkScreen()) {
        manager->setHasOpenBookMarkScreen(true);
        UserDataHandler::getInstance()->setIsOpenedBookmarkScreen(true);
    }
    isTouchTap = false;
    selectedGameId = 0;
    bookmarkCount = GameHandler::getInstance()->getBookMarkCount();
}

void BookmarkLayer::createComponents() {
    auto* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const bool portrait = Common::CURRENT_ORIENTATION != 2;
    // The opener picks the picture: the table's background when the screen lies over a game, the
    // home background for any other opener.
    const RecordsLook::Ground ground =
        openerTag == LayerTag::kGamePlay ? RecordsLook::Ground::Table : RecordsLook::Ground::Home;
    bgSprite =
        RecordsLook::picture(RecordsLook::backgroundFrame(ground, Common::CURRENT_THEME, Common::CURRENT_ORIENTATION));
    // A missing picture is replaced by an empty sprite of the window's size, since the title bar
    // and the empty-list message are children of bgSprite and the bar is centred by its width.
    if (bgSprite == nullptr) {
        bgSprite = engine::Sprite::create();
        bgSprite->setContentSize(window);
    }
    bgSprite->setPosition(window.width / 2, window.height / 2);
    addChild(bgSprite);

    holderLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), window.width, window.height);
    holderLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holderLayer->setPosition(window.width / 2, window.height / 2);
    addChild(holderLayer);

    // The bar takes 7.5 percent of the visible height in portrait and 9.75 percent in landscape,
    // where the height is the short side. addScrollBar() reads this height back from topBar.
    const float barHeight = visible.height * (portrait ? 0.075f : 0.075f * 1.3f);
    const engine::Color3B bar = RecordsLook::titleBarColour(Common::CURRENT_THEME);
    topBar = engine::LayerColor::create(engine::Color4B(bar.r, bar.g, bar.b, 255), visible.width, barHeight);
    topBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    topBar->setPosition(bgSprite->getContentSize().width / 2, origin.y + visible.height - barHeight / 2);
    bgSprite->addChild(topBar, 1);
    if (CustomMenuItemImage* back = RecordsLook::button("back_button_normal.png", "back_button_normal.png",
                                                        [this](engine::Ref* sender) { clickOnBackBtn(sender); })) {
        back->setPosition(visible.width * 0.05f, barHeight / 2);
        engine::Menu* menu = engine::Menu::createWithItem(back);
        menu->setPosition(0, 0);
        topBar->addChild(menu, 1);
    }
    if (engine::Label* title =
            RecordsLook::label(RecordsLook::text("bookmark"), true, visible.height * (portrait ? 0.03f : 0.06f),
                               engine::Vec2(visible.width * 0.15f, barHeight / 2), engine::Color3B(255, 255, 255))) {
        title->setAnchorPoint(engine::Vec2(0, 0.5f));
        topBar->addChild(title, 1);
    }
}

void BookmarkLayer::addScrollBar() {
    auto* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float barHeight = topBar->getContentSize().height;
    // The 1.6 bar heights left out are the bar itself plus a margin of 0.3 above the list and 0.3
    // below it. With a visible height of 1280 in portrait the bar is 96, the margins are 28.8 each
    // and the view is 1126.4 high.
    const float viewHeight = visible.height - 1.6f * barHeight;
    scrollContainer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    scrollView = engine::ScrollView::create(engine::Size(window.width, viewHeight), scrollContainer);
    scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    scrollView->setAnchorPoint(engine::Vec2(0.5f, 1));
    scrollView->setPosition(window.width / 2, origin.y + viewHeight + 0.3f * barHeight);
    scrollView->setDelegate(this);
    holderLayer->addChild(scrollView);
    addComponentToScrollBar();
}

void BookmarkLayer::addComponentToScrollBar() {
    auto* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Size visible = director->getVisibleSize();
    const bool portrait = Common::CURRENT_ORIENTATION != 2;
    // This sprite is never added to the screen; it is loaded for its height, which sets the row
    // height, with 110 standing in when the picture is missing.
    engine::Sprite* model = RecordsLook::picture("bookmark_white_bg.png");
    const float pictureHeight = model != nullptr ? model->getContentSize().height : 110;
    const engine::Size rowSize = portrait ? engine::Size(visible.width * 0.94f, pictureHeight)
                                          : engine::Size(visible.width * 0.9f, pictureHeight * 0.9f);
    const float gap = 0.3f * rowSize.height;
    const std::vector<BookmarkRow> rows = bookmarkRows(GameHandler::getInstance()->bookmarkList.records());
    const float n = static_cast<float>(rows.size());
    // There is one gap more than there are rows, so the column has a margin at both ends. Three
    // rows of 110 with gaps of 33 make 3 * 110 + 4 * 33 = 462.
    const float contentHeight = n * rowSize.height + (n + 1) * gap;
    scrollView->setContentSize(engine::Size(window.width, contentHeight));
    // Scrolls to the top end of the content. When the content is shorter than the view the offset
    // is positive, which lifts the few rows to the top of the view instead of leaving them at the
    // bottom.
    scrollView->setContentOffset(engine::Vec2(0, scrollView->getViewSize().height - contentHeight));
    // Positions grow upwards, so the first record gets the lowest place and the last one is at the
    // top, where the list opens. With rows of 110 and gaps of 33 the centres are 88, 231 and 374.
    float y = gap + rowSize.height / 2;
    for (const BookmarkRow& shown : rows) {
        engine::Scale9Sprite* row = RecordsLook::nineSlice("bookmark_white_bg.png", rowSize);
        // Without the picture an empty nine-slice of the same size takes its place, so the row
        // keeps its labels, its share button and its tap area.
        if (row == nullptr) {
            row = engine::Scale9Sprite::create();
            row->setContentSize(rowSize);
        }
        // onTouchUp() reads the deal number back from this tag, so it must stay the deal and not
        // become an index.
        row->setTag(shown.deal);
        row->setPosition(window.width / 2, y);
        scrollContainer->addChild(row);
        rowList.pushBack(row);
        addChildToParentLayer(row, shown.deal, shown.date, shown.solved ? 1 : 0);
        y += rowSize.height + gap;
    }
}

// Places everything as fractions of the row's size and as children of the row, so the contents
// scroll with it and follow either orientation. The deal number sits in the upper part, the date
// below it and the share button at the right.
void BookmarkLayer::addChildToParentLayer(engine::Scale9Sprite* row, int deal, const std::string& date, int solved) {
    const bool portrait = Common::CURRENT_ORIENTATION != 2;
    const engine::Size size = row->getContentSize();
    engine::Label* dealLabel =
        RecordsLook::label("#" + std::to_string(deal), true, size.width * (portrait ? 0.07f : 0.05f),
                           engine::Vec2(size.width * 0.1f, size.height * 0.7f), engine::Color3B(51, 51, 51));
    dealLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    row->addChild(dealLabel);
    engine::Label* dateLabel =
        RecordsLook::label(date, false, size.width * (portrait ? 0.05f : 0.03f),
                           engine::Vec2(size.width * 0.1f, size.height * 0.3f), engine::Color3B(84, 84, 84));
    dateLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    row->addChild(dateLabel);
    if (solved == 1) {
        if (engine::Sprite* tick = RecordsLook::picture("bookmark_tick.png")) {
            tick->setAnchorPoint(engine::Vec2(0, 0.5f));
            // The tick follows the end of the deal number, however many digits it has, at a
            // distance of a tenth of the label's width: a label 120 wide starting at 68 ends at
            // 188, and the tick starts at 200.
            tick->setPosition(dealLabel->getPositionX() + 1.1f * dealLabel->getContentSize().width,
                              dealLabel->getPositionY());
            row->addChild(tick);
        }
    }
    if (CustomMenuItemImage* share = RecordsLook::button("bookmark_share.png", "bookmark_share.png",
                                                         [this](engine::Ref* sender) { shareBookMarkGame(sender); })) {
        // shareBookMarkGame() learns from this tag which deal to share.
        share->setTag(deal);
        share->setAnchorPoint(engine::Vec2(1, 0.5f));
        share->setPosition(size.width * 0.9f, size.height * 0.5f);
        engine::Menu* menu = engine::Menu::createWithItem(share);
        menu->setPosition(0, 0);
        row->addChild(menu);
    }
}

void BookmarkLayer::showMsgOnScreen() {
    auto* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Size visible = director->getVisibleSize();
    const bool portrait = Common::CURRENT_ORIENTATION != 2;
    engine::LayerColor* message =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), visible.width, visible.height);
    message->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The message is a child of the background, whose size may differ from the window's, so the
    // window's centre is converted into the background's coordinates.
    message->setPosition(bgSprite->convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
    bgSprite->addChild(message);
    if (engine::Label* headline = RecordsLook::label(RecordsLook::text("bookmark_txt_1"), true, portrait ? 37 : 42,
                                                     engine::Vec2(visible.width * 0.5f, visible.height * 0.7f),
                                                     engine::Color3B(255, 206, 0))) {
        // A long headline (Japanese says it in one long phrase) wraps in the screen's width
        // rather than shrinking to fit one line.
        headline->setDimensions(0.9f * visible.width, 0);
        headline->setAlignment(engine::TextHAlignment::CENTER);
        // Even lines leave no word's end alone on the last.
        CustomMenuItemImage::evenLines(headline);
        message->addChild(headline);
    }
    addHint(message);
}

void BookmarkLayer::addHint(engine::Node* message) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const bool portrait = Common::CURRENT_ORIENTATION != 2;
    const engine::Color3B white(255, 255, 255);
    // Two lines: the words that name the bookmark with its picture just after them, then the
    // rest of the hint, wrapped in the box. One size for both whatever the language: a line's
    // share of the screen's height, never wider than the screen.
    engine::Label* words =
        RecordsLook::label(RecordsLook::text("bookmark_txt_2"), false, kHintFont, engine::Vec2(), white);
    engine::Label* rest =
        RecordsLook::label(RecordsLook::text("bookmark_txt_21"), false, kHintFont, engine::Vec2(), white);
    if (words == nullptr || rest == nullptr)
        return;
    words->setName("hint_words");
    rest->setDimensions(kHintWidth, 0);
    rest->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    CustomMenuItemImage::evenLines(rest);
    const float line = words->getContentSize().height;
    float scale = line > 0 ? visible.height / (2 * line * (portrait ? 12 : 8)) : 1;
    scale = std::min(scale, 0.9f * visible.width / kHintWidth);
    engine::Sprite* mark = engine::Sprite::create("bookmark_inactive.png");
    // The picture's mark (about half its frame) as high as the words' letters, a quarter of a
    // line after them.
    const float markScale =
        mark != nullptr && mark->getContentSize().height > 0 ? 1.2f * line * scale / mark->getContentSize().height : 0;
    const float gap = 0.25f * line * scale;
    const float markWidth = mark != nullptr ? mark->getContentSize().width * markScale : 0;
    float wordsWidth = words->getContentSize().width * scale;
    const float widest = 0.9f * visible.width - gap - markWidth;
    // Only the first line shrinks when words, gap and picture together exceed 90 percent of the
    // width; the second keeps the common scale. The factor widest / wordsWidth makes the words
    // exactly as wide as the room left.
    if (wordsWidth > widest) {
        words->setScale(scale * widest / wordsWidth);
        wordsWidth = widest;
    } else {
        words->setScale(scale);
    }
    rest->setScale(scale);
    const float top = visible.height * 0.55f + line * scale;
    // Words, gap and picture are centred as one group, so the words alone sit left of the middle.
    const float left = 0.5f * (visible.width - wordsWidth - gap - markWidth);
    words->setAnchorPoint(engine::Vec2(0, 1));
    words->setPosition(left, top);
    message->addChild(words);
    if (mark != nullptr) {
        mark->setName("hint_mark");
        mark->setScale(markScale);
        // The words hang from their top edge, so half their height as actually scaled, shrunk or
        // not, puts the picture level with their middle.
        mark->setPosition(left + wordsWidth + gap + markWidth / 2, top - 0.5f * line * words->getScaleY());
        message->addChild(mark);
    }
    // A little room between the lines, so the picture keeps clear of the second.
    rest->setAnchorPoint(engine::Vec2(0.5f, 1));
    rest->setPosition(visible.width / 2, top - 1.15f * line * scale);
    message->addChild(rest);
}

// Shares m_leaving with loadGamePlay(), so once either way out has begun, a second press or a late
// tap on a row does nothing.
void BookmarkLayer::clickOnBackBtn(engine::Ref*) {
    if (m_leaving)
        return;
    m_leaving = true;
    RecordsLook::closeOverOpener(this);
}

// Over a game the live count comes from the play screen, found by walking up the parents. From
// another opener, or if no play screen is among the parents, the stored count of the current game
// is used.
int BookmarkLayer::movesInProgress() const {
    if (openerTag == LayerTag::kGamePlay) {
        // The play screen beneath, wherever the options menu put this screen over it.
        for (engine::Node* node = getParent(); node != nullptr; node = node->getParent())
            if (auto* play = dynamic_cast<GamePlayScene*>(node))
                return play->getMoves();
    }
    return UserDataHandler::getInstance()->getCurrGameMoves();
}

// Opens a deal or asks first, as decideBookmarkOpen() rules from the opener and the moves already
// made. m_leaving is set only once the screen is really going: in the asking case it stays false,
// so the list can still be used if the player stays.
void BookmarkLayer::loadGamePlay(int deal) {
    if (m_leaving)
        return;
    selectedGameId = deal;
    const BookmarkOpen open = decideBookmarkOpen(openerTag, movesInProgress());
    if (open == BookmarkOpen::AskFirst) {
        // While the question is up, the back key must not close this screen beneath it.
        setKeyBackEnable(false);
        if (NewGameStartLayer* ask =
                NewGameStartLayer::create(false, 0, LayerTag::kBookmark, false, Common::IS_RANDOM_DEAL, false, true))
            addChild(ask);
        return;
    }
    m_leaving = true;
    // The design size is switched before GamePlayScene::scene() is called, so it is already in
    // place when the new scene is built.
    if (open == BookmarkOpen::NowOnPlayScreenSize)
        setPlayScreenDesignSize();
    UserDataHandler* stored = UserDataHandler::getInstance();
    // The game in progress is cleared from the stored data before the new scene is made. With the
    // move count at 0, movesInProgress() no longer reports the old game's moves from storage.
    stored->setGameInterMediateStage("");
    stored->setGameUndoData("");
    stored->setCurrGameMoves(0);
    if (engine::Scene* play = GamePlayScene::scene(deal, !Common::IS_RANDOM_DEAL))
        engine::Director::getInstance()->replaceScene(play);
}

// The start point is kept in the holder layer's coordinates because that layer stays still while
// the list scrolls; measured in the moving container, a drag could look shorter than it was.
bool BookmarkLayer::onTouchDown(engine::Touch* touch, engine::Event*) {
    isTouchTap = true;
    touchStartPoint = holderLayer->convertToNodeSpace(touch->getLocation());
    return true;
}

void BookmarkLayer::onTouchDrag(engine::Touch* touch, engine::Event*) {
    // Once the finger has moved too far the touch stays a scroll until it ends, even if the finger
    // returns to where it started.
    if (isTouchTap && !isStillATap(touchStartPoint, holderLayer->convertToNodeSpace(touch->getLocation())))
        isTouchTap = false;
}

void BookmarkLayer::onTouchUp(engine::Touch* touch, engine::Event*) {
    if (!isTouchTap)
        return;
    isTouchTap = false;
    // Row boxes are in the scroll container's coordinates, so the point is converted there and the
    // current scroll offset is accounted for. A release in a gap between rows matches none and
    // does nothing.
    const engine::Vec2 point = scrollContainer->convertToNodeSpace(touch->getLocation());
    for (engine::Scale9Sprite* row : rowList) {
        if (row->getBoundingBox().containsPoint(point)) {
            Common::playEffectSound("Generic_Tap_Sound.aac");
            loadGamePlay(row->getTag());
            return;
        }
    }
}

void BookmarkLayer::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::KeyCode::KEY_BACK)
        return;
    setKeyBackEnable(false);
    clickOnBackBtn(nullptr);
}

void BookmarkLayer::callbackToCppWithActionAndResponse(int, std::string) {}

// Keeps the deal in selectedGameId, since the dialog's buttons later call back with themselves as
// sender and do not carry the deal.
void BookmarkLayer::shareBookMarkGame(engine::Ref* sender) {
    if (auto* button = dynamic_cast<engine::Node*>(sender))
        selectedGameId = button->getTag();
    showPopUp(1);
}

// The number passed in is ignored; the dialog is opened with 0 whatever the caller gives.
void BookmarkLayer::showPopUp(int) { RecordsShare::openDialog(this, 0); }

// Expects selectedGameId to be set by shareBookMarkGame(). The code chooses the route, while the
// text around the deal number and the picture are the same for both.
void BookmarkLayer::shareSelectedGame(int code) {
    const std::string message = RecordsShare::bookmarkMessage(RecordsLook::text("share_link_msg_1"), selectedGameId,
                                                              RecordsLook::text("share_link_msg_2"));
    NativeCalls::shareBookMarkedGame(selectedGameId, code, message,
                                     RecordsShare::serverAddress("/docs/Kestrow/bookmark.png"));
}

void BookmarkLayer::onPositiveButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Bookmark, true);
    shareSelectedGame(ActionCode::kShareOnFacebook);
}

// This is not a refusal: the negative button shares too, through the system's share sheet instead
// of Facebook, and analytics gets false to tell the two apart.
void BookmarkLayer::onNegativeButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Bookmark, false);
    shareSelectedGame(ActionCode::kShareThroughShareSheet);
}

// The one button of the three that leaves without sharing or sending analytics. selectedGameId
// keeps its value until the next share or row tap overwrites it.
void BookmarkLayer::onCrossButtonClicked(engine::Ref* sender) { RecordsShare::closeDialog(sender); }
