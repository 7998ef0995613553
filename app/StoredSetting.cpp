#include "app/StoredSetting.h"

#include "engine/SettingsStore.h"

namespace stored {

namespace {

engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }

}  // namespace

bool readBool(const char* key, bool defaultValue) { return store()->getBoolForKey(key, defaultValue); }

int readInt(const char* key, int defaultValue) { return store()->getIntegerForKey(key, defaultValue); }

std::string readText(const char* key, const char* defaultValue) { return store()->getStringForKey(key, defaultValue); }

// One flush per write, so every single change is on disk before the caller goes on.
void writeBool(const char* key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}

void writeInt(const char* key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}

void writeText(const char* key, const std::string& value) {
    store()->setStringForKey(key, value);
    store()->flush();
}

}  // namespace stored
