#pragma once

#include <functional>
#include <string>

/// Typed reads and writes of one stored setting, as every accessor of the game's
/// stored settings makes them: a read gives the default when the key was never
/// written, a write flushes the store at once (or, inside a WriteGroup, when the
/// group ends).
namespace stored {

bool readBool(const char* key, bool defaultValue);
int readInt(const char* key, int defaultValue);
std::string readText(const char* key, const char* defaultValue);

void writeBool(const char* key, bool value);
void writeInt(const char* key, int value);
void writeText(const char* key, const std::string& value);
/// Forgets the key, flushing as a write does.
void forget(const char* key);

/// While one lives, writes stay in memory; the outermost group ends with one flush
/// of everything written meanwhile. The changes that make one whole (a save of the
/// game, a server reply, a win) so reach the file together or not at all, and cost
/// one file replacement instead of one per value.
class WriteGroup {
public:
    /// Opens a group (groups nest; only the outermost one flushes).
    WriteGroup();
    /// Closes the group; the outermost one flushes the store.
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

    /// Whether a group is open now.
    static bool isOpen();
};

/// Runs the work once what has been written is on disk: now outside a group, else
/// after the outermost group's flush. A write of another file that must never run
/// ahead of the settings goes here; when the flush fails it does not run.
void afterFlush(std::function<void()> work);

}  // namespace stored
