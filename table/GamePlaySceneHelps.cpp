// The helps on top of the move rules: undo, hints and their ghost cards,
// auto-complete, the clock and the timed nudges; and the end of a foundation move.
#include <cstdlib>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/UserDataHandler.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "help/EducateLayer.h"
#include "table/CardCodes.h"
#include "table/CardPlacedEffect.h"
#include "table/GamePlayScene.h"
#include "table/HintSearch.h"
#include "table/MoveTiming.h"
#include "table/PlayTimers.h"

namespace {
std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }
}  // namespace

// Callers run this on every undo or hint tap, so the check matters: a clock that is already
// ticking keeps its current interval, and only a stopped one, for example after
// pauseSchedulerTimer, is started.
void GamePlayScene::scheduleClockIfStopped() {
    if (!isScheduled(kClockTimer))
        schedule([this](float dt) { updateTimer(dt); }, PlayTimers::CLOCK_INTERVAL, kClockTimer);
}

// Unlike the clock, this timer is dropped and scheduled anew on purpose. The idle wait starts
// again from zero, so the nudge comes only after a full NUDGE_INTERVAL without another restart.
void GamePlayScene::restartNudge() {
    unschedule(kNudgeTimer);
    schedule([this](float dt) { checkForHintEducateOrAnimation(dt); }, PlayTimers::NUDGE_INTERVAL, kNudgeTimer);
}

// Takes back the last move in the rules first, then on the table, then in m_moveHistory. The hints
// and the auto-complete offer are worked out last because they depend on the position the undo
// leaves.
void GamePlayScene::clickOnUndoBtn(engine::Ref*) {
    if (m_dragInProgress)
        return;
    scheduleClockIfStopped();
    closeOptionsMenuIfOpen();
    // With an empty history the game's undo is not even called, so an empty result covers both
    // "nothing recorded" and "the rules refused". Both end in the error sound with the table
    // unchanged.
    const auto move = m_moveHistory.empty() ? std::nullopt : m_game.undo();
    if (!move) {
        Common::playEffectSound("error.mp3");
        return;
    }
    Common::playEffectSound("undo.mp3");
    clearHintAnimation();
    restartNudge();
    updateAttemptsOnServer();
    updateTotalPlayedOnServer();
    refreshLabels();
    // The quick flag still holds the offer from before the undo, as checkConditionForAutoComplete
    // refreshes it only further down.
    showMove(*move, true, m_autoCompleteOffered, true);
    m_moveHistory.popBack();
    calculateHints();
    checkConditionForAutoComplete();
}

// Turns the hint records of the rules into cards and a landing point on the table. The points come
// from the cards' present places, so the list must be rebuilt after each change of the board.
void GamePlayScene::calculateHints() {
    m_hints.clear();
    GameHandler* board = GameHandler::getInstance();
    for (const HintRecord& hint : m_game.hints()) {
        // Pile ids count from 1 and the board's vectors from 0: pile 3 is index 2.
        const int index = hint.target.pileId - 1;
        engine::Vec2 point;
        if (hint.target.parentType == ParentType::FOUNDATION) {
            if (index < 0 || index >= static_cast<int>(board->foundations.size()))
                continue;
            point = board->foundations[index]->getPosition();
        } else {
            // A hint whose target column has no cards is dropped here, since there is no top card
            // to measure the landing point from.
            if (index < 0 || index >= static_cast<int>(board->tableaus.size()) || board->tableaus[index]->cards.empty())
                continue;
            // Where the base card would lie: just below the column's top card.
            const Card* top = board->tableaus[index]->cards.back();
            point = engine::Vec2(top->actualPos.x,
                                 top->actualPos.y - top->getBoundingBox().size.height * Common::MARGIN_MULTIPLIER);
        }
        savingUserHint(board->cardsOf(hint.cards), point);
    }
}

void GamePlayScene::savingUserHint(const engine::RefVector<Card>& cards, const engine::Vec2& point) {
    m_hints.pushBack(HintClass::create(cards, point));
}

// Plays all known hints one after another. When there are none, it lights an empty pile instead,
// and only when there is no such pile either does it report that no move is left.
void GamePlayScene::showHint(engine::Ref*) {
    if (m_dragInProgress)
        return;
    scheduleClockIfStopped();
    closeOptionsMenuIfOpen();
    if (!m_hints.empty()) {
        // Ends a cycle still running from an earlier tap. It must come before the label is shown
        // and the deal-type line hidden, because it sets both the other way round.
        clearHintAnimation();
        if (m_hintLabel)
            m_hintLabel->setVisible(true);
        m_hintCopies.clear();
        m_dealTypeHolder->setVisible(false);
        showingHintAnimation(0);
        Common::playEffectSound("hint.mp3");
        return;
    }
    const auto pile = HintSearch::emptyPileToLight(m_game.board());
    if (!pile) {
        Common::playEffectSound("error.mp3");
        GameHandler::getInstance()->showMsgOnScreen(this, "no_move", false, engine::Vec2());
        return;
    }
    GameHandler* board = GameHandler::getInstance();
    const bool cell = pile->parentType == ParentType::KESTROW;
    engine::Node* target = cell ? static_cast<engine::Node*>(board->kestrows[pile->pileId - 1])
                                : static_cast<engine::Node*>(board->tableaus[pile->pileId - 1]);
    const int tag = cell ? kCellGlowTag : kColumnGlowTag;
    // Removes a glow left by a tap within the last half second, so that glows do not pile up on
    // one target.
    target->removeChildByTag(tag);
    if (engine::Sprite* glow = engine::Sprite::create("glow_card.png")) {
        glow->setScale(0.65f);
        glow->setPosition(target->getContentSize().width / 2, target->getContentSize().height / 2);
        target->addChild(glow, 2, tag);
        glow->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create()));
    }
    Common::playEffectSound("hint.mp3");
}

// Plays one hint and queues the next through a delayed action. With two hints it runs for index 0
// and 1, and the call with index 2 restores the deal-type line and ends the cycle. The count is
// read afresh at each step, so a list that has shrunk meanwhile ends it early.
void GamePlayScene::showingHintAnimation(int index) {
    const int count = static_cast<int>(m_hints.size());
    if (index >= count) {
        m_dealTypeHolder->setVisible(true);
        clearHintAnimation();
        return;
    }
    // No spaces are added here; any gaps around the numbers must come from the translated strings.
    if (m_hintLabel)
        m_hintLabel->setString(text("Move") + std::to_string(index + 1) + text("of") + std::to_string(count));
    const HintClass* hint = m_hints[index];
    const float width = m_tableLayer->getContentSize().width;
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    float y = hint->targetPos.y;
    float flight = 0;
    // Runs from the last card to the first: the last one lands on targetPos and each earlier one a
    // card margin lower, so the ghosts arrive fanned like a column.
    for (size_t i = hint->cards.size(); i-- > 0;) {
        const Card* card = hint->cards[i];
        engine::Sprite* ghost = engine::Sprite::createWithSpriteFrame(card->getSpriteFrame());
        if (!ghost)
            continue;
        ghost->setPosition(card->actualPos);
        ghost->setScale(TableLayout::CARD_SCALE);
        m_tableLayer->addChild(ghost, TableLayout::MOVING_Z_ORDER);
        m_hintCopies.pushBack(ghost);
        const engine::Vec2 target(hint->targetPos.x, y);
        y -= ghost->getBoundingBox().size.height * Common::MARGIN_MULTIPLIER;
        // Overwritten for each ghost, so after the loop it holds the flight time of cards[0],
        // which sets the length of this step. It stays 0 if no ghost could be made, and the cycle
        // still moves on.
        flight = MoveTiming::hintGhostDuration(card->actualPos.distance(target), width, portrait);
        ghost->runAction(engine::Sequence::create(
            engine::DelayTime::create(PlayTimers::HINT_GHOST_WAIT), engine::MoveTo::create(flight, target),
            engine::DelayTime::create(PlayTimers::HINT_GHOST_WAIT), engine::RemoveSelf::create()));
    }
    engine::Action* next =
        engine::Sequence::create(engine::DelayTime::create(PlayTimers::hintStepDuration(flight)),
                                 engine::CallFunc::create([this, index] { showingHintAnimation(index + 1); }));
    // The tag is what lets clearHintAnimation stop the cycle between two steps.
    next->setTag(kHintCycleAction);
    runAction(next);
}

void GamePlayScene::clearHintAnimation() {
    stopActionByTag(kHintCycleAction);
    // Ghosts that finished their flight have already removed themselves but are still in the list,
    // hence the parent test.
    for (engine::Sprite* ghost : m_hintCopies)
        if (ghost->getParent())
            ghost->removeFromParent();
    m_hintCopies.clear();
    if (m_hintLabel)
        m_hintLabel->setVisible(false);
    if (m_dealTypeHolder)
        m_dealTypeHolder->setVisible(true);
}

void GamePlayScene::checkForHintEducateOrAnimation(float) {
    GameManager* manager = GameManager::getInstance();
    if (!manager->getHasShownEducateHint()) {
        // The coach mark comes once per installation; later idle periods wobble the icon.
        manager->setHasShownEducateHint(true);
        UserDataHandler::getInstance()->setIsShownEducateHint(true);
        showEducateHint();
        return;
    }
    animateHintBtn();
}

void GamePlayScene::showEducateHint() {
    setKeyBackEnable(false);
    pauseAllSchedulerAndAction(this);
    engine::Vec2 point;
    // The icon's position is in its parent's space, so it goes through world space into this
    // layer's, where the mark is added.
    if (m_hintIcon)
        point = convertToNodeSpace(m_hintIcon->getParent()->convertToWorldSpace(m_hintIcon->getPosition()));
    point.y += 20;
    if (EducateLayer* mark = EducateLayer::create(text("educate_txt_hint_1"), point, 255))
        addChild(mark, 100);
}

void GamePlayScene::animateHintBtn() {
    if (!m_hintIcon)
        return;
    // The angles are absolute, so the icon ends upright whatever angle it started from. The wobble
    // lasts 0.15 + 0.15 + 1.0 = 1.3 seconds.
    m_hintIcon->runAction(engine::Sequence::create(engine::RotateTo::create(0.15f, 20),
                                                   engine::RotateTo::create(0.15f, -20),
                                                   engine::EaseElasticOut::create(engine::RotateTo::create(1.0f, 0))));
}

void GamePlayScene::checkConditionForAutoComplete() {
    m_autoCompleteOffered = m_game.autoCompleteOffered();
    if (!m_autoCompleteButton)
        return;
    if (!m_autoCompleteOffered) {
        m_autoCompleteButton->setVisible(false);
        m_autoCompleteButton->stopAllActions();
        return;
    }
    // A button already on show is left alone; otherwise each check would replay the sound and the
    // pop-in.
    if (m_autoCompleteButton->isVisible() || m_autoCompleteRunning)
        return;
    Common::playEffectSound("auto_complete.aac");
    m_autoCompleteButton->stopAllActions();
    // The button's name carries its normal scale as text, so "0.8" gives 0.8. Setting it again
    // undoes whatever size a stopped pulse left behind.
    m_autoCompleteButton->setScale(static_cast<float>(std::atof(m_autoCompleteButton->getName().c_str())));
    m_autoCompleteButton->setVisible(true);
    const float popIn = GameManager::getInstance()->ScaleUpAndDownAnim(m_autoCompleteButton);
    // The pulse waits for the length of the pop-in, so the two do not scale the button at the same
    // time.
    m_autoCompleteButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(popIn), engine::CallFunc::create([this] { startRepeatActionOnAutoComplete(); })));
}

void GamePlayScene::startRepeatActionOnAutoComplete() {
    GameManager::getInstance()->applyRepeatForeverActionOnBtn(0, 2, m_autoCompleteButton);
}

void GamePlayScene::clickOnAutoComplete(engine::Ref* sender) {
    if (!m_autoCompleteOffered)
        return;
    m_autoCompleteMusicId = Common::playLoopSound("happy_sound.mp3");
    // Set before the first pass: from here on the button is not offered again and
    // runCardPlacedAnimation shows no bursts.
    m_autoCompleteRunning = true;
    unschedule(kClockTimer);
    m_autoCompleteButton->setVisible(false);
    clearHintAnimation();
    closeOptionsMenuIfOpen();
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender))
        button->setEnabled(false);
    completeGameOverByAutoComplete();
}

// Plays one pass of moves, then queues itself again after AUTO_COMPLETE_PASS_INTERVAL. It has no
// end test of its own: the chain goes on until the action tagged kAutoCompletePassAction is
// stopped or the screen goes away.
void GamePlayScene::completeGameOverByAutoComplete() {
    for (CustomMenuItemImage* button : {m_hintButton, m_undoButton, m_optionsButton})
        if (button)
            button->setEnabled(false);
    for (const MoveRecord& move : m_game.autoCompletePass()) {
        if (move.cards.front().cardNumber != 1)
            restartNudge();
        savingUserMove(move.fromParentType, move.fromPileId, move.toParentType, move.toPileId,
                       GameHandler::getInstance()->cardsOf(move.cards));
        showMove(move, true, true, false);
    }
    refreshLabels();
    engine::Action* next =
        engine::Sequence::create(engine::DelayTime::create(PlayTimers::AUTO_COMPLETE_PASS_INTERVAL),
                                 engine::CallFunc::create([this] { completeGameOverByAutoComplete(); }));
    next->setTag(kAutoCompletePassAction);
    runAction(next);
}

// The elapsed time passed in is ignored; each firing counts as one tick, so CLOCK_INTERVAL has to
// agree with the step that tick() adds.
void GamePlayScene::updateTimer(float) {
    m_game.clock().tick();
    GameManager* manager = GameManager::getInstance();
    if (PlayTimers::bookmarkCoachMarkDue(manager->getHasShownEducateBookmarkMsg2(), m_bookmarkCount,
                                         m_game.clock().minutes)) {
        // Marked as shown before the coach mark opens, so later ticks do not bring it up again.
        manager->setHasShownEducateBookmarkMsg2(true);
        showEducateBookmark(true);
    }
    refreshLabels();
}

// The stop is not final: the next undo or hint tap starts the clock again through
// scheduleClockIfStopped.
void GamePlayScene::pauseSchedulerTimer() { unschedule(kClockTimer); }

void GamePlayScene::openShowSolutionPopup(float) {
    if (m_autoCompleteOffered)
        return;
    openSolutionOffer();
}

// One auto-complete pass can place several cards at once, so the burst is kept for moves made
// outside it.
void GamePlayScene::runCardPlacedAnimation(Foundation* foundation) {
    if (m_autoCompleteRunning)
        return;
    showCardPlacedBurst(foundation);
}
