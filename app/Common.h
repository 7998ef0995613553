#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {
class Label;
}

/// The settings and screen state that every screen reads during one run, and the
/// small helpers every screen uses. Static members only; never instantiated. The
/// splash screen fills the stored members from the stored settings at start-up.
class Common {
public:
    Common() = delete;

    /// The first screen of this run has still to play its launch animations.
    static bool IS_SPLASH;
    /// Table colour theme: 1, 2 or 3.
    static int CURRENT_THEME;
    /// 1 portrait, 2 landscape.
    static int CURRENT_ORIENTATION;
    /// Show the game clock on the play screen.
    static bool IS_TIMER_ON;
    /// The warnings setting.
    static bool IS_WARNING_ON;
    /// The next deal is a random one (false: a deal chosen by number).
    static bool IS_RANDOM_DEAL;
    /// Vertical offset between two cards of a column, in card heights.
    static float MARGIN_MULTIPLIER;
    /// Gate of every sound effect.
    static bool IS_SOUND_ON;
    /// Deal number of the game on the table.
    static int CURRENT_GAME_ID;
    /// Card-face style: 0 built in, 1 to 3 downloaded.
    static int CURRENT_CARD_TYPE;
    /// Follow the device's rotation.
    static bool IS_AUTO_ORIENTATION;
    /// Screen to rebuild at the next surface-size change: 5000 play, 5003 home, 0 none.
    static int CURRENT_LAYER_TAG;
    /// Deal to open when the play screen is rebuilt after a rotation; 0 means deal 164.
    static int NEW_GAME_ID;
    /// An orientation switch has been committed and not yet carried out.
    static bool IS_ORIENTATION_CHANGED;

    /// The pieces of the text between any of the delimiter characters, in order;
    /// empty pieces are dropped.
    static std::vector<std::string> splitString(const std::string& text, const char* delimiters);

    /// The colour of a caption on a button's picture: dark on the yellow pills (white on their
    /// yellow is 1.8:1, under the 3:1 even large text needs), white on every other.
    static engine::Color3B captionInkOn(const std::string& picture);

    /// A new autoreleased label at the position in the colour, with no fixed box and the
    /// engine's default alignment. Languages whose letters the game's fonts lack use the
    /// system font instead of the font file.
    static engine::Label* getLabel(const std::string& text, const std::string& fontFile, float size,
                                   const engine::Vec2& position, const engine::Color3B& colour);

    /// Plays the sound file once (pitch 1, pan 0, gain 1) and returns its effect id;
    /// returns 0 and plays nothing while sound is off.
    static unsigned int playEffectSound(const std::string& file);
    /// The same, looped; stopLoopSound takes the id it returns.
    static unsigned int playLoopSound(const std::string& file);
    /// Stops a looped sound, whether sound is on or off by now.
    static void stopLoopSound(unsigned int id);

    /// A random integer from min to max - 1; when max is not above min, max - min itself.
    static int getRandomNumber(int min, int max);

    /// Seeds the random numbers with a fixed value (tests, replays).
    static void seedRandomNumber(long seed);
    /// Seeds the random numbers from the device's clock; the launch does this once, so
    /// every run draws its own random deals.
    static void seedRandomNumberFromClock();
};
