// Each hero chosen by the saved preference "HERO", made by the real hero
// manager in the battle world with the real spawner and the shipped tables and
// templates, fighting a fixed layout of enemies for some seconds with the
// stick held, a weapon card and its skill on the way. Captured headless.
//
// The enemies and most shots are entities that only the sprite renderer
// draws, so the capture shows the scene objects (the hero, its drones,
// clouds and effects) and a marker at each enemy.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroJoystick.h"
#include "battle/world/HeroManager.h"
#include "battle/world/HeroPrefabs.h"
#include "battle/world/Spawner.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Random.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Widgets.h"
#include "tests/battle/fakes/BattleFakes.h"
#include "tests/battle/world/HeroFixture.h"

namespace game::testing {
namespace {

// Seconds on the test's own clock. The card and the skill come well apart and before the end, so
// that the shots they change are still sampled for several seconds.
constexpr float kFightSeconds = 6;
constexpr float kCardAt = 2;
constexpr float kSkillAt = 3;
constexpr float kWalkSeconds = 0.3f;  // then the stick is let go; shots keep its last direction
constexpr int kCardLevel = 3;
// Large health lets the targets stand up to the whole run, so the heroes keep having something to
// aim at.
constexpr int kEnemyHp = 1'000'000;
// A direction of length 1 (0.36 + 0.64), which means the stick is pushed to its full radius.
constexpr engine::Vec2 kStick{0.6f, 0.8f};
constexpr engine::Vec3 kLayout[] = {{1.2f, 0.9f, 0},  {-2.4f, 1.8f, 0},  {0.4f, -2.6f, 0},
                                    {2.6f, -1.2f, 0}, {-1.5f, -1.0f, 0}, {0.2f, 2.8f, 0}};
constexpr engine::Vec2 kEnemyMarker{0.45f, 0.45f};
constexpr engine::Color kEnemyColor{1, 0.3f, 0.3f, 1};

// The damage ids each hero's shots carry.
std::set<int> DamageIds(int heroId) {
    // The test compares the whole set, so a missing id fails as much as an extra one. A hero
    // without a case, such as 4, yields the empty set, and then no weapon entity may appear during
    // the run.
    switch (heroId) {
        case 1:
            return {101};
        case 2:
            return {102};
        case 3:
            return {103};
        case 5:
            return {105};
        case 6:
            return {0, 6, 106};
        default:
            return {};
    }
}

class HeroFightTest : public ::testing::TestWithParam<int> {
protected:
    // Clears what outlives a test in the process, namely the application, the statics, the
    // preferences and the battle world, before loading anything. The templates go in after the
    // world's Reset, and AttachTo ties the world to the runner's loop so that stepping the runner
    // drives entities and scene objects together.
    void SetUp() override {
        engine::Application::reset();
        // A fixed seed makes random choices repeat from run to run, so the ids seen and the
        // picture stay comparable.
        engine::Random::seed(11);
        GlabolData::ResetStatics();
        PlayerData::ResetStatics();
        engine::Resources::setRoot(GAME_BINARY_DIR "/assets");
        engine::Preferences::instance().useMemory();
        engine::Preferences::instance().deleteAll();
        ASSERT_TRUE(TabManager::ThreadLoad());
        BattleWorld::Default().Reset();
        BattleWorld::Default().LoadTemplates(GAME_SOURCE_DIR "/data/templates");
        BattleWorld::Default().AttachTo(runner.loop());
        HeroPrefabs::Register();
    }
    void TearDown() override {
        // The scene goes first, because its objects refer to entities of the world that is reset
        // next.
        engine::Application::reset();
        BattleWorld::Default().Reset();
        TabManager::Reset();
        GlabolData::ResetStatics();
        PlayerData::ResetStatics();
        engine::Preferences::instance().deleteAll();
    }

    // The battle scene's hero side: camera with the joystick, its canvas, the
    // roots the heroes look up, the interface and director as fakes, then the
    // real spawner and hero manager.
    void BuildScene() {
        engine::SceneObject& camera = engine::SceneObject::create("Main Camera");
        camera.setTag(std::string(engine::Camera::kMainCameraTag));
        camera.addComponent<engine::Camera>().setOrthographicSize(4);
        // The joystick takes its input from the widget on the canvas. Script field and binding
        // must name the same widget, the one HoldStick presses later, or the hero would not react
        // to it.
        HeroJoystick& joystick = camera.addComponent<HeroJoystick>();
        stick = &HeroJoystick::BuildCanvas();
        joystick.JoystickScript = stick;
        joystick.Bind(*stick);
        engine::SceneObject::create("Root");
        engine::widgets::canvas("Canvas");
        ui = &InstallFake<RecordingBattleUI>("UIManager");
        InstallFake<RecordingLevelManager>("LevelManager");
        RecordingGameManager& game = InstallFake<RecordingGameManager>("GameManager");
        // Looks up "Root" by name, so that object has to be created before this line.
        game.Root = &engine::SceneManager::find("Root")->transform();
        engine::SceneObject::create("Spawner").addComponent<Spawner>();
        engine::SceneObject& managerObject = engine::SceneObject::create("HeroManager");
        manager = &managerObject.addComponent<HeroManager>();
        // Copies the hero entity's position to the hero object each frame, which the capture needs
        // to show the hero in the right place.
        managerObject.addComponent<HeroFollower>();
    }

    void PlaceEnemies() {
        for (const engine::Vec3& at : kLayout) {
            EnemySpawn spawn;
            spawn.id = "M001";
            spawn.hp = kEnemyHp;
            spawn.pos = at;
            spawn.drop = "0|0|0|0";
            // The fatal check leaves only this helper, not the test that called it.
            ASSERT_FALSE(Spawner::Instance()->SpawnEnemy(spawn).isNull());
            // The marker is a separate object with no link to the entity, so it shows where the
            // enemy was placed even if the entity moves.
            engine::SceneObject& marker = engine::SceneObject::create("Enemy");
            auto& look = marker.addComponent<engine::SpriteRenderer>();
            look.setSprite("Fx/FX_hit");
            look.setSize(kEnemyMarker);
            look.setColor(kEnemyColor);
            marker.transform().setPosition(at);
        }
    }

    // Plays a press at the centre and drags outward. The deflection is a fraction of the radius,
    // so the drag position is scaled by it; the stick stays held until the test sends onPointerUp.
    void HoldStick(engine::Vec2 deflection) {
        stick->onPointerDown({0, {0, 0}, {0, 0}, {}});
        stick->onDrag({0, deflection * stick->radius, {0, 0}, {}});
        stick->onDrag({0, deflection * stick->radius, {0, 0}, {}});
    }

    // Collects the distinct ids present in this frame only. Shots may come and go, so the test
    // calls it after each step and joins the sets.
    std::set<int> WeaponIdsNow() const {
        std::set<int> ids;
        BattleWorld::Default().world().query<WeaponComponent>().forEach(
            [&](engine::Entity, std::uint32_t, const WeaponComponent& w) { ids.insert(w.weaponId); });
        return ids;
    }

    engine::HeadlessRunner runner;
    // Built from the runner, so it must stay declared after it: members are initialised in the
    // order of declaration.
    engine::UiDriver driver{runner};
    JoystickWidget* stick = nullptr;
    RecordingBattleUI* ui = nullptr;
    HeroManager* manager = nullptr;
};

TEST_P(HeroFightTest, TheChosenHeroFightsTheLayout) {
    const int heroId = GetParam();
    // Goes through the preference and SavedHeroID instead of passing the id straight on, so the
    // path from the saved choice to the hero is covered as well.
    engine::Preferences::instance().setInt(HeroManager::kHeroPreference, heroId);
    BuildScene();
    manager->InsHero(HeroManager::SavedHeroID());
    HeroBase* hero = manager->HeroBaseProxy();
    // Fatal, since the hero is dereferenced from here on.
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->ID(), heroId);
    EXPECT_EQ(manager->heroGO->name(), "Hero" + std::to_string(heroId) + "(Clone)");
    EXPECT_EQ(hero->finger.get(), stick) << "the hero aims by the scene's stick";
    PlaceEnemies();
    HoldStick(kStick);

    std::set<int> seen;
    bool carded = false;
    bool skilled = false;
    bool walking = true;
    // About 360 steps of a sixtieth of a second. The sum of floats need not hit 2 or 3 exactly, so
    // each event waits for its time to be reached and a flag keeps it from happening twice.
    for (float t = 0; t < kFightSeconds; t += 1.0f / 60) {
        runner.step();
        if (walking && t >= kWalkSeconds) {
            walking = false;
            stick->onPointerUp({0, kStick * stick->radius, {0, 0}, {}});
        }
        const std::set<int> now = WeaponIdsNow();
        seen.insert(now.begin(), now.end());
        if (!carded && t >= kCardAt) {
            carded = true;
            manager->ChangeMainWeaponLv(kCardLevel);
        }
        if (!skilled && t >= kSkillAt) {
            // Energy is added until the skill starts, whatever it costs. The loop relies on the
            // hero setting energying once it is charged; otherwise it would not end.
            skilled = true;
            while (!hero->energying) hero->AddEnergy();
        }
    }
    EXPECT_EQ(seen, DamageIds(heroId));
    EXPECT_EQ(hero->WeaponLv(), kCardLevel);
    EXPECT_GT(hero->CurHp(), 0);

    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/heroes-hero" + std::to_string(heroId) + ".png"));
}

// The upper bound of Range is excluded, hence the + 1. The lambda names the cases Hero1, Hero2 and
// so on, so that a single hero can be run by a filter.
INSTANTIATE_TEST_SUITE_P(SixHeroes, HeroFightTest, ::testing::Range(1, HeroPrefabs::kHeroCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Hero" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace game::testing
