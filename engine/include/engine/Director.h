#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

/// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    /// Each axis scaled on its own to fill the frame; the aspect is lost.
    EXACT_FIT,
    /// One scale that covers the frame, the overflow cropped; the visible area shrinks.
    NO_BORDER,
    /// One scale that fits the whole design inside the frame, with borders.
    SHOW_ALL,
    /// The design height fills the frame; the design width follows the frame's aspect.
    FIXED_HEIGHT,
    /// The design width fills the frame; the design height follows the frame's aspect.
    FIXED_WIDTH,
};

/// The one director: the view and its design resolution, the running scene, the frame
/// loop, and the scheduler, action manager and event dispatcher every node uses.
/// Time enters only through mainLoop(dt).
class Director {
public:
    /// The process's director, made on first use.
    static Director* getInstance();

    // --- view ----------------------------------------------------------------
    /// Whether a view has been made.
    bool hasView() const { return _hasView; }
    /// Makes the view with a title; the frame keeps its size.
    void createView(const std::string& title);
    const std::string& getViewTitle() const { return _viewTitle; }
    /// The frame (surface) size in pixels.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    /// The design size and how it is fitted into the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size in force (fixed-width and fixed-height policies adapt one side).
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    /// The longest frame (long side over short side) a screen is laid out across; 0, the default, has no limit.
    /// A longer frame is laid out on its centred part of that aspect, as if that part were the frame, and the
    /// rest is left as bands beside the screen: a layout made for that aspect then shows whole on it.
    void setLongestLayoutAspect(float longOverShort);
    float getLongestLayoutAspect() const { return _longestLayoutAspect; }
    /// The part of the frame the screen is laid out on, in pixels from the lower left: the whole frame
    /// unless it is longer than the longest layout aspect.
    const Rect& getLayoutRect() const { return _layoutRect; }
    /// The window size in design units.
    Size getWinSize() const { return _designSize; }
    /// The part of the design that the frame shows, in design units.
    Size getVisibleSize() const;
    /// The lower-left corner of the visible part, in design units.
    Vec2 getVisibleOrigin() const;
    /// The frame's pixels per design unit, x and y.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Where the design is drawn in the frame, in pixels from the lower left.
    const Rect& getViewPortRect() const { return _viewPort; }
    /// A frame pixel (origin top left, y down, as a surface reports touches) in design units.
    Vec2 convertFrameToWorld(const Vec2& framePixel) const;
    /// A world (design) point as a frame pixel (origin top left, y down): the inverse of convertFrameToWorld.
    Vec2 convertWorldToFrame(const Vec2& worldPoint) const;
    /// A world rectangle as frame pixels: origin at its top-left corner, y down.
    Rect convertWorldToFrame(const Rect& world) const;

    // --- scenes --------------------------------------------------------------
    /// The scene being shown, or none.
    Scene* getRunningScene() const { return _runningScene.get(); }
    /// Shows the first scene at once; with a scene already running it acts as replaceScene.
    void runWithScene(Scene* scene);
    /// Asks for the scene to replace the running one without a transition. The switch
    /// happens at the end of the next frame's updates, so code that runs before then can
    /// still remove nodes of the old scene safely; the old scene is released at that frame's end.
    void replaceScene(Scene* scene);
    /// The scene waiting to replace the running one, or none.
    Scene* getNextScene() const { return _nextScene.get(); }

    // --- frame loop ----------------------------------------------------------
    /// Freezes every action and timer; touches and keys still arrive.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    /// Stops the frame loop: mainLoop does nothing until startAnimation.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    /// The time between frames the host should keep, in seconds.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    /// Runs one frame of dt seconds: work from other threads, due actions and timers (unless
    /// paused), a pending scene switch, drawing when a renderer is attached, then the
    /// autorelease pool's drain. What the frame starts first runs in the next frame.
    void mainLoop(float dt);
    /// The dt of the last frame run.
    float getDeltaTime() const { return _deltaTime; }
    /// The number of frames run.
    std::uint64_t getTotalFrames() const { return _totalFrames; }
    /// Virtual time run so far, in seconds (paused frames included).
    double getTotalTime() const { return _totalTime; }

    /// Attaches the renderer mainLoop draws with; none draws nothing.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    /// The colour each drawn frame starts from.
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }

    // --- application ---------------------------------------------------------
    /// Asks for the application to end; recorded, and the handler (if any) is called.
    void end();
    bool hasEnded() const { return _ended; }
    /// Who ends the application for real (the host).
    void setEndHandler(std::function<void()> handler) { _endHandler = std::move(handler); }
    /// Opens an address in the system browser through the host's handler; false without one.
    bool openURL(const std::string& url);
    void setOpenURLHandler(std::function<bool(const std::string&)> handler) { _openURLHandler = std::move(handler); }
    /// The last address asked for, handled or not.
    const std::string& getLastOpenedURL() const { return _lastOpenedURL; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    /// Drops the scenes, timers, actions and listeners and restores every default:
    /// for hosts that restart the game and for tests.
    void reset();

private:
    Director();
    void updateDesignResolution();
    void switchToNextScene();

    bool _hasView = false;
    std::string _viewTitle;
    Size _frameSize{768.0f, 1024.0f};
    Size _requestedDesignSize{768.0f, 1024.0f};
    Size _designSize{768.0f, 1024.0f};
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    float _longestLayoutAspect = 0.0f;
    Rect _layoutRect{0.0f, 0.0f, 768.0f, 1024.0f};
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewPort{0.0f, 0.0f, 768.0f, 1024.0f};

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    bool _paused = false;
    bool _animating = true;
    double _animationInterval = 1.0 / 60.0;
    float _deltaTime = 0.0f;
    bool _inMainLoop = false;
    std::uint64_t _totalFrames = 0;
    double _totalTime = 0.0;
    Renderer* _renderer = nullptr;
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    bool _ended = false;
    std::function<void()> _endHandler;
    std::function<bool(const std::string&)> _openURLHandler;
    std::string _lastOpenedURL;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
};

}  // namespace engine
