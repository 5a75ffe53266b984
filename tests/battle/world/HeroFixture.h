/*
 * Gives the hero tests a small world whose numbers they know exactly. SetUp fills the process-wide
 * tables, templates and fakes before it creates the hero manager, and MakeHero then asks the
 * manager for hero 5, whose registered prefab carries the recording hero. Input flows from the
 * scripted stick through the widget's callback to the joystick, and positions flow from the hero
 * entity to the hero object late in each frame. The tables, statics and battle world outlive a
 * test, so TearDown empties them again.
 */
#pragma once
// A battle scene with just the hero's side built: tables for two heroes, the
// hero's entity templates, the hero manager, the joystick on the main camera,
// recording fakes of the interface, spawner and director, and a sound manager
// whose effects are recorded. The hero object follows its entity each frame,
// as the hero system does in the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroJoystick.h"
#include "battle/world/HeroManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/ecs/TemplateLibrary.h"
#include "engine/ecs/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/res/Settings.h"
#include "engine/scene/Prefabs.h"
#include "engine/testing/UiDriver.h"
#include "tests/battle/fakes/BattleFakes.h"
#include "tests/core/audio/RecordingAudioOut.h"
#include "tests/engine/app/EngineFixture.h"

namespace game::testing {

// The smallest hero: records the hooks the six heroes fill in.
class TestHero : public HeroBase {
public:
    // The overrides only note their own name, so the rules in the base class run without any
    // weapon or skill effects of a concrete hero.
    void WeaponAttack() override { hooks.push_back("WeaponAttack"); }
    void LaunchSkill() override { hooks.push_back("LaunchSkill"); }
    void SkillFinish() override { hooks.push_back("SkillFinish"); }
    void LvUp() override { hooks.push_back("LvUp"); }
    // Counts exact matches over the hero's whole life; nothing here clears the list, so a test
    // sees totals and not the calls since its last check.
    int Hooks(const std::string& name) const {
        return static_cast<int>(std::count(hooks.begin(), hooks.end(), name));
    }

    std::vector<std::string> hooks;
};

// The spawner's hero entity: HeroTag and Position.
class HeroSpawner : public RecordingSpawner {
public:
    // Creates the entity directly in the battle world, with no template and no log entry. It
    // starts at (5, 5, 5) and not at the origin, so an object that was never synchronised stands
    // out.
    engine::Entity SpawnHeroEntity() override {
        engine::World& world = BattleWorld::Default().world();
        const engine::Entity hero = world.create();
        world.add<HeroTag>(hero);
        world.add(hero, Position{{5, 5, 5}});
        return hero;
    }
};

// What the hero system does each frame: the hero object follows its entity.
class HeroFollower : public engine::Behaviour {
protected:
    // Runs after the frame's updates, so the object gets the position they left. Without a
    // manager, or while the hero entity has no Position, the frame is skipped and the object stays
    // where it is.
    void lateUpdate() override {
        HeroManager* heroManager = HeroManager::Instance();
        if (!heroManager) return;
        if (const Position* p = BattleWorld::Default().world().tryGet<Position>(heroManager->heroEntity))
            heroManager->SyncPos(p->Value);
    }
};

// A finger on the stick: while held, the deflection is reported every
// frame; letting go reports a zero deflection once.
class ScriptedStick : public engine::Behaviour {
public:
    JoystickWidget* widget = nullptr;

    // Only stores the deflection; the first report comes with the next update. Calling it again
    // while held replaces the direction.
    void Hold(engine::Vec2 deflection) {
        amount_ = deflection;
        held_ = true;
    }
    void Release() {
        // Cleared before the zero report, so no later frame sends the old deflection. The report
        // is made at once, without waiting for a frame.
        held_ = false;
        if (widget && widget->onExecuted) widget->onExecuted(*widget, {});
    }

protected:
    // Calls the widget's callback directly and skips its pointer handling, so tests state a
    // deflection instead of screen positions. A missing widget or callback is passed over.
    void update() override {
        if (held_ && widget && widget->onExecuted) widget->onExecuted(*widget, amount_);
    }

private:
    engine::Vec2 amount_;
    bool held_ = false;
};

// Bare templates under the names that the hero code spawns by. Apart from the halo they carry no
// WeaponComponent, so a weapon found on a bomb or a bullet was put there by the spawning code.
// Three of them carry a Lifetime, of 1 or 0.5 seconds.
inline const char* kHeroTemplates = R"([
  {"name": "bullet1Entity", "components": {"Position": {}}},
  {"name": "bullet1BEntity", "components": {"Position": {}}},
  {"name": "bullet1RangeEntity", "components": {"Position": {}}},
  {"name": "bullet2Entity", "components": {"Position": {}}},
  {"name": "bullet5Entity", "components": {"Position": {}, "Lifetime": {"Value": 1}}},
  {"name": "bullet5BulletBottle", "components": {"Position": {}}},
  {"name": "bullet5BulletFire", "components": {"Position": {}}},
  {"name": "bullet5BulletNew", "components": {"Position": {}}},
  {"name": "bullet6Entity1", "components": {"Position": {}}},
  {"name": "bullet6Entity2", "components": {"Position": {}}},
  {"name": "bulletEmptyEntity", "components": {"Position": {}}},
  {"name": "fxEntity", "components": {"Position": {}, "Lifetime": {"Value": 0.5}}},
  {"name": "addHpfxEntity", "components": {"Position": {}, "Lifetime": {"Value": 0.5}}},
  {"name": "walkbombEntity", "components": {"Position": {}}},
  {"name": "haloEntity", "components": {"Position": {}, "WeaponComponent": {}, "FollowTag": {}}}
])";

class HeroFixture : public enginetest::EngineFixture {
protected:
    // These figures go into the tables below and come back in the tests' expectations, so both
    // sides change together. The charge time is the exception: it has to match the weapon row's CD
    // of "1.5" by hand.
    static constexpr int kHero = 5;
    static constexpr int kHeroHp = 650;
    static constexpr int kHeroDph = 55;
    static constexpr float kChargeSeconds = 1.5f;

    void SetUp() override {
        EngineFixture::SetUp();
        GlabolData::ResetStatics();
        PlayerData::ResetStatics();
        engine::Settings::instance().clear();
        BattleWorld::Default().Reset();
        BattleWorld::Default().templates().addSource("hero", kHeroTemplates);
        // Works on the world as it is now, so it has to follow both the Reset and the added
        // source.
        BattleWorld::Default().templates().build(BattleWorld::Default().world());
        FillTables();

        // The recorder is in place before the sound manager exists, so effects it plays end up in
        // the list that Sounds counts.
        AudioOut::SetInstance(audio);
        engine::SceneObject::create("SoundManager").addComponent<SoundManager>();
        ui = &InstallFake<RecordingBattleUI>("UIManager");
        InstallFake<HeroSpawner>("Spawner");
        level = &InstallFake<RecordingLevelManager>("LevelManager");

        engine::SceneObject& camera = engine::SceneObject::create("Main Camera");
        // The tag marks this as the main camera for code that looks it up by tag and not by name.
        camera.setTag(std::string(engine::Camera::kMainCameraTag));
        camera.addComponent<engine::Camera>();
        joystick = &camera.addComponent<HeroJoystick>();
        widget = &engine::SceneObject::create("Joystick").addComponent<JoystickWidget>();
        joystick->Bind(*widget);
        stick = &engine::SceneObject::create("Script").addComponent<ScriptedStick>();
        stick->widget = widget;

        // Stands in for the real hero under the path for hero 5. The skeleton has no picture data,
        // just two clips of one second, which is enough for the tests to read the current
        // animation's name.
        engine::Prefabs::add("Heroes/Hero5", [](engine::Transform* parent) -> engine::SceneObject& {
            engine::SceneObject& hero = engine::SceneObject::create("Hero5", parent);
            hero.addComponent<TestHero>();
            auto& skeleton = hero.addComponent<engine::SkeletonAnimation>();
            skeleton.setSkeleton(
                engine::SkeletonData::make(nullptr, {{"Idle", 1, nullptr}, {"Move", 1, nullptr}}));
            return hero;
        });
        for (const char* fx : {HeroBase::kFortFx, HeroBase::kWalkBombFx, HeroBase::kSkillFx,
                               HeroManager::kHaloFx, HeroManager::kMeatFx, "Fx/FX_hit", "Fx/FX_medbox"}) {
            // The effect becomes an empty object with the path as its name. The name is captured
            // by value because the loop variable is gone by the time the prefab is made.
            engine::Prefabs::add(fx, [fx](engine::Transform* parent) -> engine::SceneObject& {
                return engine::SceneObject::create(fx, parent);
            });
        }
        // Comes last, when the fakes, the camera, the joystick and the prefabs it may need already
        // exist.
        engine::SceneObject& managerObject = engine::SceneObject::create("HeroManager");
        manager = &managerObject.addComponent<HeroManager>();
        managerObject.addComponent<HeroFollower>();
    }

    void TearDown() override {
        AudioOut::SetInstance(nullptr);
        static_character_attribute::Tables.reset();
        static_weapon_attribute::Tables.reset();
        static_gearskill_data::Tables.reset();
        static_sfx_table::Tables.reset();
        GlabolData::ResetStatics();
        PlayerData::ResetStatics();
        engine::Settings::instance().clear();
        // Takes the scene down while the battle world still stands, since its objects refer to
        // entities; the world is reset only afterwards.
        EngineFixture::TearDown();
        BattleWorld::Default().Reset();
    }

    static void FillTables() {
        static_character_attribute::Tables.emplace();
        static_character_attribute hero;
        hero.OrderId = kHero;
        hero.CharacterId = "C005";
        hero.Hp = kHeroHp;
        hero.Dph = kHeroDph;
        hero.Crit = 8;
        hero.CritDamage = "1.7";
        hero.SkillCost = 99;
        // The key of the weapon row added below. The two must agree, or the hero would point at a
        // weapon that the table lacks.
        hero.Weapon = 21;
        hero.MoveSpeed = "2.3";
        hero.ExpLevel = 50;
        hero.ExpLevelPlus = "1.35";
        hero.SkillRecharge = 45;
        static_character_attribute::Tables->add(kHero, hero);
        // Reuses the filled row, so it differs from hero 5 only in its order id and in a speed
        // that is not a number.
        hero.OrderId = 7;  // a broken row
        hero.MoveSpeed = "fast";
        static_character_attribute::Tables->add(7, hero);

        static_weapon_attribute::Tables.emplace();
        static_weapon_attribute weapon;
        weapon.OrderId = 21;
        weapon.WeaponId = "J005";
        weapon.Dph = 30;
        weapon.DphAdd = 10;
        weapon.DpgRate = "1.0";
        weapon.CD = "1.5";
        static_weapon_attribute::Tables->add(21, weapon);

        static_gearskill_data::Tables.emplace();
        static_gearskill_data halo;
        halo.OrderId = 8;
        halo.Param1 = 2;
        static_gearskill_data::Tables->add(8, halo);

        static_sfx_table::Tables.emplace();
        for (int id : {HeroBase::kHitSound, HeroBase::kHealSound, HeroBase::kDeathSound}) {
            static_sfx_table row;
            row.OrderId = id;
            // Sounds rebuilds the same name with the "Sounds/" folder in front, so the two
            // spellings must be changed together.
            row.SfxId = "sfx" + std::to_string(id);
            static_sfx_table::Tables->add(id, row);
        }
    }

    // The hero of the table, with the player's totals left to the table.
    TestHero& MakeHero() {
        // Zero makes the hero take the table's 650 health and 55 damage. Other totals left here
        // would break the exact numbers in the tests.
        PlayerData::HP = 0;
        PlayerData::ATK = 0;
        manager->InsHero(kHero);
        return *Hero();
    }
    // Null when there is no hero or when it is not a TestHero. MakeHero dereferences the result,
    // so the prefab for hero 5 must carry that class.
    TestHero* Hero() const { return dynamic_cast<TestHero*>(manager->HeroBaseProxy()); }
    // Reads the object and not the entity, so a change of the entity shows only after a frame in
    // which HeroFollower has run. The hero must have been made first.
    engine::Vec3 HeroPos() const { return manager->heroGO->transform().position(); }

    int Sounds(int id) const {
        const std::string clip = "Sounds/sfx" + std::to_string(id);
        return static_cast<int>(std::count(audio->effects.begin(), audio->effects.end(), clip));
    }

    engine::UiDriver driver{runner};  // the widget stages, pointer input and captures
    // Shared with the audio output while the test runs, so the list of effects stays readable here
    // whatever the other side does.
    std::shared_ptr<RecordingAudioOut> audio = std::make_shared<RecordingAudioOut>();
    // These pointers do not own anything: the scene holds the objects, SetUp fills the pointers in
    // anew, and they must not be used after TearDown.
    RecordingBattleUI* ui = nullptr;
    RecordingLevelManager* level = nullptr;
    HeroJoystick* joystick = nullptr;
    JoystickWidget* widget = nullptr;
    ScriptedStick* stick = nullptr;
    HeroManager* manager = nullptr;
};

}  // namespace game::testing
