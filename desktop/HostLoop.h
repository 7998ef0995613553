#pragma once

#include "HostOptions.h"

namespace desktop {

/// Runs the host as the options say and returns the process's exit status:
/// 0 after a clean run, 1 when the run failed, 2 for a bad script.
int runHost(const HostOptions& options);

/// How long a headless run lasts without --seconds and without a script.
inline constexpr double kDefaultHeadlessSeconds = 5.0;

}  // namespace desktop
