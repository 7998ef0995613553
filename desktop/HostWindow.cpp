/*
 * Opens the desktop window with SDL, shows RGBA frames in it and turns SDL events into game
 * inputs. Script inputs go the other way: windowEventsFor builds mouse, key and window events in
 * the form translateWindowEvent reads, so the two functions must agree on the fields they use. A
 * HostWindow owns the window, renderer and one texture, made in that order and released in
 * reverse. Frames appear only after open has succeeded. FramePlacement holds the fitting
 * arithmetic, shared by drawing and by mapping touches back.
 */
#include "HostWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace desktop {

// The smaller of the two ratios makes the whole frame fit, and the space left over is split
// between both sides. A 400x400 frame in a 1000x500 window has ratios 2.5 and 1.25, so it is shown
// 500x500 at x 250, y 0. Zero or negative sizes give an empty rectangle, which windowToFrame tests
// before dividing by it.
SDL_Rect FramePlacement::shownRect() const {
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return {0, 0, 0, 0};
    const double scale =
        std::min(static_cast<double>(windowWidth) / frameWidth, static_cast<double>(windowHeight) / frameHeight);
    const int w = static_cast<int>(frameWidth * scale + 0.5);
    const int h = static_cast<int>(frameHeight * scale + 0.5);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

// Undoes shownRect: in a 1000x500 window with a 400x400 frame, x 500 becomes (500 - 250) * 400 /
// 500 = 200. Points on the bars are not clamped, so x 0 there becomes -200 and callers can get
// coordinates outside the frame.
void FramePlacement::windowToFrame(float wx, float wy, float& fx, float& fy) const {
    const SDL_Rect shown = shownRect();
    if (shown.w <= 0 || shown.h <= 0) {
        fx = wx;
        fy = wy;
        return;
    }
    fx = (wx - shown.x) * frameWidth / static_cast<float>(shown.w);
    fy = (wy - shown.y) * frameHeight / static_cast<float>(shown.h);
}

// One event gives at most one result, and an event that means nothing here leaves the kind at
// Nothing. The caller must pass the same fingerDown for each event, since moves and releases are
// dropped unless a press has set it.
WindowEvent translateWindowEvent(const SDL_Event& event, bool& fingerDown) {
    WindowEvent out;
    auto input = [&out](HostInput::Kind kind, float x = 0, float y = 0) {
        out.kind = WindowEvent::Input;
        out.input.kind = kind;
        out.input.x = x;
        out.input.y = y;
    };
    switch (event.type) {
    case SDL_QUIT:
        out.kind = WindowEvent::Closed;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the finger is down is ignored, so TouchBegan and TouchEnded
        // strictly alternate.
        if (event.button.button == SDL_BUTTON_LEFT && !fingerDown) {
            fingerDown = true;
            input(HostInput::TouchBegan, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (fingerDown)
            input(HostInput::TouchMoved, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && fingerDown) {
            fingerDown = false;
            input(HostInput::TouchEnded, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
    case SDL_KEYDOWN:
        // A held key repeats; the phone's back key gives one press per push.
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            input(HostInput::Back);
        }
        // Backspace deletes in an open text field and is the back key otherwise; the host decides.
        if (!event.key.repeat && event.key.keysym.sym == SDLK_BACKSPACE)
            input(HostInput::Erase);
        // SDL's text events do not carry Return, so the newline is made from the key itself.
        // Repeats are let through, so a held key adds more lines.
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            input(HostInput::Text);
            out.input.text = "\n";
        }
        break;
    case SDL_TEXTINPUT:
        input(HostInput::Text);
        out.input.text = event.text.text;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            input(HostInput::Background);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            input(HostInput::Foreground);
            break;
        // SDL sends this for SDL_SetWindowSize as well as for a size change by the user, so a call
        // to HostWindow::resize is also reported here.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.kind = WindowEvent::SurfaceResized;
            out.width = event.window.data1;
            out.height = event.window.data2;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return out;
}

// Mouse events hold whole pixels, so the position is rounded: 12.6 becomes 13. The events are only
// built here; the caller has to queue them.
std::vector<SDL_Event> windowEventsFor(const HostInput& input, Uint32 windowId) {
    // Zeroing the event also sets key.repeat to 0, without which translateWindowEvent would drop
    // the Back press.
    SDL_Event event{};
    const int x = static_cast<int>(input.x + 0.5f);
    const int y = static_cast<int>(input.y + 0.5f);
    switch (input.kind) {
    case HostInput::TouchBegan:
    case HostInput::TouchEnded:
        event.type = input.kind == HostInput::TouchBegan ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = input.kind == HostInput::TouchBegan ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        return {event};
    case HostInput::TouchMoved:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        return {event};
    case HostInput::Back: {
        event.type = SDL_KEYDOWN;
        event.key.windowID = windowId;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        // The release completes the key push for SDL; translateWindowEvent acts on the press
        // alone.
        SDL_Event up = event;
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        return {event, up};
    }
    case HostInput::Background:
    case HostInput::Foreground:
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = input.kind == HostInput::Background ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
        return {event};
    // Erase, Text, Screenshot, Dump, Quit and Hide end here, with no event to queue.
    default:
        return {};
    }
}

bool isVisibleVideoDriver(const char* driver) {
    if (driver == nullptr || *driver == '\0')
        return false;
    const std::string name(driver);
    return name != "offscreen" && name != "dummy";
}

// The texture belongs to the renderer and the renderer draws to the window, so they go in that
// order. The last test uses window_ only as a sign that the video subsystem is still held: when
// open fails before a window exists, it has already given the subsystem back.
HostWindow::~HostWindow() {
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (window_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// An environment variable set to an empty text counts as not set.
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// SDL tries its drivers in turn; without a Wayland session its Wayland driver only has
// libwayland print "error: XDG_RUNTIME_DIR is invalid or not set" on the way to the next
// driver, an error line in a run that then works. The driver is left out unless a
// Wayland display is named, and a driver chosen by the player is left alone.
void leaveOutWaylandWithoutASession() {
    if (named("SDL_VIDEODRIVER") || named("WAYLAND_DISPLAY"))
        return;
    // Builds the comma-separated list SDL expects, in SDL's own order: x11, wayland, dummy becomes
    // "x11,dummy". SDL reads the hint when video starts, so this has to run before
    // SDL_InitSubSystem.
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (driver == nullptr || std::string(driver) == "wayland")
            continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    }
    // Over an empty SDL_VIDEODRIVER too, which would otherwise stand for "no choice".
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

}  // namespace

bool HostWindow::open(const std::string& title, int width, int height, std::string& error) {
    leaveOutWaylandWithoutASession();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for a window (") + SDL_GetError() + "); try --headless";
        return false;
    }
    // Initialising can succeed with a driver that draws nowhere, so the driver SDL settled on is
    // checked before a window is made.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!isVisibleVideoDriver(driver)) {
        error = std::string("no display for a window (SDL's video driver is ") + (driver ? driver : "none") +
                "); try --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("the window could not be made: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    // A virtual display (Xvfb) or a remote one may have no accelerated renderer.
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // Unlike the failures above, window_ is set by now, so the destructor releases the window and
    // the subsystem; quitting here as well would release the subsystem twice.
    if (!renderer_) {
        error = std::string("the window cannot be drawn to: ") + SDL_GetError();
        return false;
    }
    // SDL applies this hint as a texture is created, so it must be set before the first present.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

// Without a renderer both sizes stay 0, which readShown takes as a failure.
void HostWindow::size(int& width, int& height) const {
    width = height = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &width, &height);
}

Uint32 HostWindow::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void HostWindow::present(const unsigned char* rgba, int width, int height) {
    if (!renderer_)
        return;
    // A null or empty frame still clears and presents, leaving the window black.
    const bool picture = rgba && width > 0 && height > 0;
    // The texture is reused while the frame size stays the same. If creating it fails, texture_ is
    // null and the next frame tries again.
    if (picture && (!texture_ || width != textureWidth_ || height != textureHeight_)) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        textureWidth_ = width;
        textureHeight_ = height;
    }
    // Clearing to black each time paints the bars beside the frame.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ && picture) {
        // The pitch is width * 4 bytes, so rows must be packed with no padding.
        SDL_UpdateTexture(texture_, nullptr, rgba, width * 4);
        FramePlacement placement;
        // The window size is read anew for each frame, so a resize needs no handling here.
        size(placement.windowWidth, placement.windowHeight);
        placement.frameWidth = width;
        placement.frameHeight = height;
        const SDL_Rect shown = placement.shownRect();
        SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
    }
    SDL_RenderPresent(renderer_);
}

bool HostWindow::readShown(std::vector<unsigned char>& rgba, int& width, int& height) const {
    size(width, height);
    if (width <= 0 || height <= 0)
        return false;
    // The cast makes the product a size_t, so a large window cannot overflow int.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

void HostWindow::resize(int width, int height) {
    if (window_)
        SDL_SetWindowSize(window_, width, height);
}

}  // namespace desktop
