#include "app/StoredSetting.h"

#include <atomic>
#include <vector>

#include "engine/SettingsStore.h"

namespace stored {

namespace {

engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }

std::atomic<int> g_openGroups{0};
// What waits for the outermost group's flush (the game's stored files are written on its thread).
std::vector<std::function<void()>> g_afterFlush;

// One flush per write outside a group, so every single change is on disk before
// the caller goes on; inside one, the group's end flushes.
void flushUnlessGrouped() {
    if (g_openGroups.load() == 0)
        store()->flush();
}

}  // namespace

bool readBool(const char* key, bool defaultValue) { return store()->getBoolForKey(key, defaultValue); }

int readInt(const char* key, int defaultValue) { return store()->getIntegerForKey(key, defaultValue); }

std::string readText(const char* key, const char* defaultValue) { return store()->getStringForKey(key, defaultValue); }

void writeBool(const char* key, bool value) {
    store()->setBoolForKey(key, value);
    flushUnlessGrouped();
}

void writeInt(const char* key, int value) {
    store()->setIntegerForKey(key, value);
    flushUnlessGrouped();
}

void writeText(const char* key, const std::string& value) {
    store()->setStringForKey(key, value);
    flushUnlessGrouped();
}

void forget(const char* key) {
    store()->deleteValueForKey(key);
    flushUnlessGrouped();
}

WriteGroup::WriteGroup() { g_openGroups.fetch_add(1); }

WriteGroup::~WriteGroup() {
    if (g_openGroups.fetch_sub(1) != 1)
        return;
    std::vector<std::function<void()>> waiting;
    waiting.swap(g_afterFlush);
    if (!store()->flush())
        return;
    for (const auto& work : waiting)
        work();
}

void afterFlush(std::function<void()> work) {
    if (g_openGroups.load() > 0) {
        g_afterFlush.push_back(std::move(work));
        return;
    }
    // Nothing is pending after a write's own flush: this only says whether it reached the disk.
    if (store()->flush())
        work();
}

bool WriteGroup::isOpen() { return g_openGroups.load() > 0; }

}  // namespace stored
