// The stored settings file as found on disk: loaded, read, changed and flushed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The folder is made once per process, so later inputs overwrite the same file in it. mkdtemp
    // fills in the X characters in place, which is why the template is a writable array.
    static const std::string folder = [] {
        char path[] = "/tmp/kestrow-fuzz-settings-XXXXXX";
        return std::string(mkdtemp(path));
    }();
    const std::string path = folder + "/settings.txt";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setFilePath(path);
    const std::string aside = store->getMovedAsidePath();
    store->getIntegerForKey("player_move");
    store->getStringForKey("game_intermediate_stage");
    store->getBoolForKey("game_attempts");
    store->getDoubleForKey("d");
    // The raw input goes in as a value too, so flush has to cope with line breaks and zero bytes
    // inside a string.
    store->setStringForKey("fuzz", std::string(reinterpret_cast<const char*>(data), size));
    store->flush();
    if (!aside.empty())
        std::remove(aside.c_str());
    return 0;
}
