// How window events become the phone's input (no display needed), and what the window shows.
#include "HostWindow.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "VirtualDisplay.h"

namespace {

using desktop::FramePlacement;
using desktop::HostInput;
using desktop::translateWindowEvent;
using desktop::WindowEvent;
using desktop::windowEventsFor;

// SDL_Event is a union, so the point must be written through the member that matches the type. For
// motion the button argument is ignored.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// SDL passes the new width and height of a size change in data1 and data2; the other window events
// used here leave them at zero.
SDL_Event window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = w;
    event.window.data2 = h;
    return event;
}

// The steps form one sequence and share the down flag. The test never sets it, so each result
// depends on what translateWindowEvent remembered from the steps before.
TEST(HostWindow, TheLeftButtonIsTheFingerAndMovesCountOnlyWhileItIsDown) {
    struct Step {
        SDL_Event event;
        WindowEvent::Kind kind;
        HostInput::Kind input;
    };
    // In rows expecting Nothing the last column is only a filler and is not compared. A second
    // press, a right-button release in mid-drag and a release with no finger down must all leave
    // the touch state alone.
    const Step steps[] = {
        {mouse(SDL_MOUSEMOTION, 5, 5), WindowEvent::Nothing, HostInput::Quit},
        {mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), WindowEvent::Nothing, HostInput::Quit},
        {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), WindowEvent::Input, HostInput::TouchBegan},
        {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), WindowEvent::Nothing, HostInput::Quit},
        {mouse(SDL_MOUSEMOTION, 30, 40), WindowEvent::Input, HostInput::TouchMoved},
        {mouse(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_RIGHT), WindowEvent::Nothing, HostInput::Quit},
        {mouse(SDL_MOUSEBUTTONUP, 31, 41), WindowEvent::Input, HostInput::TouchEnded},
        {mouse(SDL_MOUSEMOTION, 50, 50), WindowEvent::Nothing, HostInput::Quit},
        {mouse(SDL_MOUSEBUTTONUP, 31, 41), WindowEvent::Nothing, HostInput::Quit},
    };
    bool down = false;
    int index = 0;
    for (const Step& step : steps) {
        const WindowEvent out = translateWindowEvent(step.event, down);
        EXPECT_EQ(step.kind, out.kind) << "step " << index;
        if (step.kind == WindowEvent::Input) {
            EXPECT_EQ(step.input, out.input.kind) << "step " << index;
        }
        ++index;
    }
    // A fresh flag makes this press count as a new touch, whatever state the sequence above ended
    // in.
    bool again = false;
    const WindowEvent began = translateWindowEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 20), again);
    EXPECT_FLOAT_EQ(10, began.input.x);
    EXPECT_FLOAT_EQ(20, began.input.y) << "window pixels from the top-left, as a phone reports";
}

TEST(HostWindow, KeysAndWindowChangesMeanBackBackgroundForegroundAndASurfaceReport) {
    bool down = false;
    // Both enter keys give the same line feed and Escape doubles as the phone's back key, so
    // several keys share one input kind.
    const std::pair<SDL_Keycode, HostInput::Kind> keys[] = {{SDLK_ESCAPE, HostInput::Back},
                                                            {SDLK_AC_BACK, HostInput::Back},
                                                            {SDLK_BACKSPACE, HostInput::Erase},
                                                            {SDLK_RETURN, HostInput::Text},
                                                            {SDLK_KP_ENTER, HostInput::Text}};
    for (const auto& [sym, kind] : keys) {
        const WindowEvent out = translateWindowEvent(key(sym), down);
        EXPECT_EQ(WindowEvent::Input, out.kind) << sym;
        EXPECT_EQ(kind, out.input.kind) << sym;
        if (kind == HostInput::Text) {
            EXPECT_EQ("\n", out.input.text) << "Return is a typed line feed";
        }
    }
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL delivers typed text as UTF-8. The accented letter takes two bytes, C3 A9, and both must
    // come through unchanged in one input.
    SDL_strlcpy(typed.text.text, "h\xC3\xA9", sizeof(typed.text.text));
    const WindowEvent text = translateWindowEvent(typed, down);
    EXPECT_EQ(HostInput::Text, text.input.kind);
    EXPECT_EQ("h\xC3\xA9", text.input.text);
    EXPECT_EQ(WindowEvent::Nothing, translateWindowEvent(key(SDLK_ESCAPE, true), down).kind) << "held keys repeat";
    // A letter's key press gives nothing because its character arrives separately as
    // SDL_TEXTINPUT; handling both would type it twice.
    EXPECT_EQ(WindowEvent::Nothing, translateWindowEvent(key(SDLK_a), down).kind);

    EXPECT_EQ(HostInput::Background, translateWindowEvent(window(SDL_WINDOWEVENT_MINIMIZED), down).input.kind);
    EXPECT_EQ(HostInput::Foreground, translateWindowEvent(window(SDL_WINDOWEVENT_RESTORED), down).input.kind);
    // A size change is not an input for the phone: it has its own kind, and carries the size in
    // width and height instead of in input.
    const WindowEvent resized = translateWindowEvent(window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600), down);
    EXPECT_EQ(WindowEvent::SurfaceResized, resized.kind);
    EXPECT_EQ(800, resized.width);
    EXPECT_EQ(600, resized.height);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(WindowEvent::Closed, translateWindowEvent(quit, down).kind);
}

TEST(HostWindow, ScriptInputsTravelTheMouseAndKeyboardPathBackToThemselves) {
    struct Case {
        HostInput::Kind kind;
        float x, y;
    };
    // The order of the rows matters: began, moved and ended share one down flag, and a move
    // without a press before it would come back as Nothing. Points are whole numbers because SDL
    // mouse events carry integer pixels.
    const Case cases[] = {{HostInput::TouchBegan, 12, 34}, {HostInput::TouchMoved, 56, 78},
                          {HostInput::TouchEnded, 90, 12}, {HostInput::Back, 0, 0},
                          {HostInput::Background, 0, 0},   {HostInput::Foreground, 0, 0}};
    bool down = false;
    for (const Case& c : cases) {
        HostInput input;
        input.kind = c.kind;
        input.x = c.x;
        input.y = c.y;
        const auto events = windowEventsFor(input, 7);
        // Guards events[0] below; only the first event is translated back.
        ASSERT_FALSE(events.empty()) << c.kind;
        const WindowEvent back = translateWindowEvent(events[0], down);
        EXPECT_EQ(WindowEvent::Input, back.kind) << c.kind;
        EXPECT_EQ(c.kind, back.input.kind) << c.kind;
        EXPECT_FLOAT_EQ(c.x, back.input.x) << c.kind;
        EXPECT_FLOAT_EQ(c.y, back.input.y) << c.kind;
    }
    // A screenshot has no mouse, key or window event to stand for it, so the list is empty.
    HostInput shot;
    shot.kind = HostInput::Screenshot;
    EXPECT_TRUE(windowEventsFor(shot, 7).empty());
}

TEST(HostWindow, FrameIsFittedIntoTheWindowAndTouchesMapBackIntoIt) {
    struct Case {
        int windowW, windowH, frameW, frameH;
        SDL_Rect shown;
        float wx, wy, fx, fy;
    };
    // In the second row the window is half the frame's size, so window point 100, 200 becomes
    // frame point 200, 400. In the third the spare width is 1000 - 640 = 360, which puts 180 on
    // each side, and window x 180 is the frame's left edge, 0.
    const Case cases[] = {
        {640, 1136, 640, 1136, {0, 0, 640, 1136}, 100, 200, 100, 200},
        {320, 568, 640, 1136, {0, 0, 320, 568}, 100, 200, 200, 400},
        // A window made wider than the frame shows it centred with bars at the sides.
        {1000, 1136, 640, 1136, {180, 0, 640, 1136}, 180, 10, 0, 10},
    };
    for (const Case& c : cases) {
        FramePlacement placement{c.windowW, c.windowH, c.frameW, c.frameH};
        const SDL_Rect shown = placement.shownRect();
        EXPECT_EQ(c.shown.x, shown.x);
        EXPECT_EQ(c.shown.y, shown.y);
        EXPECT_EQ(c.shown.w, shown.w);
        EXPECT_EQ(c.shown.h, shown.h);
        float fx = 0, fy = 0;
        placement.windowToFrame(c.wx, c.wy, fx, fy);
        EXPECT_FLOAT_EQ(c.fx, fx);
        EXPECT_FLOAT_EQ(c.fy, fy);
    }
}

// Opens a real window, so it needs a display and is skipped where the virtual one has no name.
TEST(HostWindow, ShowsTheFrameFittedIntoTheWindowWithItsColoursKept) {
    desktoptest::VirtualDisplay display;
    if (display.name().empty())
        GTEST_SKIP() << "Xvfb is not installed";
    // Keep display, use and window in this order. Locals are destroyed in reverse, so the window
    // goes first, while the display it was opened on still exists.
    desktoptest::UseDisplay use(display.name());
    desktop::HostWindow window;
    std::string error;
    ASSERT_TRUE(window.open("frame test", 200, 100, error)) << error;
    // A 100 x 100 frame: red on the left, blue on the right, as RGBA bytes.
    std::vector<unsigned char> frame(100 * 100 * 4);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Rows follow each other without padding, four bytes to a pixel. The value 220 against
            // the later limit of 200 leaves room for small changes of colour on the way to the
            // screen.
            unsigned char* p = &frame[(y * 100 + x) * 4];
            p[0] = x < 50 ? 220 : 0;
            p[1] = 0;
            p[2] = x < 50 ? 0 : 220;
            p[3] = 255;
        }
    }
    window.present(frame.data(), 100, 100);
    std::vector<unsigned char> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(window.readShown(shown, width, height));
    ASSERT_EQ(200, width);
    ASSERT_EQ(100, height);
    // Uses the width read back from the window, so it is only valid after readShown has filled
    // shown.
    auto pixel = [&](int x, int y) { return &shown[(y * width + x) * 4]; };
    // The square frame sits in the middle of the wide window, with bars at the sides.
    EXPECT_EQ(0, pixel(25, 50)[0] + pixel(25, 50)[2]) << "left bar";
    // The frame keeps its size and starts at x = (200 - 100) / 2 = 50. Window x 75 is therefore
    // frame x 25, in the red half, and 125 is frame x 75, in the blue half, while 25 and 175 fall
    // in the bars. Swapped red and blue channels would fail here.
    EXPECT_GT(pixel(75, 50)[0], 200) << "red stays red";
    EXPECT_EQ(0, pixel(75, 50)[2]);
    EXPECT_GT(pixel(125, 50)[2], 200) << "blue stays blue";
    EXPECT_EQ(0, pixel(175, 50)[0] + pixel(175, 50)[2]) << "right bar";
}

}  // namespace
