// Speed of the table rules that run on every move or on a save: dealing, the
// hint search, the margin fit and the saved game with a long history.
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

#include "Paired.h"
#include "table/CardCodes.h"
#include "table/DealGenerator.h"
#include "table/Deck.h"
#include "table/HintSearch.h"
#include "table/MarginFit.h"
#include "table/MoveRules.h"
#include "table/Random.h"
#include "table/SavedGame.h"

namespace {

// A game played from a deal's start by always taking a hint (cycling through
// them), or else sending a column's top card wherever it goes.
std::vector<MoveRecord> play(BoardModel& board, int moves) {
    std::vector<MoveRecord> history;
    for (int i = 0; static_cast<int>(history.size()) < moves && i < moves * 4; ++i) {
        const auto hints = HintSearch::calculateHints(board);
        std::optional<MoveRecord> move;
        if (!hints.empty()) {
            const HintRecord& hint = hints[i % hints.size()];
            move = MoveRules::makeMove(board, hint.cards, hint.target);
        } else {
            const auto run = board.topRun({ParentType::TABLEAU, 1 + i % 8}, 1);
            const auto placement = MoveRules::findPlacement(board, run);
            if (!run.empty() && placement.target)
                move = MoveRules::makeMove(board, run, *placement.target);
        }
        if (move && board.apply(*move))
            history.push_back(*move);
    }
    return history;
}

void DealDeckAlone(benchmark::State& state) {
    uint32_t deal = 1;
    for (auto _ : state) {
        Deck deck(deal++);
        benchmark::DoNotOptimize(deck.matrix());
    }
}
BENCHMARK(DealDeckAlone);

void DealFiftyTwoCards(benchmark::State& state) {
    int deal = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(generateWinnableGame(deal++));
}
BENCHMARK(DealFiftyTwoCards);

// Every deal number once, the way the game's server and lists see the whole range.
constexpr int kDealCount = 1000000;

// The baseline: what dealing does, written plainly: the same random numbers and
// swaps on a vector of the 52 card numbers, dealt column by column (four columns
// of seven, four of six) into suits and ranks.
std::vector<std::pair<int, int>> plainDeal(int deal) {
    static constexpr int kSuits[4] = {SuitType::CLUB, SuitType::DIAMOND, SuitType::HEART, SuitType::SPADE};
    Random random;
    random.init(static_cast<uint32_t>(deal));
    std::vector<int> cards(52);
    for (int i = 0; i < 52; ++i)
        cards[i] = 51 - i;
    for (int j = 0; j < 51; ++j) {
        const int k = 51 - (random.roll() % (52 - j));
        std::swap(cards[j], cards[k]);
    }
    std::vector<std::pair<int, int>> dealt(52);
    size_t next = 0;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < (column < 4 ? 7 : 6); ++row) {
            const int value = cards[row * 8 + column];
            dealt[next++] = {kSuits[value & 3], (value >> 2) + 1};
        }
    return dealt;
}

// All million deals by the game, then all million by the baseline, in every iteration.
void DealAllMillionDealsBesidePlainDealing(benchmark::State& state) {
    bench::inTurn(
        state,
        [] {
            for (int deal = 1; deal <= kDealCount; ++deal)
                benchmark::DoNotOptimize(generateWinnableGame(deal));
        },
        [] {
            for (int deal = 1; deal <= kDealCount; ++deal)
                benchmark::DoNotOptimize(plainDeal(deal));
        });
}
BENCHMARK(DealAllMillionDealsBesidePlainDealing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void HintSearchFreshDeal(benchmark::State& state) {
    const BoardModel board = BoardModel::fromDeal(generateWinnableGame(164));
    for (auto _ : state)
        benchmark::DoNotOptimize(HintSearch::calculateHints(board));
}
BENCHMARK(HintSearchFreshDeal);

void HintSearchMidGame(benchmark::State& state) {
    BoardModel board = BoardModel::fromDeal(generateWinnableGame(164));
    play(board, 40);
    for (auto _ : state)
        benchmark::DoNotOptimize(HintSearch::calculateHints(board));
}
BENCHMARK(HintSearchMidGame);

void MarginFitFullBoard(benchmark::State& state) {
    MarginFit::Measures m;
    for (int id = 0; id < 8; ++id)
        m.columns.push_back({{60.0f + id * 90, 800}, id < 4 ? 13 : 6});
    m.cardWidth = 80;
    m.cardHeight = 110;
    m.barY = 60;
    m.barHeight = 100;
    m.bottomBar = {0, 10, 768, 100};
    for (auto _ : state)
        benchmark::DoNotOptimize(MarginFit::fit(MarginFit::INITIAL_FACTOR, m));
}
BENCHMARK(MarginFitFullBoard);

void SaveAndRestoreFiveHundredMoves(benchmark::State& state) {
    GamePlayStage stage;
    stage.dealNumber = 164;
    stage.board = BoardModel::fromDeal(generateWinnableGame(164));
    const auto history = play(stage.board, 500);
    stage.moves = static_cast<int>(history.size());
    const auto saved = SavedGame::write(stage, history);
    if (!SavedGame::restore(saved.first, saved.second))
        state.SkipWithError("the saved game did not restore");
    for (auto _ : state) {
        const auto texts = SavedGame::write(stage, history);
        benchmark::DoNotOptimize(SavedGame::restore(texts.first, texts.second));
    }
    state.counters["moves"] = static_cast<double>(history.size());
}
BENCHMARK(SaveAndRestoreFiveHundredMoves);

}  // namespace
