/*
 * Drives the frame loop and keeps the mapping between window pixels and design coordinates.
 * mainLoop runs pending work, actions, timers, a waiting scene change and drawing in that order,
 * then drains the autorelease pool. A scene requested while another is running is only noted in
 * _nextScene until that point of the frame. The setters for sizes, policy and aspect limit end in
 * updateDesignResolution, whose scales and rectangles the conversions read.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Assert.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit still reach their director.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()) {
    // Gives the scales and the viewport usable values before any setter has been called.
    updateDesignResolution();
}

void Director::createView(const std::string& title) {
    _hasView = true;
    _viewTitle = title;
}

void Director::setFrameSize(float width, float height) {
    ENGINE_ASSERT(width > 0 && height > 0, "frame size must be positive");
    // Tested again because an assert handler may return. Written as a negation so that NaN is
    // refused as well; a zero size would lead to division by zero in the scales.
    if (!(width > 0 && height > 0))
        return;
    _frameSize = Size(width, height);
    updateDesignResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    ENGINE_ASSERT(width > 0 && height > 0, "design size must be positive");
    if (!(width > 0 && height > 0))
        return;
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

void Director::setLongestLayoutAspect(float longOverShort) {
    // A ratio below 1, or NaN, switches the limit off; 0 stands for no limit.
    _longestLayoutAspect = longOverShort >= 1.0f ? longOverShort : 0.0f;
    updateDesignResolution();
}

// Recomputes everything derived from the frame size, design size, policy and aspect limit. With a
// limit of 1.5, a 1000x2000 frame gets a 1000x1500 layout centred at y 250.
void Director::updateDesignResolution() {
    Size layout = _frameSize;
    if (_longestLayoutAspect > 0) {
        if (layout.height > layout.width * _longestLayoutAspect)
            layout.height = layout.width * _longestLayoutAspect;
        else if (layout.width > layout.height * _longestLayoutAspect)
            layout.width = layout.height * _longestLayoutAspect;
    }
    _layoutRect = Rect((_frameSize.width - layout.width) / 2, (_frameSize.height - layout.height) / 2, layout.width,
                       layout.height);
    // Works on a copy, so the fixed policies stretch the requested size afresh each time instead
    // of building on an earlier result.
    Size design = _requestedDesignSize;
    float sx = layout.width / design.width;
    float sy = layout.height / design.height;
    switch (_policy) {
    case ResolutionPolicy::EXACT_FIT:
        break;
    // The larger scale covers the whole layout and lets the design overflow. A 768x1024 design in
    // a 1536x1024 frame has scales 2 and 1, takes 2, and gets a 1536x2048 viewport starting at y
    // -512.
    case ResolutionPolicy::NO_BORDER:
        sx = sy = std::max(sx, sy);
        break;
    // The smaller scale keeps the whole design visible: the same sizes take 1 and leave 384 pixels
    // free on the left and right.
    case ResolutionPolicy::SHOW_ALL:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        sx = sy;
        // Rounded up so that the view is never narrower than the layout: a layout width of 1001 at
        // scale 2 gives 501 units, or 1002 pixels.
        design.width = std::ceil(layout.width / sx);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        sy = sx;
        design.height = std::ceil(layout.height / sy);
        break;
    }
    _scaleX = sx;
    _scaleY = sy;
    _designSize = design;
    float viewWidth = design.width * sx;
    float viewHeight = design.height * sy;
    _viewPort = Rect((_frameSize.width - viewWidth) / 2, (_frameSize.height - viewHeight) / 2, viewWidth, viewHeight);
}

Size Director::getVisibleSize() const {
    // Only this policy cuts off part of the design, so the visible part is the layout measured in
    // design units: 1536x1024 at scale 2 is 768x512, with its origin at (0, 256) in a 768x1024
    // design.
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_layoutRect.size.width / _scaleX, _layoutRect.size.height / _scaleY);
    return _designSize;
}

Vec2 Director::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Vec2((_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

Vec2 Director::convertFrameToWorld(const Vec2& framePixel) const {
    // Frame pixels count down from the top while world y counts up, so y is flipped before the
    // viewport offset and scale are taken out.
    float upY = _frameSize.height - framePixel.y;
    return Vec2((framePixel.x - _viewPort.origin.x) / _scaleX, (upY - _viewPort.origin.y) / _scaleY);
}

Vec2 Director::convertWorldToFrame(const Vec2& worldPoint) const {
    const float upY = worldPoint.y * _scaleY + _viewPort.origin.y;
    return Vec2(worldPoint.x * _scaleX + _viewPort.origin.x, _frameSize.height - upY);
}

Rect Director::convertWorldToFrame(const Rect& world) const {
    // The flip turns the world's largest y into the frame's top edge, so the corners are picked to
    // keep width and height positive.
    const Vec2 topLeft = convertWorldToFrame(Vec2(world.getMinX(), world.getMaxY()));
    const Vec2 bottomRight = convertWorldToFrame(Vec2(world.getMaxX(), world.getMinY()));
    return Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "runWithScene of no scene");
    if (!scene)
        return;
    // Only the first scene enters at once; with one running or waiting, the call becomes a
    // replacement.
    if (_runningScene || _nextScene) {
        replaceScene(scene);
        return;
    }
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    ENGINE_ASSERT(scene != nullptr, "replaceScene with no scene");
    if (!scene)
        return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // The last request before the switch wins, and asking for the scene already running cancels a
    // waiting one.
    _nextScene = scene == _runningScene.get() ? nullptr : scene;
}

namespace {

// The scene leaves the screen: its nodes exit and stop their actions and timers.
void retire(Scene* scene) {
    if (!scene)
        return;
    if (scene->isRunning())
        scene->onExit();
    scene->cleanup();
}

}  // namespace

// Must run with _nextScene set. The old scene exits and is cleaned up before the new one enters,
// and the local reference holds it meanwhile. The retain at the end balances the release that
// autorelease will bring.
void Director::switchToNextScene() {
    RefPtr<Scene> old = _runningScene;
    _runningScene = _nextScene;
    // Cleared before any callback, so a replaceScene made from onEnter is kept for the next frame.
    _nextScene = nullptr;
    retire(old.get());
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
    // The old scene goes with the pool's drain at the end of this frame, after every
    // callback of the frame is done with it.
    if (old)
        old->retain(), old->autorelease();
}

void Director::pause() { _paused = true; }

void Director::resume() { _paused = false; }

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation() { _animating = true; }

void Director::setAnimationInterval(double seconds) {
    ENGINE_ASSERT(seconds > 0, "frame interval must be positive");
    if (seconds > 0)
        _animationInterval = seconds;
}

void Director::mainLoop(float dt) {
    ENGINE_ASSERT(!_inMainLoop, "mainLoop called from inside a frame");
    if (_ended || !_animating || _inMainLoop)
        return;
    _inMainLoop = true;
    // A negative, NaN or infinite step counts as 0, which keeps it out of the timers and the
    // running total.
    if (!(dt >= 0.0f) || !std::isfinite(dt))
        dt = 0.0f;
    _deltaTime = dt;
    _scheduler->runPendingWork();
    // Whatever this frame starts (a timer from an action's call, an action from a timer,
    // a new scene's first actions) first runs in the next frame.
    _actionManager->beginFrame();
    _scheduler->beginFrame();
    // Pausing holds back only actions and timers; pending work, scene changes and drawing go on.
    if (!_paused) {
        _actionManager->update(dt);
        _scheduler->update(dt);
    }
    // Switching after the updates and before drawing means the new scene is drawn in this same
    // frame.
    if (_nextScene)
        switchToNextScene();
    if (_renderer && _runningScene) {
        _renderer->beginFrame(_designSize, _clearColor);
        _runningScene->visit(*_renderer, AffineTransform::IDENTITY);
        _renderer->endFrame();
    }
    _scheduler->endFrame();
    _actionManager->endFrame();
    AutoreleasePool::current().clear();
    ++_totalFrames;
    _totalTime += dt;
    _inMainLoop = false;
}

void Director::end() {
    if (_ended)
        return;
    // Set before the handler runs, so a nested end() returns at once and the handler is called a
    // single time.
    _ended = true;
    if (_endHandler)
        _endHandler();
}

bool Director::openURL(const std::string& url) {
    _lastOpenedURL = url;
    return _openURLHandler ? _openURLHandler(url) : false;
}

// Brings the director back to its starting values. The scene is retired first, while the
// scheduler, action manager and dispatcher still hold their entries; those are emptied once the
// scene has been let go.
void Director::reset() {
    RefPtr<Scene> running = _runningScene;
    _runningScene = nullptr;
    _nextScene = nullptr;
    retire(running.get());
    // Objects made since the last frame go first, as a frame's drain would take them
    // before the scene it let go of; then the scene and whatever it held.
    AutoreleasePool::current().clear();
    running = nullptr;
    AutoreleasePool::current().clear();
    _scheduler->unscheduleAll();
    _scheduler->discardPendingWork();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    // The listeners are gone by now, so these cancellations clear the touches without reaching a
    // callback.
    _eventDispatcher->cancelAllTouches();

    _hasView = false;
    _viewTitle.clear();
    _frameSize = Size(768.0f, 1024.0f);
    _requestedDesignSize = Size(768.0f, 1024.0f);
    _policy = ResolutionPolicy::NO_BORDER;
    _longestLayoutAspect = 0.0f;
    // Has to follow the size, policy and limit resets, which it reads.
    updateDesignResolution();
    _paused = false;
    _animating = true;
    _animationInterval = 1.0 / 60.0;
    _deltaTime = 0.0f;
    _totalFrames = 0;
    _totalTime = 0.0;
    _renderer = nullptr;
    _clearColor = Color4F(0.0f, 0.0f, 0.0f, 1.0f);
    _ended = false;
    _endHandler = nullptr;
    _openURLHandler = nullptr;
    _lastOpenedURL.clear();
}

}  // namespace engine
