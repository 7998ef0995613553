/*
 * Keeps the single application object of the process and starts it. The constructor registers the
 * object for getInstance, which returns null before that and after its destruction. run fills the
 * shared context attributes first and then hands over to onLaunch, whose result it returns.
 */
#include "engine/Application.h"

#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/Version.h"

namespace engine {
namespace {

Application* processApplication = nullptr;
GLContextAttrs contextAttrs;

}  // namespace

Application::Application() {
    ENGINE_ASSERT(processApplication == nullptr, "a second application object");
    processApplication = this;
}

Application::~Application() {
    // Only the registered object clears the pointer, so the end of another one leaves it in place.
    if (processApplication == this)
        processApplication = nullptr;
}

void Application::initGLContextAttrs() { setGLContextAttrs(GLContextAttrs()); }

void Application::onScreenSizeChanged(int, int) {}

void Application::setAnimationInterval(float seconds) { Director::getInstance()->setAnimationInterval(seconds); }

std::string Application::getCurrentLanguageCode() const { return "en"; }

Application::Platform Application::getTargetPlatform() const {
#ifdef __ANDROID__
    return Platform::ANDROID;
#else
    return Platform::LINUX;
#endif
}

std::string Application::getVersion() const { return version(); }

bool Application::openURL(const std::string& url) { return Director::getInstance()->openURL(url); }

Application* Application::getInstance() { return processApplication; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return contextAttrs; }

bool Application::run() {
    // Comes first, so onLaunch already finds the chosen attributes through getGLContextAttrs.
    initGLContextAttrs();
    return onLaunch();
}

}  // namespace engine
