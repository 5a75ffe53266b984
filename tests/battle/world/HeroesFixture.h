#pragma once
// The six real heroes on the hero fixture: tables for heroes 1 to 6 (hero N
// fires weapon row 100 + N) and the drones' row 17, the hero prefabs, the
// effects they load, and a fixed enemy layout around the hero at the origin.
// The battle world is not stepped: what the heroes make stays where they put
// it, so the tests read the shots and not their motion.

#include <cmath>
#include <vector>

#include "battle/world/HeroPrefabs.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/world/HeroFixture.h"

namespace game::testing {

// What one weapon entity carries, as the tests compare it.
struct Shot {
    int weaponId = 0;
    int kind = 0;
    int lv = 0;
    int dmg = 0;
    float angle = NAN;  // degrees of the direction of travel; NAN for none
    engine::Vec3 pos;
    bool skill = false;
};

class HeroesFixture : public HeroFixture {
protected:
    static constexpr int kDph = 100;
    static constexpr int kWeaponDph = 30;
    static constexpr int kWeaponDphAdd = 10;
    static constexpr int kSkillCosts[6] = {40, 45, 50, 35, 45, 60};
    // The nearest enemy (1.5 away), two farther ones, and a fence nearer than all.
    static constexpr engine::Vec3 kNearest{1.2f, 0.9f, 1};
    static constexpr engine::Vec3 kMiddle{-2.4f, 1.8f, 1};
    static constexpr engine::Vec3 kFar{0, -3.9f, 1};
    static constexpr engine::Vec3 kFence{0.3f, 0.4f, 1};

    void SetUp() override {
        HeroFixture::SetUp();
        FillHeroTables();
        HeroPrefabs::Register();
        for (const char* fx :
             {"Fx/Fx_Trail", "Fx/FX_feixing_point", "Fx/FX_feixing_hong", "Fx/FX_feixing_huang",
              "Fx/W006_Temp", "Fx/FX_S006_atkend_2", "Fx/shandian_X2"}) {
            engine::Prefabs::add(fx, [fx](engine::Transform* parent) -> engine::SceneObject& {
                return engine::SceneObject::create(fx, parent);
            });
        }
        engine::SceneObject::create("Canvas");
        PlayerData::HP = 0;
        PlayerData::ATK = 0;
    }

    static void FillHeroTables() {
        static_character_attribute::Tables.emplace();
        static_weapon_attribute::Tables.emplace();
        for (int id = 1; id <= HeroPrefabs::kHeroCount; ++id) {
            static_character_attribute hero;
            hero.OrderId = id;
            hero.CharacterId = "C00" + std::to_string(id);
            hero.Hp = kHeroHp;
            hero.Dph = kDph;
            hero.Crit = 5;
            hero.CritDamage = "1.5";
            hero.Weapon = 100 + id;
            hero.MoveSpeed = "2.5";
            hero.ExpLevel = 50;
            hero.ExpLevelPlus = "1.35";
            hero.SkillRecharge = kSkillCosts[id - 1];
            static_character_attribute::Tables->add(id, hero);
            static_weapon_attribute weapon;
            weapon.OrderId = 100 + id;
            weapon.WeaponId = "J00" + std::to_string(id);
            weapon.Dph = kWeaponDph;
            weapon.DphAdd = kWeaponDphAdd;
            weapon.DpgRate = "1.0";
            weapon.CD = id == 6 ? "4" : "1.5";
            static_weapon_attribute::Tables->add(weapon.OrderId, weapon);
        }
        static_weapon_attribute drones;
        drones.OrderId = 17;
        drones.WeaponId = "J003";
        drones.CD = "0.5";
        static_weapon_attribute::Tables->add(17, drones);
        for (int id : {27, 31}) {
            static_sfx_table row;
            row.OrderId = id;
            row.SfxId = "sfx" + std::to_string(id);
            static_sfx_table::Tables->add(id, row);
        }
    }

    static engine::Entity Enemy(engine::Vec3 at, bool fence = false) {
        engine::World& world = BattleWorld::Default().world();
        const engine::Entity enemy = world.create();
        world.add<EnemyTag>(enemy);
        if (fence) world.add<FenceTag>(enemy);
        world.add(enemy, Position{at});
        return enemy;
    }
    static void EnemyLayout() {
        Enemy(kFence, true);
        Enemy(kFar);
        Enemy(kNearest);
        Enemy(kMiddle);
    }

    // The hero `id`, its charge cycle not firing: the tests call the weapon.
    HeroBase& Make(int id) {
        manager->InsHero(id);
        HeroBase* hero = manager->HeroBaseProxy();
        EXPECT_NE(hero, nullptr);
        hero->finger = widget;  // the scene's stick lives on "CanvasJoystick"; here on its own
        manager->FireSwitch = false;
        return *hero;
    }

    static std::vector<Shot> Shots() {
        std::vector<Shot> shots;
        engine::World& world = BattleWorld::Default().world();
        world.query<WeaponComponent, Position>().forEach(
            [&](engine::Entity e, std::uint32_t, const WeaponComponent& w, const Position& p) {
                Shot shot{w.weaponId, w.weaponKind, w.weaponLv, w.dmg, NAN, p.Value, w.isSkillWeapon};
                engine::Vec3 d = w.direction;
                if (const BulletComponent* bullet = world.tryGet<BulletComponent>(e)) d = bullet->rot;
                if (d.sqrLength() > 0) shot.angle = std::atan2(d.y, d.x) * 57.29578f;
                shots.push_back(shot);
            });
        return shots;
    }
    static std::vector<Shot> ShotsOf(int weaponId) {
        std::vector<Shot> all = Shots();
        std::erase_if(all, [weaponId](const Shot& s) { return s.weaponId != weaponId; });
        return all;
    }
    static void ClearShots() {
        engine::World& world = BattleWorld::Default().world();
        std::vector<engine::Entity> gone;
        world.query<WeaponComponent>().forEach(
            [&](engine::Entity e, std::uint32_t, const WeaponComponent&) { gone.push_back(e); });
        for (const engine::Entity e : gone) world.destroy(e);
    }

    // Skill energy: one short of the cost does nothing, the cost launches it.
    void FillEnergy(HeroBase& hero) {
        for (int i = 1; i < hero.SkillCost(); ++i) hero.AddEnergy();
        EXPECT_FALSE(hero.energying) << "one short of the cost";
        hero.AddEnergy();
        EXPECT_TRUE(hero.energying);
    }
    // The interface's bar drained: the skill ends.
    void DrainSkill() {
        ASSERT_TRUE(ui->manaDownFinish);
        ui->manaDownFinish();
    }

    // Pushes the stick to `deflection` and holds it there (its last report too).
    void Aim(engine::Vec2 deflection) {
        widget->onPointerDown({0, {0, 0}, {0, 0}, {}});
        widget->onDrag({0, deflection * widget->radius, {0, 0}, {}});
        widget->onDrag({0, deflection * widget->radius, {0, 0}, {}});
    }

    static float Degrees(engine::Vec3 v) { return std::atan2(v.y, v.x) * 57.29578f; }
    static float Degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }
    int FinalDmg(int level) const {
        static constexpr int kStar[6] = {1, 2, 3, 4, 5, 7};
        return kDph * kStar[level - 1];
    }
};

}  // namespace game::testing
