/*
 * Records sound requests: each accepted call appends an entry to a shared history, while a list of
 * ids and the name of the current music hold what counts as playing. An effect stays in that list
 * until it is stopped or the engine is reset, even one that does not loop. Every caller of
 * getInstance works on the same instance.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // An empty name uses up no id and leaves no history entry.
    if (file.empty())
        return 0;
    unsigned int id = nextId_++;
    // Ids are never 0 nor all ones: both mean "no effect" to callers.
    if (nextId_ == 0 || nextId_ == ~0u)
        nextId_ = 1;
    playing_.push_back(id);
    history_.push_back({Played::Kind::Effect, file, loop, pitch, pan, gain, id});
    return id;
}

void AudioEngine::stopEffect(unsigned int id) {
    // The request is recorded even for an id that is unknown or already stopped; the erase then
    // removes nothing.
    history_.push_back({Played::Kind::StopEffect, "", false, 1.0f, 0.0f, 1.0f, id});
    playing_.erase(std::remove(playing_.begin(), playing_.end(), id), playing_.end());
}

void AudioEngine::stopAllEffects() {
    history_.push_back({Played::Kind::StopAllEffects, "", false, 1.0f, 0.0f, 1.0f, 0});
    playing_.clear();
}

bool AudioEngine::isEffectPlaying(unsigned int id) const {
    return std::find(playing_.begin(), playing_.end(), id) != playing_.end();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    history_.push_back({Played::Kind::Music, file, loop, 1.0f, 0.0f, 1.0f, 0});
    music_ = file;
}

void AudioEngine::stopBackgroundMusic() {
    history_.push_back({Played::Kind::StopMusic, "", false, 1.0f, 0.0f, 1.0f, 0});
    music_.clear();
}

std::vector<std::string> AudioEngine::effectFiles() const {
    std::vector<std::string> files;
    for (const Played& played : history_)
        if (played.kind == Played::Kind::Effect)
            files.push_back(played.file);
    return files;
}

void AudioEngine::reset() {
    history_.clear();
    playing_.clear();
    music_.clear();
    nextId_ = 1;
}

}  // namespace engine
