#pragma once

#include <string>

/// Typed reads and writes of one stored setting, as every accessor of the game's
/// stored settings makes them: a read gives the default when the key was never
/// written, a write flushes the store at once.
namespace stored {

bool readBool(const char* key, bool defaultValue);
int readInt(const char* key, int defaultValue);
std::string readText(const char* key, const char* defaultValue);

void writeBool(const char* key, bool value);
void writeInt(const char* key, int value);
void writeText(const char* key, const std::string& value);

}  // namespace stored
