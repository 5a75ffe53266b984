/*
 * Sets up a complete fight that a test can drive frame by frame. The constructor installs the
 * fakes, resets the static game data, seeds the random generator and builds the templates; a test
 * then adds entities with Enemy and Weapon, advances time with Step, and reads the outcome from
 * components, from All and Digits, or from the logs of the fakes. The static data is shared by the
 * whole program, so it is reset at both ends of the object's life.
 */
#pragma once
// A battle world with every battle service replaced by its recording fake,
// small templates for what the systems create, and makers of enemies, weapons
// and bullets built from components directly.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "core/state/GlabolData.h"
#include "engine/base/Random.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/fakes/BattleFakes.h"

namespace game::testing {

inline constexpr float kFrame = 1.0f / 60;

class BattleSim {
public:
    explicit BattleSim(int workers = 1)
        : battle(workers),
          world(battle.world()),
          heroManager(InstallFake<RecordingBattleHeroManager>("HeroManager")),
          hero(engine::SceneObject::create("Hero").addComponent<RecordingHeroBase>()),
          ui(InstallFake<RecordingBattleUI>("UIManager")),
          game(InstallFake<RecordingGameManager>("GameManager")),
          spawner(InstallFake<RecordingSpawner>("Spawner")) {
        GlabolData::ResetStatics();
        // A fixed seed makes crits and scattered positions repeat from run to run, which comparing
        // two fights frame by frame depends on.
        engine::Random::seed(7);
        heroManager.heroBase = &hero;
        heroManager.HeroWeapons = {LvupItem("J001", 1, 0), LvupItem("W003", 1, 0)};
        textTemplate = MakeTemplate<TextTag>();
        critTemplate = MakeTemplate<CritTag>();
        bloodTemplate = MakeTemplate<BloodMark>();
        deadAniTemplate = MakeTemplate<AniTag>();
        // Built by hand because it needs values in its component; MakeTemplate can only add a
        // default one. The same holds for the poison template.
        gemTemplate = world.createTemplate();
        world.add(gemTemplate, ExpTag{false, 0, {}, 5, 0.5f, {}});
        coinTemplate = MakeTemplate<CoinMark>();
        poisonTemplate = world.createTemplate();
        world.add(poisonTemplate, PoisonTag{3, 0, 50});
        bombTemplate = MakeTemplate<BombMark>();
        bulletTemplate = MakeTemplate<BulletEnemyTag>();
    }

    ~BattleSim() {
        // The fakes are held by reference, so nothing destroys their scene objects when the
        // members go. Tests that build a new BattleSim in each loop pass rely on this cleanup.
        engine::destroy(heroManager.sceneObject());
        engine::destroy(hero.sceneObject());
        engine::destroy(ui.sceneObject());
        engine::destroy(game.sceneObject());
        engine::destroy(spawner.sceneObject());
        GlabolData::ResetStatics();
    }

    // A dt of 0 is the paused step: the systems still run and hits still land, but cooldowns,
    // lifetimes and movement stand still.
    void Step(float dt = kFrame) { battle.Update(dt); }
    void Steps(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }

    // A chaser with every component the death and hit systems read.
    Entity Enemy(engine::Vec3 pos, int hp, int damage = 10) {
        const Entity e = world.create();
        world.add<EnemyTag>(e);
        world.add(e, Position{pos});
        EnemyComponent stats;
        // Starts at full health. An hp of 0 makes an enemy that dies in the next step.
        stats.MaxHp = stats.Hp = hp;
        stats.Damage = damage;
        stats.DeadKeyBeginX = 3;
        stats.DeadKeyBeginY = 4;
        stats.DeadAniLen = 8;
        // These point at separate templates, so the tag on a new entity tells which effect of a
        // hit or death created it.
        stats.bloodEntity = bloodTemplate;
        stats.coinEntity = coinTemplate;
        stats.poisonEntity = poisonTemplate;
        stats.selfBombEntity = bombTemplate;
        world.add(e, stats);
        EnemyFxComponent fx;
        fx.fxSpd = 1;
        fx.oriSize = 1;
        world.add(e, fx);
        world.add(e, SpawnerText{textTemplate, critTemplate});
        world.add(e, SpawnerExp{gemTemplate});
        world.add(e, SpawnerDeadAni{deadAniTemplate});
        SpriteSheetAnimation_Data sprite;
        sprite.frameCount = 4;
        sprite.flip = -1;
        sprite.scaleX = sprite.scaleY = 0.5f;
        world.add(e, sprite);
        return e;
    }

    Entity Weapon(engine::Vec3 pos, WeaponComponent weapon) {
        const Entity e = world.create();
        // The component names its own entity, so this can be filled in only after create. The
        // weapon is passed by value, which leaves the caller's copy untouched for another call.
        weapon.self = e;
        world.add(e, Position{pos});
        world.add(e, weapon);
        return e;
    }

    // A main weapon of hero 1 with the given damage that touches within range.
    static WeaponComponent Blade(int dmg, float range = 0.5f) {
        // The isMainWeapon flag is not set here; a test that needs the hero's energy hook sets it
        // itself.
        WeaponComponent weapon;
        weapon.weaponId = 101;
        weapon.weaponLv = 1;
        weapon.dmg = dmg;
        weapon.range = range;
        return weapon;
    }

    EnemyComponent& Stats(Entity e) { return world.get<EnemyComponent>(e); }
    EnemyFxComponent& Fx(Entity e) { return world.get<EnemyFxComponent>(e); }
    engine::Vec3 Pos(Entity e) { return world.get<Position>(e).Value; }

    // Every live entity carrying T, in index order.
    template <class T>
    std::vector<Entity> All() {
        // Position is part of the query, so an entity that has T but no Position is not listed.
        auto query = world.query<const Position>();
        query.with<T>();
        const auto found = query.entities();
        return {found.begin(), found.end()};
    }

    // The damage digits on screen, left to right, as the number they show.
    std::string Digits() {
        // The query's order need not be the reading order, hence the sort by x: cells at 0, 0.15
        // and 0.3 with indices 1, 0 and 0 give "100". Digits of several hits present at once are
        // merged into one string.
        std::vector<std::pair<float, int>> cells;
        auto query = world.query<const Position, const SpriteSheetAnimation_Data>();
        query.with<TextTag>();
        query.forEach([&](Entity, std::uint32_t, const Position& p, const SpriteSheetAnimation_Data& s) {
            cells.emplace_back(p.Value.x, s.beginXIndex);
        });
        std::sort(cells.begin(), cells.end());
        std::string text;
        for (const auto& cell : cells) text += static_cast<char>('0' + cell.second);
        return text;
    }

    // Tags that mark which template an entity came from.
    struct BloodMark {};
    struct CoinMark {};
    struct BombMark {};
    static void RegisterMarks(engine::World& world) {
        world.registerComponent<BloodMark>("TestBloodMark");
        world.registerComponent<CoinMark>("TestCoinMark");
        world.registerComponent<BombMark>("TestBombMark");
    }

    // Members are initialised in the order they are declared, so battle must stay ahead of world,
    // which refers into it.
    BattleWorld battle;
    engine::World& world;
    RecordingBattleHeroManager& heroManager;
    RecordingHeroBase& hero;
    RecordingBattleUI& ui;
    RecordingGameManager& game;
    RecordingSpawner& spawner;

    // Enemy hands out all of these but bulletTemplate; a shooter gets that one through
    // Spawner_SpawnAndRemove.
    Entity textTemplate, critTemplate, bloodTemplate, deadAniTemplate, gemTemplate, coinTemplate,
        poisonTemplate, bombTemplate, bulletTemplate;

private:
    template <class Tag>
    Entity MakeTemplate() {
        // The first mark asked for registers all three, so the later ones find theirs present and
        // none is registered twice. A new mark type has to be added to RegisterMarks as well.
        if (!world.isRegistered<Tag>()) RegisterMarks(world);
        const Entity t = world.createTemplate();
        world.add<Tag>(t);
        return t;
    }
};

}  // namespace game::testing
