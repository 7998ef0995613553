#pragma once

#include <string>
#include <vector>

namespace engine {

/// The audio engine: sound effects by file and one background music track.
/// Nothing is heard on this machine: every call is recorded, so tests and the
/// desktop host can see what the game played.
class AudioEngine {
public:
    /// What one call asked the audio engine to do.
    struct Played {
        enum class Kind { Effect, StopEffect, StopAllEffects, Music, StopMusic };
        Kind kind = Kind::Effect;
        std::string file;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        unsigned int id = 0;
    };

    /// The one instance.
    static AudioEngine* getInstance();

    /// Starts an effect and returns its id, never 0; an empty file name plays
    /// nothing and returns 0.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    /// Stops one effect. An id that is not playing (0, the all-ones id, one that
    /// finished or was stopped) is harmless.
    void stopEffect(unsigned int id);
    /// Stops every effect.
    void stopAllEffects();
    /// Whether the effect with this id is still playing (looped effects play until
    /// stopped; recorded one-shot effects count as playing until stopped too).
    bool isEffectPlaying(unsigned int id) const;

    /// Starts the background music, replacing what played before.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    /// Stops the background music.
    void stopBackgroundMusic();
    /// The music file playing now, "" when none.
    const std::string& getBackgroundMusic() const { return music_; }

    /// Every call in order, since the start or the last reset().
    const std::vector<Played>& history() const { return history_; }
    /// The files of the effects started, in order.
    std::vector<std::string> effectFiles() const;
    /// Forgets the history and stops everything (tests).
    void reset();

private:
    AudioEngine() = default;

    std::vector<Played> history_;
    std::vector<unsigned int> playing_;
    std::string music_;
    unsigned int nextId_ = 1;
};

}  // namespace engine
