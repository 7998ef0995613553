#pragma once

// The settings' orientation switch: the new orientation committed and stored, the
// screen to rebuild recorded, the host asked to rotate. The host's report of the new
// surface size rebuilds the screen; a report that never comes must not leave the
// player under a layer that swallows every touch, so the running scene rebuilds the
// screen itself after a time-out.
namespace OrientationSwitch {

/// Seconds to wait for the host's surface-size report before rebuilding anyway.
inline constexpr float kReportTimeout = 3.0f;
/// The name of the time-out's timer on the running scene.
inline constexpr const char* kTimeoutTimer = "orientationReportTimeout";

/// Commits and stores the orientation, records the screen to rebuild (5000 or 5003),
/// asks the host to rotate and starts the time-out on the running scene.
void request(int orientation, int rebuildTag);

}  // namespace OrientationSwitch
