#pragma once

#include <string>
#include <vector>

#include "kit/JavaSide.h"
#include "kit/SceneFixture.h"
#include "kit/TempDir.h"

class GameApplication;

namespace kit {

/// The headless scene fixture with what the shell's screens stand on: fresh stored
/// settings and writable folder of this test's own, the generated resources under the
/// launch's search paths, the shared sprite sheets, Common and the run's flags back at
/// their launch values, and the recording Java side (skipped where no VM can start).
class ShellScreenTest : public SceneFixture {
protected:
    ShellScreenTest() = default;
    ShellScreenTest(engine::Size frame, engine::Size design) : SceneFixture(frame, design) {}

    void SetUp() override;
    void TearDown() override;

    /// The library's application object, made when Java loaded the library.
    GameApplication* app() const;
    /// Calls a native entry point from inside Java, as the app does.
    void callFromJava(const std::string& method, const std::vector<JavaArg>& args = {});
    /// The call names of the server requests handed to the Java side so far.
    std::vector<std::string> sentCallNames() const;
    /// Whether the Java side received a call of the method ("AppActivity.getInvitation").
    bool javaReceived(const std::string& method) const;

    JavaSide* java = nullptr;
    TempDir dir;

private:
    std::string savedStorePath_;
    std::string savedWritable_;
};

}  // namespace kit
