/*
 * Checks how engine::Settings ranks its sources: an environment variable wins over the file, and
 * the caller's default comes last. Malformed lines are logged but do not fail the load.
 */
#include "engine/res/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"

namespace fs = std::filesystem;
using engine::Settings;

namespace {

// Sets a variable for the life of the object and leaves it unset afterwards, whatever it held
// before. Only the name pointer is kept, so the name must outlive the object.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~ScopedEnv() { ::unsetenv(name_); }
    const char* name_;
};

}  // namespace

TEST(Settings, FileValuesEnvironmentOverridesAndDefaults) {
    const fs::path file = fs::temp_directory_path() / ("settings_test_" + std::to_string(::getpid()));
    std::ofstream(file) << "# local play\n"
                           "server.address = http://127.0.0.1:8080\n"
                           "log.http=on\n"
                           "frame.rate = 60\n"
                           "no equals sign here\n"
                           "= no key\n"
                           "sdk.key =\n";
    engine::LogCapture log;
    Settings settings("TESTGAME_");
    ASSERT_TRUE(settings.loadFile(file));
    fs::remove(file);
    EXPECT_TRUE(log.contains(":5:"));
    EXPECT_TRUE(log.contains(":6:"));

    EXPECT_EQ(settings.getString("server.address", "x"), "http://127.0.0.1:8080");
    EXPECT_TRUE(settings.getBool("log.http", false));
    EXPECT_EQ(settings.getInt("frame.rate", 30), 60);
    EXPECT_EQ(settings.getString("sdk.key", "fallback"), "") << "an empty value is still a value";
    EXPECT_EQ(settings.getString("missing", "fallback"), "fallback");

    EXPECT_EQ(settings.envName("server.address"), "TESTGAME_SERVER_ADDRESS");
    // These are set after loadFile, so the getters must consult the environment at the time of the
    // call.
    ScopedEnv address("TESTGAME_SERVER_ADDRESS", "http://game.example:9000");
    ScopedEnv rate("TESTGAME_FRAME_RATE", "fast");
    ScopedEnv http("TESTGAME_LOG_HTTP", "OFF");
    EXPECT_EQ(settings.getString("server.address", "x"), "http://game.example:9000");
    // The default is true here, so false can only come from reading "OFF", whatever its case.
    EXPECT_FALSE(settings.getBool("log.http", true));
    log.clear();
    // An unreadable override gives the caller's default of 30, not the 60 from the file.
    EXPECT_EQ(settings.getInt("frame.rate", 30), 30);
    EXPECT_TRUE(log.contains("frame.rate"));
    EXPECT_FALSE(log.contains("fast")) << "values stay out of the log";
}

TEST(Settings, MissingFileIsNoError) {
    engine::LogCapture log;
    Settings settings;
    EXPECT_FALSE(settings.loadFile("/nonexistent/settings.cfg"));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(settings.getInt("anything", 7), 7);
}
