#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

/// The stored settings: typed values under text keys that outlive the process.
/// Setters change memory only; flush() commits everything to the file at once.
class SettingsStore {
public:
    /// The one instance; its file is "settings.txt" in the writable folder unless set.
    static SettingsStore* getInstance();

    /// The stored value, or defaultValue when the key was never set. A number stored
    /// under another numeric kind (bool, int, float, double) is converted; a text
    /// read as a number, or a number read as a text, gives the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());

    /// Sets the value in memory; it reaches the file at the next flush().
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// Whether the key holds a value.
    bool hasKey(const std::string& key);
    /// Forgets the key (at the next flush on disk too).
    void deleteValueForKey(const std::string& key);

    /// Writes every value to the file, replacing it atomically: a crash during the
    /// flush leaves the old file or the new one. False when nothing could be written.
    bool flush();

    /// Uses another file (tests, or a host's own location) and loads it at once.
    void setFilePath(const std::string& path);
    /// The file the store reads and writes.
    std::string getFilePath();

    /// Where an unreadable file was moved aside at the last load ("" when none was).
    std::string getMovedAsidePath();

private:
    using Stored = std::variant<bool, int, float, double, std::string>;

    SettingsStore() = default;
    void ensureLoadedLocked();
    void loadLocked();
    void setLocked(const std::string& key, Stored value);
    const Stored* findLocked(const std::string& key);
    template <typename Number>
    Number numberForKey(const std::string& key, Number defaultValue);

    std::mutex mutex_;
    std::map<std::string, Stored> values_;
    std::string path_;
    std::string movedAsidePath_;
    bool loaded_ = false;
    bool dirty_ = false;
    // Set when a damaged file could not be moved aside: it is then never overwritten.
    bool writeBlocked_ = false;
};

}  // namespace engine
