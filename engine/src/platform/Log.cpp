/*
 * Formats log lines and delivers them to the active captures and to standard error. log and
 * logWithTag both pass through formatLine, outside the lock, and end in writeLogLine, which
 * records and prints under it. A LogCapture is registered for exactly as long as it lives, and
 * while one exists standard error stays quiet unless a capture asks for echo.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Lines may come from any thread (Java callbacks, download threads), so the
// capture list and every capture's lines are guarded by one lock.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// Holds plain pointers without owning them; callers must hold logMutex.
std::vector<LogCapture*>& activeCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

std::string formatLine(const char* format, va_list args) {
    if (format == nullptr)
        return std::string();
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass works on a copy and leaves
    // args for the second pass.
    va_copy(copy, args);
    char small[512];
    int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    // needed leaves out the terminator: 511 characters still fit, while 512 take a 513-byte string
    // that is trimmed afterwards.
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    return text;
}

void logFormatted(const char* tag, const char* format, va_list args) {
    writeLogLine(tag != nullptr ? tag : kDefaultLogTag, formatLine(format, args));
}

}  // namespace

// The tag must not be null here; logFormatted puts in the default before calling.
void writeLogLine(const char* tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex());
    auto& captures = activeCaptures();
    bool echo = captures.empty();
    for (LogCapture* capture : captures) {
        capture->record(LogLine{tag, text});
        echo = echo || capture->echo_;
    }
    // Standard error stands in for the device log; one write per line keeps
    // lines from different threads whole.
    if (echo)
        std::fprintf(stderr, "%s: %s\n", tag, text.c_str());
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(kDefaultLogTag, format, args);
    va_end(args);
}

void logWithTag(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(tag, format, args);
    va_end(args);
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    activeCaptures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    auto& captures = activeCaptures();
    // Removed by address, since captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(logMutex());
    return lines_;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one, and an empty
// text matches every line.
int LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(logMutex());
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text.find(text) != std::string::npos; }));
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(logMutex());
    lines_.clear();
}

void LogCapture::setEcho(bool echo) {
    std::lock_guard<std::mutex> lock(logMutex());
    echo_ = echo;
}

// Called by writeLogLine with logMutex held; locking again here would deadlock.
void LogCapture::record(const LogLine& line) { lines_.push_back(line); }

}  // namespace engine
