#pragma once

#include <functional>
#include <string>

// The table's sound effects in one place, played through Common's sound helpers
// (silent while sound is off); a listener, the tests' ear, also hears each one
// that plays.
namespace TableSound {

/// Plays a sound once; silent (returns 0) while Common::IS_SOUND_ON is off.
unsigned int playEffect(const std::string& file);
/// Starts a looped sound; silent (returns 0) while sound is off.
unsigned int playLoop(const std::string& file);
/// Stops a looped sound started by playLoop.
void stopEffect(unsigned int id);

/// Receives the name of every sound that plays (none: nobody listens).
void setListener(std::function<void(const std::string&)> listener);

}  // namespace TableSound
