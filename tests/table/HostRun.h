#pragma once

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/UserDataHandler.h"
#include "engine/SettingsStore.h"
#include "kit/TempDir.h"
#include "table/GamePlayStage.h"
#include "table/SavedGame.h"

// Runs the desktop host headless on a script, for the tests that play the whole
// library through it, and the few things those tests share: a stored game to
// launch onto, and reading a dump.
namespace hostrun {

inline const std::string kHost = std::string(KESTROW_BINARY_DIR) + "/desktop/kestrow-desktop";
/// The host's portrait window: the play screen's design units are pixels.
constexpr float kWindowHeight = 1136;

/// Writes the script into the folder and runs the host there on the data folder, with
/// any further options; true when it exited with 0. Its output is in the folder's "host-output.txt".
inline bool runHost(const kit::TempDir& folder, const std::string& script, const std::string& dataDir,
                    const std::string& options = "") {
    folder.write("script.txt", script);
    const std::string command = "cd '" + folder.path() + "' && '" + kHost + "' --headless --data-dir '" + dataDir +
                                "' " + options + " --script script.txt > host-output.txt 2>&1";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Stores, in the host's settings file of the data folder, the game in progress with
/// its history, the launch's prompts already seen; a player id of 0 or more registers the player.
inline void storeGameForHost(const std::string& dataDir, const GamePlayStage& stage,
                             const std::vector<MoveRecord>& history, int playerId = -1) {
    const auto texts = SavedGame::write(stage, history);
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    const std::string before = settings->getFilePath();
    settings->setFilePath(dataDir + "/settings.txt");
    UserDataHandler* stored = UserDataHandler::getInstance();
    stored->setIsFirstInstall(false);
    stored->setIsShownEducateHint(true);
    stored->setHasShownHowToPlayPopUp(true);
    stored->setGameInterMediateStage(texts.first);
    stored->setGameUndoData(texts.second);
    stored->setHasUpdatedAttemptsForThisGameOnserver(true);
    stored->setHasUpdatedTotalPlayedGameOnserver(true);
    if (playerId >= 0) {
        stored->setUserId(playerId);
        stored->setUniqueId(playerId);
    }
    settings->setFilePath(before);
}

/// The window point of a card's centre from a dump ("x y"); empty when it is not there.
inline std::string cardPoint(const std::string& dump, const std::string& name) {
    std::smatch match;
    const std::regex line("Card name=\"" + name + "\" pos=\\(([-0-9.]+),([-0-9.]+)\\)");
    if (!std::regex_search(dump, match, line))
        return "";
    std::ostringstream point;
    point << std::stof(match[1]) << ' ' << kWindowHeight - std::stof(match[2]);
    return point.str();
}

/// Whether the dump shows the screen (a class name) on the running scene.
inline bool shows(const std::string& dump, const std::string& screen) {
    return dump.find("  " + screen + " tag=") != std::string::npos;
}

}  // namespace hostrun
