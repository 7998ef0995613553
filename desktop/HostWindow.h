#pragma once

#include <SDL.h>
#include <string>
#include <vector>

#include "HostScript.h"

namespace desktop {

/// Where a frame of one size is shown inside a window of another: scaled to fit,
/// centred, the aspect kept. Maps window pixels back to frame pixels for touches.
struct FramePlacement {
    int windowWidth = 0, windowHeight = 0;
    int frameWidth = 0, frameHeight = 0;

    /// The frame's rectangle in the window, in window pixels.
    SDL_Rect shownRect() const;
    /// A window pixel (top-left origin) as a frame pixel (top-left origin).
    void windowToFrame(float wx, float wy, float& fx, float& fy) const;
};

/// What a window event means to the game.
struct WindowEvent {
    enum Kind { Input, SurfaceResized, Closed, Nothing };
    Kind kind = Nothing;
    HostInput input;            ///< Input: touches (window pixels), back, background, foreground
    int width = 0, height = 0;  ///< SurfaceResized: the new size in pixels
};

/// Reads one SDL event as the phone would: the left mouse button is the finger (a
/// move counts only while it is down), Escape the back key, Backspace an erase (the back
/// key unless a text field has the keyboard), typed text and Return text input, minimising
/// and restoring the trip to the background and back, a size change a surface report.
/// `fingerDown` carries the button state from event to event.
WindowEvent translateWindowEvent(const SDL_Event& event, bool& fingerDown);

/// The SDL events that play a script input through the same path as the mouse and
/// keyboard; empty for inputs that are not window events (screenshot, dump, quit).
std::vector<SDL_Event> windowEventsFor(const HostInput& input, Uint32 windowId);

/// Whether SDL's video driver of that name shows windows to someone: its offscreen
/// and dummy drivers (taken when the named display is not there) draw nowhere.
bool isVisibleVideoDriver(const char* driver);

/// The desktop window: shows RGBA frames, scaled to the window.
class HostWindow {
public:
    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    /// Opens a resizable window of w x h pixels; false with a message.
    bool open(const std::string& title, int width, int height, std::string& error);
    /// The window's size in pixels.
    void size(int& width, int& height) const;
    /// The window's SDL id, for events made in its name.
    Uint32 id() const;
    /// Shows w x h RGBA pixels (rows top to bottom), fitted to the window.
    void present(const unsigned char* rgba, int width, int height);
    /// What the window shows now, as RGBA rows top to bottom; false when it cannot be read.
    bool readShown(std::vector<unsigned char>& rgba, int& width, int& height) const;
    /// Changes the window's size, as a phone's rotation changes the surface.
    void resize(int width, int height);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace desktop
