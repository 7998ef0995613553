/*
 * Reads a script of timed actions and plays it back as host inputs. parseScript() turns the text
 * into events whose times never go back, using parseScriptLine() for the single lines.
 * ScriptPlayer then breaks the events into steps sorted by time, so a tap becomes a press and a
 * later release. The host loop calls advance() once a frame with the game time; it hands out the
 * steps that have come due and adds in-between positions for drags under way.
 */
#include "HostScript.h"

#include <algorithm>
#include <sstream>

#include "TextNumbers.h"

namespace desktop {

namespace {

struct ActionName {
    const char* name;
    ScriptAction action;
    int numbers;  // coordinates that follow the name
};

// Actions followed by free text have 0 here because they are handled before the numbers are
// counted. The parser copes with 0, 2 or 4 numbers: it has four places to store them, and its
// error text tells just these cases apart.
constexpr ActionName kActions[] = {
    {"tap", ScriptAction::Tap, 2},
    {"drag", ScriptAction::Drag, 4},
    {"back", ScriptAction::Back, 0},
    {"background", ScriptAction::Background, 0},
    {"foreground", ScriptAction::Foreground, 0},
    {"screenshot", ScriptAction::Screenshot, 0},
    {"dump", ScriptAction::Dump, 0},
    {"quit", ScriptAction::Quit, 0},
    {"type", ScriptAction::Type, 0},
    {"hide", ScriptAction::Hide, 2},
};

// Stripping \r as well lets scripts with Windows line ends parse.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The text after the first `count` words, trimmed: a file name may hold blanks.
std::string restAfterWords(const std::string& line, int count) {
    // Each round skips blanks, then a word. For "2 dump my file.txt" and a count of 2, pos stops
    // after "dump" and the result is "my file.txt". A line that ends with the last counted word
    // gives "".
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos)
            return "";
    }
    return trim(line.substr(pos));
}

}  // namespace

// A '#' starts a comment at the beginning of a line only; after an action it counts as one more
// word. On Bad, event may be partly filled and must not be used.
ScriptLine parseScriptLine(const std::string& rawLine, ScriptEvent& event, std::string& error) {
    const std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#')
        return ScriptLine::Blank;

    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;)
        tokens.push_back(word);

    event = ScriptEvent{};
    if (!parseDouble(tokens[0], event.time) || event.time < 0) {
        error = "the line must start with a time in seconds of at least 0, not '" + tokens[0] + "'";
        return ScriptLine::Bad;
    }
    if (tokens.size() < 2) {
        error = "an action must follow the time";
        return ScriptLine::Bad;
    }
    const ActionName* found = nullptr;
    for (const ActionName& candidate : kActions) {
        if (tokens[1] == candidate.name)
            found = &candidate;
    }
    if (!found) {
        error = "unknown action '" + tokens[1] + "'";
        return ScriptLine::Bad;
    }
    event.action = found->action;

    // Handled ahead of the count check, since a file name with blanks is several tokens.
    if (event.action == ScriptAction::Screenshot || event.action == ScriptAction::Dump) {
        event.file = restAfterWords(line, 2);
        if (event.file.empty()) {
            error = std::string(found->name) + " needs a file name";
            return ScriptLine::Bad;
        }
        return ScriptLine::Event;
    }

    if (event.action == ScriptAction::Type) {
        // The keyboard types the rest of the line into the field that has it.
        event.text = restAfterWords(line, 2);
        // "\n" in the line stands for the keyboard's return key.
        for (size_t at = event.text.find("\\n"); at != std::string::npos; at = event.text.find("\\n", at + 1))
            event.text.replace(at, 2, "\n");
        // Trimming came before the replacement, so a return typed at the end survives, and a line
        // with nothing but \n after "type" is a lone return rather than empty text.
        if (event.text.empty()) {
            error = "type needs the text to type";
            return ScriptLine::Bad;
        }
        return ScriptLine::Event;
    }

    // Words after the time and the action. "1 drag 10 20 30 40 0.5" has 7 tokens, so given is 5:
    // four coordinates and the optional duration.
    const size_t given = tokens.size() - 2;
    const bool optionalDuration = event.action == ScriptAction::Drag;
    if (given != static_cast<size_t>(found->numbers) &&
        !(optionalDuration && given == static_cast<size_t>(found->numbers) + 1)) {
        const std::string name = found->name;
        error = found->numbers == 0
                    ? name + " takes nothing after it"
                    : "expected '<seconds> " + name + (found->numbers == 2 ? " X Y'" : " X1 Y1 X2 Y2 [duration]'");
        return ScriptLine::Bad;
    }
    // In the order the numbers are written; tap and hide fill just the first pair.
    float* const points[] = {&event.x1, &event.y1, &event.x2, &event.y2};
    for (int i = 0; i < found->numbers; ++i) {
        double value = 0;
        if (!parseDouble(tokens[2 + i], value) || value < 0) {
            error = "a coordinate must be a number of pixels of at least 0, not '" + tokens[2 + i] + "'";
            return ScriptLine::Bad;
        }
        *points[i] = static_cast<float>(value);
    }
    if (event.action == ScriptAction::Drag) {
        event.duration = kDefaultDragSeconds;
        // given is 5 only when a duration was written, so tokens[6] exists whenever it is read.
        if (given == 5 && (!parseDouble(tokens[6], event.duration) || event.duration <= 0)) {
            error = "a drag's duration must be a number of seconds above 0, not '" + tokens[6] + "'";
            return ScriptLine::Bad;
        }
    }
    return ScriptLine::Event;
}

// Stops at the first bad line, with the events before it left in the list. Blank and comment lines
// are counted too, so the number in a message matches the one an editor shows.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        ScriptEvent event;
        std::string lineError;
        switch (parseScriptLine(line, event, lineError)) {
        case ScriptLine::Blank:
            continue;
        case ScriptLine::Bad:
            error = "line " + std::to_string(number) + ": " + lineError;
            return false;
        case ScriptLine::Event:
            // Leaves the switch alone and goes on to the order check, while the continue above
            // moves to the next line.
            break;
        }
        // Equal times are allowed and keep their line order. Start times are compared, so a line
        // may begin while an earlier drag is still running.
        if (!events.empty() && event.time < events.back().time) {
            std::ostringstream message;
            // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
            message << "line " << number << ": time " << event.time << " comes before the previous line's "
                    << events.back().time;
            error = message.str();
            return false;
        }
        event.line = number;
        events.push_back(event);
    }
    return true;
}

ScriptPlayer::ScriptPlayer(const std::vector<ScriptEvent>& events) {
    auto add = [this](double time, HostInput::Kind kind, float x = 0, float y = 0, std::string file = {}) {
        HostInput input;
        input.kind = kind;
        input.x = x;
        input.y = y;
        input.file = std::move(file);
        steps_.push_back({time, input});
    };
    for (const ScriptEvent& event : events) {
        switch (event.action) {
        case ScriptAction::Tap:
            add(event.time, HostInput::TouchBegan, event.x1, event.y1);
            add(event.time + kTapHoldSeconds, HostInput::TouchEnded, event.x1, event.y1);
            break;
        case ScriptAction::Drag:
            add(event.time, HostInput::TouchBegan, event.x1, event.y1);
            // A move to the exact end point, so the drag arrives there whatever the frame times
            // were. The release shares its time and must be added after it; the stable sort keeps
            // that order.
            add(event.time + event.duration, HostInput::TouchMoved, event.x2, event.y2);
            add(event.time + event.duration, HostInput::TouchEnded, event.x2, event.y2);
            // Kept apart from the steps because the positions in between depend on when frames
            // fall.
            drags_.push_back({event.time, event.time + event.duration, event.x1, event.y1, event.x2, event.y2});
            break;
        case ScriptAction::Back:
            add(event.time, HostInput::Back);
            break;
        case ScriptAction::Background:
            add(event.time, HostInput::Background);
            break;
        case ScriptAction::Foreground:
            add(event.time, HostInput::Foreground);
            break;
        case ScriptAction::Screenshot:
            add(event.time, HostInput::Screenshot, 0, 0, event.file);
            break;
        case ScriptAction::Dump:
            add(event.time, HostInput::Dump, 0, 0, event.file);
            break;
        case ScriptAction::Quit:
            add(event.time, HostInput::Quit);
            break;
        case ScriptAction::Type:
            add(event.time, HostInput::Text);
            // add() takes no text, so it is set on the step just added; this must happen before
            // the sort moves the steps.
            steps_.back().input.text = event.text;
            break;
        case ScriptAction::Hide:
            add(event.time, HostInput::Hide, event.x1, event.y1);
            break;
        }
    }
    // A tap's release may fall after a later line's time; keep equal times in line order.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.time < b.time; });
}

// Call it with times that do not go back: next_ moves forward only, so a step is handed out once.
// A frame that jumps over a whole drag still gets its press, final move and release, in that
// order.
std::vector<HostInput> ScriptPlayer::advance(double now) {
    // Frame times are sums of a float step; a hair of slack keeps an event written
    // for 0.1 s from slipping one frame.
    const double due = now + 1e-9;
    std::vector<HostInput> inputs;
    for (; next_ < steps_.size() && steps_[next_].time <= due; ++next_)
        inputs.push_back(steps_[next_].input);
    for (const Drag& drag : drags_) {
        // Both ends are left to the steps: at the start there is the press, and from 1e-9 before
        // the end the release is due, so no move follows it. For a drag from x 100 to 300 between
        // 1 s and 2 s, a frame at 1.25 s has t = 0.25 and x = 150.
        if (drag.start < now && now < drag.end - 1e-9) {
            const float t = static_cast<float>((now - drag.start) / (drag.end - drag.start));
            HostInput move;
            move.kind = HostInput::TouchMoved;
            move.x = drag.x1 + (drag.x2 - drag.x1) * t;
            move.y = drag.y1 + (drag.y2 - drag.y1) * t;
            inputs.push_back(move);
        }
    }
    return inputs;
}

// A drag's release is a step as well, so no drag is still running once this is true.
bool ScriptPlayer::finished() const { return next_ >= steps_.size(); }

// The last step's time, not the last line's: a script ending with a tap at 2 s ends at 2 +
// kTapHoldSeconds, so a headless run includes the release. An empty script gives 0.
double ScriptPlayer::endTime() const { return steps_.empty() ? 0.0 : steps_.back().time; }

}  // namespace desktop
