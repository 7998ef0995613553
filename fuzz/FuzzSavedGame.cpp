// The saved game's board text and history text (split at the first newline):
// restored, and a restored game saved again must restore to the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "table/GamePlayStage.h"
#include "table/SavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string board = input.substr(0, newline);
    const std::string history = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    GamePlayStage::dealNumberOf(board);
    GamePlayStage::parse(board);
    const auto restored = SavedGame::restore(board, history);
    if (!restored)
        return 0;
    const auto texts = SavedGame::write(restored->stage, restored->history);
    const auto again = SavedGame::restore(texts.first, texts.second);
    if (!again || again->stage.board != restored->stage.board || again->history.size() != restored->history.size())
        std::abort();  // a saved game that does not read back is lost at the next launch
    return 0;
}
