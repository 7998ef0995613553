/*
 * Checks the text form of a game in progress: the board text, the move history text and the pair
 * restored together. Texts go in through parse or restore and come out again through write, so a
 * check either compares a text with its own rewriting or expects a refusal. Restoring ties both
 * texts to the deal number, because the moves taken back from the saved board have to end at that
 * deal's starting layout. Board and history must therefore come from the same play, which playFrom
 * ensures by changing the very model it records.
 */
#include "table/SavedGame.h"

#include <functional>
#include <gtest/gtest.h>

#include "TestBoards.h"
#include "table/DealGenerator.h"
#include "table/GamePlayStage.h"
#include "table/HintSearch.h"
#include "table/MoveRules.h"
#include "table/UserMoveData.h"

namespace {

using namespace testboards;

// Four parts separated by '|': the header, eight columns, four cells and four foundations. Piles
// within a part are separated by '#', cards within a pile by commas, and an empty pile is "0". The
// 3 cards in the columns and 13 + 13 + 11 + 12 on the foundations make the full 52, which parse
// insists on.
const char kWorkedBoardText[] = "S:490,T:185,M:98,id:164|S13,H12#H13#0#0#0#0#0#0|0#0#0#0|"
                                "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13#D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13#"
                                "H1,H2,H3,H4,H5,H6,H7,H8,H9,H10,H11#S1,S2,S3,S4,S5,S6,S7,S8,S9,S10,S11,S12";

// Builds by hand the stage that kWorkedBoardText spells out, so the two must be changed together.
// The 3 minutes 5 seconds here are the T:185 of the text.
GamePlayStage workedStage() {
    GamePlayStage stage;
    stage.score = 490;
    stage.seconds = 3 * 60 + 5;
    stage.moves = 98;
    stage.dealNumber = 164;
    stage.board = board({"S13,H12", "H13"}, {}, {upTo('C', 13), upTo('D', 13), upTo('H', 11), upTo('S', 12)});
    return stage;
}

// Plays a fixed mix of hinted moves and cell moves from a deal's start, the way a
// player would through the rules, and returns the history (oldest first).
std::vector<MoveRecord> playFrom(BoardModel& model, int moves) {
    std::vector<MoveRecord> history;
    // The count is of attempts, not of moves: a turn that yields no legal move is skipped, so the
    // history can be shorter than asked for.
    for (int i = 0; i < moves; ++i) {
        std::optional<MoveRecord> move;
        const auto hints = HintSearch::calculateHints(model);
        // Every fourth turn skips the hints and tries a single top card. With i = 3, 7, 11 that is
        // column 4, 8, 4, while the other columns get a turn only when no hint is found.
        if (i % 4 == 3 || hints.empty()) {
            const auto run = model.topRun(column(1 + i % 8), 1);
            const auto placement = MoveRules::findPlacement(model, run);
            if (!run.empty() && placement.target)
                move = MoveRules::makeMove(model, run, *placement.target);
        } else {
            // Taking the hint by turn number, wrapped to the list's size, varies the choice
            // without randomness, so the same deal gives the same game on each run.
            const HintRecord& hint = hints[i % hints.size()];
            move = MoveRules::makeMove(model, hint.cards, hint.target);
        }
        // A move is recorded only after the model accepted it. Otherwise the history would hold
        // moves the board never made, and taking them back would not reach the deal.
        if (!move || !model.apply(*move))
            continue;
        history.push_back(*move);
    }
    return history;
}

struct TableGameTexts {
    std::string board;
    std::string history;
};

// The texts of deal 164 after some play.
TableGameTexts playedTexts() {
    GamePlayStage stage;
    stage.dealNumber = 164;
    stage.board = BoardModel::fromDeal(generateWinnableGame(164));
    // Passing stage.board itself leaves the stage at the position after the moves, which is the
    // position the history must lead back from.
    const auto history = playFrom(stage.board, 30);
    stage.score = 40;
    stage.seconds = 185;
    stage.moves = static_cast<int>(history.size());
    const auto texts = SavedGame::write(stage, history);
    return {texts.first, texts.second};
}

TEST(GamePlayStage, WorkedExampleIsWrittenToTheCharacter) { EXPECT_EQ(workedStage().write(), kWorkedBoardText); }

TEST(GamePlayStage, WorkedExampleReadsBackIntoTheSameStage) {
    const auto stage = GamePlayStage::parse(kWorkedBoardText);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->score, 490);
    EXPECT_EQ(stage->seconds, 185);
    EXPECT_EQ(stage->moves, 98);
    EXPECT_EQ(stage->dealNumber, 164);
    EXPECT_EQ(stage->board, workedStage().board);
    EXPECT_EQ(stage->write(), kWorkedBoardText);
    // One card count per pile in saved order: eight columns, four cells, four foundations.
    // Together with the flat card list of cardsInPileOrder it is enough to rebuild the board, as
    // the next check shows.
    const std::vector<int> layout = {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 13, 11, 12};
    EXPECT_EQ(stage->savedLayout(), layout);
    EXPECT_EQ(BoardModel::fromLayout(stage->savedLayout(), stage->cardsInPileOrder()), stage->board);
}

TEST(GamePlayStage, EmptyPilesAreWrittenAsZero) {
    GamePlayStage stage;
    stage.dealNumber = 7;
    // A single card is enough here because write does not ask for a full deck; parse does, and
    // refuses a board with a card missing.
    stage.board = board({}, {"H1"});
    EXPECT_EQ(stage.write(), "S:0,T:0,M:0,id:7|0#0#0#0#0#0#0#0|H1#0#0#0|0#0#0#0");
}

// One way of damaging the worked text: replace the first `from` with `to`.
struct Damage {
    const char* why;
    std::string from;
    std::string to;
};

// Only the first match is replaced, so a pattern must be long enough to hit the intended spot:
// "0#0#0#0|C1" reaches the cells, where a bare "0#0#0#0" would hit the columns. An empty `from`
// swaps the whole text for `to`.
std::string damaged(const std::string& text, const Damage& damage) {
    std::string result = text;
    if (damage.from.empty())
        return damage.to;
    const size_t at = result.find(damage.from);
    // A pattern that no longer occurs fails the test here; without this check the undamaged text
    // would go on and the failure would be harder to explain.
    EXPECT_NE(at, std::string::npos) << damage.why;
    if (at != std::string::npos)
        result.replace(at, damage.from.size(), damage.to);
    return result;
}

TEST(GamePlayStage, DamagedTextsAreRejected) {
    // Each entry breaks one rule of the format, with several just past a limit: deal 1000001
    // against a maximum of a million, rank 14 against 13. Replacing H13 by S13 gives a second king
    // of spades and also loses the king of hearts, so the card count stays 52 and only a check by
    // card can catch it.
    const Damage damages[] = {
        {"empty text", "", ""},
        {"not a board at all", "", "\x01\xff garbage"},
        {"three header fields", "M:98,", ""},
        {"five header fields", "id:164", "id:164,X:1"},
        {"header field without a colon", "S:490", "S490"},
        {"wrong prefix", "T:185", "Q:185"},
        {"negative score", "S:490", "S:-5"},
        {"number too long to hold", "T:185", "T:99999999999"},
        {"number with a letter", "M:98", "M:9x"},
        {"number with a leading zero", "T:185", "T:0185"},
        {"deal number 0", "id:164", "id:0"},
        {"deal number past a million", "id:164", "id:1000001"},
        {"missing foundations part", "|C1,C2,C3", "C1,C2,C3"},
        {"a fifth part", "S1,S2,S3", "S1|S2,S3"},
        {"seven columns", "H13#0#", "H13#"},
        {"nine columns", "H13#0#", "H13#0#0#"},
        {"three cells", "0#0#0#0|C1", "0#0#0|C1"},
        {"unknown suit letter", "H13", "X13"},
        {"lower-case suit letter", "H13", "h13"},
        {"rank 0", "S13,H12", "S13,H0"},
        {"rank 14", "H13", "H14"},
        {"rank with a leading zero", "H13", "H013"},
        {"rank digits that overflow", "H13", "H99999999999999999999"},
        {"suit letter alone", "H13", "H"},
        {"empty card piece", "S13,H12", "S13,,H12"},
        {"a card twice", "H13", "S13"},
        {"a card missing", "H13#", "0#"},
        {"two cards in a cell", "|0#0#0#0|", "|H13,S13#0#0#0|"},
        {"foundation out of order", "C1,C2", "C2,C1"},
        {"foundation of the wrong suit", "H1,H2,H3,H4,H5,H6,H7,H8,H9,H10,H11#S1",
         "S1,S2,S3,S4,S5,S6,S7,S8,S9,S10,S11#H1"},
        {"trailing separator", "S11,S12", "S11,S12|"},
    };
    // The undamaged text must parse first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(GamePlayStage::parse(kWorkedBoardText));
    for (const Damage& damage : damages) {
        const std::string text = damaged(kWorkedBoardText, damage);
        EXPECT_FALSE(GamePlayStage::parse(text)) << damage.why << ": " << text;
        EXPECT_FALSE(SavedGame::restore(text, "")) << damage.why;
    }
}

// A record is five fields: source pile kind and number, target pile kind and number, and the card
// count. T stands for a column, C for a cell and F for a foundation, and '#' separates records
// with the oldest first.
TEST(UserMoveData, WorkedExampleReadsAsThreeMovesAndWritesBack) {
    const std::string text = "T:3:F:1:1#T:5:T:2:3#C:1:T:4:1";
    const auto data = UserMoveData::parse(text);
    ASSERT_TRUE(data);
    const std::vector<UserMoveData::Step> expected = {
        {column(3), home(1), 1}, {column(5), column(2), 3}, {cell(1), column(4), 1}};
    EXPECT_EQ(data->steps, expected);

    // Cards are listed from the top of the pile down, so H5,S6,D7 is a run lying on the column as
    // D7,S6,H5. Only their number, 3, reaches the text; the faces have to be found again from a
    // board by rewind or replay.
    const std::vector<MoveRecord> history = {
        {ParentType::TABLEAU, 3, ParentType::FOUNDATION, 1, cards("C1")},
        {ParentType::TABLEAU, 5, ParentType::TABLEAU, 2, cards("H5,S6,D7")},
        {ParentType::KESTROW, 1, ParentType::TABLEAU, 4, cards("D9")},
    };
    EXPECT_EQ(UserMoveData::write(history), text);
    EXPECT_EQ(UserMoveData::write({}), "");
}

TEST(UserMoveData, DamagedHistoriesAreRejected) {
    // The refusals cover the shape of a record (field count, letters, stray separators, leading
    // zeros) and its sense: columns run from 1 to 8, cells and foundations from 1 to 4, source and
    // target must differ, the count lies between 1 and 52, and a move touching a cell or a
    // foundation carries one card.
    const char* texts[] = {
        "T:3:F:1",
        "T:3:F:1:1:0",
        "Z:3:F:1:1",
        "T:9:T:1:1",
        "T:0:T:1:1",
        "C:5:T:1:1",
        "F:5:T:1:1",
        "T:3:T:3:1",
        "T:3:T:1:0",
        "T:3:T:1:53",
        "T:3:C:1:2",
        "C:1:T:2:2",
        "T:3:F:1:2",
        "T:3:F:1:1#",
        "#T:3:F:1:1",
        "T:3::1:1",
        "t:3:f:1:1",
        "T:-3:F:1:1",
        "T:3:F:1:1##C:1:T:4:1",
        "T:03:F:1:1",
    };
    for (const char* text : texts)
        EXPECT_FALSE(UserMoveData::parse(text)) << text;
}

// Every one-character change of a saved text either is refused or reads as a
// text that writes back exactly as it is: nothing damaged slips through half-read.
TEST(SavedGame, EveryOneCharacterDamageIsRefusedOrReadExactly) {
    const TableGameTexts texts = playedTexts();
    // A replacement may equal the character already there or make another valid text, such as S:40
    // turning into S:90. That is why the checks below accept a successful read and demand only an
    // exact rewriting. The zero byte stays inside the std::string, so a reader that stopped at it
    // would lose the rest and fail the comparison.
    const char replacements[] = {'0', '1', '9', 'C', 'S', 'T', 'F', ',', '#', '|', ':', '-', ' ', '\0'};
    auto expectBoardReadExactly = [&](const std::string& text) {
        if (const auto stage = GamePlayStage::parse(text)) {
            EXPECT_EQ(stage->write(), text);
        }
        // The board is paired with the intact history here, and the history with the intact board
        // below, so a failure points at the text that was changed.
        if (const auto restored = SavedGame::restore(text, texts.history)) {
            EXPECT_EQ(restored->stage.write(), text);
        }
    };
    auto expectHistoryReadExactly = [&](const std::string& text) {
        if (const auto data = UserMoveData::parse(text)) {
            EXPECT_EQ(data->text(), text);
        }
        if (const auto restored = SavedGame::restore(texts.board, text)) {
            EXPECT_EQ(UserMoveData::write(restored->history), text);
        }
    };
    for (size_t at = 0; at < texts.board.size(); ++at) {
        for (char c : replacements) {
            std::string text = texts.board;
            text[at] = c;
            expectBoardReadExactly(text);
        }
        // Erasing works on a fresh copy, since later positions must start again from the undamaged
        // text.
        expectBoardReadExactly(std::string(texts.board).erase(at, 1));
    }
    for (size_t at = 0; at < texts.history.size(); ++at) {
        for (char c : replacements) {
            std::string text = texts.history;
            text[at] = c;
            expectHistoryReadExactly(text);
        }
        expectHistoryReadExactly(std::string(texts.history).erase(at, 1));
    }
}

TEST(UserMoveData, RewindTakesEachMovesCardsBackTopCardFirst) {
    // The last move put a card from cell 2 on column 5; before it a run of three went from column 5 to column 2.
    BoardModel model = board({"", "C13,D8,S7,H6", "", "", "D11,C10,H9"}, {"S2"});
    const auto data = UserMoveData::parse("T:5:T:2:3#C:2:T:5:1");
    ASSERT_TRUE(data);
    // Rewinding starts at the last record and changes the model as it goes: H9 leaves column 5 for
    // cell 2, and only then can H6, S7 and D8 return to column 5. In the other order the run would
    // land on top of H9.
    const auto history = data->rewind(model);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->size(), 2u);
    EXPECT_EQ((*history)[1], (MoveRecord{ParentType::KESTROW, 2, ParentType::TABLEAU, 5, cards("H9")}));
    EXPECT_EQ((*history)[0], (MoveRecord{ParentType::TABLEAU, 5, ParentType::TABLEAU, 2, cards("H6,S7,D8")}));
    // D8 comes to lie on C10, and on C13 when replayed, although the ranks do not follow on. Both
    // directions are expected to carry the cards without applying the building rules.
    EXPECT_EQ(model, board({"", "C13", "", "", "D11,C10,D8,S7,H6"}, {"S2", "H9"}))
        << "the card is back in its cell and the run back in its old order";

    BoardModel forward = model;
    // Replay reads the same steps oldest first and must find the same cards as rewind did, ending
    // on the board the test began with.
    const auto replayed = data->replay(forward);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(*replayed, *history);
    EXPECT_EQ(forward, board({"", "C13,D8,S7,H6", "", "", "D11,C10,H9"}, {"S2"}));
}

TEST(UserMoveData, RewindRefusesAMoveWhosePileLacksItsCards) {
    BoardModel model = board({"S13", "H12"});
    // The move claims two cards went to column 2, but that column holds only H12.
    const auto data = UserMoveData::parse("T:1:T:2:2");
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->rewind(model));
}

TEST(SavedGame, GameInProgressRoundTripsWithItsWholeHistory) {
    const BoardModel start = BoardModel::fromDeal(generateWinnableGame(164));
    GamePlayStage stage;
    stage.board = start;
    const auto history = playFrom(stage.board, 60);
    ASSERT_GT(history.size(), 20u) << "the test game should really move cards";
    stage.score = 120;
    stage.seconds = 3723;
    stage.moves = static_cast<int>(history.size());
    // The number has to match the deal played above, because restore compares the rewound board
    // with that deal.
    stage.dealNumber = 164;

    const auto [boardText, historyText] = SavedGame::write(stage, history);
    const auto restored = SavedGame::restore(boardText, historyText);
    ASSERT_TRUE(restored) << boardText << "\n" << historyText;
    EXPECT_EQ(restored->stage.board, stage.board);
    EXPECT_EQ(restored->stage.seconds, 3723);
    EXPECT_EQ(restored->stage.score, 120);
    EXPECT_EQ(restored->history, history);

    // Undo after a restore goes all the way back to the deal's start.
    BoardModel model = restored->stage.board;
    // Newest first, since an older move's cards may lie under those of a later one.
    for (auto move = restored->history.rbegin(); move != restored->history.rend(); ++move)
        ASSERT_TRUE(model.undo(*move));
    EXPECT_EQ(model, start);
}

TEST(SavedGame, FreshDealSavedBeforeAnyMoveHasNoHistory) {
    GamePlayStage stage;
    stage.dealNumber = 31465;
    stage.board = BoardModel::fromDeal(generateWinnableGame(31465));
    // With no moves to take back, the saved board itself has to be the deal's starting layout.
    const auto [boardText, historyText] = SavedGame::write(stage, {});
    EXPECT_EQ(historyText, "");
    const auto restored = SavedGame::restore(boardText, historyText);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->history.empty());
    EXPECT_EQ(restored->stage.dealNumber, 31465);
}

TEST(SavedGame, HistoryThatDoesNotLeadBackToTheDealIsRejected) {
    BoardModel played = BoardModel::fromDeal(generateWinnableGame(164));
    const auto history = playFrom(played, 30);
    GamePlayStage stage;
    stage.dealNumber = 164;
    stage.board = played;
    const auto [boardText, historyText] = SavedGame::write(stage, history);
    // The intact pair restores, so each refusal below comes from its own change.
    ASSERT_TRUE(SavedGame::restore(boardText, historyText));

    // Cutting after the first '#' drops the oldest record, leaving a well-formed history that ends
    // one move short of the deal. The other-game record is well formed too, so parsing alone
    // cannot refuse either of them.
    const std::pair<const char*, std::function<std::string(std::string)>> damages[] = {
        {"history cut short", [](std::string text) { return text.substr(text.find('#') + 1); }},
        {"history of another game", [](std::string) { return std::string("T:1:T:2:1"); }},
        {"history lost", [](std::string) { return std::string(); }},
        {"history record damaged", [](std::string text) { return text.replace(0, 1, "Q"); }},
    };
    for (const auto& [why, damage] : damages)
        EXPECT_FALSE(SavedGame::restore(boardText, damage(historyText))) << why;

    stage.dealNumber = 165;
    EXPECT_FALSE(SavedGame::restore(stage.write(), historyText)) << "the same moves cannot lead back to another deal";
}

}  // namespace
