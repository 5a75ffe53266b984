// Weapon hits on bosses and the boss's contact with the hero, every frame on
// the main thread. The hit chain is the enemies' one with the boss's own
// radius (range + 0.5) and cooldown (0.1 s, only after a hit it survives);
// hits go to boss 6's shield while it is up, the boss bar hears of every
// damaging hit and the death is reported once.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/services/IBossFactory.h"
#include "battle/sim/BattleMath.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HitReach.h"
#include "battle/sim/HitRules.h"
#include "core/state/GlabolData.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

constexpr float kHitMargin = 0.5f;
constexpr float kCooldown = 0.1f;
constexpr int kTankBase = 256;
constexpr float kWeakContact = 0.3f;
constexpr float kLifeSteal = 0.05f;
constexpr int kEveryFifthHit = 5;
constexpr float kDigitSpread = 0.25f;
constexpr float kDigitStep = 0.15f;
constexpr float kDigitDepth = 1;
// The bossID whose death is reported through Boss4Dead, with its transform, instead of BossDead.
constexpr int kBossSplitting = 4;
constexpr const char* kShieldBossTag = "BOSS";
// Near attacks land only near the whole and the half second; the halo near the whole one.
constexpr double kNearFrom1 = 0.4f, kNearTo1 = 0.5f, kNearFrom2 = 0.9f;
constexpr double kHaloFrom = 0.9f;
constexpr int kDigitSheetX = 12;
constexpr int kDigitMaterial = 1;
constexpr float kDigitFrameCD = 2;

// The weapon chain after the crit step, the enemies' one; without a hero only the extra-damage fraction.
int AddWeaponBonuses(int hit, int base, const IBattleHeroManager* hero, const BossComponent& boss) {
    // The health comparison tells the shared rule whether this boss is still unhurt, so it has to
    // be made before the hit is taken off.
    if (!hero) return hit + TruncatedProduct(GlabolData::MoreDmgPer, hit);
    return AddHitBonuses(hit, base, boss.maxHp == boss.Hp, *hero);
}

// Credits the first listed weapon of that name. A weapon missing from HeroWeapons leaves the
// totals unchanged.
void RecordDmg(IBattleHeroManager* hero, const std::string& weaponName, int dmg) {
    if (!hero) return;
    for (LvupItem& item : hero->HeroWeapons) {
        if (item.WeaponID == weaponName) {
            item.TotalDmg += dmg;
            return;
        }
    }
}

// The shield's owner: the behaviour of the object tagged "BOSS".
void HitShield() {
    // The owner is looked up at each hit. With no tagged object, or none carrying the behaviour,
    // the hit is absorbed without effect.
    engine::SceneObject* object = engine::SceneManager::findWithTag(kShieldBossTag);
    if (IBossBehaviour* boss = object ? object->getComponent<IBossBehaviour>() : nullptr) boss->HitShield();
}

// Each update snapshots the weapons, then takes the bosses one by one: weapons first, contact with
// the hero after them. Health, flash and cooldown are written in place, while digits and
// destructions go through the command buffer.
class BossCheckSystem final : public engine::System {
public:
    BossCheckSystem() : engine::System("BossCheckSystem") {}

    void onStart(engine::World& world) override {
        // A boss needs all five components to be found here. One without SpawnerText or
        // EnemyFxComponent could be neither hit nor touched.
        bosses_ = world.query<BossTag, BossComponent, EnemyFxComponent, SpawnerText, Position>();
        weapons_ = world.query<Position, WeaponComponent>();
    }

    void update(engine::SystemContext& context) override {
        // The copy is taken once, so the bosses are tested against the same list. A weapon marked
        // for destruction by one boss stays in it for the next.
        copyWeapons();
        const double elapsed = context.elapsedTime();
        // The part of the current second that has passed, shared by the timed weapons: 12.95 s of
        // world time gives 0.95.
        fraction_ = elapsed - std::floor(elapsed);
        engine::CommandWriter& commands = context.commands();
        bosses_.forEach([&](engine::Entity boss, std::uint32_t sortKey, BossTag& tag, BossComponent& stats,
                            EnemyFxComponent& fx, SpawnerText& text, Position& position) {
            Target target{boss, sortKey, tag, stats, fx, text, position.Value};
            checkBoss(target, commands);
        });
    }

    // Writes the digits of `dmg` left to right from `pos` (a boss's row, depth 1).
    static void insText(int dmg, engine::CommandWriter& ecb, std::uint32_t id, engine::Entity entity,
                        engine::Vec3 pos, engine::Color color) {
        const std::string digits = std::to_string(dmg);
        // Each digit is an entity of its own: 137 written from x = 2 puts 1 at 2, 3 at 2.15 and 7
        // at 2.3.
        for (std::size_t k = 0; k < digits.size(); ++k) {
            const engine::Entity digit = ecb.instantiate(id, entity);
            ecb.add(id, digit, Position{{pos.x + static_cast<float>(k) * kDigitStep, pos.y, kDigitDepth}});
            SpriteSheetAnimation_Data sprite;
            sprite.currentFrame = 1;
            sprite.frameCount = 1;
            sprite.frameTimerCD = kDigitFrameCD;
            sprite.UvGrid_X = kDigitSheetX;
            sprite.UvGrid_Y = 1;
            sprite.flip = 1;
            // Digit characters are consecutive, so '7' - '0' gives column 7. The value must not be
            // negative, since a minus sign would give -3.
            sprite.beginXIndex = digits[k] - '0';
            sprite.firstKey = true;
            sprite.scaleX = sprite.scaleY = 0;
            sprite.matIndex = kDigitMaterial;
            sprite.color = color;
            ecb.add(id, digit, sprite);
        }
    }

private:
    struct Weapon {
        engine::Entity entity;
        engine::Vec3 position;
        WeaponComponent stats;
    };
    // Refers straight into the boss being walked, so writes reach its components. It must not be
    // kept beyond the callback that made it.
    struct Target {
        engine::Entity entity;
        std::uint32_t sortKey;
        BossTag& tag;
        BossComponent& stats;
        EnemyFxComponent& fx;
        SpawnerText& text;
        engine::Vec3 position;
    };

    void copyWeapons() {
        // Clearing keeps the vector's capacity, so later steps can refill it without allocating
        // again.
        weaponList_.clear();
        weapons_.forEach([&](engine::Entity e, std::uint32_t, Position& p, WeaponComponent& w) {
            weaponList_.push_back({e, p.Value, w});
        });
    }

    void checkBoss(Target& boss, engine::CommandWriter& commands) {
        // An invincible boss skips the contact check as well, so touching it neither hurts the
        // hero nor lets him ram it.
        if (boss.stats.isInvincible) return;
        for (const Weapon& weapon : weaponList_) {
            // Tested inside the loop because a hit from an earlier weapon in this pass starts the
            // cooldown. Continuing instead of returning still lets the contact check run.
            if (boss.fx.recoverTime != 0) continue;
            // A shield hit or a kill ends the boss's turn, contact included.
            if (checkWeapon(boss, weapon, commands) == Outcome::StopBoss) return;
        }
        checkContact(boss, commands);
    }

    enum class Outcome { Next, StopBoss };

    // Near attacks pass at exactly 0, from 0.4 to 0.5 and from 0.9 on: 0.45 passes, 0.7 does not.
    // Halo attacks pass at exactly 0 and from 0.9 on. A weapon with both flags must satisfy both
    // rules.
    bool inWindow(const WeaponComponent& w, BossComponent& stats) const {
        const double f = fraction_;
        if (w.IsNearAttack && ((f > 0 && f < kNearFrom1) || (f > kNearTo1 && f < kNearFrom2))) return false;
        if (w.isHaloAttack) {
            if (f > 0 && f < kHaloFrom) return false;
            const IBattleHeroManager* hero = IBattleHeroManager::Instance();
            // This mark is set before damage is looked at, so a halo weapon that deals none still
            // weakens the boss. checkContact reads it to cut the boss's contact damage.
            if (hero && hero->AbilityHalo == 2) stats.weakState = true;
        }
        return true;
    }

    Outcome checkWeapon(Target& boss, const Weapon& weapon, engine::CommandWriter& commands) {
        const WeaponComponent& w = weapon.stats;
        const int base = BaseDamage(w.dmg, GlabolData::MoreDmgLv);
        const engine::Vec2 point = weapon.position.xy() - w.touchOffset;
        // The reach is planar and its edge counts as a miss: a weapon of range 1 hits from any
        // distance under 1.5.
        if (engine::Vec2::distance(point, boss.position.xy()) >= w.range + kHitMargin) return Outcome::Next;
        if (!inWindow(w, boss.stats)) return Outcome::Next;
        IBattleHeroManager* hero = IBattleHeroManager::Instance();
        if (IsDamaging(base)) {
            // The shield takes the hit whole: no digits, no health loss and no cooldown, though a
            // weapon that ends on touch is still spent.
            if (boss.stats.isShielding) {
                if (w.desSelfWhenTouch) commands.destroy(boss.sortKey, weapon.entity);
                HitShield();
                return Outcome::StopBoss;
            }
            // The crit and the fifth-hit doubling come first, then the bonuses. The bare base is
            // passed along too, because the bonus rule takes it separately.
            const int hit = AddWeaponBonuses(critHit(base, hero), base, hero, boss.stats);
            showDigits(boss, hit, DigitColor(w.weaponLv), commands);
            // Kept because lowerHp overwrites the health, and the life steal below needs the value
            // from before a killing blow.
            const int old = boss.stats.Hp;
            const int rest = lowerHp(boss, hit);
            if (hero) {
                // The full hit is credited, even where it exceeds the health that was left.
                if (w.isSkillWeapon) {
                    hero->SkillTotalDmg += hit;
                } else {
                    RecordDmg(hero, GlabolData::GetWeaponNameByWeaponId(w.weaponId), hit);
                }
                if (w.bloodAttack) {
                    // While the boss survives, the steal is 5% of the base damage, without crit or
                    // bonuses: base 100 heals 5. A killing blow steals from the health that was
                    // left instead: 40 heals 2.
                    const int v = TruncatedProduct(kLifeSteal, rest > 0 ? base : old);
                    if (v != 0) hero->AddHp(v);
                }
            }
            reportHp(boss, rest);
            if (w.desSelfWhenTouch) commands.destroy(boss.sortKey, weapon.entity);
            boss.stats.isMainWeaponAttack = w.isMainWeapon;
            // The killing blow charges energy too, as this comes before the death check.
            if (w.isMainWeapon && hero && hero->heroBase) hero->heroBase->AddEnergy();
            if (rest == 0) {
                reportDeath(boss, commands);
                // Stopping here keeps the death to one report. The entity exists until the
                // commands are applied, and a killing blow starts no cooldown that would hold back
                // the next weapon.
                return Outcome::StopBoss;
            }
        } else if (base == 0 && w.carrier) {
            // A carrier with no damage leaves its own position in the hero's list and is used up.
            // It is destroyed even when there is no hero or no list to take the position.
            if (hero && hero->heroBase) {
                if (std::vector<engine::Vec3>* ranges = hero->heroBase->RangePosList())
                    ranges->push_back(weapon.position);
            }
            commands.destroy(boss.sortKey, weapon.entity);
        }
        return Outcome::Next;
    }

    // The crit roll, then every fifth hit doubled (counted with the enemies' hits).
    static int critHit(int base, IBattleHeroManager* hero) {
        // Whole numbers from 1 to 99, so Crit 30 succeeds on 30 rolls of 99, and Crit 99 or more
        // on every one. The roll is drawn even without a hero, so the random stream advances the
        // same way.
        const int roll = RandomInclusive(1, 99);
        int hit = base;
        if (hero && hero->Crit >= static_cast<float>(roll)) hit = TruncatedProduct(hero->CritDmg, base);
        // The counter moves only while AbilityCrit is above 0, since the tests before it stop
        // early. The doubling stacks on a crit: base 10 with CritDmg 2 gives 20, then 40 on the
        // fifth hit.
        if (hero && hero->AbilityCrit > 0 && ++hero->MainWeaponAttackTimes % kEveryFifthHit == 0) hit *= 2;
        return hit;
    }

    void checkContact(Target& boss, engine::CommandWriter& commands) {
        IBattleHeroManager* hero = IBattleHeroManager::Instance();
        if (!hero || PlanarDistance(hero->POS(), boss.position) > HitReach::kBoss) return;
        if (!hero->TankSwitch) {
            // Without TankSwitch only the hero is hurt, and BeHit is called in each step of
            // contact. A weakened boss deals 30%: 50 becomes 15.
            const int damage =
                boss.stats.weakState ? TruncatedProduct(kWeakContact, boss.stats.Damage) : boss.stats.Damage;
            hero->BeHit(damage, false);
            return;
        }
        // The cooldown is shared with weapon hits, so a boss that survived one earlier in this
        // step is not rammed as well.
        if (boss.fx.recoverTime != 0) return;
        if (boss.stats.isShielding) {
            HitShield();
            return;
        }
        // Ramming deals a fixed base, whatever the hero's weapon.
        const int v0 = BaseDamage(kTankBase, GlabolData::MoreDmgLv);
        // Ramming rolls no crit and does not advance the fifth-hit counter. Its damage is credited
        // to the skill total.
        const int v = AddContactBonuses(v0, boss.stats.maxHp == boss.stats.Hp, *hero);
        showDigits(boss, v, DigitColor(0), commands);
        hero->SkillTotalDmg += v;
        const int rest = lowerHp(boss, v);
        reportHp(boss, rest);
        if (rest == 0) reportDeath(boss, commands);
    }

    void showDigits(const Target& boss, int value, engine::Color color,
                    engine::CommandWriter& commands) const {
        // Both draws come before the prefab test, so a boss without digits uses up as many random
        // numbers as one with them. A boss at x = 5 gets digits starting between 4.75 and 5.25.
        const float x = RandomBetween(boss.position.x - kDigitSpread, boss.position.x + kDigitSpread);
        const float y = RandomBetween(boss.position.y - kDigitSpread, boss.position.y + kDigitSpread);
        if (boss.text.Prefab.isNull()) return;
        insText(value, commands, boss.sortKey, boss.text.Prefab, {x, y, boss.position.z}, color);
    }

    // The health after the hit; a surviving boss flashes and cools down.
    static int lowerHp(Target& boss, int hit) {
        int rest = boss.stats.Hp - hit;
        // Health 30 less a hit of 12 leaves 18 and starts the cooldown. A hit of 45 leaves 0
        // instead of -15, which matters because callers recognise death by a rest of exactly 0.
        if (rest >= 1) {
            boss.fx.willFx = true;
            boss.fx.recoverTime = kCooldown;
        } else {
            rest = 0;
        }
        boss.stats.Hp = rest;
        return rest;
    }

    static void reportHp(const Target& boss, int rest) {
        IBattleUI* ui = IBattleUI::Instance();
        if (!ui) return;
        // A boss without a transform in its tag is reported by its bossID. One that has a
        // transform is reported by that, so bosses sharing an ID can be told apart.
        if (!boss.tag.bossTrans) {
            ui->BossHpChange(rest, boss.stats.maxHp, boss.stats.bossID);
        } else {
            ui->BossHpChange2(rest, boss.stats.maxHp, boss.tag.bossTrans);
        }
    }

    static void reportDeath(const Target& boss, engine::CommandWriter& commands) {
        if (IBattleUI* ui = IBattleUI::Instance()) {
            if (boss.stats.bossID == kBossSplitting) {
                ui->Boss4Dead(boss.tag.bossTrans);
            } else {
                ui->BossDead();
            }
        }
        // The entity is destroyed even when no UI is there to hear of the death.
        commands.destroy(boss.sortKey, boss.entity);
    }

    engine::Query<BossTag, BossComponent, EnemyFxComponent, SpawnerText, Position> bosses_;
    engine::Query<Position, WeaponComponent> weapons_;
    std::vector<Weapon> weaponList_;
    double fraction_ = 0;
};

}  // namespace

std::unique_ptr<engine::System> MakeBossCheckSystem() {
    return std::make_unique<BossCheckSystem>();
}

}  // namespace game
