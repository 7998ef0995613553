// What the platform services cost on the paths the game takes often: every stored
// setting change flushes the whole store, and every sprite sheet is a property list.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "engine/Value.h"

namespace {

// mkdtemp writes the chosen name over the six X's in the string's own buffer, so the pattern has
// to be a local that may be changed. An empty result means that no folder was made.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrow-bench-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    return made != nullptr ? std::string(made) : std::string();
}

// About as many keys as the game and its achievement store keep.
void fillSettings(engine::SettingsStore* store) {
    // The remainder by three picks the type, giving 27 integers, 27 booleans and 26 strings of 40
    // letters. For example key_3 holds 3000, key_4 holds true and key_5 holds forty times the
    // letter f.
    for (int i = 0; i < 80; ++i) {
        std::string key = "key_" + std::to_string(i);
        if (i % 3 == 0)
            store->setIntegerForKey(key, i * 1000);
        else if (i % 3 == 1)
            store->setBoolForKey(key, i % 2 == 0);
        else
            store->setStringForKey(key, std::string(40, 'a' + i % 26));
    }
    // One long value outweighs the 26 short strings together, 4000 characters against 1040.
    store->setStringForKey("game_undo_data", std::string(4000, 'm'));
}

void BM_SettingsFlushOfOneChange(benchmark::State& state) {
    std::string dir = makeTempDir();
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setFilePath(dir + "/settings.txt");
    fillSettings(store);
    int turn = 0;
    for (auto _ : state) {
        // The counter gives each pass a value other than the last one, so there is a real change
        // before every flush.
        store->setIntegerForKey("player_move", ++turn);
        benchmark::DoNotOptimize(store->flush());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsFlushOfOneChange)->Unit(benchmark::kMicrosecond);

void BM_SettingsLoad(benchmark::State& state) {
    std::string dir = makeTempDir();
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setFilePath(dir + "/settings.txt");
    fillSettings(store);
    // The filled settings have to be on disk before the loop, since each pass points the store at
    // this path again and then reads key_3.
    store->flush();
    for (auto _ : state) {
        store->setFilePath(dir + "/settings.txt");
        benchmark::DoNotOptimize(store->getIntegerForKey("key_3"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsLoad)->Unit(benchmark::kMicrosecond);

// A sheet of 52 card faces and a few extras, in the usual frames/metadata layout.
std::string spriteSheetText() {
    engine::ValueMap frames;
    for (int i = 0; i < 60; ++i) {
        engine::ValueMap frame;
        // Frames step by 10 while being 120 wide, so they overlap; that does no harm here, as only
        // the text is parsed and no picture is cut. Frame 3 becomes {{30,0},{120,170}}.
        frame["frame"] = engine::Value("{{" + std::to_string(i * 10) + ",0},{120,170}}");
        frame["offset"] = engine::Value("{0,0}");
        frame["rotated"] = engine::Value(false);
        frame["sourceColorRect"] = engine::Value("{{0,0},{120,170}}");
        frame["sourceSize"] = engine::Value("{120,170}");
        frames["Club/club_" + std::to_string(i) + "_0.png"] = engine::Value(frame);
    }
    engine::ValueMap metadata;
    metadata["format"] = engine::Value(2);
    metadata["textureFileName"] = engine::Value("kestrow_cards_style0.png");
    engine::ValueMap root;
    root["frames"] = engine::Value(frames);
    root["metadata"] = engine::Value(metadata);
    // The text goes through a file so that it has the exact form the engine's own writer gives it.
    // The folder is gone before the text is returned, so the timed loop parses from memory.
    std::string dir = makeTempDir();
    engine::FileUtils::getInstance()->writeValueMapToFile(root, dir + "/sheet.plist");
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(dir + "/sheet.plist");
    std::filesystem::remove_all(dir);
    return text;
}

void BM_PropertyListParseOfASpriteSheet(benchmark::State& state) {
    std::string text = spriteSheetText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FileUtils::getInstance()->getValueMapFromData(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PropertyListParseOfASpriteSheet)->Unit(benchmark::kMicrosecond);

}  // namespace
