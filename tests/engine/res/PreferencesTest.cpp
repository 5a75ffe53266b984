/*
 * Tests engine::Preferences as an in-memory store and as a store bound to a file by openFile. The
 * file tests mostly write through one instance and read through another, so a value counts only if
 * it reached the disk. The files they read back range from a clean save to a missing file, damaged
 * bytes and whatever a writer killed in mid-save leaves behind. The last test covers the choice of
 * the user data folder and touches no file.
 */
#include "engine/res/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/base/Log.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

// The process id in the folder name keeps test processes that run at the same time apart. Nothing
// here creates dir_ or its "game" subfolder, so a first save succeeds only if Preferences makes
// the missing parent folders.
class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("prefs_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        file_ = dir_ / "game" / "preferences";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path file_;
};

constexpr int kCrashKeys = 40;
constexpr int kCrashRounds = 20;

// Every save of the writer holds kCrashKeys keys that all carry the same round
// number, plus a long string, so a torn write would show as mixed rounds.
void writeForever(const fs::path& file, int readyFd) {
    Preferences prefs;
    prefs.openFile(file);
    const std::string padding(4096, 'x');
    // The loop has no exit: this runs in a forked child that the parent ends with SIGKILL.
    for (int round = 1;; ++round) {
        for (int k = 0; k < kCrashKeys; ++k) prefs.setInt("key" + std::to_string(k), round);
        prefs.setString("padding", padding + std::to_string(round));
        prefs.save();
        // The byte goes out only after the first save has returned, so a parent that has read it
        // knows a complete file for round 1 exists.
        if (round == 1) {
            const char one = 1;
            (void)!::write(readyFd, &one, 1);
        }
    }
}

}  // namespace

TEST(Preferences, InMemoryTypesDefaultsAndDelete) {
    Preferences prefs;
    EXPECT_TRUE(prefs.inMemory());
    EXPECT_EQ(prefs.getInt("HERO", 5), 5);
    prefs.setInt("HERO", 3);
    prefs.setFloat("volume", 0.25f);
    prefs.setString("OpenID", "dev\t1\n");
    EXPECT_EQ(prefs.getInt("HERO", 5), 3);
    EXPECT_FLOAT_EQ(prefs.getFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.getString("OpenID"), "dev\t1\n");
    // HERO holds the int 3, and a float lookup neither converts it nor fails, but returns the
    // caller's default of -1.
    EXPECT_EQ(prefs.getFloat("HERO", -1), -1) << "a key of another type reads as absent";
    EXPECT_TRUE(prefs.hasKey("HERO"));
    prefs.deleteKey("HERO");
    EXPECT_FALSE(prefs.hasKey("HERO"));
    // With no file opened there is nothing to write, and save still reports success.
    EXPECT_TRUE(prefs.save());
}

TEST_F(PreferencesFile, SavesOwnerOnlyAndReloadsEveryType) {
    {
        Preferences prefs;
        prefs.openFile(file_);
        prefs.setInt("guide_talent", 2);
        prefs.setInt("negative", -7);
        // The reload compares this with EXPECT_EQ, not a tolerance, so the stored form must carry
        // enough digits to give back the identical float.
        prefs.setFloat("pi", 3.14159274f);
        // Backslash, tab and newline would upset a plain line-based format, so they must come back
        // unchanged from whatever form the file uses.
        prefs.setString("OpenID", "a b\\c\td\ne");
        prefs.setString("", "empty key");
        ASSERT_TRUE(prefs.save());
        EXPECT_FALSE(prefs.dirty());
    }
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Preferences again;
    again.openFile(file_);
    EXPECT_EQ(again.getInt("guide_talent"), 2);
    EXPECT_EQ(again.getInt("negative"), -7);
    EXPECT_EQ(again.getFloat("pi"), 3.14159274f);
    EXPECT_EQ(again.getString("OpenID"), "a b\\c\td\ne");
    EXPECT_EQ(again.getString(""), "empty key");
}

TEST_F(PreferencesFile, CorruptOrTruncatedFileIsLoggedKeptAsideAndReadAsEmpty) {
    Preferences writer;
    writer.openFile(file_);
    writer.setInt("HERO", 4);
    writer.setString("OpenID", "abc");
    ASSERT_TRUE(writer.save());
    std::ifstream in(file_, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Turns the stored "abc" into "Xbc". The length and layout stay intact, so the damage shows
    // only in the content. This relies on the string standing literally in the file.
    const std::string flipped = [&] {
        std::string s = good;
        s[s.find("abc")] = 'X';
        return s;
    }();
    // The explicit length of 3 is needed because a string built from a plain literal would end at
    // the first NUL and come out empty.
    const std::string cases[] = {good.substr(0, good.size() / 2), flipped, "garbage\n", std::string("\0\0\0", 3)};
    for (const std::string& bytes : cases) {
        // Truncation replaces the valid file that the save at the end of the previous case left
        // here.
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
        // A fresh capture for each case means the "corrupt" error must come from this very
        // openFile.
        engine::LogCapture log;
        Preferences prefs;
        prefs.openFile(file_);
        EXPECT_FALSE(prefs.hasKey("HERO"));
        EXPECT_EQ(prefs.getInt("HERO", 5), 5);
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "corrupt"));
        // The temporary copy keeps file_ unchanged, and += appends without a separator, giving
        // "preferences.corrupt" beside the original.
        EXPECT_TRUE(fs::exists(fs::path(file_) += ".corrupt"));
        prefs.setInt("HERO", 1);
        EXPECT_TRUE(prefs.save()) << "a corrupt file does not block later saves";
    }
}

TEST_F(PreferencesFile, MissingFileIsAQuietFirstStart) {
    engine::LogCapture log;
    Preferences prefs;
    prefs.openFile(file_);
    EXPECT_FALSE(prefs.hasKey("HERO"));
    EXPECT_TRUE(log.entries().empty());
}

// Each attempt forks a writer, waits for its first save, kills it a little later and reads what is
// left. A kill while round 8 is being saved may leave all of round 7 or all of round 8, but no
// mixture.
TEST_F(PreferencesFile, KillDuringSaveLeavesOldOrNewCompleteContent) {
    for (int attempt = 0; attempt < kCrashRounds; ++attempt) {
        fs::remove_all(dir_);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            writeForever(file_, ready[1]);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // instead of blocking for good.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer never finished its first save";
        ::close(ready[0]);
        // The delay grows from 0 to 5700 microseconds over the 20 attempts, so the kills land at
        // different points of the save loop.
        std::this_thread::sleep_for(std::chrono::microseconds(300 * attempt));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Confirms that the writer was killed and did not end by itself. The waitpid before it
        // also ensures that the child is gone before the file is read.
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::LogCapture log;
        Preferences prefs;
        prefs.openFile(file_);
        EXPECT_FALSE(log.contains("corrupt")) << "attempt " << attempt;
        // The round of key0 is the reference for the other keys and the padding. It is at least 1
        // because round 1 was on disk before the kill.
        const int round = prefs.getInt("key0", -1);
        ASSERT_GE(round, 1) << "attempt " << attempt;
        for (int k = 1; k < kCrashKeys; ++k) EXPECT_EQ(prefs.getInt("key" + std::to_string(k)), round);
        EXPECT_EQ(prefs.getString("padding"), std::string(4096, 'x') + std::to_string(round));
    }
}

TEST(Preferences, UserDataFolderFollowsXdgThenHome) {
    const auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        // Copies the text because a later setenv may invalidate the pointer from getenv. An unset
        // variable becomes nullopt, which restore turns back into unset rather than empty.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
    };
    const auto oldXdg = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Preferences::userDataFolder("Invaders"), fs::path("/data/xdg/Invaders"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME is ignored, so the path falls back to .local/share under HOME.
    EXPECT_EQ(Preferences::userDataFolder("Invaders"), fs::path("/home/player/.local/share/Invaders"));
    restore("XDG_DATA_HOME", oldXdg);
    restore("HOME", oldHome);
}
