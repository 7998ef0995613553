#pragma once

#include "HostOptions.h"

namespace desktop {

/// Runs the host as the options say and returns the process's exit status:
/// 0 after a clean run, 1 when the run failed, 2 for a bad script, and
/// kNoWindowStatus when no window can be shown here (scripts fall back to --headless).
int runHost(const HostOptions& options);

/// How long a headless run lasts without --seconds and without a script.
inline constexpr double kDefaultHeadlessSeconds = 5.0;
/// The exit status of a window run that finds no display to show its window on.
inline constexpr int kNoWindowStatus = 3;

}  // namespace desktop
