#pragma once
// A boss arena, headless: the battle world stepping in the frame loop with
// the boss entities following their objects, the boss factory and templates,
// the effect looks, and stand-ins for the interface (reporting hits and
// deaths to the boss behaviours as the interface does), the spawner (real
// boss entities, recorded bullets and drops), the director and the game manager.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/sim/Components.h"
#include "battle/world/BattleEffects.h"
#include "battle/world/BossBase.h"
#include "battle/world/BossFactory.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/UiStages.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tests/battle/world/BattleFixture.h"

namespace game::testing {

// Reports hits and deaths to the boss behaviours, as the interface does.
class ArenaUI : public RecordingBattleUI {
public:
    void BossHpChange2(int curHp, int maxHp, const engine::Ref<engine::Transform>& bossTrans) override {
        RecordingBattleUI::BossHpChange2(curHp, maxHp, bossTrans);
        if (BossBase* boss = BossOn(bossTrans)) {
            boss->BeHit();
            boss->GetCurHp(curHp, maxHp);
        }
    }
    void BossDead() override {
        RecordingBattleUI::BossDead();
        if (BossBase* boss = current.get()) boss->Dead();
    }
    void Boss4Dead(const engine::Ref<engine::Transform>& bossTrans) override {
        RecordingBattleUI::Boss4Dead(bossTrans);
        if (BossBase* boss = BossOn(bossTrans)) boss->Dead();
    }

    engine::Ref<BossBase> current;

private:
    static BossBase* BossOn(const engine::Ref<engine::Transform>& t) {
        return t ? t->sceneObject().getComponent<BossBase>() : nullptr;
    }
};

// Real boss entities; bullets and drops recorded with the time they came.
class ArenaSpawner : public RecordingSpawner {
public:
    engine::Entity SpawnBoss(engine::Vec3 pos, int hp, int dmg, float spd, int maxHp, int bossID) override {
        RecordingSpawner::SpawnBoss(pos, hp, dmg, spd, maxHp, bossID);
        engine::World& world = BattleWorld::Default().world();
        const engine::Entity boss = world.instantiate(BattleWorld::Default().Template("bossEntityPrefab"));
        world.add(boss, Position{pos});
        world.add(boss, SpawnerText{BattleWorld::Default().Template("textEntity"), {}});
        BossComponent stats;
        stats.maxHp = stats.Hp = hp;
        stats.Damage = dmg;
        stats.bossID = bossID;
        world.add(boss, stats);
        world.add<EnemyTag>(boss);
        return boss;
    }
    void InsBoss1Bullet(engine::Vec3 p, engine::Vec3 d, int index, int dmg) override {
        stamp("InsBoss1Bullet", d.z);
        RecordingSpawner::InsBoss1Bullet(p, d, index, dmg);
    }
    void InsBoss2Bullet(engine::Vec3 p, engine::Vec3 d, int index, int dmg) override {
        stamp("InsBoss2Bullet", d.z);
        RecordingSpawner::InsBoss2Bullet(p, d, index, dmg);
    }
    void InsBoss3Bullet(engine::Vec3 p, engine::Vec3 d, int index, int dmg) override {
        stamp("InsBoss3Bullet", d.z);
        RecordingSpawner::InsBoss3Bullet(p, d, index, dmg);
    }
    void InsBoss4Bullet(engine::Vec3 p, int dmg) override {
        stamp("InsBoss4Bullet", 0);
        RecordingSpawner::InsBoss4Bullet(p, dmg);
    }
    void InsBoss5Bullet(engine::Vec3 p, int dmg) override {
        stamp("InsBoss5Bullet", 0);
        RecordingSpawner::InsBoss5Bullet(p, dmg);
    }
    void InsBoss6Bullet(engine::Vec3 p, int dmg) override {
        stamp("InsBoss6Bullet", 0);
        impacts.push_back(p);
        RecordingSpawner::InsBoss6Bullet(p, dmg);
    }
    void InsBoss7Bullet(engine::Vec3 p, engine::Vec3 d, int dmg, float life) override {
        stamp("InsBoss7Bullet", std::atan2(d.x, d.y) * 57.29578f);
        RecordingSpawner::InsBoss7Bullet(p, d, dmg, life);
    }

    struct Shot {
        std::string what;
        float time;
        float value;  // the angle it carries
    };
    std::vector<Shot> shots;
    std::vector<engine::Vec3> impacts;

    std::vector<Shot> shotsOf(const std::string& what) const {
        std::vector<Shot> found;
        for (const Shot& s : shots) {
            if (s.what == what) found.push_back(s);
        }
        return found;
    }

private:
    void stamp(const std::string& what, float value) { shots.push_back({what, engine::Time::time(), value}); }
};

class BossArena : public BattleFixture {
protected:
    static constexpr engine::Vec2 kLow{-3, -4};
    static constexpr engine::Vec2 kHigh{3, 4};

    void SetUp() override {
        BattleFixture::SetUp();
        BattleEffects::RegisterPrefabs();
        ui = &InstallFake<ArenaUI>("UIManager");
        ui->Limit1 = kLow;
        ui->Limit2 = kHigh;
        ui->bossFightMidPoint = {0.5f, -1, -1};
        spawner = &InstallFake<ArenaSpawner>("Spawner");
        level = &InstallFake<RecordingLevelManager>("LevelManager");
        game = &InstallFake<RecordingGameManager>("GameManager");
        joystick = &InstallFake<RecordingHeroJoystick>("HeroJoystick");
        engine::SceneObject::create("BossFactory").addComponent<BossFactory>();
        engine::UiStages::install(runner.loop());  // skeletal clips and effects
        // The boss entities sit on their objects, then the step runs.
        runner.loop().addStageHandler(engine::FrameStage::Simulation, [](float, float) { FollowBosses(); });
        battle().AttachTo(runner.loop());
    }
    void TearDown() override {
        engine::Prefabs::clear();
        BattleFixture::TearDown();
    }

    static void FollowBosses() {
        world().query<BossTag, Position>().forEach(
            [](engine::Entity, std::uint32_t, BossTag& tag, Position& p) {
                if (tag.bossTrans) p.Value = tag.bossTrans->position();
            });
    }

    // The boss brought in at the boss point, 1.5 above the hero.
    template <class TBoss>
    TBoss& BringIn(int id) {
        const engine::Vec3 hero = this->hero->pos;
        const engine::Ref<BossBase> boss = BossFactory::BringIn(id, {hero.x, hero.y + 1.5f, 0}, 1);
        EXPECT_TRUE(boss);
        ui->current = boss;
        ui->BossPoints = {hero.x, hero.y + 1.5f, 0};
        return *dynamic_cast<TBoss*>(boss.get());
    }

    // A weapon of `dmg` on every boss entity for one frame.
    void HitEveryBoss(int dmg) {
        FollowBosses();
        std::vector<engine::Vec3> places;
        // The hit cooldown has run out (the recover system counts it down in the game).
        world().query<BossComponent, EnemyFxComponent, Position>().forEach(
            [&](engine::Entity, std::uint32_t, BossComponent&, EnemyFxComponent& fx, Position& p) {
                fx.recoverTime = 0;
                places.push_back(p.Value);
            });
        std::vector<engine::Entity> weapons;
        for (const engine::Vec3& at : places) {
            const engine::Entity weapon = world().create();
            world().add(weapon, Position{at});
            WeaponComponent w;
            w.dmg = dmg;
            w.range = 0.2f;
            world().add(weapon, w);
            weapons.push_back(weapon);
        }
        runner.step();
        for (const engine::Entity weapon : weapons) world().destroy(weapon);
    }

    // Frames until pred holds or `seconds` pass; whether it held.
    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        const float end = engine::Time::time() + seconds;
        while (!pred()) {
            if (engine::Time::time() >= end) return false;
            runner.step();
        }
        return true;
    }

    void Kill(BossBase& boss) {
        if (BossComponent* stats = boss.bossComponent()) stats->Hp = 1;
        HitEveryBoss(10);
    }

    static std::vector<engine::SceneObject*> Named(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        engine::SceneManager::findObject(
            [&](engine::SceneObject& o) {
                if (o.name() == name && !o.destroyRequested()) found.push_back(&o);
                return false;
            },
            true);
        return found;
    }

    ArenaUI* ui = nullptr;
    ArenaSpawner* spawner = nullptr;
    RecordingLevelManager* level = nullptr;
    RecordingGameManager* game = nullptr;
    RecordingHeroJoystick* joystick = nullptr;
};

}  // namespace game::testing
