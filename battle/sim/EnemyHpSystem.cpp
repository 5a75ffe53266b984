// Turns an enemy whose health reached 0 (or that the battle world cleared)
// into its death animation, the kill count and the drops its flags ask for.
#include <memory>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IGameManager.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/DamageDigits.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Depths here become the z of what a death leaves behind, and lifetimes go into the Lifetime
// component of each drop.
constexpr float kDeadAniDepth = 0.01f;
constexpr float kDeadAniFrameCD = 6;
constexpr int kDeadAniGridX = 32;
constexpr int kDeadAniGridY = 16;

constexpr float kCoinDepth = 2;
constexpr float kCoinLifetime = 0.5f;
constexpr float kPoisonDepth = 2;
constexpr float kPoisonLifetime = 3;
constexpr float kBombDepth = 1;
constexpr float kBombLifetime = 0.3f;

// Used as both weaponId and weaponKind of the death bomb.
constexpr int kBombWeaponId = 999;
constexpr float kBombRange = 0.5f;  // switched on at sprite frame 2
constexpr float kBombDamageFactor = 0.25f;
constexpr float kStrongBombDamageFactor = 0.5f;
constexpr int kStrongBombLevel = 2;

constexpr float kTreasureRise = 0.2f;
constexpr int kTreasureRewards = 1;

// Fills in what the drops share over a BlankSprite, so fields not named here keep the blank
// values. Each caller's frame count equals its grid's cells: 9 for 3 x 3, 12 for 3 x 4, 16 for 4 x
// 4.
SpriteSheetAnimation_Data DropSprite(int frame, int frames, float frameCD, int gridX, int gridY, float scale,
                                     int material) {
    SpriteSheetAnimation_Data sprite = BlankSprite();
    sprite.currentFrame = frame;
    sprite.frameCount = frames;
    sprite.frameTimerCD = frameCD;
    sprite.UvGrid_X = gridX;
    sprite.UvGrid_Y = gridY;
    sprite.flip = 1;
    sprite.firstKey = true;
    sprite.scaleX = scale;
    sprite.scaleY = scale;
    sprite.matIndex = material;
    sprite.readAll = true;
    return sprite;
}

SpriteSheetAnimation_Data CoinSprite() {
    SpriteSheetAnimation_Data sprite = DropSprite(0, 9, 5, 3, 3, 1, 5);
    sprite.isOneTime = true;
    return sprite;
}

// Unlike the coin and the bomb this one is not marked isOneTime, so its end comes from the 3 in
// its Lifetime.
SpriteSheetAnimation_Data PoisonSprite() {
    SpriteSheetAnimation_Data sprite = DropSprite(1, 12, 6, 3, 4, 0.75f, 2);
    sprite.layer = -100;
    return sprite;
}

SpriteSheetAnimation_Data BombSprite() {
    SpriteSheetAnimation_Data sprite = DropSprite(1, 16, 1, 4, 4, 2, 10);
    sprite.isOneTime = true;
    return sprite;
}

// Each match is either left alone or passed once to die, which records the entity changes in the
// command writer and calls the game manager and the treasure spawner directly.
class EnemyHpSystem final : public engine::System {
public:
    EnemyHpSystem() : engine::System("EnemyHpSystem") {
        // Both systems come first, so the Hp and DeadBySystem read here are the values they left
        // in this update.
        after("EnemyCheckerSystem");
        after("WeaponStyleSystem");
    }

    void onStart(engine::World& world) override {
        enemies_ = world.query<EnemyComponent, const SpriteSheetAnimation_Data, const Position,
                               const SpawnerExp, const SpawnerDeadAni>();
        // An enemy must carry all five queried components besides the tag; one lacking SpawnerExp
        // or SpawnerDeadAni is not matched and would not die here.
        enemies_.with<EnemyTag>();
    }

    void update(engine::SystemContext& context) override {
        engine::CommandWriter& ecb = context.commands();
        enemies_.forEach([&](Entity entity, std::uint32_t id, EnemyComponent& enemy,
                             const SpriteSheetAnimation_Data& sprite, const Position& position,
                             const SpawnerExp& exp, const SpawnerDeadAni& deadAni) {
            // A cleared enemy dies whatever health it has left. Otherwise the test is for exactly
            // 0: a negative Hp would return as if alive, so whatever lowers Hp has to stop at 0.
            if (enemy.DeadBySystem) {
                enemy.Hp = 0;
            } else if (enemy.Hp != 0) {
                return;
            }
            die(context.world(), ecb, entity, id, enemy, sprite, position.Value, exp, deadAni);
        });
    }

private:
    void die(engine::World& world, engine::CommandWriter& ecb, Entity entity, std::uint32_t id,
             const EnemyComponent& enemy, const SpriteSheetAnimation_Data& sprite, engine::Vec3 pos,
             const SpawnerExp& exp, const SpawnerDeadAni& deadAni) {
        // The gem's SpawnerExp travels on the animation entity, so without a prefab there is
        // nothing to carry it. The rest of the death still goes ahead.
        if (world.exists(deadAni.Prefab)) {
            const Entity animation = ecb.instantiate(id, deadAni.Prefab);
            ecb.add(id, animation, Position{{pos.x, pos.y, kDeadAniDepth}});
            ecb.add(id, animation, exp);
            SpriteSheetAnimation_Data dead = BlankSprite();
            dead.frameCount = enemy.DeadAniLen;
            dead.frameTimerCD = kDeadAniFrameCD;
            dead.UvGrid_X = kDeadAniGridX;
            dead.UvGrid_Y = kDeadAniGridY;
            // Facing and scale are copied from the live sprite as it stands now, so the death
            // picture takes over without a jump in size or direction. The start cell and length
            // come from the enemy itself.
            dead.flip = sprite.flip;
            dead.beginXIndex = enemy.DeadKeyBeginX;
            dead.beginYIndex = enemy.DeadKeyBeginY;
            dead.isOneTime = true;
            dead.firstKey = true;
            dead.scaleX = sprite.scaleX;
            dead.scaleY = sprite.scaleY;
            ecb.add(id, animation, dead);
        } else {
            engine::Log::warning("EnemyHpSystem: an enemy without a death animation dies without its gem");
        }
        // Counted once per call to die and before any drop is tried, so a missing template or
        // animation doesn't change the kill count.
        if (IGameManager* game = IGameManager::Instance()) game->EnemyDead();
        if (GlabolData::CurMapKind != GlabolData::kChapterMap) {
            drop(world, ecb, id, enemy.coinEntity, {pos.x, pos.y, kCoinDepth}, kCoinLifetime, CoinSprite());
        }
        // The code below still reads enemy, so it relies on this being a recorded command that
        // leaves the component in place until the commands are played back.
        ecb.destroy(id, entity);
        // Despite its name, this flag leaves the poison drop. The bomb below depends on the hero's
        // ability and not on any flag of the enemy.
        if (enemy.DeadWillBomb) {
            drop(world, ecb, id, enemy.poisonEntity, {pos.x, pos.y, kPoisonDepth}, kPoisonLifetime,
                 PoisonSprite());
        }
        const IBattleHeroManager* hero = IBattleHeroManager::Instance();
        if (hero && hero->AbilityBomb > 0) {
            const Entity bomb = drop(world, ecb, id, enemy.selfBombEntity, {pos.x, pos.y, kBombDepth},
                                     kBombLifetime, BombSprite());
            // drop gives a null entity when the template doesn't exist, and components must not be
            // recorded for that.
            if (!bomb.isNull()) {
                ecb.add(id, bomb, AniFinishComponent{1});
                ecb.add(id, bomb, BombWeapon(*hero, bomb));
            }
        }
        if (enemy.deadAppearTreasure) {
            // Treasure goes through the spawner service at once, not through the command writer,
            // and is skipped while there is no spawner.
            if (ISpawner* spawner = ISpawner::Instance()) {
                spawner->SpawnTreasure({pos.x, pos.y + kTreasureRise, 0}, kTreasureRewards);
            }
        }
    }

    // The battle world leaves a drop's template unset where that drop cannot
    // happen (coins outside gold maps, bombs spawned before the ability).
    static Entity drop(const engine::World& world, engine::CommandWriter& ecb, std::uint32_t id,
                       Entity source, engine::Vec3 pos, float lifetime,
                       const SpriteSheetAnimation_Data& sprite) {
        // Callers may pass an unset template without checking first; they get null back and
        // nothing is recorded. Otherwise the returned entity can take further components under the
        // same id, as the bomb does.
        if (!world.exists(source)) return Entity::null();
        const Entity made = ecb.instantiate(id, source);
        ecb.add(id, made, Position{pos});
        ecb.add(id, made, Lifetime{lifetime});
        ecb.add(id, made, sprite);
        return made;
    }

    // Harmless until its range switches on; the damage is taken at the death.
    static WeaponComponent BombWeapon(const IBattleHeroManager& hero, Entity self) {
        // Without a hero base the bomb is still made, but with damage 0.
        const int finalDmg = hero.heroBase ? hero.heroBase->WeaponFinalDmg() : 0;
        // Only a level of exactly 2 takes the stronger factor; any other positive level takes the
        // weaker one. With a final damage of 50 that makes 25 at level 2 and 12 at level 1, as the
        // cast drops the half of 12.5.
        const float factor =
            hero.AbilityBomb == kStrongBombLevel ? kStrongBombDamageFactor : kBombDamageFactor;
        WeaponComponent weapon;
        weapon.weaponId = kBombWeaponId;
        weapon.weaponKind = kBombWeaponId;
        weapon.dmg = static_cast<int>(factor * static_cast<float>(finalDmg));
        weapon.self = self;
        // The range waits in tempValue, and the weapon's other fields keep their defaults.
        weapon.tempValue = kBombRange;
        return weapon;
    }

    engine::Query<EnemyComponent, const SpriteSheetAnimation_Data, const Position, const SpawnerExp,
                  const SpawnerDeadAni>
        enemies_;
};

}  // namespace

std::unique_ptr<engine::System> MakeEnemyHpSystem() {
    return std::make_unique<EnemyHpSystem>();
}

}  // namespace game
