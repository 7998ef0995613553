/*
 * Turns moves into a compact text and back. The text names piles and counts but no cards, so
 * rewind and replay recover the cards by carrying them out on a board, and the result is right
 * only for the board the history belongs to. Parsing checks each record by itself; whether the
 * piles really hold the cards shows only when the steps are carried out.
 */
#include "table/UserMoveData.h"

#include <algorithm>

#include "table/CardCodes.h"
#include "table/GamePlayStage.h"

namespace {
int parentTypeOfLetter(const std::string& field) {
    if (field == "T")
        return ParentType::TABLEAU;
    if (field == "C")
        return ParentType::KESTROW;
    if (field == "F")
        return ParentType::FOUNDATION;
    return 0;
}

// Moves count cards from one pile onto another and returns the record of it.
std::optional<MoveRecord> carry(BoardModel& board, PileRef from, PileRef to, int count, const MoveRecord& shape) {
    // The shape supplies the piles to record, which in a rewind are the reverse of the way the
    // cards travel. The cards are read before the move, while they still lie on the source pile,
    // and a pile with too few fails the size test.
    MoveRecord move = shape;
    move.cards = board.topRun(from, count);
    if (static_cast<int>(move.cards.size()) != count || !board.moveCards(from, to, count))
        return std::nullopt;
    return move;
}
}  // namespace

char parentTypeLetter(int parentType) {
    switch (parentType) {
    case ParentType::KESTROW:
        return 'C';
    case ParentType::FOUNDATION:
        return 'F';
    default:
        return 'T';
    }
}

std::string UserMoveData::write(const std::vector<MoveRecord>& history) {
    UserMoveData data;
    data.steps.reserve(history.size());
    for (const MoveRecord& move : history)
        data.steps.push_back({move.from(), move.to(), static_cast<int>(move.cards.size())});
    return data.text();
}

std::string UserMoveData::text() const {
    std::string text;
    for (const Step& step : steps) {
        // Only the first record finds the text empty, so no separator leads or trails. Three cards
        // from column 2 to column 5 give "T:2:T:5:3".
        if (!text.empty())
            text += '#';
        text += parentTypeLetter(step.from.parentType);
        text += ':' + std::to_string(step.from.pileId) + ':';
        text += parentTypeLetter(step.to.parentType);
        text += ':' + std::to_string(step.to.pileId) + ':' + std::to_string(step.cardCount);
    }
    return text;
}

std::optional<UserMoveData> UserMoveData::parse(const std::string& text) {
    UserMoveData data;
    // No moves is a valid history, kept apart from a damaged text, which gives none.
    if (text.empty())
        return data;
    for (const std::string& record : splitKeepingEmpty(text, '#')) {
        const auto fields = splitKeepingEmpty(record, ':');
        if (fields.size() != 5)
            return std::nullopt;
        const auto fromId = parseSavedNumber(fields[1]);
        const auto toId = parseSavedNumber(fields[3]);
        const auto count = parseSavedNumber(fields[4]);
        if (!fromId || !toId || !count)
            return std::nullopt;
        Step step{{parentTypeOfLetter(fields[0]), *fromId}, {parentTypeOfLetter(fields[2]), *toId}, *count};
        if (!BoardModel::isValidPile(step.from) || !BoardModel::isValidPile(step.to) || step.from == step.to)
            return std::nullopt;
        // A cell holds one card and a foundation takes one at a time.
        const bool single = step.from.parentType == ParentType::KESTROW || step.to.parentType != ParentType::TABLEAU;
        // For example, "T:1:C:2:2" is refused because it puts two cards in a cell.
        if (step.cardCount < 1 || step.cardCount > TableSize::CARDS || (single && step.cardCount != 1))
            return std::nullopt;
        data.steps.push_back(step);
    }
    return data;
}

std::optional<std::vector<MoveRecord>> UserMoveData::rewind(BoardModel& board) const {
    std::vector<MoveRecord> history;
    history.reserve(steps.size());
    // The newest move goes first, because an older move's cards may lie under cards that later
    // moves brought.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const MoveRecord shape{step->from.parentType, step->from.pileId, step->to.parentType, step->to.pileId, {}};
        auto move = carry(board, step->to, step->from, step->cardCount, shape);
        // Steps already taken back stay taken back, so after a failure the board is part way and
        // should not be played on.
        if (!move)
            return std::nullopt;
        history.push_back(std::move(*move));
    }
    // The moves were collected newest first; undo needs the newest at the end.
    std::reverse(history.begin(), history.end());
    return history;
}

std::optional<std::vector<MoveRecord>> UserMoveData::replay(BoardModel& board) const {
    std::vector<MoveRecord> history;
    history.reserve(steps.size());
    for (const Step& step : steps) {
        const MoveRecord shape{step.from.parentType, step.from.pileId, step.to.parentType, step.to.pileId, {}};
        auto move = carry(board, step.from, step.to, step.cardCount, shape);
        if (!move)
            return std::nullopt;
        history.push_back(std::move(*move));
    }
    return history;
}
