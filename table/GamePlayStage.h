#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table/BoardModel.h"

// The saved board of the game in progress, stored as text under
// "game_intermediate_stage": "S:score,T:seconds,M:moves,id:deal|columns|cells|foundations".
// GamePlayScene::saveGamePlayStage writes it and drawGameUsingSavedData reads it
// (through SavedGame, which also checks the move history against it).
struct GamePlayStage {
    int score = 0;
    int seconds = 0;  ///< minutes x 60 + seconds of the play clock
    int moves = 0;
    int dealNumber = 0;
    BoardModel board;

    /// The saved text of this stage.
    std::string write() const;
    /// Reads a saved text strictly: four parts, the four header fields with their
    /// prefixes, 8 columns, 4 cells and 4 foundations, card letters C D H S with
    /// ranks 1 to 13, foundations built up by suit from the ace, 52 distinct cards
    /// and a deal number from 1 to 1,000,000. Anything else is a damaged text: none.
    static std::optional<GamePlayStage> parse(const std::string& text);
    /// The deal number the text's header names (1 to 1,000,000), read even when the
    /// rest of the text is damaged; none when the header holds no such number.
    static std::optional<int> dealNumberOf(const std::string& text);

    /// The card count of every pile (columns, cells, foundations), as GameHandler draws a restored board.
    std::vector<int> savedLayout() const;
    /// The cards in the order GameHandler hands them to the piles of a restored board.
    std::vector<CardFace> cardsInPileOrder() const;
};

/// Splits a text at one separator, keeping empty pieces, so a damaged text shows as one.
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator);
/// Reads a whole text as a decimal number of at most nine digits without a leading zero; none for anything else.
std::optional<int> parseSavedNumber(const std::string& text);
