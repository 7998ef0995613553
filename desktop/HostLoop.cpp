#include "HostLoop.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "EngineHost.h"
#include "HostScript.h"
#include "HostWindow.h"

namespace desktop {

namespace {

bool readScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    if (path.empty())
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parseScript(text.str(), events, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Screenshots, dumps and quitting act on the frame just drawn, after it.
bool actsAfterTheFrame(const HostInput& input) {
    return input.kind == HostInput::Screenshot || input.kind == HostInput::Dump || input.kind == HostInput::Quit;
}

// Carries out the after-frame inputs; false when one failed (the message is printed).
bool afterFrame(EngineHost& host, const std::vector<HostInput>& inputs, bool& quit) {
    bool ok = true;
    for (const HostInput& input : inputs) {
        std::string error;
        if (input.kind == HostInput::Screenshot && !host.saveScreenshot(input.file, error))
            ok = false;
        if (input.kind == HostInput::Dump && !host.saveDump(input.file, error))
            ok = false;
        if (input.kind == HostInput::Quit)
            quit = true;
        if (!error.empty())
            std::fprintf(stderr, "kestrow-desktop: %s\n", error.c_str());
    }
    return ok;
}

bool finish(EngineHost& host, const HostOptions& options) {
    if (options.screenshot.empty())
        return true;
    std::string error;
    if (host.saveScreenshot(options.screenshot, error))
        return true;
    std::fprintf(stderr, "kestrow-desktop: %s\n", error.c_str());
    return false;
}

// The game time a run ends at, negative for never: --seconds when given; else a
// headless run ends after the script's last input (or a fixed time without one),
// while a window stays open for the player until it is closed or a script quits.
double endOfRun(const HostOptions& options, const ScriptPlayer& player, bool hasScript) {
    if (options.seconds >= 0)
        return options.seconds;
    if (!options.headless)
        return -1;
    return hasScript ? player.endTime() : kDefaultHeadlessSeconds;
}

int runHeadless(EngineHost& host, const HostOptions& options, ScriptPlayer& player, bool hasScript) {
    const double end = endOfRun(options, player, hasScript);
    bool ok = true;
    bool quit = false;
    double now = 0;
    // The virtual clock: each frame takes the app's frame interval, however long it
    // really took, so a run gives the same frames on any machine.
    for (bool first = true; !quit && !host.hasEnded(); first = false) {
        std::vector<HostInput> after;
        for (const HostInput& input : player.advance(now)) {
            if (actsAfterTheFrame(input)) {
                after.push_back(input);
            } else {
                host.apply(input);
            }
        }
        const double dt = host.frameInterval();
        host.frame(first ? 0.0f : static_cast<float>(dt));
        ok = afterFrame(host, after, quit) && ok;
        if (now >= end - 1e-9)
            break;
        now += dt;
    }
    ok = finish(host, options) && ok;
    return ok ? 0 : 1;
}

int runWindow(EngineHost& host, HostWindow& window, const HostOptions& options, ScriptPlayer& player, bool hasScript) {
    // The window turns with the phone; its size change then reports the new surface.
    host.setTurnHandler([&window](int width, int height) { window.resize(width, height); });
    const double end = endOfRun(options, player, hasScript);
    bool ok = true;
    bool quit = false;
    bool fingerDown = false;
    double now = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    for (bool first = true; !quit && !host.hasEnded(); first = false) {
        const Uint64 counter = SDL_GetPerformanceCounter();
        // Game time follows the wall clock here; a long stall (a debugger, a dragged
        // window) counts as one slow frame rather than a jump.
        const double elapsed =
            first ? 0.0 : std::min(0.25, static_cast<double>(counter - last) / SDL_GetPerformanceFrequency());
        last = counter;
        now += elapsed;

        // Script inputs become window events, so they take the mouse's own path.
        std::vector<HostInput> after;
        for (const HostInput& input : player.advance(now)) {
            if (actsAfterTheFrame(input)) {
                after.push_back(input);
                continue;
            }
            for (SDL_Event event : windowEventsFor(input, window.id()))
                SDL_PushEvent(&event);
        }
        for (SDL_Event event; SDL_PollEvent(&event);) {
            const WindowEvent meaning = translateWindowEvent(event, fingerDown);
            if (meaning.kind == WindowEvent::Closed)
                quit = true;
            if (meaning.kind == WindowEvent::SurfaceResized)
                host.surfaceChanged(meaning.width, meaning.height);
            if (meaning.kind != WindowEvent::Input)
                continue;
            HostInput input = meaning.input;
            FramePlacement placement;
            window.size(placement.windowWidth, placement.windowHeight);
            placement.frameWidth = host.frameWidth();
            placement.frameHeight = host.frameHeight();
            placement.windowToFrame(meaning.input.x, meaning.input.y, input.x, input.y);
            host.apply(input);
        }

        host.frame(static_cast<float>(elapsed));
        int shownWidth = 0, shownHeight = 0;
        const auto& pixels = host.framePixels(shownWidth, shownHeight);
        window.present(pixels.data(), shownWidth, shownHeight);
        ok = afterFrame(host, after, quit) && ok;
        if (end >= 0 && now >= end - 1e-9)
            break;

        const double interval = host.frameInterval();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - counter) / SDL_GetPerformanceFrequency();
        if (spent < interval)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    }
    host.setTurnHandler(nullptr);
    ok = finish(host, options) && ok;
    return ok ? 0 : 1;
}

}  // namespace

int runHost(const HostOptions& options) {
    std::vector<ScriptEvent> events;
    std::string error;
    if (!readScript(options.script, events, error)) {
        std::fprintf(stderr, "kestrow-desktop: %s\n", error.c_str());
        return 2;
    }
    ScriptPlayer player(events);

    // The window opens before the game starts: where there is no display, that is all the
    // run says, without the game's start-up log in front of it.
    HostWindow window;
    if (!options.headless && !window.open("Kestrow", options.width, options.height, error)) {
        std::fprintf(stderr, "kestrow-desktop: %s\n", error.c_str());
        return kNoWindowStatus;
    }
    EngineHost host;
    if (!host.start(options, error)) {
        std::fprintf(stderr, "kestrow-desktop: %s\n", error.c_str());
        return 1;
    }
    return options.headless ? runHeadless(host, options, player, !events.empty())
                            : runWindow(host, window, options, player, !events.empty());
}

}  // namespace desktop
