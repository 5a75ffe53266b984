// The scripted run's steps: what parses, what is refused with its line, and
// that waits and scene checks hold the script until they are met or fail it.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/WindowScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/FrameRenderer.h"

namespace engine {
namespace {

// Parses short step scripts and advances one by hand. Parsing gives steps with command, argument,
// seconds and source line, or nothing and an error that names the line. Advancing adds elapsed
// seconds to the current step and moves on once it is met; a scene that does not appear within its
// limit fails the script and asks the application to quit. That request is global, so the second
// test resets the application on both sides.
TEST(WindowScriptTest, ReadsEachStepAndRefusesALineItCannotRead) {
    std::string error;
    const auto script = WindowScript::parse(
        "# comment\n\nwait 1.5\nscene Lobby 20  # until the lobby\nshown Canvas/A 3\ntap Canvas/A/Btn\n"
        "key v\ncapture /tmp/x.png\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 6u);
    EXPECT_EQ(script->steps()[0].command, "wait");
    EXPECT_FLOAT_EQ(script->steps()[0].seconds, 1.5f);
    EXPECT_EQ(script->steps()[1].argument, "Lobby");
    EXPECT_FLOAT_EQ(script->steps()[1].seconds, 20);
    EXPECT_EQ(script->steps()[1].line, 4);
    EXPECT_EQ(script->steps()[5].argument, "/tmp/x.png");

    const char* bad[] = {"jump 3", "wait",   "wait soon", "wait -1", "scene Lobby",
                         "tap",    "key F1", "key 5",     "tap a b", "capture"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        error.clear();
        // A good first line goes before each bad one, so the error has to give the line it stopped
        // at, not just the first.
        EXPECT_FALSE(WindowScript::parse(std::string("wait 1\n") + line + "\n", error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(WindowScriptTest, WaitsHoldTheScriptAndAMissingSceneFailsItAndQuits) {
    Application::reset();
    FrameRenderer frame;
    std::string error;
    auto script = WindowScript::parse("wait 1\nscene Nowhere 0.5\n", error);
    ASSERT_TRUE(script) << error;
    // 0.6 s leaves the 1 s wait unfinished, and the second 0.6 s completes it.
    script->advance(0.6f, frame);
    EXPECT_FALSE(Application::isQuitRequested());
    script->advance(0.6f, frame);  // the wait is over
    script->advance(0.3f, frame);
    EXPECT_FALSE(script->failed());
    // The first 0.3 s after the wait is within the scene's 0.5 s limit; this one brings it to at
    // least 0.6 s and past it.
    script->advance(0.3f, frame);
    EXPECT_TRUE(script->failed());
    EXPECT_TRUE(Application::isQuitRequested());
    Application::reset();
}

}  // namespace
}  // namespace engine
