#pragma once

#include <string>

namespace engine {

/// The drawing surface's buffers the application asks for before the window is made.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

/// The base of the game's one application object; making it registers it as the
/// process's application. The host calls its hooks: launch once, background and
/// foreground around pauses, and every surface size reported.
class Application {
public:
    enum class Platform { LINUX, ANDROID };

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The hooks a game overrides, in this order.
    /// The app has launched; returns whether the launch succeeded.
    virtual bool onLaunch() = 0;
    /// The app goes to the background.
    virtual void onEnterBackground() = 0;
    /// The app comes back to the foreground.
    virtual void onEnterForeground() = 0;
    /// Asks for the surface's buffers (setGLContextAttrs); 8-8-8-8, depth 24, stencil 8 by default.
    virtual void initGLContextAttrs();
    /// The drawing surface has a new size, in pixels; nothing by default.
    virtual void onScreenSizeChanged(int width, int height);

    // Hooks with the engine's own behaviour.
    /// Sets the director's frame interval.
    virtual void setAnimationInterval(float seconds);
    /// The device language's two-letter code ("en" here).
    virtual std::string getCurrentLanguageCode() const;
    virtual Platform getTargetPlatform() const;
    virtual std::string getVersion() const;
    /// Opens an address through the director's open-URL hook.
    virtual bool openURL(const std::string& url);

    /// The process's application, or none.
    static Application* getInstance();
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    /// What the host calls once: the buffer request, then the launch. Returns the launch's result.
    bool run();
};

}  // namespace engine
