#pragma once

#include <string>
#include <vector>

namespace desktop {

/// What one script line asks for.
enum class ScriptAction { Tap, Drag, Back, Background, Foreground, Screenshot, Dump, Quit, Type, Hide };

/// One script line: at a game time, an action with its points or file.
struct ScriptEvent {
    double time = 0;
    ScriptAction action = ScriptAction::Quit;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  ///< window pixels from the top-left
    double duration = 0;                   ///< drag only
    std::string file;                      ///< screenshot and dump only
    std::string text;                      ///< type only: what the keyboard types
    int line = 0;                          ///< 1-based line in the script
};

/// How long a drag lasts when its line gives no duration, in seconds.
inline constexpr double kDefaultDragSeconds = 0.3;
/// How long a tap holds the finger down, in seconds: a few frames, as a real tap.
inline constexpr double kTapHoldSeconds = 0.05;

/// What a line held.
enum class ScriptLine { Event, Blank, Bad };

/// Reads one line; a blank line or a "#" comment is Blank; Bad comes with a message.
ScriptLine parseScriptLine(const std::string& line, ScriptEvent& event, std::string& error);

/// Reads a whole script; false with "line N: ..." on the first bad line. Times may
/// not go backwards, so the file reads in the order it plays.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

/// One thing the host does at a frame, made from the script.
struct HostInput {
    enum Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        Back,
        Erase,
        Text,
        Background,
        Foreground,
        Screenshot,
        Dump,
        Quit,
        Hide
    };
    Kind kind = Quit;
    float x = 0, y = 0;  ///< window pixels from the top-left, touches and Hide only
    std::string file;    ///< screenshot and dump only
    std::string text;    ///< Text only: typed UTF-8, "\n" for the return key
};

/// Turns script events into host inputs as game time passes: a tap into a press and a
/// release a few frames later, a drag into a press, a move at every frame and a release.
class ScriptPlayer {
public:
    explicit ScriptPlayer(const std::vector<ScriptEvent>& events);

    /// Everything due at or before the game time now, in order; each input is given once.
    std::vector<HostInput> advance(double now);
    /// Whether every input has been given.
    bool finished() const;
    /// The game time of the last input.
    double endTime() const;

private:
    struct Step {
        double time;
        HostInput input;
    };
    struct Drag {
        double start, end;
        float x1, y1, x2, y2;
    };
    std::vector<Step> steps_;
    std::vector<Drag> drags_;
    size_t next_ = 0;
};

}  // namespace desktop
