#pragma once

#include <string>
#include <vector>

namespace engine {

/// Writes one printf-style line to the platform log under the engine's default tag.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes one printf-style line to the platform log under the given tag.
void logWithTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// The tag that log() writes under.
inline constexpr const char* kDefaultLogTag = "kestrow";

/// One line written to the log.
struct LogLine {
    std::string tag;
    std::string text;
};

/// Records every log line written while it lives, from any thread, so tests can read them.
/// Captures may nest; each one sees the lines written during its own lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines recorded so far, oldest first.
    std::vector<LogLine> lines() const;
    /// Whether some recorded line contains the text (under any tag).
    bool contains(const std::string& text) const;
    /// How many recorded lines contain the text.
    int count(const std::string& text) const;
    /// Forgets the lines recorded so far.
    void clear();
    /// Whether the lines also go on to standard error while captured (off by default).
    void setEcho(bool echo);

private:
    friend void writeLogLine(const char* tag, const std::string& text);
    void record(const LogLine& line);
    bool echo_ = false;
    std::vector<LogLine> lines_;
};

/// Writes an already formatted line; the sink every log call ends in.
void writeLogLine(const char* tag, const std::string& text);

}  // namespace engine
