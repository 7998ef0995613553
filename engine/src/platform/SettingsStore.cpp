/*
 * Keeps a table of typed settings in memory, backed by one text file. Getters and setters take
 * mutex_ and load the file on first use; setters change only the table and set dirty_, and flush
 * encodes the table and replaces the file. A file that fails to decode is renamed aside, or, where
 * that fails, writeBlocked_ keeps flush from overwriting it. Apart from setLocked, the methods
 * ending in Locked expect the caller to hold mutex_. Changes live only in memory until flush
 * succeeds.
 */
#include "engine/SettingsStore.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <type_traits>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "platform/FileIo.h"

namespace engine {
namespace {

// The file is plain text, one value a line:
//   kestrow-settings 1
//   <kind>\t<key>\t<value>          kind: b, i, f, d or s
//   end\t<count>\t<checksum>
// Keys and values escape backslash, tab, newline and carriage return. The last
// line carries the number of values and a checksum of everything above it, so a
// damaged or cut file is recognised instead of being half read.
constexpr const char* kHeader = "kestrow-settings 1";
constexpr const char* kFileName = "settings.txt";

// encode and decode must agree on this function: changing a constant or the order of the two steps
// makes every existing file count as damaged. The cast keeps bytes above 0x7F from being
// sign-extended, so the result does not depend on whether char is signed.
uint64_t checksum(const char* bytes, size_t size) {
    uint64_t hash = 1469598103934665603ull;  // 64-bit FNV-1a
    for (size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Tabs separate fields and newlines end lines, so neither may appear raw in a key or text. The
// backslash is doubled so that unescape can tell a real one from the start of an escape.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// Fails on a lone backslash at the end and on any escape that appendEscaped does not produce. On
// false, out holds the part read so far.
bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// std::to_chars ignores the locale and writes the shortest text that reads back as the same
// number, so reals survive a save and load unchanged.
template <typename Number>
std::string numberText(Number value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The number must fill the whole field and fit the type: "12x", an empty field, or 3000000000 for
// an int all fail.
template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

using Stored = std::variant<bool, int, float, double, std::string>;
using Table = std::map<std::string, Stored>;

std::string encode(const Table& values) {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [key, value] : values) {
        // Indexed by the position of the alternative in Stored, so the letters must stay in the
        // same order as the variant's types.
        static constexpr char kinds[] = {'b', 'i', 'f', 'd', 's'};
        out += kinds[value.index()];
        out += '\t';
        appendEscaped(out, key);
        out += '\t';
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out += v ? '1' : '0';
                } else if constexpr (std::is_same_v<T, std::string>) {
                    appendEscaped(out, v);
                } else {
                    out += numberText(v);
                }
            },
            value);
        out += '\n';
    }
    // The checksum is taken before the trailer is appended and covers the header and each value
    // line with its newline. The trailer needs at most 42 characters, with a 20-digit count and 16
    // hex digits, so it fits.
    char trailer[64];
    std::snprintf(trailer, sizeof trailer, "end\t%zu\t%016" PRIx64 "\n", values.size(),
                  checksum(out.data(), out.size()));
    out += trailer;
    return out;
}

// Turns one field into the type its kind letter names. An unknown letter fails, which makes decode
// reject the whole file.
bool decodeValue(char kind, const std::string& field, Stored& value) {
    switch (kind) {
    case 'b':
        if (field != "0" && field != "1")
            return false;
        value = field == "1";
        return true;
    case 'i': {
        int number = 0;
        if (!parseNumber(field, number))
            return false;
        value = number;
        return true;
    }
    case 'f': {
        float number = 0;
        if (!parseNumber(field, number))
            return false;
        value = number;
        return true;
    }
    case 'd': {
        double number = 0;
        if (!parseNumber(field, number))
            return false;
        value = number;
        return true;
    }
    case 's': {
        std::string text;
        if (!unescape(field, text))
            return false;
        value = std::move(text);
        return true;
    }
    default:
        return false;
    }
}

// Accepts a file completely or not at all, but values may be partly filled on false, so the caller
// has to clear it. A line counts only with its newline, so a file cut within its last line fails.
bool decode(const std::string& text, Table& values) {
    values.clear();
    size_t pos = 0;
    auto nextLine = [&](std::string& line) {
        size_t newline = text.find('\n', pos);
        if (newline == std::string::npos)
            return false;
        line.assign(text, pos, newline - pos);
        pos = newline + 1;
        return true;
    };
    std::string line;
    if (!nextLine(line) || line != kHeader)
        return false;
    size_t count = 0;
    for (;;) {
        size_t lineStart = pos;
        if (!nextLine(line))
            return false;
        // This cannot be mistaken for a value line, which has its first tab at index 1.
        if (line.compare(0, 4, "end\t") == 0) {
            char expected[64];
            // The expected trailer is built from what was read and compared as text, so count and
            // checksum need no parsing. Nothing may follow it, and since a repeated key leaves
            // fewer values than lines, the size check rejects duplicates.
            std::snprintf(expected, sizeof expected, "end\t%zu\t%016" PRIx64, count, checksum(text.data(), lineStart));
            return line == expected && pos == text.size() && values.size() == count;
        }
        size_t firstTab = line.find('\t');
        // For "i\tvolume\t7" the tabs are at 1 and 8: the key is the 6 characters from index 2 and
        // the value starts at 9. The search can stop at the second tab because tabs within keys
        // are escaped.
        size_t secondTab = firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
        if (firstTab != 1 || secondTab == std::string::npos)
            return false;
        std::string key;
        Stored value;
        if (!unescape(line.substr(2, secondTab - 2), key))
            return false;
        if (!decodeValue(line[0], line.substr(secondTab + 1), value))
            return false;
        values[key] = std::move(value);
        ++count;
    }
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    static SettingsStore instance;
    return &instance;
}

// The default path is filled in only when none has been set, so setFilePath called first keeps the
// writable directory from being asked for.
void SettingsStore::ensureLoadedLocked() {
    if (loaded_)
        return;
    if (path_.empty())
        path_ = FileUtils::getInstance()->getWritablePath() + kFileName;
    loadLocked();
}

// Replaces all in-memory state with what is at path_. loaded_ is set even if reading fails, so a
// damaged file is handled once and not again on each access.
void SettingsStore::loadLocked() {
    loaded_ = true;
    dirty_ = false;
    writeBlocked_ = false;
    movedAsidePath_.clear();
    values_.clear();
    // A writer killed between writing its temporary and renaming it left a copy
    // as large as the store; nothing will ever rename it now.
    fileio::removeStaleTemporaries(path_);
    if (!fileio::isRegularFile(path_) && !fileio::isDirectory(path_))
        return;  // first run
    std::string text;
    if (fileio::readWholeFile(path_, text) && decode(text, values_))
        return;
    // decode may have stored some values before it failed.
    values_.clear();
    // Keep the damaged file for whoever wants to look at it or recover from it; the
    // store starts empty and the next flush writes a fresh file beside it.
    for (int n = 0; n < 1000; ++n) {
        // Tries ".damaged", then ".damaged.1" up to ".damaged.999". Names in use are skipped
        // because rename could replace an earlier copy. A failed rename ends the search, and that,
        // like running out of names, blocks writing.
        std::string aside = path_ + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        if (fileio::isRegularFile(aside) || fileio::isDirectory(aside))
            continue;
        if (std::rename(path_.c_str(), aside.c_str()) == 0) {
            movedAsidePath_ = aside;
            logWithTag("settings", "the settings file %s is unreadable; kept as %s, starting empty", path_.c_str(),
                       aside.c_str());
            return;
        }
        break;
    }
    writeBlocked_ = true;
    logWithTag("settings", "the settings file %s is unreadable and cannot be moved aside; it will not be overwritten",
               path_.c_str());
}

// Loads the new file at once and drops changes not yet flushed to the old path, so call flush
// first to keep them.
void SettingsStore::setFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    loadLocked();
}

std::string SettingsStore::getFilePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    return path_;
}

std::string SettingsStore::getMovedAsidePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    return movedAsidePath_;
}

// The pointer refers into values_, so it may be used only while the lock is held and before the
// table changes.
const SettingsStore::Stored* SettingsStore::findLocked(const std::string& key) {
    ensureLoadedLocked();
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

// Converts between the numeric kinds, so a value stored as one can be read as another: 3.9 reads
// as int 3, and 0.5 as true. A missing key or a stored text gives the default.
template <typename Number>
Number SettingsStore::numberForKey(const std::string& key, Number defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Stored* stored = findLocked(key);
    if (stored == nullptr || std::holds_alternative<std::string>(*stored))
        return defaultValue;
    return std::visit(
        [](const auto& v) -> Number {
            using T = std::decay_t<decltype(v)>;
            // Texts have already returned above; this branch exists because std::visit must
            // compile for every alternative.
            if constexpr (std::is_same_v<T, std::string>) {
                return Number();
            } else if constexpr (std::is_same_v<Number, bool>) {
                return v != 0;
            } else if constexpr (std::is_same_v<Number, int> && !std::is_same_v<T, bool> && !std::is_same_v<T, int>) {
                // A real outside the int range would be undefined to convert.
                if (!(v > -2147483649.0 && v < 2147483648.0))
                    return 0;
                // Both bounds are exclusive because the conversion truncates: 2147483647.9 still
                // fits. NaN fails both comparisons and gives 0, as does any value outside, not the
                // default.
                return static_cast<int>(v);
            } else {
                return static_cast<Number>(v);
            }
        },
        *stored);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) { return numberForKey(key, defaultValue); }
int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    return numberForKey(key, defaultValue);
}
float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    return numberForKey(key, defaultValue);
}
double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    return numberForKey(key, defaultValue);
}

// Numbers are not turned into text: a key stored as another kind gives the default.
std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Stored* stored = findLocked(key);
    if (stored == nullptr || !std::holds_alternative<std::string>(*stored))
        return defaultValue;
    return std::get<std::string>(*stored);
}

// Takes mutex_ itself, so it must not be called with the lock held. The new value replaces the old
// one along with its kind, and storing an equal value still sets dirty_.
void SettingsStore::setLocked(const std::string& key, Stored value) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    values_[key] = std::move(value);
    dirty_ = true;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { setLocked(key, value); }
void SettingsStore::setIntegerForKey(const std::string& key, int value) { setLocked(key, value); }
void SettingsStore::setFloatForKey(const std::string& key, float value) { setLocked(key, value); }
void SettingsStore::setDoubleForKey(const std::string& key, double value) { setLocked(key, value); }
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { setLocked(key, value); }

bool SettingsStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return findLocked(key) != nullptr;
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    // erase stands first so that it always runs; with dirty_ in front, a pending change would
    // short-circuit it and the key would stay. Deleting an absent key leaves dirty_ as it was.
    dirty_ = values_.erase(key) > 0 || dirty_;
}

bool SettingsStore::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    if (writeBlocked_) {
        logWithTag("settings", "not writing %s: it holds a damaged file that could not be moved aside", path_.c_str());
        return false;
    }
    // An unchanged table is still written when the file does not exist, so the first flush creates
    // it even with no values.
    if (!dirty_ && fileio::isRegularFile(path_))
        return true;
    fileio::makeDirectories(fileio::parentDirectory(path_));
    std::string text = encode(values_);
    if (!fileio::writeFileAtomically(path_, text.data(), text.size()))
        return false;
    // Cleared only after the write succeeded, so a failed flush is tried again on the next call.
    dirty_ = false;
    return true;
}

}  // namespace engine
