/*
 * Searches depth first for a line of legal moves that leads to a wanted position. One board is
 * changed in place: a move is applied to go deeper and undone to come back, while the text of each
 * position reached is remembered so that none is explored twice. The move generator decides the
 * order of trying, and the last two functions serve as a goal for the search and as a reader of
 * the position it ends in.
 */
#include "table/TestSolver.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "table/CardCodes.h"
#include "table/GamePlayStage.h"
#include "table/MoveRules.h"

namespace testsolver {

namespace {
// The deal number is fixed, so the texts of two positions can differ only through their boards.
std::string key(const BoardModel& board) {
    GamePlayStage stage;
    stage.dealNumber = 1;
    stage.board = board;
    return stage.write();
}
}  // namespace

std::vector<MoveRecord> legalMoves(const BoardModel& board, Preference preference) {
    std::vector<MoveRecord> home, onto, empty;
    std::vector<PileRef> sources;
    for (int id = 1; id <= TableSize::TABLEAUS; ++id)
        sources.push_back({ParentType::TABLEAU, id});
    for (int id = 1; id <= TableSize::KESTROWS; ++id)
        sources.push_back({ParentType::KESTROW, id});
    const int cells = board.getKestrowCount();
    for (const PileRef& from : sources) {
        // A column offers its ordered run and a cell its single card. A length of 0 skips the
        // loop, so run.back() below always has a card to read.
        const int longest =
            from.parentType == ParentType::TABLEAU ? board.getSequenceCardCount(from.pileId) : board.cardCount(from);
        for (int length = 1; length <= longest; ++length) {
            const auto run = board.topRun(from, length);
            // This is the card tested against the target, so the code counts on topRun listing the
            // deepest card of the run last.
            const CardFace base = run.back();
            if (length == 1)
                if (const int f = MoveRules::firstFittingFoundation(board, base))
                    home.push_back({from.parentType, from.pileId, ParentType::FOUNDATION, f, run});
            for (int id = 1; id <= TableSize::TABLEAUS; ++id) {
                if (from == PileRef{ParentType::TABLEAU, id})
                    continue;
                const auto top = board.topCard({ParentType::TABLEAU, id});
                // An empty target is left out of the count of empty columns, since it cannot also
                // serve as working space for the run. The limit therefore has to be worked out for
                // each target.
                const int columns = board.getEmptyTableausCount(top ? 0 : id);
                if (length > MoveRules::maxRunLength(cells, columns))
                    continue;
                if (top && MoveRules::fitsOnTableauTop(base, *top))
                    onto.push_back({from.parentType, from.pileId, ParentType::TABLEAU, id, run});
                // A whole column moved to an empty one gains nothing.
                else if (!top && length < board.cardCount(from))
                    empty.push_back({from.parentType, from.pileId, ParentType::TABLEAU, id, run});
            }
            // Only the first free cell is offered, because the choice among free cells makes no
            // difference to play and would multiply the positions.
            if (length == 1 && from.parentType == ParentType::TABLEAU)
                for (int id = 1; id <= TableSize::KESTROWS; ++id)
                    if (!board.kestrow(id)) {
                        empty.push_back({from.parentType, from.pileId, ParentType::KESTROW, id, run});
                        break;
                    }
        }
    }
    // The search takes moves from the front, so the order of joining the lists is the whole effect
    // of the preference.
    if (preference == Preference::Cells) {
        empty.insert(empty.end(), onto.begin(), onto.end());
        empty.insert(empty.end(), home.begin(), home.end());
        return empty;
    }
    home.insert(home.end(), onto.begin(), onto.end());
    home.insert(home.end(), empty.begin(), empty.end());
    return home;
}

// There is one list of untried moves for each position on the current path, the start included, so
// pending is one longer than path whenever a new move is picked. The result is in playing order,
// and is empty if the start already meets the goal.
std::optional<std::vector<MoveRecord>> playUntil(const BoardModel& start,
                                                 const std::function<bool(const BoardModel&)>& goal, int maxPositions,
                                                 Preference preference) {
    std::unordered_set<std::string> seen;
    std::vector<MoveRecord> path;
    BoardModel board = start;
    // Iterative depth-first search with an explicit stack of untried moves.
    std::vector<std::vector<MoveRecord>> pending;
    seen.insert(key(board));
    if (goal(board))
        return path;
    pending.push_back(legalMoves(board, preference));
    // The limit counts distinct positions, not steps, so going back uses up none of it.
    while (!pending.empty() && static_cast<int>(seen.size()) < maxPositions) {
        // All moves from here have been tried, so the move that led here is undone. An empty path
        // means the start itself is used up.
        if (pending.back().empty()) {
            pending.pop_back();
            if (path.empty())
                break;
            board.undo(path.back());
            path.pop_back();
            continue;
        }
        // The move is copied out before the erase, which would destroy the element.
        MoveRecord move = pending.back().front();
        pending.back().erase(pending.back().begin());
        if (!board.apply(move))
            continue;
        // The key needs the resulting board, so the move is applied first and taken back if the
        // position is known.
        if (!seen.insert(key(board)).second) {
            board.undo(move);
            continue;
        }
        // The move is added before the goal is tested, so the returned path includes the final
        // move.
        path.push_back(move);
        if (goal(board))
            return path;
        pending.push_back(legalMoves(board, preference));
    }
    return std::nullopt;
}

// Cells are not checked. With 44 of 52 cards home, the other 8 may lie in columns or cells, as
// long as no column holds two.
bool lastCardsAlone(const BoardModel& board, int cardsHome) {
    int home = 0;
    for (int f = 1; f <= 4; ++f)
        home += board.cardCount({ParentType::FOUNDATION, f});
    for (int t = 1; t <= 8; ++t)
        if (board.cardCount({ParentType::TABLEAU, t}) > 1)
            return false;
    return home == cardsHome;
}

std::vector<CardFace> topCardsByRank(const BoardModel& board) {
    std::vector<CardFace> cards;
    for (int t = 1; t <= 8; ++t)
        if (auto top = board.topCard({ParentType::TABLEAU, t}))
            cards.push_back(*top);
    for (int k = 1; k <= 4; ++k)
        if (auto card = board.kestrow(k))
            cards.push_back(*card);
    // Cards of equal rank may come out in either order, since std::sort is not stable.
    std::sort(cards.begin(), cards.end(),
              [](const CardFace& a, const CardFace& b) { return a.cardNumber < b.cardNumber; });
    return cards;
}

}  // namespace testsolver
