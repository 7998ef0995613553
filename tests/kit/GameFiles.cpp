/*
 * Swaps the engine's shared settings store and file lookup over to a test's folder, keeping the
 * two earlier paths in this object until restore() hands them back.
 */
#include "kit/GameFiles.h"

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

namespace kit {

void GameFiles::use(const TempDir& dir) {
    // Both paths are read before the setters run. A second use() without a restore() between would
    // save the first test's folder instead of the real paths.
    savedStorePath_ = engine::SettingsStore::getInstance()->getFilePath();
    savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
    engine::SettingsStore::getInstance()->setFilePath(dir.file("settings.txt"));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(dir.path());
    files->setResourceRootPath(KESTROW_RESOURCE_DIR);
    files->setSearchPaths({"fonts", "BackgroundImg", "GamePlay", "Languages", "HomeScreen", "Sound", "SideMenu",
                           "SideMenu/green", "Solution", "Miscellenious", "Settings", "achievement", "gameover",
                           "leaderboard", "StatsScreen", "howtoplay", "avtar", dir.path()});
}

// Needs an earlier use(), since the saved paths hold nothing until then.
void GameFiles::restore() const {
    engine::SettingsStore::getInstance()->setFilePath(savedStorePath_);
    engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
}

}  // namespace kit
