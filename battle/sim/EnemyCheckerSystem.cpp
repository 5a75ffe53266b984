// The damage pass of the enemies: every hero weapon against every enemy, then
// the contact between each enemy and the hero. It only brings health to 0;
// EnemyHpSystem removes the dead.
#include <memory>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/DamageDigits.h"
#include "battle/sim/HitReach.h"
#include "battle/sim/HitRules.h"
#include "core/audio/SoundManager.h"
#include "core/state/GlabolData.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Resolves hits for one enemy at a time: testWeapon runs over a snapshot of the weapons taken once
// per update, damage applies a hit that counts, and contact follows last. They share a Target
// whose references write straight into the enemy's components, so a cooldown or health change made
// by one weapon is seen by the next test in the same frame. Entity creation and removal go through
// the command writer instead. Without a hero manager the whole pass is skipped.
constexpr float kHitCooldown = 0.2f;
constexpr float kWeakContactFactor = 0.3f;
constexpr float kLifeStealFactor = 0.05f;

void PlaySound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

class EnemyCheckerSystem final : public engine::System {
public:
    EnemyCheckerSystem() : engine::System("EnemyCheckerSystem") {}

    void onStart(engine::World& world) override {
        weaponQuery_ = world.query<const Position, const WeaponComponent>();
        enemies_ = world.query<const Position, const SpawnerText, EnemyComponent, EnemyFxComponent>();
        enemies_.with<EnemyTag>();
    }

    void update(engine::SystemContext& context) override {
        IBattleHeroManager* hero = IBattleHeroManager::Instance();
        if (!hero) return;
        weapons_.capture(weaponQuery_);
        engine::CommandWriter& ecb = context.commands();
        const engine::Vec3 heroPos = hero->POS();
        enemies_.forEach([&](Entity, std::uint32_t id, const Position& position, const SpawnerText& text,
                             EnemyComponent& enemy, EnemyFxComponent& fx) {
            const Target target{id, position.Value, text, enemy, fx};
            for (std::size_t i = 0; i < weapons_.size(); ++i) {
                testWeapon(*hero, heroPos, context.elapsedTime(), ecb, target, i);
            }
            contact(*hero, heroPos, ecb, target);
        });
    }

private:
    // Holds references into the components being visited, so it must not be kept beyond the
    // callback that built it.
    struct Target {
        std::uint32_t id;
        engine::Vec3 pos;
        const SpawnerText& text;
        EnemyComponent& enemy;
        EnemyFxComponent& fx;
    };

    // The cooldown is compared with exactly 0, so whatever runs it down must end on 0; a negative
    // rest would block hits as well.
    void testWeapon(IBattleHeroManager& hero, engine::Vec3 heroPos, double elapsed,
                    engine::CommandWriter& ecb, const Target& t, std::size_t i) {
        // A damaging hit this frame set the cooldown: the other weapons skip.
        if (t.fx.recoverTime != 0) return;
        const WeaponComponent& weapon = weapons_.weapons[i];
        const engine::Vec3 weaponPos = weapons_.positions[i];
        const engine::Vec2 point = weaponPos.xy() - weapon.touchOffset;
        // The test is strict, so a weapon whose range is 0 can hit nothing, even at distance 0.
        if (!(engine::Vec2::distance(point, t.pos.xy()) < weapon.range)) return;
        if (!InAttackWindow(weapon, elapsed)) return;
        // Weakening comes before the slowdown and damage cases, so a halo weapon applies it even
        // if it deals no damage.
        if (weapon.isHaloAttack && hero.AbilityHalo == 2) t.enemy.weakState = true;
        // A slowdown weapon ends here without starting the cooldown, which leaves the enemy open
        // to later weapons this frame.
        if (weapon.isSlowdownWeapon) {
            t.fx.isSlowdowning = true;
            return;
        }
        const int base = BaseDamage(weapon.dmg, GlabolData::MoreDmgLv);
        if (IsDamaging(base)) {
            if (t.enemy.IsFence) return;
            damage(hero, heroPos, ecb, t, weapon, base);
        } else if (base == 0 && weapon.carrier) {
            if (hero.heroBase) {
                if (std::vector<engine::Vec3>* list = hero.heroBase->RangePosList())
                    list->push_back(weaponPos);
            }
            // A zero-damage carrier is used up by the contact, whether or not its position could
            // be stored.
            ecb.destroy(t.id, weapon.self);
        }
    }

    void damage(IBattleHeroManager& hero, engine::Vec3 heroPos, engine::CommandWriter& ecb, const Target& t,
                const WeaponComponent& weapon, int base) {
        t.fx.willFx = true;
        t.fx.recoverTime = kHitCooldown;
        const HitRoll roll = RollHit(base, hero);
        // Must run before Hp is written, since the full-health flag compares it with MaxHp.
        const int hit = AddHitBonuses(roll.hit, base, t.enemy.MaxHp == t.enemy.Hp, hero);
        insText(hit, ecb, t.id, t.text.Prefab, t.text.CritPrefab, t.pos, DigitColor(weapon.weaponLv),
                roll.crit);

        const int old = t.enemy.Hp;
        PlaySound(SoundManager::kSpecialHitSound);
        t.fx.isRepeling = true;
        t.fx.repelTime = 0;
        // Points from the hero to the enemy, so knock-back pushes away from the hero even when the
        // weapon struck from another side.
        t.fx.repelDire = SafeNormalize(engine::Vec3{t.pos.x - heroPos.x, t.pos.y - heroPos.y, 0});
        t.fx.repelPower = weapon.repelPower;
        // Statistics count the base damage, not the hit.
        if (weapon.isSkillWeapon) {
            hero.SkillTotalDmg += base;
        } else {
            recordDmg(hero, weapon.weaponId, base);
        }

        int rest = old - hit;
        // Steals 5 percent, truncated: base 210 on a survivor gives 10, while killing an enemy
        // with 70 left gives 3. Base 15 on a survivor gives 0, and AddHp is not called.
        if (weapon.bloodAttack) {
            // A kill steals from what the enemy had left.
            const int steal = TruncatedProduct(kLifeStealFactor, rest > 0 ? base : old);
            if (steal != 0) hero.AddHp(steal);
        }
        if (rest <= 0) {
            // Old health equal to MaxHp means a single hit took the enemy from full to dead.
            if (hero.AbilityFullHpKill == 1 && t.enemy.MaxHp == old && hero.heroBase)
                hero.heroBase->skill27SpdUp();
            rest = 0;
        } else if (weapon.willPlayFx) {
            const Entity blood = ecb.instantiate(t.id, t.enemy.bloodEntity);
            ecb.add(t.id, blood, Position{t.pos});
            PlaySound(SoundManager::kEnemyHitSound);
        }
        t.enemy.Hp = rest;
        if (weapon.isMainWeapon && hero.heroBase) hero.heroBase->AddEnergy();
        if (weapon.desSelfWhenTouch) ecb.destroy(t.id, weapon.self);
    }

    void contact(IBattleHeroManager& hero, engine::Vec3 heroPos, engine::CommandWriter& ecb,
                 const Target& t) {
        if (PlanarDistance(heroPos, t.pos) > HitReach::kEnemy) return;
        if (!hero.TankSwitch) {
            // A weakened enemy with Damage 25 deals 7, as 7.5 is truncated.
            const int d =
                t.enemy.weakState ? TruncatedProduct(kWeakContactFactor, t.enemy.Damage) : t.enemy.Damage;
            hero.BeHit(d, false);
            return;
        }
        // Tank mode: the hero hurts what it touches, every frame, fences too.
        int a = hero.heroBase ? hero.heroBase->WeaponFinalDmg() : 0;
        // Counted before the bonuses, so the total holds the plain weapon damage while the digits
        // and the health loss use the value with bonuses.
        hero.SkillTotalDmg += a;
        a = AddContactBonuses(a, t.enemy.MaxHp == t.enemy.Hp, hero);
        insText(a, ecb, t.id, t.text.Prefab, t.text.CritPrefab, t.pos, engine::Color::white(), false);
        const int old = t.enemy.Hp;
        int rest = old - a;
        if (rest <= 0) {
            if (hero.AbilityFullHpKill == 1 && t.enemy.MaxHp == old && hero.heroBase)
                hero.heroBase->skill27SpdUp();
            rest = 0;
        } else {
            t.fx.willFx = true;
            // Makes the weapon loop skip this enemy in the next frames until the cooldown is back
            // at 0; contact itself does not check it.
            t.fx.recoverTime = kHitCooldown;
        }
        t.enemy.Hp = rest;
    }

    engine::Query<const Position, const WeaponComponent> weaponQuery_;
    engine::Query<const Position, const SpawnerText, EnemyComponent, EnemyFxComponent> enemies_;
    WeaponSnapshot weapons_;
};

}  // namespace

std::unique_ptr<engine::System> MakeEnemyCheckerSystem() {
    return std::make_unique<EnemyCheckerSystem>();
}

}  // namespace game
