#pragma once
// A spawner in a clean battle with a hero object (one-star damage 100) at a
// known spot, a recording joystick and a sound manager whose effects are
// recorded, started with its weapon timers off; helpers to own weapons, place enemies and find weapon
// entities.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/world/Spawner.h"
#include "battle/world/SpawnerWeapons.h"
#include "core/audio/AudioOut.h"
#include "core/audio/SoundManager.h"
#include "core/data/BattleTables.h"
#include "engine/app/UiStages.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/world/BattleFixture.h"
#include "tests/core/audio/RecordingAudioOut.h"

namespace game::testing {

class WeaponsFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::UiStages::install(runner.loop());  // the flowers' clips
        AudioOut::SetInstance(audio);
        engine::SceneObject::create("SoundManager").addComponent<SoundManager>();
        heroBase = &engine::SceneObject::create("Hero5(Clone)").addComponent<RecordingHeroBase>();
        hero->heroBase = heroBase;
        joystick = &InstallFake<RecordingHeroJoystick>("Main Camera");
        spawner = &engine::SceneObject::create("Spawner").addComponent<Spawner>();
        weapons = &spawner->weapons();
        // The spawner's start; its weapon timers stay off unless a test starts them.
        runner.step();
        spawner->cancelInvoke();
    }
    void TearDown() override {
        AudioOut::SetInstance(nullptr);
        BattleFixture::TearDown();
    }

    void Own(const std::string& id, int lv) { hero->HeroWeapons = {{"J005", 1, 0}, {id, lv, 0}}; }

    Entity Enemy(engine::Vec2 at, bool fence = false) {
        const Entity enemy = world().create();
        world().add(enemy, Position{{at.x, at.y, 1}});
        world().add<EnemyTag>(enemy);
        if (fence) world().add<FenceTag>(enemy);
        return enemy;
    }

    // The weapon entities that deal weapon `id`'s damage, in entity order.
    std::vector<Entity> Weapons(int id) {
        std::vector<Entity> found;
        world().query<WeaponComponent>().forEach([&](Entity e, std::uint32_t, const WeaponComponent& weapon) {
            if (weapon.weaponId == id) found.push_back(e);
        });
        return found;
    }
    const WeaponComponent& Weapon(Entity e) { return world().get<WeaponComponent>(e); }

    static int Damage(int row, int lv, int oneStar = 100) {
        const float rate = std::stof(baseTable<static_weapon_attribute>::Find(row)->DpgRate);
        return SpawnerWeapons::WeaponDamage(rate, oneStar, lv);
    }
    int Played(int id) const {
        const std::string clip = "Sounds/" + static_sfx_table::Find(id)->SfxId;
        int times = 0;
        for (const std::string& played : audio->effects) times += played == clip ? 1 : 0;
        return times;
    }
    static std::vector<engine::SceneObject*> Named(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        engine::SceneManager::findObject(
            [&](engine::SceneObject& object) {
                if (object.name() == name && !object.destroyRequested()) found.push_back(&object);
                return false;
            },
            true);
        return found;
    }

    std::shared_ptr<RecordingAudioOut> audio = std::make_shared<RecordingAudioOut>();
    RecordingHeroBase* heroBase = nullptr;
    RecordingHeroJoystick* joystick = nullptr;
    Spawner* spawner = nullptr;
    SpawnerWeapons* weapons = nullptr;
};

}  // namespace game::testing
