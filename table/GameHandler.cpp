/*
 * Holds the piles of the board on screen and carries out what happens to them. A board is drawn by
 * clearing the old one and then drawing columns, cells and foundations, which take their cards
 * from one list through a shared cursor. The place methods move cards between piles: they update
 * the pile lists and card flags at once, then animate the nodes and let the registered play or
 * replay screen continue after the landing. boardModel and cardOf translate between card nodes and
 * plain faces, and the remaining methods fit the column margins, show messages and store
 * preferences.
 */
#include "table/GameHandler.h"

#include <algorithm>

#include "app/Common.h"
#include "app/StoredSetting.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "help/Notification.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"
#include "table/DealGenerator.h"
#include "table/DealLists.h"
#include "table/MarginFit.h"
#include "table/MoveTiming.h"
#include "table/PileLook.h"

using namespace stored;

namespace {
// The picture a pile kind is measured on, at the resting scale; an empty size when it is missing.
engine::Size measuredSize(engine::Sprite* picture) {
    if (!picture)
        return engine::Size();
    return engine::Size(picture->getContentSize().width * TableLayout::CARD_SCALE,
                        picture->getContentSize().height * TableLayout::CARD_SCALE);
}

TableRect toTableRect(const engine::Rect& rect) {
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}
}  // namespace

GameHandler* GameHandler::getInstance() {
    // Created on the first call and never deleted, so callbacks that fire late can still reach it
    // through getInstance.
    static GameHandler* instance = new GameHandler();
    return instance;
}

// --- registration -------------------------------------------------------------------

void GameHandler::clearBoard() {
    // Clearing also resets both cursors and forgets both screens, so a screen has to register
    // after this call, and a new board is dealt from the first card of its list.
    tableaus.clear();
    kestrows.clear();
    foundations.clear();
    savedLayout.clear();
    layoutCursor = 0;
    cardCursor = 0;
    playScreen = nullptr;
    solutionScreen = nullptr;
}

void GameHandler::registerPlayScreen(PlayScreen* screen) { playScreen = screen; }
void GameHandler::registerReplayScreen(ReplayScreen* screen) { solutionScreen = screen; }

// Clears a pointer only when it is this very screen, so an old screen closing late does not
// unregister its successor. The addresses are compared as void pointers, so pass the same
// PlayScreen or ReplayScreen pointer that was registered; another base of the same object may have
// a different address.
void GameHandler::unregisterScreen(const void* screen) {
    if (playScreen && static_cast<const void*>(playScreen) == screen)
        playScreen = nullptr;
    if (solutionScreen && static_cast<const void*>(solutionScreen) == screen)
        solutionScreen = nullptr;
}

// --- deals --------------------------------------------------------------------------

engine::RefVector<Card> GameHandler::GenerateWinnableGame(int dealNumber) {
    engine::RefVector<Card> cards;
    // The list keeps the column order of the faces, which the draw methods rely on when they cut
    // it into piles.
    for (const CardFace& face : generateWinnableGame(dealNumber))
        cards.pushBack(makeCardObjAndPutInVector(suitLetterOf(face.cardType), face.cardNumber));
    return cards;
}

Card* GameHandler::makeCardObjAndPutInVector(char suitLetter, int rank) {
    const auto face = cardFromLetter(suitLetter, rank);
    if (!face)
        return nullptr;
    // Pile id 0 names no pile, since ids start at 1; the card gets its real id when it is laid on
    // one.
    return Card::create(face->cardType, face->cardNumber, 0,
                        cardPictureName(face->cardType, face->cardNumber, Common::CURRENT_CARD_TYPE),
                        face->cardColor());
}

bool GameHandler::isEasyDeal(int dealNumber) const { return DealLists::getInstance().isEasyDeal(dealNumber); }
bool GameHandler::isDifficultDeal(int dealNumber) const { return DealLists::getInstance().isDifficultDeal(dealNumber); }
bool GameHandler::isMostDifficultDeal(int dealNumber) const {
    return DealLists::getInstance().isMostDifficultDeal(dealNumber);
}

// --- drawing a board ----------------------------------------------------------------

TableMeasures GameHandler::measures(engine::Node* table, engine::Node* topBar) const {
    TableMeasures m;
    engine::Director* director = engine::Director::getInstance();
    m.tableWidth = table->getContentSize().width;
    m.tableHeight = table->getContentSize().height;
    // Without a top bar the bar figures keep the defaults of TableMeasures.
    if (topBar) {
        m.barY = topBar->getPositionY();
        m.barHeight = topBar->getContentSize().height;
    }
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    m.visibleX = origin.x;
    m.visibleY = origin.y;
    m.visibleWidth = visible.width;
    m.visibleHeight = visible.height;
    // Measured on pictures made for the purpose and never shown.
    const engine::Size card =
        measuredSize(engine::Sprite::createWithSpriteFrameName(cardPictureName(SuitType::CLUB, 1, 0)));
    // The card size comes from the ace of clubs in style 0, whatever style is in use; cells and
    // foundations take the slot size instead.
    const engine::Size slot = measuredSize(engine::Sprite::create(tableauSlotPicture()));
    m.cardWidth = card.width;
    m.cardHeight = card.height;
    m.slotWidth = slot.width;
    m.slotHeight = slot.height;
    m.portrait = Common::CURRENT_ORIENTATION == 1;
    // Read from the registered replay screen, so that screen must register before its board is
    // drawn.
    m.replayScreen = solutionScreen != nullptr;
    return m;
}

int GameHandler::nextPileCount(bool restore, int pileIndex, int cardsAvailable) {
    // Pile index 0 to 15: columns, cells, foundations, as the saved layout lists them.
    const auto counts = BoardModel::dealtPileCounts(restore, savedLayout, cardsAvailable);
    if (restore && layoutCursor < static_cast<int>(savedLayout.size()))
        ++layoutCursor;
    // The pile index alone picks the count, and an index outside the list gives an empty pile.
    return pileIndex >= 0 && pileIndex < static_cast<int>(counts.size()) ? counts[pileIndex] : 0;
}

// The cursor runs on through all three draw methods, so they must be called in the order columns,
// cells, foundations. With columns of 7, 7, 7, 7, 6, 6, 6 and 6 cards, column 5 starts at index
// 28. A list that runs out gives a shorter pile and no read past its end.
engine::RefVector<Card> GameHandler::takeCards(const engine::RefVector<Card>& cards, int count) {
    engine::RefVector<Card> taken;
    for (int i = 0; i < count && cardCursor < static_cast<int>(cards.size()); ++i)
        taken.pushBack(cards[cardCursor++]);
    return taken;
}

void GameHandler::drawTableau(engine::Node* table, const engine::RefVector<Card>& cards, engine::Node* topBar,
                              bool restore) {
    const TableMeasures m = measures(table, topBar);
    for (int id = 1; id <= TableSize::TABLEAUS; ++id) {
        const engine::RefVector<Card> taken =
            takeCards(cards, nextPileCount(restore, id - 1, static_cast<int>(cards.size())));
        Tableau* column = Tableau::create(taken, engine::Size(m.cardWidth, m.cardHeight),
                                          toVec2(TableLayout::tableauCentre(m, id)), id);
        if (!column)
            continue;
        // The column joins the table before its cards are placed, because the cards become
        // children of the table and not of the column.
        table->addChild(column);
        tableaus.pushBack(column);
        column->placeCardOnTableaus();
    }
}

void GameHandler::drawKestrow(engine::Node* table, const engine::RefVector<Card>& cards, engine::Node* topBar,
                              bool restore) {
    const TableMeasures m = measures(table, topBar);
    for (int id = 1; id <= TableSize::KESTROWS; ++id) {
        // The cells follow the eight columns in the saved layout, so cell 1 reads entry 8 and cell
        // 4 entry 11.
        const engine::RefVector<Card> taken =
            takeCards(cards, nextPileCount(restore, 7 + id, static_cast<int>(cards.size())));
        Kestrow* cell =
            Kestrow::create(taken.empty() ? nullptr : taken.front(), engine::Size(m.slotWidth, m.slotHeight),
                            toVec2(TableLayout::kestrowCentre(m, id)), id);
        if (!cell)
            continue;
        table->addChild(cell);
        kestrows.pushBack(cell);
        cell->placeCardOnKestrow();
    }
}

void GameHandler::drawFoundation(engine::Node* table, const engine::RefVector<Card>& cards, engine::Node* topBar,
                                 bool restore) {
    const TableMeasures m = measures(table, topBar);
    for (int id = 1; id <= TableSize::FOUNDATIONS; ++id) {
        // The foundations fill the last four entries: foundation 1 reads entry 12 and foundation 4
        // entry 15.
        const engine::RefVector<Card> taken =
            takeCards(cards, nextPileCount(restore, 11 + id, static_cast<int>(cards.size())));
        Foundation* home =
            Foundation::create(taken, engine::Size(m.slotWidth, m.slotHeight),
                               toVec2(TableLayout::foundationCentre(m, id)), id, BoardModel::foundationSuit(id));
        if (!home)
            continue;
        table->addChild(home);
        foundations.pushBack(home);
        home->placeCardOnFoundation();
    }
}

// --- counts and the model -----------------------------------------------------------

int GameHandler::getKestrowCount(const engine::RefVector<Kestrow>& cells) const {
    // Counts the free cells, not the occupied ones.
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const Kestrow* cell) { return !cell->card; }));
}

int GameHandler::getEmptyTableausCount(const Tableau* except, const engine::RefVector<Tableau>& columns) const {
    // The column given as except is left out even when it is empty; null leaves none out.
    return static_cast<int>(std::count_if(columns.begin(), columns.end(), [except](const Tableau* column) {
        return column != except && column->cards.empty();
    }));
}

// Finds the old pile from the card's pileId and flags, so it must run before a move changes them.
// Only the pile's list is touched, and the node stays on the table. The pile may give up its
// reference here, so the caller has to hold its own.
void GameHandler::removeCardFromOldParent(Card* card) {
    const int index = card->pileId - 1;
    switch (card->getParentType()) {
    case ParentType::TABLEAU:
        if (index >= 0 && index < static_cast<int>(tableaus.size()))
            tableaus[index]->cards.eraseObject(card);
        break;
    case ParentType::KESTROW:
        // The cell is emptied only if it still holds this card, so a card that has since taken the
        // place is not lost.
        if (index >= 0 && index < static_cast<int>(kestrows.size()) && kestrows[index]->card == card)
            kestrows[index]->card = nullptr;
        break;
    default:
        if (index >= 0 && index < static_cast<int>(foundations.size()))
            foundations[index]->cards.eraseObject(card);
        break;
    }
}

// Writes the counts in saved-layout order, columns, cells, then foundations, and the faces in that
// same order. A fresh deal gives 7, 7, 7, 7, 6, 6, 6, 6, then eight zeros, with 52 faces. Both
// lists must stay in step, since the counts alone tell which face belongs to which pile.
BoardModel GameHandler::boardModel() const {
    std::vector<int> layout;
    std::vector<CardFace> faces;
    for (const Tableau* column : tableaus) {
        layout.push_back(static_cast<int>(column->cards.size()));
        for (const Card* card : column->cards)
            faces.push_back(card->face());
    }
    for (const Kestrow* cell : kestrows) {
        layout.push_back(cell->card ? 1 : 0);
        if (cell->card)
            faces.push_back(cell->card->face());
    }
    for (const Foundation* home : foundations) {
        layout.push_back(static_cast<int>(home->cards.size()));
        for (const Card* card : home->cards)
            faces.push_back(card->face());
    }
    return BoardModel::fromLayout(layout, faces);
}

// Matches by suit and rank, not by node, and returns null when no pile holds the card.
Card* GameHandler::cardOf(const CardFace& face) const {
    for (const Tableau* column : tableaus)
        for (Card* card : column->cards)
            if (card->face() == face)
                return card;
    for (const Kestrow* cell : kestrows)
        if (cell->card && cell->card->face() == face)
            return cell->card.get();
    for (const Foundation* home : foundations)
        for (Card* card : home->cards)
            if (card->face() == face)
                return card;
    return nullptr;
}

// Keeps the order of the faces, which matters because the place methods work through such a list
// from its end.
engine::RefVector<Card> GameHandler::cardsOf(const std::vector<CardFace>& faces) const {
    engine::RefVector<Card> cards;
    for (const CardFace& face : faces)
        cards.pushBack(cardOf(face));
    return cards;
}

// --- moves --------------------------------------------------------------------------

float GameHandler::cardSpeed(float distance, float tableWidth) const {
    // During a replay the replay screen sets the speed, and the distance has no effect on it.
    if (solutionScreen)
        return solutionScreen->replaySpeed();
    return MoveTiming::cardMoveSpeed(distance, tableWidth, Common::CURRENT_ORIENTATION);
}

// Moves the node only; the caller has already updated the piles. Returns the travel time without
// whatever after adds, so callers can schedule their next step. An unanimated move jumps to the
// target, returns 0 and ignores after, so its follow-up is the caller's job.
float GameHandler::showCardMove(Card* card, const engine::Vec2& target, int zOrder, float tableWidth, bool animate,
                                bool quickFoundation, engine::FiniteTimeAction* after) {
    if (!animate) {
        card->setPosition(target);
        card->setLocalZOrder(zOrder);
        return 0;
    }
    // In flight the card is drawn at the moving z order, above the piles it crosses; its final z
    // order is set on arrival.
    card->setLocalZOrder(TableLayout::MOVING_Z_ORDER);
    card->resetIsMovingVariable(true);
    const float distance = card->getPosition().distance(target);
    const float speed = cardSpeed(distance, tableWidth);
    // A distance of 600 at a speed of 1200 takes 0.5 seconds. A speed of zero gives a duration of
    // 0 and avoids the division.
    const float duration = quickFoundation ? MoveTiming::QUICK_FOUNDATION_DURATION : (speed > 0 ? distance / speed : 0);
    // Ends a move still under way together with its queued callbacks, so two moves do not pull at
    // one card. It has to come before runAction, or it would stop the new move too.
    card->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::MoveTo::create(duration, target),
        engine::CallFunc::create([card, zOrder] { card->setLocalZOrder(zOrder); }),
        engine::CallFunc::create([card] { card->resetIsMovingVariable(false); }),
    };
    // Follow-up steps run last, when the card already has its final z order and no longer counts
    // as moving.
    if (after)
        steps.push_back(after);
    card->runAction(engine::Sequence::createWithVector(steps));
    return duration;
}

// The list starts with the card that ends up on top and is worked through from its end: for 5, 6,
// 7 the 7 is laid first and the 5 last. A pile id outside the range does nothing.
void GameHandler::placeCardsToNewTableau(engine::Node* table, int pileId, const engine::RefVector<Card>& cards,
                                         bool animate) {
    if (pileId < 1 || pileId > static_cast<int>(tableaus.size()))
        return;
    Tableau* column = tableaus[pileId - 1];
    const float width = table ? table->getContentSize().width : 0;
    const engine::RefVector<Card> moving = cards;  // the caller's list may be a pile's own
    float lastDuration = 0;
    for (size_t i = moving.size(); i-- > 0;) {
        Card* card = moving[i];
        // Removal comes first because it needs the old pile id and flags, and because the column's
        // last card must be read without this one.
        removeCardFromOldParent(card);
        engine::Vec2 target = column->getPosition();
        if (!column->cards.empty()) {
            const Card* top = column->cards.back();
            // Uses the top card's resting place, not its node position, which may be halfway
            // through a move. With that card at y 500, a height of 100 and a factor of 0.25, the
            // new card goes to y 475.
            target = engine::Vec2(column->getPositionX(),
                                  top->actualPos.y - restingCardHeight(top) * Common::MARGIN_MULTIPLIER);
        }
        // The card joins the column before its animation starts, so the next card in the loop
        // already stacks on it.
        column->cards.pushBack(card);
        card->actualPos = target;
        card->setScale(TableLayout::CARD_SCALE);
        card->isOnTableau = true;
        card->isOnFoundation = false;
        card->pileId = pileId;
        if (animate)
            Common::playEffectSound("card_move.aac");
        lastDuration =
            showCardMove(card, target, static_cast<int>(column->cards.size()) - 1, width, animate, false, nullptr);
    }
    if (playScreen) {
        // The margin check waits until the last card laid has landed. It runs as an action of the
        // screen node and reaches the handler through getInstance.
        if (engine::Node* screen = playScreen->boardScreenNode())
            screen->runAction(engine::Sequence::create(
                engine::DelayTime::create(lastDuration),
                engine::CallFunc::create([] { GameHandler::getInstance()->checkForCardTouchWithBottomLayer(); })));
    } else if (solutionScreen) {
        // Asks the replay to go on after the landing; without animation the delay is 0.
        solutionScreen->showingSolRecursivelyAfterDelay(lastDuration);
    }
}

// A cell holds one card, so only the last of the list is placed.
void GameHandler::placeCardsToNewKestrow(engine::Node* table, int pileId, const engine::RefVector<Card>& cards,
                                         bool animate) {
    if (cards.empty() || pileId < 1 || pileId > static_cast<int>(kestrows.size()))
        return;
    Kestrow* cell = kestrows[pileId - 1];
    // This reference keeps the card alive between leaving its old pile and entering the cell.
    engine::RefPtr<Card> card = cards.back();
    removeCardFromOldParent(card.get());
    cell->card = card;
    card->actualPos = cell->getPosition();
    card->setScale(TableLayout::CARD_SCALE);
    card->isOnTableau = false;
    card->isOnFoundation = false;
    card->pileId = pileId;
    // The sound plays on landing, as part of the animation, so an unanimated move to a cell is
    // silent.
    const float duration =
        showCardMove(card.get(), cell->getPosition(), 0, table ? table->getContentSize().width : 0, animate, false,
                     engine::CallFunc::create([] { GameHandler::getInstance()->playCardPlacementSound(1); }));
    if (solutionScreen && animate)
        solutionScreen->showingSolRecursivelyAfterDelay(duration);
}

// Lays the list from its end, like the column move, but all cards share the foundation's position
// and differ only in z order. Each card carries its own follow-up steps.
void GameHandler::placeCardsToNewFoundation(engine::Node* table, bool quick, int pileId,
                                            const engine::RefVector<Card>& cards, bool animate) {
    if (pileId < 1 || pileId > static_cast<int>(foundations.size()))
        return;
    // The animation callbacks copy this reference, so the foundation outlives a flight even if the
    // board is cleared meanwhile.
    engine::RefPtr<Foundation> home = foundations[pileId - 1];
    const float width = table ? table->getContentSize().width : 0;
    const engine::RefVector<Card> moving = cards;
    // Unanimated cards have no landing callback, so the sound is played here, once for the whole
    // list.
    if (!animate && !moving.empty())
        playCardPlacementSound(2);
    bool first = true;
    for (size_t i = moving.size(); i-- > 0;) {
        Card* card = moving[i];
        removeCardFromOldParent(card);
        home->cards.pushBack(card);
        card->actualPos = home->getPosition();
        card->setScale(TableLayout::CARD_SCALE);
        card->isOnTableau = false;
        card->isOnFoundation = true;
        card->pileId = pileId;
        const int zOrder = static_cast<int>(home->cards.size()) - 1;
        if (!animate) {
            showCardMove(card, home->getPosition(), zOrder, width, false, quick, nullptr);
            // With no animation to wait for, the burst and the game-over check follow each card
            // directly.
            if (playScreen) {
                playScreen->runCardPlacedAnimation(home.get());
                playScreen->checkForGameOver();
            }
            continue;
        }
        // What follows the card's landing: the happy sound once per call, then the
        // effect and the game-over check (or the replay's next move).
        std::vector<engine::FiniteTimeAction*> after;
        if (first)
            after.push_back(engine::CallFunc::create([] { GameHandler::getInstance()->playCardPlacementSound(2); }));
        if (playScreen) {
            after.push_back(engine::CallFunc::create([home] {
                // The screen is looked up again when the callback runs, because it may have
                // unregistered during the flight; the pointer tested above could be stale by then.
                if (PlayScreen* screen = GameHandler::getInstance()->playScreen)
                    screen->runCardPlacedAnimation(home.get());
            }));
            after.push_back(engine::DelayTime::create(MoveTiming::GAME_OVER_CHECK_DELAY));
            after.push_back(engine::CallFunc::create([] {
                if (PlayScreen* screen = GameHandler::getInstance()->playScreen)
                    screen->checkForGameOver();
            }));
        } else if (solutionScreen) {
            // An auto-completing replay goes on without the pause, so its cards follow each other
            // directly.
            after.push_back(engine::DelayTime::create(
                solutionScreen->isReplayAutoComplete() ? 0.0f : MoveTiming::GAME_OVER_CHECK_DELAY));
            after.push_back(engine::CallFunc::create([] {
                if (ReplayScreen* screen = GameHandler::getInstance()->solutionScreen)
                    screen->showingSolRecursively();
            }));
        }
        showCardMove(card, home->getPosition(), zOrder, width, true, quick,
                     after.empty() ? nullptr : engine::Sequence::createWithVector(after));
        first = false;
    }
}

// Kind 1 is the plain card move and kind 2 the foundation sound; other values play nothing.
void GameHandler::playCardPlacementSound(int kind) {
    if (kind == 1)
        Common::playEffectSound("card_move.aac");
    else if (kind == 2)
        Common::playEffectSound("happy_sound.mp3");
}

// Only a play screen with a bottom bar gets its margins fitted; in a replay this returns at once.
void GameHandler::checkForCardTouchWithBottomLayer() {
    engine::Node* bar = playScreen ? playScreen->getBottomBar() : nullptr;
    if (!bar)
        return;
    MarginFit::Measures m;
    for (const Tableau* column : tableaus) {
        m.columns.push_back({toTablePoint(column->getPosition()), static_cast<int>(column->cards.size())});
        // Height 0 means no card has been measured yet, so the first column with cards supplies
        // the size for the whole table. Empty columns still go into the list, with a count of 0.
        if (m.cardHeight == 0 && !column->cards.empty()) {
            m.cardWidth = column->cards.front()->getContentSize().width * TableLayout::CARD_SCALE;
            m.cardHeight = restingCardHeight(column->cards.front());
        }
    }
    if (m.cardHeight == 0)
        return;  // an empty table has nothing to fit
    m.bottomBar = toTableRect(bar->getBoundingBox());
    m.barY = bar->getPositionY();
    m.barHeight = bar->getContentSize().height;
    const MarginFit::Result fit = MarginFit::fit(Common::MARGIN_MULTIPLIER, m);
    // An unchanged factor ends here, which saves moving the cards and working out the hints again.
    if (fit.lowered == 0 && !fit.raised)
        return;
    // The new factor must be stored before the columns are laid out again; placeCardsToNewTableau
    // also reads it for later cards.
    Common::MARGIN_MULTIPLIER = fit.factor;
    changeMarginBetweenCards();
}

void GameHandler::changeMarginBetweenCards() {
    for (Tableau* column : tableaus)
        column->resetPosOfCards();
    // The hints are worked out after the columns have been reset, and only for a play screen.
    if (playScreen)
        playScreen->calculateHints();
}

// The sound plays even when there is no node to show the message on.
void GameHandler::showMsgOnScreen(engine::Node* node, const std::string& text, bool literal,
                                  const engine::Vec2& position) {
    Common::playEffectSound("toast.mp3");
    if (!node)
        return;
    if (Notification* toast = Notification::create()) {
        node->addChild(toast, 100);
        toast->showToast(text, literal, position);
    }
}

// --- stored preferences -------------------------------------------------------------

bool GameHandler::getSoundStatus() { return readBool("sound_val", true); }
// Getter and setter must use the same key text; if they differ, the getter keeps returning its
// default.
void GameHandler::setSoundStatus(bool on) { writeBool("sound_val", on); }

bool GameHandler::getWarningStatus() { return readBool("warning_val", true); }
void GameHandler::setWarningStatus(bool on) { writeBool("warning_val", on); }

bool GameHandler::getGameTimerVal() { return readBool("timer_val", true); }
void GameHandler::setGameTimerVal(bool on) { writeBool("timer_val", on); }

bool GameHandler::getIsRandomDeal() { return readBool("is_random_deal", true); }
void GameHandler::setIsRandomDeal(bool random) { writeBool("is_random_deal", random); }

// The one switch here that is off until a value has been stored.
bool GameHandler::getIsAutoOrientation() { return readBool("is_auto_orient", false); }

// Themes default to 1, while card styles default to 0.
int GameHandler::getCurrentTheme() { return readInt("current_theme", 1); }
void GameHandler::setCurrentTheme(int theme) { writeInt("current_theme", theme); }

int GameHandler::getCurrentCardType() { return readInt("current_card_type", 0); }
// New cards take their style from Common::CURRENT_CARD_TYPE and not from this stored value.
void GameHandler::setCurrentCardType(int style) { writeInt("current_card_type", style); }

// Table measures and card speeds read Common::CURRENT_ORIENTATION, where 1 means portrait, not
// this stored value.
void GameHandler::setGameOrientation(int orientation) { writeInt("current_orientation", orientation); }
