/*
 * Captures the engine log and compares GameDebug's output with exact strings, covering the markup
 * of each form, the colour of each kind and the two filters. The master switch silences
 * everything, while the forced kind lets through only messages of that kind and those given a
 * plain colour. These settings are static, so the fixture resets them after each test.
 */
#include "core/common/GameDebug.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace game {
namespace {

class GameDebugTest : public ::testing::Test {
protected:
    // A test that leaves a filter on would silence messages in the tests that run after it.
    void TearDown() override {
        GameDebug::setShowLog(true);
        GameDebug::setForceSwitch(false);
        GameDebug::setForceLog(LogKind::MainThread);
    }

    // Also checks the level of each entry: even LogError writes at Info, and its severity shows
    // only in the text and colour.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries()) {
            EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
            out.push_back(e.message);
        }
        return out;
    }

    engine::LogCapture log;
};

TEST_F(GameDebugTest, WritesTheThreeFormsExactly) {
    GameDebug::LogShowy("read: static_gear_data", LogKind::MainThread);
    // Channels are scaled to 255 and written as two hex digits: 0.5 gives 127.5, which rounds to
    // 128, or 80.
    GameDebug::LogShowy("plain", engine::Color(0.0f, 0.5f, 1.0f));
    GameDebug::LogProperty("hp", "120", LogKind::Fight);
    GameDebug::LogProperty("none", "", LogKind::Tab);
    GameDebug::LogError("boom");
    GameDebug::LogFlow("login");
    // A value outside the enum is printed as its number and coloured white.
    GameDebug::LogShowy("odd", static_cast<LogKind>(99));
    GameDebug::LogShowy("negative", static_cast<LogKind>(-1));
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "[MainThread]---<color=#FFD9FF>read: static_gear_data</color>",
                           "<color=#0080FF>plain</color>",
                           "<color=#FF4C00>[hp  :   120]</color>",
                           "<color=#008000>[none  :   ]</color>",
                           "[Error]---<color=#FF0000>boom</color>",
                           "<color=#FFEB04>主流程 => login</color>",
                           "[99]---<color=#FFFFFF>odd</color>",
                           "[-1]---<color=#FFFFFF>negative</color>",
                       }));
}

TEST_F(GameDebugTest, KindColoursRoundHalfToEven) {
    // Position in the list is the kind's numeric value. Ties show the rounding: 0.3 of 255 is 76.5
    // and goes down to 76 (4C), while 0.5 gives 127.5 and goes up to 128 (80). Rounding halves up
    // would turn 4C into 4D.
    const std::vector<std::string> expected{"FFD9FF", "00FF80", "0061FF", "003399", "FF00FF",
                                            "008000", "66001A", "FF0000", "330033", "4C004C",
                                            "B2FFB2", "00B200", "FF4C00", "FFCCFF"};
    for (int kind = 0; kind < static_cast<int>(expected.size()); ++kind) {
        const engine::Color c = GameDebug::LogKindToColor(static_cast<LogKind>(kind));
        EXPECT_EQ(GameDebug::ColorToHex(c), expected[static_cast<std::size_t>(kind)]) << kind;
        EXPECT_EQ(c.a, 1.0f);
    }
}

TEST_F(GameDebugTest, MasterSwitchSilencesEveryForm) {
    GameDebug::setShowLog(false);
    GameDebug::LogShowy("a", LogKind::Tab);
    GameDebug::LogShowy("b", engine::Color::white());
    GameDebug::LogProperty("c", "1", LogKind::Tab);
    GameDebug::LogError("d");
    GameDebug::LogIL("e");
    GameDebug::LogFlow("f");
    EXPECT_TRUE(lines().empty());
}

TEST_F(GameDebugTest, ForcedKindKeepsOnlyThatKindButNotTheColourForm) {
    // The switch turns the filter on and setForceLog picks the kind that passes. LogError is
    // dropped too, as its kind is not Tab, but the colour overload carries no kind to compare.
    GameDebug::setForceSwitch(true);
    GameDebug::setForceLog(LogKind::Tab);
    GameDebug::LogError("dropped");
    GameDebug::LogShowy("dropped too", LogKind::MainThread);
    GameDebug::LogProperty("dropped", "3", LogKind::Fight);
    GameDebug::LogShowy("kept tab", LogKind::Tab);
    GameDebug::LogProperty("kept", "4", LogKind::Tab);
    GameDebug::LogShowy("kept colour", engine::Color::black());
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "[Tab]---<color=#008000>kept tab</color>",
                           "<color=#008000>[kept  :   4]</color>",
                           "<color=#000000>kept colour</color>",
                       }));
}

}  // namespace
}  // namespace game
