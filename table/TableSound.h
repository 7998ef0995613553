#pragma once

#include <functional>
#include <string>

// The table's sound effects in one place. The engine has no audio engine yet, so
// a sound played here is only handed to the listener (the tests' ear); once the
// audio lands these calls go to Common's sound helpers and nothing else changes.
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
