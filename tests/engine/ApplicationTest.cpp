/*
 * Follows one Application object through its whole life and checks the order of its start-up
 * hooks. A subclass logs its overridden hooks, and the log of a run is compared with the expected
 * sequence. The inner block bounds the object's lifetime, so that getInstance can be asked before,
 * during and after it.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/Director.h"

using namespace engine;

namespace {

struct TestApplication : Application {
    std::vector<std::string> calls;
    bool onLaunch() override {
        calls.push_back("launch");
        return true;
    }
    void onEnterBackground() override { calls.push_back("background"); }
    void onEnterForeground() override { calls.push_back("foreground"); }
    void initGLContextAttrs() override {
        calls.push_back("attributes");
        // The base still runs, because the test reads the buffer sizes through the base class
        // afterwards.
        Application::initGLContextAttrs();
    }
};

}  // namespace

TEST(ApplicationTest, RegistersItselfAndAsksForBuffersBeforeLaunch) {
    Director::getInstance()->reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApplication app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes", "launch"}));
        const GLContextAttrs& attrs = Application::getGLContextAttrs();
        EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
        EXPECT_EQ(attrs.depthBits, 24);
        EXPECT_EQ(attrs.stencilBits, 8);
        // The base's other hooks reach the director.
        app.setAnimationInterval(1.0f / 30);
        // The interval goes in as a float; 1/30 rounded to float is off by less than 2e-9, well
        // inside the tolerance.
        EXPECT_NEAR(Director::getInstance()->getAnimationInterval(), 1.0 / 30, 1e-7);
        app.openURL("https://example.com/privacy");
        EXPECT_EQ(Director::getInstance()->getLastOpenedURL(), "https://example.com/privacy");
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    Director::getInstance()->reset();
}
