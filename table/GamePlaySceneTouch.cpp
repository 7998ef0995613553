// The player's hand on the table: picking runs up, dragging them, and sending
// them where the rules say on a tap or a drop. The rules themselves are the
// TableGame's; this file finds the cards under the finger and shows the result.
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Actions.h"
#include "engine/Touch.h"
#include "server/ServerInteraction.h"
#include "table/CardCodes.h"
#include "table/GamePlayScene.h"
#include "table/MoveRules.h"
#include "table/MoveTiming.h"
#include "table/PlayTimers.h"

namespace {
// The order of the run is kept: top card first and base card last, as checkForUserTouchOnTableaus
// gathers it.
std::vector<CardFace> facesOf(const engine::RefVector<Card>& cards) {
    std::vector<CardFace> faces;
    for (const Card* card : cards)
        faces.push_back(card->face());
    return faces;
}
}  // namespace

// Starts a gesture: wakes the clock and the nudge, closes the options menu, clears the hint and
// remembers the run under the finger in m_pickedUpRun for a possible drag. No card moves yet.
bool GamePlayScene::onTouchDown(engine::Touch* touch, engine::Event*) {
    // Only the first finger plays; every touch is claimed so nothing under the table sees it.
    if (touch->getId() > 0)
        return true;
    if (m_autoCompleteOffered && m_autoCompleteButton && !m_autoCompleteButton->isEnabled())
        return true;
    scheduleClockIfStopped();
    if (!isScheduled(kNudgeTimer))
        restartNudge();
    if (getChildByTag(LayerTag::kOption)) {
        Common::playEffectSound("Generic_Tap_Sound.aac");
        closeOptionsMenuIfOpen();
    }
    clearHintAnimation();
    if (PlayTimers::touchRestartsSolutionOffer(m_autoCompleteOffered, m_solutionKnown, m_dealNumber)) {
        // The timer is dropped and scheduled again under the same key, so the offer waits a full
        // interval from this touch.
        unschedule(kSolutionTimer);
        schedule([this](float dt) { openShowSolutionPopup(dt); }, PlayTimers::SOLUTION_OFFER_INTERVAL, kSolutionTimer);
    }
    // Kept in the table layer's coordinates. onTouchDrag and onTouchUp convert their points the
    // same way, so the distances can be compared.
    m_touchStart = m_tableLayer->convertTouchToNodeSpace(touch);
    // Columns are searched first, and the cells only when no column card was hit.
    if (!checkForUserTouchOnTableaus(m_touchStart, false))
        checkForUserTouchOnKestrow(m_touchStart, false);
    return true;
}

void GamePlayScene::onTouchDrag(engine::Touch* touch, engine::Event*) {
    if (touch->getId() > 0)
        return;
    const engine::Vec2 point = m_tableLayer->convertTouchToNodeSpace(touch);
    // A small tremble of the finger must not lift the cards, or a tap would turn into a drag. An
    // empty run means the touch began on nothing that may be moved.
    if (!MoveRules::isDragDistance(point.distance(m_touchStart)) || m_pickedUpRun.empty())
        return;
    m_dragInProgress = true;
    // The base card sits under the finger and the cards above it fan downwards as on a column.
    float y = point.y;
    // The run is stored top card first, so it is walked from the back to begin with the base. With
    // a point at y 300, cards 100 high and a margin of 0.3, three cards land at 300, 270 and 240.
    for (size_t i = m_pickedUpRun.size(); i-- > 0;) {
        Card* card = m_pickedUpRun[i];
        card->setPosition(point.x, y);
        // Scaled before the height is read below, so the spacing follows the enlarged or reduced
        // card.
        card->setScale(TableLayout::DRAG_SCALE);
        card->setLocalZOrder(TableLayout::MOVING_Z_ORDER);
        y -= card->getBoundingBox().size.height * Common::MARGIN_MULTIPLIER;
    }
}

// Decides between tap and drop, tries the move, then tidies up. "ran" tells a refused move, which
// sends the cards home with a sound, from a touch that had nothing to move, which stays silent.
void GamePlayScene::onTouchUp(engine::Touch* touch, engine::Event*) {
    if (touch->getId() > 0)
        return;
    const engine::Vec2 point = m_tableLayer->convertTouchToNodeSpace(touch);
    bool placed = false;
    bool ran = false;
    const bool tap = !MoveRules::isDropRelease(m_dragInProgress, point.distance(m_touchStart));
    if (!tap) {
        if (!m_pickedUpRun.empty()) {
            ran = true;
            placed = checkForCardPlacementToNewParent(false);
        }
    } else {
        // A tap looks again at the point where the finger lifted and fills the tapped run, apart
        // from the one picked up on touch down. A hit on a card the rules hold fast leaves that
        // run empty, so nothing is tried.
        const bool hit = checkForUserTouchOnTableaus(point, true) || checkForUserTouchOnKestrow(point, true);
        if (hit && !m_tappedRun.empty()) {
            ran = true;
            placed = checkForCardPlacementToNewParent(true);
        }
    }
    if (ran && placed) {
        calculateHints();
        checkConditionForAutoComplete();
    } else if (ran) {
        // This must come before clearDataAfterMove, since it reads the run that call empties.
        restoreCardToActualPos(tap);
        Common::playEffectSound("error.mp3");
    }
    clearDataAfterMove();
    m_dragInProgress = false;
}

// Walks each column from its last card towards the first, so where cards overlap the uppermost one
// wins. Touching index 3 of a column with indices 0 to 5 gathers 5, 4, 3, which leaves the touched
// card last, as the base.
bool GamePlayScene::checkForUserTouchOnTableaus(const engine::Vec2& point, bool tap) {
    GameHandler* board = GameHandler::getInstance();
    for (Tableau* column : board->tableaus) {
        engine::RefVector<Card> run;
        for (size_t i = column->cards.size(); i-- > 0;) {
            Card* card = column->cards[i];
            run.pushBack(card);
            // A card still flying cannot be caught, but it stays in the run.
            if (card->isMoving || !card->getBoundingBox().containsPoint(point))
                continue;
            // The answer is ignored on purpose: a card was hit, so the search ends even when the
            // run may not be lifted. Whether it may be moved shows in the held run.
            isCardsMovable(run, column->pileId, static_cast<int>(i), tap);
            return true;
        }
    }
    return false;
}

// Asks the game model whether the run starting at this index may be lifted, and remembers it only
// then. The tap flag chooses which of the two held runs receives it.
bool GamePlayScene::isCardsMovable(const engine::RefVector<Card>& run, int tableauId, int cardIndex, bool tap) {
    if (!m_game.pickUpFromTableau(tableauId, cardIndex)) {
        m_pickedUpRun.clear();
        return false;
    }
    heldRun(tap) = run;
    return true;
}

bool GamePlayScene::checkForUserTouchOnKestrow(const engine::Vec2& point, bool tap) {
    for (Kestrow* cell : GameHandler::getInstance()->kestrows) {
        // An empty cell, or one whose card is still flying, counts as no hit.
        if (!cell->getBoundingBox().containsPoint(point) || !cell->card || cell->card->isMoving)
            continue;
        engine::RefVector<Card> run;
        run.pushBack(cell->card.get());
        heldRun(tap) = run;
        return true;
    }
    return false;
}

int GamePlayScene::getParentType(const Card* card) const { return card->getParentType(); }

bool GamePlayScene::checkForCardPlacementToNewParent(bool tap) {
    // A copy, so the cards stay held here whatever happens to the member run during the move.
    const engine::RefVector<Card> run = heldRun(tap);
    if (run.empty())
        return false;
    GameHandler* board = GameHandler::getInstance();
    const Card* base = run.back();
    // A drop lands where the base card's box meets a pile's top card, or the pile itself when it is empty.
    const MoveRules::Overlaps overlaps = [board, base](PileRef pile) {
        // Pile ids start at 1 and the lists at 0, so pile 1 is index 0. An id of 0 gives -1, which
        // the range checks turn into "no overlap".
        const int index = pile.pileId - 1;
        engine::Rect box;
        if (pile.parentType == ParentType::KESTROW && index >= 0 && index < static_cast<int>(board->kestrows.size()))
            box = board->kestrows[index]->getBoundingBox();
        else if (pile.parentType == ParentType::TABLEAU && index >= 0 &&
                 index < static_cast<int>(board->tableaus.size()))
            box = board->tableaus[index]->cards.empty() ? board->tableaus[index]->getBoundingBox()
                                                        : board->tableaus[index]->cards.back()->getBoundingBox();
        else if (pile.parentType == ParentType::FOUNDATION && index >= 0 &&
                 index < static_cast<int>(board->foundations.size()))
            box = board->foundations[index]->cards.empty() ? board->foundations[index]->getBoundingBox()
                                                           : board->foundations[index]->cards.back()->getBoundingBox();
        else
            return false;
        return base->getBoundingBox().intersectsRect(box);
    };
    // A tap passes an empty function in place of the box test, because it has no drop position to
    // compare.
    const TableGame::MoveOutcome outcome = m_game.placeRun(facesOf(run), tap ? MoveRules::Overlaps() : overlaps);
    if (!outcome.move) {
        // Shown only now, once no later pile took the run either.
        if (outcome.noSpace)
            board->showMsgOnScreen(this, "no_space", false, engine::Vec2());
        return false;
    }
    const MoveRecord& move = *outcome.move;
    // The model's record is repeated in m_moveHistory with the card objects themselves, in the
    // same order as m_game.history().
    savingUserMove(move.fromParentType, move.fromPileId, move.toParentType, move.toPileId, run);
    refreshLabels();
    // Tapped cards travel to their pile with animation. Dropped ones are already under the finger
    // and are placed without it.
    showMove(move, tap, m_autoCompleteOffered, false);
    afterSuccessfulMove();
    return true;
}

// Brings the table in line with a move the model has made. Played backwards, the same cards go to
// the pile they came from.
void GamePlayScene::showMove(const MoveRecord& move, bool animate, bool quick, bool backwards) {
    GameHandler* board = GameHandler::getInstance();
    const engine::RefVector<Card> cards = board->cardsOf(move.cards);
    const PileRef target = backwards ? move.from() : move.to();
    switch (target.parentType) {
    case ParentType::TABLEAU:
        board->placeCardsToNewTableau(m_tableLayer, target.pileId, cards, animate);
        break;
    case ParentType::KESTROW:
        board->placeCardsToNewKestrow(m_tableLayer, target.pileId, cards, animate);
        break;
    // Every kind other than column and cell is treated as a foundation, the one pile type that
    // takes the quick flag.
    default:
        board->placeCardsToNewFoundation(m_tableLayer, quick, target.pileId, cards, animate);
        break;
    }
}

// Runs after each placed run. The two server calls guard themselves with their own flags, so only
// the first move of a deal gets through them.
void GamePlayScene::afterSuccessfulMove() {
    noteMoveOnMostDifficultDeal();
    refreshLabels();
    restartNudge();
    updateAttemptsOnServer();
    updateTotalPlayedOnServer();
}

void GamePlayScene::savingUserMove(int fromKind, int fromId, int toKind, int toId,
                                   const engine::RefVector<Card>& cards) {
    m_moveHistory.pushBack(MoveClass::create(fromKind, fromId, toKind, toId, cards));
}

// Sends a refused run back to its resting places, base card first. A tapped run also shakes on
// arrival.
void GamePlayScene::restoreCardToActualPos(bool tap) {
    const engine::RefVector<Card> run = heldRun(tap);
    const float width = m_tableLayer->getContentSize().width;
    for (size_t i = run.size(); i-- > 0;) {
        Card* card = run[i];
        card->setScale(TableLayout::CARD_SCALE);
        // While this is set the touch searches pass over the card, so it cannot be caught in
        // flight. The sequence below clears it on landing.
        card->resetIsMovingVariable(true);
        // A dragged card was already raised by onTouchDrag, while a tapped one still lies at its
        // resting order and could slide beneath its neighbours.
        if (tap)
            card->setLocalZOrder(TableLayout::MOVING_Z_ORDER);
        const float duration = MoveTiming::returnHomeDuration(card->getPosition().distance(card->actualPos), width,
                                                              Common::CURRENT_ORIENTATION);
        // The resting z order is decided by the kind of pile: a cell's id also names a column.
        const int zOrder = m_game.board().restingZOrder(card->face());
        // The order matters: the card drops to its resting order only after it has arrived, then
        // becomes touchable, and only then may the shake begin.
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::MoveTo::create(duration, card->actualPos),
            engine::CallFunc::create([card, zOrder] { card->setLocalZOrder(zOrder); }),
            engine::CallFunc::create([card] { card->resetIsMovingVariable(false); }),
        };
        if (tap)
            steps.push_back(engine::CallFunc::create([this, card] { animationOnCardWhenNotMovable(card); }));
        // Any earlier movement is stopped first, as two actions would otherwise pull the card to
        // different places.
        card->stopAllActions();
        card->runAction(engine::Sequence::createWithVector(steps));
    }
}

// Starts from the exact resting place and order, because stopping the card's actions may have cut
// a movement short.
void GamePlayScene::animationOnCardWhenNotMovable(Card* card) {
    card->stopAllActions();
    card->setLocalZOrder(m_game.board().restingZOrder(card->face()));
    card->setPosition(card->actualPos);
    const auto shake = MoveTiming::refusalShakeSteps(card->getContentSize().width);
    // Four sideways steps and a return, 0.1 seconds each, take half a second. The closing MoveTo
    // lands on the resting place even if the four steps do not add up to zero.
    card->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(shake[0], 0)),
                                             engine::MoveBy::create(0.1f, engine::Vec2(shake[1], 0)),
                                             engine::MoveBy::create(0.1f, engine::Vec2(shake[2], 0)),
                                             engine::MoveBy::create(0.1f, engine::Vec2(shake[3], 0)),
                                             engine::MoveTo::create(0.1f, card->actualPos)));
}

// Both runs are emptied after every first-finger release, so a later touch cannot move cards left
// from this one.
void GamePlayScene::clearDataAfterMove() {
    m_pickedUpRun.clear();
    m_tappedRun.clear();
}

void GamePlayScene::updateAttemptsOnServer() {
    if (m_attemptReported)
        return;
    // Marked before the request goes: one lost offline is not sent again for this deal.
    m_attemptReported = true;
    UserDataHandler::getInstance()->setHasUpdatedAttemptsForThisGameOnserver(true);
    ServerInteraction::getInstance()->updateAttemptsOnServer(1, m_dealNumber);
}

// Counts the deal as played on its first successful move. The player's own total rises by one, say
// from 41 to 42, before the server is told and whatever it answers. Later moves stop at the flag.
void GamePlayScene::updateTotalPlayedOnServer() {
    if (m_playReported)
        return;
    m_playReported = true;
    UserDataHandler* store = UserDataHandler::getInstance();
    store->setHasUpdatedTotalPlayedGameOnserver(true);
    store->setTotalGamesPlayed(store->getTotalGamesPlayed() + 1);
    ServerInteraction::getInstance()->updateTotalPlayedOnServer(1);
}
