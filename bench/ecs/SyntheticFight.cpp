/*
 * Builds a seeded crowd of entities from JSON templates and advances it in fixed steps through
 * twelve small systems. FightState carries the data shared between them: HeroSystem writes the
 * hero position, the chase, orbit and fire jobs get a copy of it inside Motion, and the damage,
 * bullet and gem systems read it directly and add to its counters. Structural changes made during
 * a step go through a CommandWriter, while populate changes the world directly. Random numbers are
 * drawn only while populating and in the damage and gem systems, not inside the parallel jobs.
 * Components must be registered before the templates are built, and templates built before
 * populate looks them up.
 */
#include "bench/ecs/SyntheticFight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace ecsbench {

using engine::CommandWriter;
using engine::Entity;
using engine::Random;
using engine::SystemContext;
using engine::Vec2;
using engine::World;

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Seconds during which an enemy that was just hit ignores further weapons.
constexpr float kHitCooldown = 0.2f;
constexpr float kHeroPathRadius = 3.0f;
// Radians per second: a full lap takes about 21 seconds, and on a radius of 3 the hero moves at
// 0.9 units per second.
constexpr float kHeroPathSpeed = 0.3f;
constexpr float kBulletHitRadius = 0.2f;
constexpr float kGemFlySpeed = 6.0f;
constexpr float kGemCollectDistance = 0.1f;
constexpr float kDigitSpacing = 0.1f;
constexpr float kDigitDepth = -99.0f;
constexpr float kFrameClockRate = 100.0f;

// Component and field names here must match the strings given to registerComponents. An Entity
// field such as digitTemplate or bulletTemplate is written as the name of another template in the
// same list. Values such as maxHp and the weapon numbers are only starting points, because
// populate overwrites them from the config.
constexpr const char* kTemplates = R"([
  {"name": "hero", "components": {"Position": {}, "HeroTag": {}}},
  {"name": "digit", "components": {
     "Position": {"z": -99}, "Digit": {},
     "Sprite": {"frameCount": 1, "material": 1, "scaleX": 0, "scaleY": 0}}},
  {"name": "enemy", "components": {
     "EnemyTag": {}, "Position": {"z": 1}, "HitCooldown": {},
     "Enemy": {"maxHp": 1200, "hp": 1200, "speed": 1.2, "digitTemplate": "digit"},
     "Sprite": {"frameCount": 4, "frameTime": 24, "cellY": 2}}},
  {"name": "shooter", "components": {
     "EnemyTag": {}, "Position": {"z": 1}, "HitCooldown": {},
     "Enemy": {"maxHp": 1200, "hp": 1200, "speed": 1.0, "digitTemplate": "digit"},
     "Shooter": {"fireCD": 3.0, "dmg": 20, "bulletTemplate": "bullet"},
     "Sprite": {"frameCount": 4, "frameTime": 24, "cellY": 3}}},
  {"name": "weapon", "components": {
     "Position": {}, "Weapon": {"dmg": 120, "range": 0.3, "spd": 2.0, "self": "weapon"}}},
  {"name": "bullet", "components": {
     "Position": {}, "BulletTag": {}, "Bullet": {"spd": 2.0}, "Lifetime": {"seconds": 6},
     "Sprite": {"frameCount": 2, "frameTime": 10, "material": 2}}},
  {"name": "gem", "components": {
     "Position": {"z": 0.01}, "Gem": {"value": 1, "checkDist": 0.5},
     "Sprite": {"frameCount": 1, "material": 6}}}
])";

// Ties each component type to the name and field names that the JSON templates use. A renamed
// string here needs the same change in kTemplates.
void registerComponents(World& world) {
    world.registerComponent<Position>("Position")
        .field("x", &Position::x)
        .field("y", &Position::y)
        .field("z", &Position::z);
    world.registerComponent<Enemy>("Enemy")
        .field("maxHp", &Enemy::maxHp)
        .field("hp", &Enemy::hp)
        .field("speed", &Enemy::speed)
        .field("holdDistance", &Enemy::holdDistance)
        .field("digitTemplate", &Enemy::digitTemplate);
    world.registerComponent<HitCooldown>("HitCooldown")
        .field("recoverTime", &HitCooldown::recoverTime)
        .field("flash", &HitCooldown::flash);
    world.registerComponent<Weapon>("Weapon")
        .field("dmg", &Weapon::dmg)
        .field("range", &Weapon::range)
        .field("angle", &Weapon::angle)
        .field("radius", &Weapon::radius)
        .field("spd", &Weapon::spd)
        .field("self", &Weapon::self);
    world.registerComponent<Shooter>("Shooter")
        .field("fireTime", &Shooter::fireTime)
        .field("fireCD", &Shooter::fireCD)
        .field("dmg", &Shooter::dmg)
        .field("bulletTemplate", &Shooter::bulletTemplate);
    world.registerComponent<Bullet>("Bullet")
        .field("spd", &Bullet::spd)
        .field("dir", &Bullet::dir)
        .field("dmg", &Bullet::dmg);
    world.registerComponent<Gem>("Gem")
        .field("part", &Gem::part)
        .field("value", &Gem::value)
        .field("checkDist", &Gem::checkDist);
    world.registerComponent<Digit>("Digit").field("part", &Digit::part).field("recTime", &Digit::recTime);
    world.registerComponent<Lifetime>("Lifetime").field("seconds", &Lifetime::seconds);
    world.registerComponent<Sprite>("Sprite")
        .field("frame", &Sprite::frame)
        .field("frameCount", &Sprite::frameCount)
        .field("timer", &Sprite::timer)
        .field("nextFrameAt", &Sprite::nextFrameAt)
        .field("frameTime", &Sprite::frameTime)
        .field("flip", &Sprite::flip)
        .field("cellX", &Sprite::cellX)
        .field("cellY", &Sprite::cellY)
        .field("color", &Sprite::color)
        .field("scaleX", &Sprite::scaleX)
        .field("scaleY", &Sprite::scaleY)
        .field("material", &Sprite::material)
        .field("matrix", &Sprite::matrix);
    // The tags have no data; they only narrow queries, as in with<EnemyTag>().
    world.registerComponent<EnemyTag>("EnemyTag");
    world.registerComponent<BulletTag>("BulletTag");
    world.registerComponent<HeroTag>("HeroTag");
}

// Picks a random point on a ring by drawing an angle and a radius separately. The radius is
// uniform, not the area, so points lie denser towards the inner edge. A minimum radius above zero
// keeps new entities off the centre.
Vec2 around(Vec2 centre, float minRadius, float maxRadius) {
    const float angle = Random::range(0.0f, kTwoPi);
    const float radius = Random::range(minRadius, maxRadius);
    return {centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius};
}

// Chasers crowd the hero; shooters keep their distance.
float holdDistance(bool shooter) {
    return shooter ? Random::range(4.0f, 6.0f) : Random::range(0.3f, 3.0f);
}

// Works on x and y only, since z is a drawing depth here. Callers compare the result with a
// squared radius and so avoid a square root for each pair.
float sqrDistance(const Position& p, Vec2 q) {
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    return dx * dx + dy * dy;
}

// The per-step input handed to the jobs by value. Their lambdas capture nothing, so whatever a job
// needs from the state or the context has to travel through this struct.
struct Motion {
    Vec2 hero;
    float dt = 0;
    double elapsed = 0;
};

// Reads the hero position at the moment a job is scheduled, so HeroSystem has to have written it
// for this step by then.
Motion motion(const SystemContext& context, const FightState& state) {
    return {state.hero, context.deltaTime(), context.elapsedTime()};
}

// Main thread: the hero walks a circle.
class HeroSystem final : public engine::System {
public:
    explicit HeroSystem(FightState& state) : System("HeroSystem"), state_(state) {}
    void onStart(World& world) override { hero_ = world.query<Position>().with<HeroTag>(); }
    void update(SystemContext& context) override {
        // The position is computed from total elapsed time rather than added up step by step, so
        // rounding errors do not pull the hero off the circle.
        const auto t = static_cast<float>(context.elapsedTime()) * kHeroPathSpeed;
        // The shared state is written first and then copied to the hero entity, so other systems
        // can use the position without a query.
        state_.hero = {std::cos(t) * kHeroPathRadius, std::sin(t) * kHeroPathRadius};
        hero_.forEach([this](Entity, std::uint32_t, Position& p) {
            p.x = state_.hero.x;
            p.y = state_.hero.y;
        });
    }

private:
    FightState& state_;
    engine::Query<Position> hero_;
};

// Job: enemies close in on the hero up to their own distance.
class ChaseSystem final : public engine::System {
public:
    explicit ChaseSystem(const FightState& state) : System("ChaseSystem"), state_(state) {}
    void onStart(World& world) override { enemies_ = world.query<Position, const Enemy>().with<EnemyTag>(); }
    void update(SystemContext& context) override {
        context.parallelFor(
            enemies_, motion(context, state_),
            [](const Motion& in, CommandWriter&, Entity, std::uint32_t, Position& p, const Enemy& enemy) {
                const float dx = in.hero.x - p.x;
                const float dy = in.hero.y - p.y;
                const float distance = std::sqrt(dx * dx + dy * dy);
                // Enemies already close enough stand still; they do not back away when the hero
                // walks towards them. With a hold distance of zero or more, this return also keeps
                // the divisions below from dividing by zero.
                if (distance <= enemy.holdDistance) return;
                // The step is cut short so that an enemy stops on its hold distance instead of
                // overshooting. With speed 1.2 a step covers 0.02 units; at distance 2.01 and hold
                // distance 2 only about 0.01 is travelled.
                const float travel = std::min(enemy.speed * in.dt, distance - enemy.holdDistance);
                p.x += dx / distance * travel;
                p.y += dy / distance * travel;
            });
    }

private:
    const FightState& state_;
    engine::Query<Position, const Enemy> enemies_;
};

// Job: weapons orbit the hero.
class WeaponOrbitSystem final : public engine::System {
public:
    explicit WeaponOrbitSystem(const FightState& state) : System("WeaponOrbitSystem"), state_(state) {}
    void onStart(World& world) override { weapons_ = world.query<Position, Weapon>(); }
    void update(SystemContext& context) override {
        context.parallelFor(
            weapons_, motion(context, state_),
            [](const Motion& in, CommandWriter&, Entity, std::uint32_t, Position& p, Weapon& weapon) {
                // Wrapping to one turn keeps the angle small, so float precision does not fade
                // over a long run. It also folds the large starting angles that populate assigns.
                weapon.angle = std::fmod(weapon.angle + weapon.spd * in.dt, kTwoPi);
                // The position is rebuilt from the hero and the angle each step, so a weapon
                // follows the hero exactly and whatever position it had before is discarded.
                p.x = in.hero.x + std::cos(weapon.angle) * weapon.radius;
                p.y = in.hero.y + std::sin(weapon.angle) * weapon.radius;
            });
    }

private:
    const FightState& state_;
    engine::Query<Position, Weapon> weapons_;
};

// Job: shooters fire aimed bullets through the command buffer.
class FireSystem final : public engine::System {
public:
    explicit FireSystem(const FightState& state) : System("FireSystem"), state_(state) {}
    void onStart(World& world) override { shooters_ = world.query<const Position, Shooter>(); }
    void update(SystemContext& context) override {
        context.parallelFor(shooters_, motion(context, state_),
                            [](const Motion& in, CommandWriter& commands, Entity, std::uint32_t index,
                               const Position& p, Shooter& shooter) {
                                // fireTime is the moment of the last shot on the fight clock. A
                                // shooter with fireTime -2 and a cooldown of 3 seconds fires its
                                // first shot at about 1 second.
                                if (in.elapsed - shooter.fireTime < shooter.fireCD) return;
                                shooter.fireTime = in.elapsed;
                                // The returned entity is used straight away as the target of the
                                // set commands below, which replace the template's Position and
                                // Bullet values for this one bullet.
                                const Entity bullet = commands.instantiate(index, shooter.bulletTemplate);
                                commands.set(index, bullet, Position{p.x, p.y, 0});
                                // The aim is taken once, at the hero's position in this step.
                                // Bullets do not home in, so a moving hero can leave the line of
                                // fire.
                                const engine::Vec3 aim =
                                    engine::Vec3(in.hero.x - p.x, in.hero.y - p.y, 0).normalized();
                                // This replaces the whole Bullet record, so the speed has to be
                                // given again along with the direction and damage.
                                commands.set(index, bullet, Bullet{2.0f, aim, shooter.dmg});
                            });
    }

private:
    const FightState& state_;
    engine::Query<const Position, Shooter> shooters_;
};

// Job: bullets fly straight.
class BulletMoveSystem final : public engine::System {
public:
    BulletMoveSystem() : System("BulletMoveSystem") {}
    void onStart(World& world) override { bullets_ = world.query<Position, const Bullet>(); }
    void update(SystemContext& context) override {
        context.parallelFor(
            bullets_, context.deltaTime(),
            [](const float& dt, CommandWriter&, Entity, std::uint32_t, Position& p, const Bullet& bullet) {
                // dir has unit length for an aimed shot, so spd is in units per second; at speed 2
                // and a lifetime of 6 seconds a bullet covers about 12 units.
                p.x += bullet.dir.x * bullet.spd * dt;
                p.y += bullet.dir.y * bullet.spd * dt;
            });
    }

private:
    engine::Query<Position, const Bullet> bullets_;
};

// The weapons of this step, copied once before the pairwise tests.
class WeaponSnapshot {
public:
    // Refills both arrays in the same loop, so index i means the same weapon in each. Clearing a
    // vector keeps its capacity, so later steps with the same number of weapons need no new
    // allocation. The copies go stale once weapons move, so take must run at the start of each
    // update that uses them.
    void take(engine::Query<const Position, const Weapon>& weapons) {
        positions_.clear();
        records_.clear();
        weapons.forEach([this](Entity, std::uint32_t, const Position& p, const Weapon& weapon) {
            positions_.push_back(p);
            records_.push_back(weapon);
        });
    }
    std::size_t size() const { return positions_.size(); }
    const Position& position(std::size_t i) const { return positions_[i]; }
    const Weapon& weapon(std::size_t i) const { return records_[i]; }

private:
    // Parallel to records_: both have the same length and order.
    std::vector<Position> positions_;
    std::vector<Weapon> records_;
};

// Main thread: every weapon against every enemy; hits show digits, kills
// respawn the enemy on a ring around the hero.
class DamageSystem final : public engine::System {
public:
    explicit DamageSystem(FightState& state) : System("DamageSystem"), state_(state) {}
    void onStart(World& world) override {
        // Kept because hit has to ask whether the struck entity has a Shooter component, which the
        // enemy query does not deliver.
        world_ = &world;
        weapons_ = world.query<const Position, const Weapon>();
        enemies_ = world.query<Enemy, HitCooldown, const Position>().with<EnemyTag>();
    }
    void update(SystemContext& context) override {
        // The cost of the loops below is enemies times weapons, so the weapon data is laid out in
        // plain arrays before the pairs are tested.
        snapshot_.take(weapons_);
        CommandWriter& commands = context.commands();
        enemies_.forEach(
            [&](Entity entity, std::uint32_t index, Enemy& enemy, HitCooldown& cooldown, const Position& p) {
                for (std::size_t w = 0; w < snapshot_.size(); ++w) {
                    // The cooldown belongs to the enemy, not to a weapon. Once hit sets it, the
                    // remaining weapons in this loop are skipped too, so an enemy takes at most
                    // one hit per step. Comparing with exactly zero works because RecoverSystem
                    // clamps the value to zero.
                    if (cooldown.recoverTime != 0) continue;
                    const Weapon& weapon = snapshot_.weapon(w);
                    const Position& at = snapshot_.position(w);
                    if (sqrDistance(p, {at.x, at.y}) >= weapon.range * weapon.range) continue;
                    // The random bonus adds up to about a quarter of the base damage; for a weapon
                    // with 120 damage the bonus is bounded by 30.
                    hit(commands, entity, index, enemy, cooldown, p,
                        weapon.dmg + Random::range(0, weapon.dmg / 4));
                }
            });
    }

private:
    // Applies one hit and, if it kills, queues both the removal and the replacement, so the number
    // of enemies stays level. The digits are queued before the kill check, so a fatal hit shows
    // its number as well.
    void hit(CommandWriter& commands, Entity entity, std::uint32_t index, Enemy& enemy, HitCooldown& cooldown,
             const Position& p, int damage) {
        // Health stops at zero: 100 health minus 130 damage gives 0, not -30.
        enemy.hp = std::max(0, enemy.hp - damage);
        cooldown.recoverTime = kHitCooldown;
        cooldown.flash = 1;
        showDigits(commands, index, enemy.digitTemplate, p, damage);
        if (enemy.hp > 0) return;
        // The entity and its enemy record are still read below, which relies on the command being
        // buffered and not applied during this loop.
        commands.destroy(index, entity);
        // A shooter is replaced by a shooter and a chaser by a chaser, which preserves the mix set
        // up by populate.
        const Entity kind = world_->has<Shooter>(entity) ? state_.shooterTemplate : state_.enemyTemplate;
        const Entity respawned = commands.instantiate(index, kind);
        const Vec2 at = around(state_.hero, 4.0f, 10.0f);
        commands.set(index, respawned, Position{at.x, at.y, 1});
        // Copying the old record carries over maxHp, which populate took from the config and which
        // can differ from the template's value. Only the current health and the hold distance are
        // renewed.
        Enemy fresh = enemy;
        fresh.hp = fresh.maxHp;
        fresh.holdDistance = holdDistance(world_->has<Shooter>(entity));
        commands.set(index, respawned, fresh);
    }

    // Queues one entity per decimal digit of value, left to right from the position of the enemy.
    void showDigits(CommandWriter& commands, std::uint32_t index, Entity digitTemplate, const Position& p,
                    int value) {
        // Holds digit values 0 to 9, not characters, with the lowest digit first. Twelve places
        // are enough for the ten digits of a 32-bit int.
        char text[12];
        int count = 0;
        // The count == 0 test lets a value of 0 still produce one digit. For 145 the array becomes
        // 5, 4, 1.
        for (int rest = value; rest > 0 || count == 0; rest /= 10)
            text[count++] = static_cast<char>(rest % 10);
        for (int k = 0; k < count; ++k) {
            const Entity digit = commands.instantiate(index, digitTemplate);
            commands.set(index, digit,
                         Position{p.x + static_cast<float>(k) * kDigitSpacing, p.y, kDigitDepth});
            // Setting the sprite replaces the whole component, so the material and the zero scale
            // from the template are repeated here. The zero scale matters because DigitSystem
            // grows the digit from nothing.
            Sprite sprite;
            // Reads the array backwards to restore the written order: for 145, k = 0 gives 1 at
            // p.x, then 4 at 0.1 and 5 at 0.2 to its right.
            sprite.cellX = text[count - 1 - k];
            sprite.material = 1;
            sprite.scaleX = sprite.scaleY = 0;
            commands.set(index, digit, sprite);
            ++state_.digitsCreated;
        }
    }

    FightState& state_;
    World* world_ = nullptr;
    WeaponSnapshot snapshot_;
    engine::Query<const Position, const Weapon> weapons_;
    engine::Query<Enemy, HitCooldown, const Position> enemies_;
};

// Job: the hit cooldown and flash run down.
class RecoverSystem final : public engine::System {
public:
    // Running after the damage pass means a new cooldown already loses one step's time in the step
    // of the hit.
    RecoverSystem() : System("RecoverSystem") { after("DamageSystem"); }
    void onStart(World& world) override { cooldowns_ = world.query<HitCooldown>(); }
    void update(SystemContext& context) override {
        context.parallelFor(
            cooldowns_, context.deltaTime(),
            [](const float& dt, CommandWriter&, Entity, std::uint32_t, HitCooldown& cooldown) {
                // The clamp must land on exactly zero, because DamageSystem treats any other value
                // as still cooling down. From 0.2 seconds this takes about 12 steps of 1/60
                // second.
                cooldown.recoverTime = std::max(0.0f, cooldown.recoverTime - dt);
                // The flash falls from 1 to 0 at 5 per second, so it lasts 0.2 seconds, the same
                // as the cooldown.
                cooldown.flash = std::max(0.0f, cooldown.flash - dt * 5);
            });
    }

private:
    engine::Query<HitCooldown> cooldowns_;
};

// Main thread: bullets hurt the hero or are cancelled by weapons.
class BulletHitSystem final : public engine::System {
public:
    explicit BulletHitSystem(FightState& state) : System("BulletHitSystem"), state_(state) {}
    void onStart(World& world) override {
        weapons_ = world.query<const Position, const Weapon>();
        bullets_ = world.query<const Position, const Bullet>().with<BulletTag>();
    }
    void update(SystemContext& context) override {
        snapshot_.take(weapons_);
        CommandWriter& commands = context.commands();
        bullets_.forEach([&](Entity entity, std::uint32_t index, const Position& p, const Bullet& bullet) {
            // The hero is tested before the weapons, so a bullet touching both in the same step
            // counts as damage.
            if (sqrDistance(p, state_.hero) < kBulletHitRadius * kBulletHitRadius) {
                state_.heroDamage += static_cast<std::uint64_t>(bullet.dmg);
                commands.destroy(index, entity);
                return;
            }
            for (std::size_t w = 0; w < snapshot_.size(); ++w) {
                const Position& at = snapshot_.position(w);
                const float range = snapshot_.weapon(w).range;
                if (sqrDistance(p, {at.x, at.y}) < range * range) {
                    commands.destroy(index, entity);
                    // Leaving at the first weapon in range queues the destroy command once, even
                    // where several weapons overlap the bullet.
                    return;
                }
            }
        });
    }

private:
    FightState& state_;
    WeaponSnapshot snapshot_;
    engine::Query<const Position, const Weapon> weapons_;
    engine::Query<const Position, const Bullet> bullets_;
};

// Main thread: gems near the hero fly in; a collected gem is replaced elsewhere.
class GemSystem final : public engine::System {
public:
    explicit GemSystem(FightState& state) : System("GemSystem"), state_(state) {}
    void onStart(World& world) override { gems_ = world.query<Position, Gem>(); }
    void update(SystemContext& context) override {
        CommandWriter& commands = context.commands();
        const float dt = context.deltaTime();
        gems_.forEach([&](Entity entity, std::uint32_t index, Position& p, Gem& gem) {
            // part is the gem's state: 0 lies still, 1 flies to the hero, 2 is collected. A gem
            // that has started to fly does not return to rest, even if the hero moves out of
            // checkDist. The flight itself begins in the step after the switch.
            if (gem.part == 0) {
                if (sqrDistance(p, state_.hero) < gem.checkDist * gem.checkDist) gem.part = 1;
                return;
            }
            if (gem.part != 1) return;
            const float dx = state_.hero.x - p.x;
            const float dy = state_.hero.y - p.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // This branch also guarantees that distance is at least 0.1 in the divisions further
            // down.
            if (distance < kGemCollectDistance) {
                // Marks the gem as spent, so the part check above would skip it if it were visited
                // again before its removal.
                gem.part = 2;
                state_.experience += static_cast<std::uint64_t>(gem.value);
                commands.destroy(index, entity);
                const Entity next = commands.instantiate(index, state_.gemTemplate);
                // The inner radius of 4 is far beyond the template's checkDist of 0.5, so a
                // replacement is not drawn in where it appears.
                const Vec2 at = around(state_.hero, 4.0f, 12.0f);
                commands.set(index, next, Position{at.x, at.y, 0.01f});
                return;
            }
            // At 6 units per second a gem moves 0.1 units per step; the limit stops it at the hero
            // instead of flying past.
            const float travel = std::min(kGemFlySpeed * dt, distance);
            p.x += dx / distance * travel;
            p.y += dy / distance * travel;
        });
    }

private:
    FightState& state_;
    engine::Query<Position, Gem> gems_;
};

// Job: digits grow, rise and fade, then destroy themselves.
class DigitSystem final : public engine::System {
public:
    // The order lets digits be processed after the pass that queues them.
    DigitSystem() : System("DigitSystem") { after("DamageSystem"); }
    void onStart(World& world) override { digits_ = world.query<Position, Digit, Sprite>(); }
    void update(SystemContext& context) override {
        context.parallelFor(digits_, context.deltaTime(),
                            [](const float& dt, CommandWriter& commands, Entity entity, std::uint32_t index,
                               Position& p, Digit& digit, Sprite& sprite) {
                                // Durations of the three phases in seconds, one second in total,
                                // and the final scale.
                                constexpr float kGrow = 0.1f, kRise = 0.5f, kFade = 0.4f, kSize = 0.3f;
                                // recTime counts within the current phase and is set back to zero
                                // at each change, so each phase compares against its own duration
                                // only.
                                digit.recTime += dt;
                                if (digit.part == 0) {
                                    // The scale grows linearly and stops at 0.3: after 0.05
                                    // seconds it is 0.15, and the minimum hides any overshoot of
                                    // the last growing step.
                                    sprite.scaleX = sprite.scaleY =
                                        std::min(kSize, digit.recTime * kSize / kGrow);
                                    if (digit.recTime >= kGrow) {
                                        digit.part = 1;
                                        digit.recTime = 0;
                                        p.z = -5;
                                    }
                                } else if (digit.part == 1) {
                                    // Over the half second of this phase the digit climbs about
                                    // 0.3 units.
                                    p.y += dt * 0.6f;
                                    if (digit.recTime >= kRise) {
                                        digit.part = 2;
                                        digit.recTime = 0;
                                    }
                                } else {
                                    // Alpha falls linearly from 1 to 0; after 0.2 seconds of
                                    // fading it is 0.5.
                                    sprite.color.a = std::max(0.0f, 1 - digit.recTime / kFade);
                                    if (digit.recTime >= kFade) commands.destroy(index, entity);
                                }
                            });
    }

private:
    engine::Query<Position, Digit, Sprite> digits_;
};

// Job: entities with a lifetime expire.
class TimeoutSystem final : public engine::System {
public:
    TimeoutSystem() : System("TimeoutSystem") {}
    void onStart(World& world) override { lifetimes_ = world.query<Lifetime>(); }
    void update(SystemContext& context) override {
        context.parallelFor(
            lifetimes_, context.deltaTime(),
            [](const float& dt, CommandWriter& commands, Entity entity, std::uint32_t index, Lifetime& life) {
                // Among the templates only bullets carry a Lifetime, so this is what removes shots
                // that reach neither the hero nor a weapon.
                life.seconds -= dt;
                if (life.seconds <= 0) commands.destroy(index, entity);
            });
    }

private:
    engine::Query<Lifetime> lifetimes_;
};

// Job: sprite frames advance and the drawing matrix follows the position.
class AnimateSystem final : public engine::System {
public:
    // The matrix is built from the sprite scale and position that DigitSystem changes, so it has
    // to run later to pick up this step's values.
    AnimateSystem() : System("AnimateSystem") { after("DigitSystem"); }
    void onStart(World& world) override { sprites_ = world.query<Sprite, const Position>(); }
    void update(SystemContext& context) override {
        context.parallelFor(
            sprites_, context.deltaTime(),
            [](const float& dt, CommandWriter&, Entity, std::uint32_t, Sprite& sprite, const Position& p) {
                sprite.timer += kFrameClockRate * dt;
                if (sprite.timer >= sprite.nextFrameAt) {
                    // The lower bound of 1 prevents a modulo by zero when frameCount is 0. Sprites
                    // with a single frame stay on frame 0.
                    sprite.frame = (sprite.frame + 1) % std::max(1, sprite.frameCount);
                    // The next change is counted from the current timer, not from the missed mark,
                    // so at most one frame advances per step and a long step causes no catch-up.
                    sprite.nextFrameAt = sprite.timer + sprite.frameTime;
                }
                // Clearing first leaves the elements not named below at zero, including 14, so the
                // z position is not carried into the matrix.
                sprite.matrix = {};
                // A flip of -1 mirrors the sprite horizontally by negating its x scale.
                sprite.matrix[0] = sprite.scaleX * static_cast<float>(sprite.flip);
                sprite.matrix[5] = sprite.scaleY;
                sprite.matrix[10] = 1;
                sprite.matrix[12] = p.x;
                sprite.matrix[13] = p.y;
                sprite.matrix[15] = 1;
            });
    }

private:
    engine::Query<Sprite, const Position> sprites_;
};

}  // namespace

FightConfig FightConfig::lateFight() {
    // The values follow the field order of FightConfig: enemies, shooters, weapons, gems, weapon
    // range, enemy health. Shooters are counted within the enemies, so this is 250 chasers and 150
    // shooters.
    return {400, 150, 150, 1500, 0.1f, 4000};
}

FightConfig FightConfig::stressFight() {
    return {2000, 60, 300, 5000, 0.03f, 4000};
}

SyntheticFight::SyntheticFight(const FightConfig& config, engine::JobRunner& jobs, std::uint64_t seed)
    : systems_(world_, jobs) {
    // Seeding has to come before populate, which draws positions, health and fire times from the
    // same random stream.
    Random::seed(seed);
    registerComponents(world_);
    templates_.addSource("fight", kTemplates);
    templates_.build(world_);
    // These handles are stored in the state because kills and collected gems create replacements
    // during the steps. They must be set before populate, which uses them too.
    state_.enemyTemplate = templates_.find("enemy");
    state_.shooterTemplate = templates_.find("shooter");
    state_.gemTemplate = templates_.find("gem");
    populate(config);

    // The systems keep references to state_, so it has to outlive them. HeroSystem is added first
    // because most of the others depend on the hero position it writes.
    systems_.add<HeroSystem>(state_);
    systems_.add<ChaseSystem>(state_);
    systems_.add<WeaponOrbitSystem>(state_);
    systems_.add<FireSystem>(state_);
    systems_.add<BulletMoveSystem>();
    systems_.add<DamageSystem>(state_);
    systems_.add<RecoverSystem>();
    systems_.add<BulletHitSystem>(state_);
    systems_.add<GemSystem>(state_);
    systems_.add<DigitSystem>();
    systems_.add<TimeoutSystem>();
    systems_.add<AnimateSystem>();
    // Starting comes last, when all systems are added and the components their queries name are
    // registered.
    systems_.start();
}

// Members are destroyed in reverse order of declaration, so systems_ goes first, while the state
// and the world it refers to still exist.
SyntheticFight::~SyntheticFight() = default;

// Fills the world around the origin directly, without command buffers, since no system is running
// yet. A count of zero or less in the config skips that group.
void SyntheticFight::populate(const FightConfig& config) {
    world_.instantiate(templates_.find("hero"));
    for (int i = 0; i < config.enemies; ++i) {
        const Entity enemy =
            world_.instantiate(i < config.shooters ? state_.shooterTemplate : state_.enemyTemplate);
        const Vec2 at = around({}, 1.0f, 8.0f);
        world_.set(enemy, Position{at.x, at.y, 1});
        Enemy& record = world_.get<Enemy>(enemy);
        // Spread health so that kills, respawns and the digit rate do not come in waves.
        record.maxHp = config.enemyHp;
        // With 4000 health the starting values spread from 1000 up to 4000.
        record.hp = Random::range(config.enemyHp / 4, config.enemyHp + 1);
        record.holdDistance = holdDistance(i < config.shooters);
        // Past fire times spread the first volley over about three seconds, so that the shooters
        // do not all fire in the same step. Chasers have no Shooter component and are skipped.
        if (Shooter* shooter = world_.tryGet<Shooter>(enemy)) shooter->fireTime = Random::range(-3.0f, 0.0f);
    }
    const Entity weaponTemplate = templates_.find("weapon");
    for (int i = 0; i < config.weapons; ++i) {
        const Entity weapon = world_.instantiate(weaponTemplate);
        Weapon& w = world_.get<Weapon>(weapon);
        // Runs from 0 to just below 1, so the orbit radii spread evenly from 0.5 to just under
        // 3.5.
        const float share = static_cast<float>(i) / static_cast<float>(std::max(1, config.weapons));
        // Successive weapons start about 0.38 of a turn apart, so neighbours in radius do not line
        // up on one side.
        w.angle = static_cast<float>(i) * 2.39996f;
        w.radius = 0.5f + 3.0f * share;
        // The remainders vary speed from 1.5 to 2.7 and damage from 100 to 160 in repeating
        // patterns, without using the random stream: weapon 6 deals 160 and weapon 7 deals 100
        // again.
        w.spd = 1.5f + static_cast<float>(i % 5) * 0.3f;
        w.range = config.weaponRange;
        w.dmg = 100 + (i % 7) * 10;
    }
    for (int i = 0; i < config.gems; ++i) {
        const Entity gem = world_.instantiate(state_.gemTemplate);
        const Vec2 at = around({}, 1.0f, 12.0f);
        world_.set(gem, Position{at.x, at.y, 0.01f});
    }
}

// Advances by a fixed 1/60 second regardless of real time, so timing noise does not change the
// fight. The systems see the time at the start of the step: 0 on the first call.
void SyntheticFight::step() {
    systems_.update({kStep, elapsed_});
    elapsed_ += kStep;
}

// Counts through fresh queries at the time of the call, so it is meant to be used between steps.
// Bullets and digits rise and fall, while kills and collected gems each queue a replacement.
FightCensus SyntheticFight::census() {
    FightCensus census;
    census.enemies = world_.query<const Enemy>().size();
    census.weapons = world_.query<const Weapon>().size();
    census.bullets = world_.query<const Bullet>().size();
    census.gems = world_.query<const Gem>().size();
    census.digits = world_.query<const Digit>().size();
    census.entities = world_.entityCount();
    return census;
}

}  // namespace ecsbench
