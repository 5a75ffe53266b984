/*
 * Boots the engine, loads the tables and runs a scene named Game, whose Build makes the camera,
 * the fakes and, last, the HUD. Tests then act through driver and ui and read back from the screen
 * and the fakes' logs. SetUp resets the application and the static game state first, so that a
 * test does not start from what another one left.
 */
#pragma once
// A battle scene for the interface's tests: the HUD prefab over recording
// fakes of the battle world (hero manager with a hero, director, spawner,
// fight life cycle), a main camera, and the compiled game tables.

#include <gtest/gtest.h>

#include <string>

#include "battle/ui/LvupController.h"
#include "battle/ui/UIManager.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/gfx/Camera.h"
#include "engine/res/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "tests/battle/fakes/BattleFakes.h"

namespace game::testing {

// The HUD is made by instantiating its prefab, so the name of its object ends in (Clone).
inline constexpr const char* kHud = "BattleHud(Clone)";
inline constexpr const char* kTop = "BattleHud(Clone)/TopUI";
inline constexpr const char* kPanel = "BattleHud(Clone)/lvupGO";
inline constexpr int kHeroId = 1;
inline constexpr int kSkillCost = 20;

// CardPath(2, "bg") gives BattleHud(Clone)/lvupGO/Root/Cards/Card2/bg; with an empty rest it ends
// at Card2, with no slash behind.
inline std::string CardPath(int k, const std::string& rest = "") {
    return std::string(kPanel) + "/Root/Cards/Card" + std::to_string(k) + (rest.empty() ? "" : "/" + rest);
}

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::reset();
        engine::Resources::setRoot(std::string(GAME_BINARY_DIR) + "/assets");
        ASSERT_TRUE(TabManager::ThreadLoad()) << "the compiled tables are needed";
        PlayerData::ResetStatics();
        // A player past the movement tutorial: no first-fight tip pauses the HUD.
        PlayerData::NoviceGuide[UIManager::kControlGuide] = 1;
        GlabolData::ResetStatics();
        UIManager::RegisterPrefab();
        engine::SceneManager::registerScene("Game", [this] { Build(); });
        engine::SceneManager::loadScene("Game");
        driver.step();
        driver.step();
        // Build has to have run by now; ui stays null if the prefab could not be instantiated.
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override { engine::Application::reset(); }

    void Build() {
        engine::SceneObject& camera = engine::SceneObject::create("Main Camera");
        camera.setTag(std::string(engine::Camera::kMainCameraTag));
        camera.addComponent<engine::Camera>();
        heroes = &InstallFake<RecordingBattleHeroManager>("HeroManager");
        hero = &engine::SceneObject::create("Hero").addComponent<RecordingHeroBase>();
        hero->id = kHeroId;
        hero->skillCost = kSkillCost;
        heroes->heroBase = hero;
        heroes->HeroWeapons = {LvupItem("J00" + std::to_string(kHeroId), 1, 0)};
        level = &InstallFake<RecordingLevelManager>("LevelManager");
        spawner = &InstallFake<RecordingSpawner>("Spawner");
        game = &InstallFake<RecordingGameManager>("GameManager");
        // The fakes are installed before the HUD is made, so they are in place when it first looks
        // for them.
        auto hud = engine::Prefabs::instantiate(UIManager::kHudPrefabPath);
        ui = hud ? hud->getComponent<UIManager>() : nullptr;
    }

    // Needs a live LvupController, as the instance pointer is followed directly.
    LvupController& Panel() const { return *LvupController::Instance(); }
    float JoystickScale() const { return ui->joystickScriptTrans->localScale().x; }

    // A level-up, its panel drawn and grown in.
    void LevelUp() {
        ui->AddExp(0, 30, 2, 20, true);
        driver.advance(1);
    }
    // Presses card k and lets the panel close.
    void Pick(int k) {
        // A failed ASSERT leaves only this helper, not the calling test; the dump of the panel
        // helps to see why the press failed.
        ASSERT_TRUE(driver.press(CardPath(k, "bg"))) << driver.dump(kPanel);
        driver.advance(1.1f);
    }

    engine::HeadlessRunner runner;
    // Built on runner, so it must be declared after it: members are initialised in declaration
    // order.
    engine::UiDriver driver{runner};
    UIManager* ui = nullptr;
    RecordingBattleHeroManager* heroes = nullptr;
    RecordingHeroBase* hero = nullptr;
    RecordingLevelManager* level = nullptr;
    RecordingSpawner* spawner = nullptr;
    RecordingGameManager* game = nullptr;
};

}  // namespace game::testing
