#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace engine {

/// Shows the system's message box with a title and a message.
void messageBox(const std::string& message, const std::string& title);

/// What shows a message box: the host's dialog, or a test's recorder.
using MessageBoxHook = std::function<void(const std::string& message, const std::string& title)>;
/// Replaces how message boxes are shown; an empty hook restores the default, which logs the box.
void setMessageBoxHook(MessageBoxHook hook);

/// The device's local date and time, broken down (tm_hour is the hour 0-23).
std::tm localTime();

/// Where the device's clock is read from: seconds since the epoch. An empty source
/// restores the system clock. Tests set a fixed instant so the hour they check is known.
void setClockSource(std::function<std::time_t()> source);

}  // namespace engine
