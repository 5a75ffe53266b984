/*
 * Checks the list of battle effect looks against the art manifest, and checks how the prefabs made
 * from it behave. The same JSON list feeds two paths: Parse turns text into EffectLook entries,
 * logging and dropping bad ones, while RegisterPrefabs makes each path available to
 * Prefabs::instantiate. Tests that instantiate must register first, and the prefab registry is
 * shared, so the fixture empties it after every test. The last test only draws the looks for a
 * person to judge.
 */
#include "battle/world/BattleEffects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/testing/UiDriver.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/world/BattleFixture.h"

using namespace game;

namespace {

class BattleEffectsTest : public game::testing::BattleFixture {
protected:
    // Empties the shared prefab registry before the base fixture resets the engine, so prefabs
    // registered by one test are not found by the next.
    void TearDown() override {
        engine::Prefabs::clear();
        BattleFixture::TearDown();
    }
};

// Returns the whole file as text. A file that can't be opened gives an empty string, not an error;
// the JSON parser then throws on the manifest.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST_F(BattleEffectsTest, EveryEffectAndTrapLookOfTheArtHasItsEnd) {
    engine::LogCapture log;
    const std::vector<EffectLook> looks = BattleEffects::Parse(
        ReadFile(GAME_SOURCE_DIR "/data/scene/battle_effects.json"), "battle_effects.json");
    EXPECT_FALSE(log.containsAt(engine::LogLevel::Error, "effects"));
    // A set folds duplicates together, so the count below is 0 or 1: the check finds looks missing
    // from the list but not looks listed twice.
    std::set<std::string> listed;
    for (const EffectLook& look : looks) listed.insert(look.path);

    const nlohmann::json manifest = nlohmann::json::parse(ReadFile(GAME_SOURCE_DIR "/data/assets/manifest.json"));
    for (const nlohmann::json& entry : manifest["entries"]) {
        const std::string path = entry["path"].get<std::string>();
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "Fx/FX_BossDie" gives 0 and stays, while a path under another folder gives npos for both
        // prefixes and is skipped.
        if (path.rfind("Fx/", 0) != 0 && path.rfind("Traps/", 0) != 0) continue;
        SCOPED_TRACE(path);
        EXPECT_EQ(listed.count(path), 1u) << "every look says whether it ends itself";
    }
}

TEST_F(BattleEffectsTest, AnEffectWithALifetimeEndsItselfOthersWaitForTheirCode) {
    ASSERT_GT(BattleEffects::RegisterPrefabs(), 0u);
    // FX_BossDie appears twice to bracket its lifetime: still there after 1.4 s, gone after 1.6 s.
    // The 30 s rows stand for looks without a lifetime, which must not vanish by themselves.
    const struct {
        const char* path;
        const char* name;
        float waited;
        bool gone;
    } cases[] = {
        {"Fx/FX_BossDie", "FX_BossDie(Clone)", 1.6f, true},
        {"Fx/FX_BossDie", "FX_BossDie(Clone)", 1.4f, false},
        {"Traps/Trap2_2", "Trap2_2(Clone)", 1.1f, true},
        {"Fx/FX_medbox", "FX_medbox(Clone)", 30, false},
        {"Traps/Trap1", "Trap1(Clone)", 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " after " + std::to_string(c.waited) + " s");
        // The Ref turns false once its object is destroyed, which is how the test sees that an
        // effect ended itself.
        const engine::Ref<engine::SceneObject> effect = engine::Prefabs::instantiate(c.path);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->name(), c.name);
        runner.advance(c.waited);
        EXPECT_EQ(!effect, c.gone);
        // Effects that are still standing are destroyed by hand, and one more frame lets the
        // removal finish before the next case.
        if (effect) engine::destroy(*effect);
        runner.step();
    }
}

TEST_F(BattleEffectsTest, AMalformedListOrEntryIsLoggedAndSkipped) {
    engine::LogCapture log;
    EXPECT_TRUE(BattleEffects::Parse("{\"looks\": 3}", "bad.json").empty());
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "bad.json needs a \"looks\" array"));
    // Three entries, two of them bad: the second has no path and the third has a string as its
    // lifetime. One bad entry must not cost the good ones, so Fx/A alone remains.
    const std::vector<EffectLook> looks = BattleEffects::Parse(
        R"({"looks": [{"path": "Fx/A", "lifetime": 1}, {"lifetime": 2}, {"path": "Fx/B", "lifetime": "x"}]})",
        "mixed.json");
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].path, "Fx/A");
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "mixed.json: an entry needs"));
}

TEST_F(BattleEffectsTest, EffectLooksShowTheirArt) {
    // Every look laid out on a grid, captured for a look by eye.
    BattleEffects::RegisterPrefabs();
    engine::Screen::setSize(540, 960);
    engine::SceneObject& cameraObject = engine::SceneObject::create("Main Camera");
    cameraObject.setTag(std::string(engine::Camera::kMainCameraTag));
    cameraObject.addComponent<engine::Camera>().setOrthographicSize(5);
    const std::vector<EffectLook> looks = BattleEffects::Parse(
        ReadFile(GAME_SOURCE_DIR "/data/scene/battle_effects.json"), "battle_effects.json");
    constexpr int kColumns = 7;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const engine::Ref<engine::SceneObject> look = engine::Prefabs::instantiate(looks[i].path);
        ASSERT_TRUE(look) << looks[i].path;
        // Seven columns from x = -2.4 to 2.4, with rows going down from y = 4.2. Look 8 gets
        // column 8 % 7 = 1 and row 8 / 7 = 1, so it stands at (-1.6, 3.3). The row relies on
        // integer division before the cast.
        const float x = -2.4f + 0.8f * static_cast<float>(i % kColumns);
        const float y = 4.2f - 0.9f * static_cast<float>(i / kColumns);
        look->transform().setPosition({x, y, 0});
        look->transform().setLocalScale({0.5f, 0.5f, 1});
    }
    runner.step();
    engine::UiDriver ui(runner);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/battle-effects.png"));
}
