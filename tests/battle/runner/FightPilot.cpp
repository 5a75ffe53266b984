#include "tests/battle/runner/FightPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "battle/sim/BattleMath.h"
#include "battle/sim/Components.h"
#include "engine/ecs/World.h"
#include "tests/battle/runner/ThreatQueries.h"

namespace game::runner {
namespace {

using engine::Vec2;

constexpr float kNoDirection = 1e-6f;
// Velocities come from two frames at most this far apart (a card panel or
// the boss banner pauses the fight between them).
constexpr float kFreshSeconds = 0.1f;
// The learnt walking speed grows by at most this factor per frame: a jump of
// the hero (a revive, a boss moving it) is no walk.
constexpr float kSpeedLearnCap = 1.5f;
// How long a push is held before the next look.
constexpr double kHoldSeconds = 1.0 / 20;
// Threats farther than this from the hero cannot reach it within the look-ahead.
constexpr float kRelevant = 7;
// A threat that stays this far beyond its reach whatever the hero does adds
// nothing worth its cost to the path's danger (it still counts in the crowd).
constexpr float kFarGap = 1;
// One hit per this many seconds at most: the hero's damage lock.
constexpr float kHitsPerSecond = 5;
// The scale over which a predicted near miss fades to a sure one. It widens
// with time: a prediction a second ahead is worth less than one of the next frame.
constexpr float kSureMargin = 0.08f;
constexpr float kMarginPerSecond = 0.25f;
// Beyond this clearance a miss is sure enough to count as none.
constexpr float kSafeGap = 1.5f;
// Fences hurt by contact, like enemies.
constexpr float kFenceReach = HitReach::kEnemy;

// Strategy weights, in health points: what a poor place costs beside the
// health the path itself would lose.
constexpr float kRoomWanted = 1.5f;  // clearance from the arena's fences
constexpr float kRoomWeight = 6;
constexpr float kBossDistance = 2.4f;      // kept from a boss: near enough for short weapons
constexpr float kChargerDistance = 3.2f;   // kept from a boss that aims or runs a charge
constexpr float kBossWeight = 5;
constexpr float kCrowdRange = 1.2f;
constexpr float kCrowdWeight = 1.5f;
constexpr float kCrowdCounts = 4;  // enemies farther off make no crowd
constexpr float kGemValue = 1;        // a gem picked up on the way
constexpr float kPickupValue = 4;     // a chest, a meat or a magnet
constexpr float kPickupReach = 0.5f;  // the pickups' touch distance
constexpr float kPrizePull = 0.6f;    // per unit nearer the nearest prize out of reach
constexpr float kScreenHalf[2] = {2.4f, 4.2f};  // a boss farther off the hero is off screen
constexpr float kScreenWeight = 1.5f;           // per unit off screen
constexpr float kHomeWeight = 0.5f;
constexpr float kTurnWeight = 0.8f;   // for turning the stick right round
constexpr float kStandWeight = 0.3f;  // letting go

std::uint64_t Key(engine::Entity e) {
    return (static_cast<std::uint64_t>(e.version) << 32) | e.index;
}

Vec2 Unit(Vec2 v) {
    const float length = v.length();
    return length < kNoDirection ? Vec2{} : Vec2{v.x / length, v.y / length};
}

// The least distance between two points that move linearly over one step
// (in plain floats: this runs for every threat, direction and step).
float ClosestApproach(Vec2 hero0, Vec2 hero1, Vec2 threat0, Vec2 threat1) {
    const float rx = threat0.x - hero0.x, ry = threat0.y - hero0.y;
    const float wx = threat1.x - threat0.x - hero1.x + hero0.x, wy = threat1.y - threat0.y - hero1.y + hero0.y;
    const float ww = wx * wx + wy * wy;
    const float t = ww < kNoDirection ? 0 : std::clamp(-(rx * wx + ry * wy) / ww, 0.0f, 1.0f);
    const float dx = rx + wx * t, dy = ry + wy * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Expected hits per second at a clearance `gap` beyond a threat's reach,
// `seconds` ahead.
float HitRate(float gap, float seconds) {
    if (gap <= 0) return kHitsPerSecond;
    if (gap > kSafeGap) return 0;
    return kHitsPerSecond * std::exp(-gap / (kSureMargin + kMarginPerSecond * seconds));
}

// How far a rush from `from` along `direction` runs: to `edge` inside the arena.
float RushLength(Vec2 from, Vec2 direction, const FightPilot::Arena& arena, float edge) {
    float length = std::numeric_limits<float>::max();
    const Vec2 low{arena.low.x + edge, arena.low.y + edge};
    const Vec2 high{arena.high.x - edge, arena.high.y - edge};
    if (from.x < low.x || from.x > high.x || from.y < low.y || from.y > high.y) return 0;
    if (direction.x > kNoDirection) length = std::min(length, (high.x - from.x) / direction.x);
    if (direction.x < -kNoDirection) length = std::min(length, (low.x - from.x) / direction.x);
    if (direction.y > kNoDirection) length = std::min(length, (high.y - from.y) / direction.y);
    if (direction.y < -kNoDirection) length = std::min(length, (low.y - from.y) / direction.y);
    return length;
}

}  // namespace

FightPilot::FightPilot(PilotKind kind) : kind_(kind) {}
FightPilot::~FightPilot() = default;
FightPilot::FightPilot(FightPilot&&) noexcept = default;
FightPilot& FightPilot::operator=(FightPilot&&) noexcept = default;

Vec2 FightPilot::Steer(engine::World& world, const PilotView& view) {
    if (kind_ == PilotKind::Passive) return {};
    // A finger holds its push a moment: no one re-plans faster than the screen draws.
    if (view.time >= plannedAt_ && view.time - plannedAt_ < kHoldSeconds) return last_;
    plannedAt_ = view.time;
    Observe(world, view);
    Vec2 best{};
    float bestCost = Cost({}, view) + kStandWeight;
    for (int k = 0; k < kDirections; ++k) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kDirections;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const float cost = Cost(direction, view) + kTurnWeight * 0.5f * (1 - Vec2::dot(direction, Unit(last_)));
        if (cost < bestCost) {
            bestCost = cost;
            best = direction;
        }
    }
    last_ = best;
    return best;
}

void FightPilot::Observe(engine::World& world, const PilotView& view) {
    const Vec2 hero = view.hero.xy();
    const float dt = static_cast<float>(view.time - seenAt_);
    const bool fresh = dt > 0 && dt < kFreshSeconds;
    if (fresh && last_.sqrLength() > 0) {
        const float walked = Vec2::distance(hero, heroSeen_) / dt;
        if (walked > speed_ && walked < speed_ * kSpeedLearnCap) speed_ = walked;
    }
    heroSeen_ = hero;

    std::unordered_map<std::uint64_t, Vec2> seen;
    const auto velocityOf = [&](engine::Entity e, Vec2 at) {
        seen[Key(e)] = at;
        const auto before = seen_.find(Key(e));
        if (!fresh || before == seen_.end()) return Vec2{};
        return (at - before->second) * (1 / dt);
    };

    if (!queries_ || queries_->world != &world) queries_ = std::make_unique<ThreatQueries>(world);
    ThreatQueries& q = *queries_;
    arena_.reset();
    q.fences.forEach([&](engine::Entity, std::uint32_t, const Position& p) {
        const Vec2 at = p.Value.xy();
        if (!arena_) arena_ = Arena{at, at};
        arena_->low = {std::min(arena_->low.x, at.x), std::min(arena_->low.y, at.y)};
        arena_->high = {std::max(arena_->high.x, at.x), std::max(arena_->high.y, at.y)};
    });

    threats_.clear();
    // A boss counts wherever it stands: the pilot keeps it in sight.
    const auto add = [&](engine::Entity e, Vec2 at, float reach, float damage, bool boss = false) -> Threat* {
        const Vec2 velocity = velocityOf(e, at);
        if (damage <= 0 || (!boss && Vec2::distance(at, hero) > kRelevant)) return nullptr;
        Threat& t = threats_.emplace_back();
        t.now = at;
        t.velocity = velocity;
        t.reach = reach;
        t.damage = damage;
        return &t;
    };

    q.enemies.forEach([&](engine::Entity e, std::uint32_t, const Position& p, const EnemyComponent& enemy) {
        if (enemy.IsFence) return;
        if (Threat* t = add(e, p.Value.xy(), HitReach::kEnemy, static_cast<float>(enemy.Damage))) {
            t->homing = world.has<MoveForward>(e);
            t->speed = t->velocity.length();
            t->isEnemy = true;
        }
    });
    q.bullets.forEach([&](engine::Entity e, std::uint32_t, const Position& p, const BulletComponent& b) {
        // An enemy bullet costs a third of its damage.
        add(e, p.Value.xy(), HitReach::kEnemyBullet, std::trunc(static_cast<float>(b.dmg) / 3));
    });
    q.bossBullets.forEach([&](engine::Entity e, std::uint32_t, const Position& p, const BossBulletTag& b) {
        if (Threat* t = add(e, p.Value.xy(), b.Range, static_cast<float>(b.Damage))) t->bounces = b.rebound;
    });
    q.poison.forEach([&](engine::Entity e, std::uint32_t, const Position& p, const PoisonTag& cloud) {
        add(e, p.Value.xy(), HitReach::kPoison, static_cast<float>(cloud.dmg));
    });
    q.bosses.forEach([&](engine::Entity e, std::uint32_t, const Position& p, const BossComponent& boss) {
        if (boss.isInvincible) return;
        Threat* t = add(e, p.Value.xy(), HitReach::kBoss, static_cast<float>(boss.Damage), true);
        if (!t) return;
        t->isBoss = true;
        if (view.rush.rushing) t->velocity = Unit(view.rush.direction) * view.rush.speed;
        t->rushAim = view.rush.aiming && arena_;
    });
    for (Threat& t : threats_) {
        Predict(t, view.rush.edge);
        const float closing = (speed_ + std::max(t.speed, t.velocity.length())) * kLookAhead;
        t.near = view.rush.aiming && t.isBoss ? true : Vec2::distance(t.now, hero) - t.reach - closing < kFarGap;
    }
    seen_ = std::move(seen);
    seenAt_ = view.time;

    prizes_.clear();
    q.gems.forEach([&](engine::Entity, std::uint32_t, const Position& p, const ExpTag& gem) {
        if (!gem.isAni && Vec2::distance(p.Value.xy(), hero) < kGemReach)
            prizes_.push_back({p.Value.xy(), gem.checkDist, kGemValue});
    });
    q.items.forEach([&](engine::Entity, std::uint32_t, const Position& p, const ItemTag&) {
        if (Vec2::distance(p.Value.xy(), hero) < kGemReach) prizes_.push_back({p.Value.xy(), kPickupReach, kPickupValue});
    });
}

// The straight path of a threat, bounced off the arena's walls (bouncing boss
// bullets) or stopped at its edge (a rush).
void FightPilot::Predict(Threat& t, float rushEdge) const {
    Vec2 at = t.now;
    Vec2 v = t.velocity;
    float rushLeft = std::numeric_limits<float>::max();
    if (t.isBoss && arena_ && v.sqrLength() > 0) rushLeft = RushLength(at, Unit(v), *arena_, rushEdge);
    t.at[0] = at;
    for (int k = 1; k <= kSteps; ++k) {
        const float h = kLookAhead / kSteps;
        Vec2 step = v * h;
        if (t.isBoss && arena_) {
            const float length = std::min(step.length(), rushLeft);
            rushLeft -= length;
            step = Unit(step) * length;
        }
        at = at + step;
        if (arena_ && t.bounces) {
            if (at.x > arena_->high.x || at.x < arena_->low.x) v.x = -v.x;
            if (at.y > arena_->high.y || at.y < arena_->low.y) v.y = -v.y;
        }
        t.at[k] = at;
    }
}

Vec2 FightPilot::Confine(Vec2 p) const {
    if (!arena_) return p;
    return {std::clamp(p.x, arena_->low.x, arena_->high.x), std::clamp(p.y, arena_->low.y, arena_->high.y)};
}

float FightPilot::Clearance(Vec2 p) const {
    return std::min({p.x - arena_->low.x, arena_->high.x - p.x, p.y - arena_->low.y, arena_->high.y - p.y});
}

float FightPilot::Cost(Vec2 direction, const PilotView& view) const {
    Vec2 path[kSteps + 1];
    path[0] = view.hero.xy();
    for (int k = 1; k <= kSteps; ++k)
        path[k] = Confine(path[k - 1] + direction * (speed_ * kLookAhead / kSteps));
    return PathDanger(path, view) + PlaceCost(path[kSteps], view.rush.aiming || view.rush.rushing) - PrizeGain(path);
}

// The health the hero would likely lose walking `path` while every threat
// moves along its own.
float FightPilot::PathDanger(const Vec2* path, const PilotView& view) const {
    const float h = kLookAhead / kSteps;
    float danger = 0;
    for (const Threat& t : threats_) {
        if (!t.near) continue;
        Vec2 at = t.now;
        Vec2 rushDirection{};
        float rushLeft = 0;
        const int rushStep = std::max(1, static_cast<int>(std::ceil(view.rush.secondsToRush / h)));
        for (int k = 1; k <= kSteps; ++k) {
            Vec2 next;
            if (t.homing) {
                next = at + Unit(path[k - 1] - at) * (t.speed * h);
            } else if (t.rushAim) {
                // It aims at where the hero is when the aim ends, then charges.
                if (k == rushStep) {
                    rushDirection = Unit(path[k - 1] - at);
                    rushLeft = RushLength(at, rushDirection, *arena_, view.rush.edge);
                }
                const float run = k >= rushStep ? std::min(view.rush.speed * h, rushLeft) : 0;
                rushLeft -= run;
                next = at + rushDirection * run;
            } else {
                next = t.at[k];
            }
            const float gap = ClosestApproach(path[k - 1], path[k], at, next) - t.reach;
            danger += t.damage * HitRate(gap, Seconds(k)) * h;
            at = next;
        }
    }
    if (arena_) {
        for (int k = 1; k <= kSteps; ++k) {
            danger += HitRate(Clearance(path[k]) - kFenceReach, Seconds(k)) * h;
        }
    }
    return danger;
}

// What a place is worth to end up at: room to dodge, distance from the boss
// and the crowd, and the nearest gem or pickup.
float FightPilot::PlaceCost(Vec2 at, bool charging) const {
    float cost = 0;
    if (arena_) {
        const float lack = std::max(0.0f, kRoomWanted - Clearance(at));
        cost += kRoomWeight * lack * lack;
    } else {
        cost += kHomeWeight * std::max(0.0f, at.length() - kHomeRadius);
    }
    for (const Threat& t : threats_) {
        const float d = Vec2::distance(t.at[kSteps], at);
        if (t.isBoss) {
            const float lack = std::max(0.0f, (charging ? kChargerDistance : kBossDistance) - d);
            cost += kBossWeight * lack * lack;
            // A fight is better watched with the boss in sight.
            const Vec2 off = t.at[kSteps] - at;
            cost += kScreenWeight * (std::max(0.0f, std::fabs(off.x) - kScreenHalf[0]) +
                                     std::max(0.0f, std::fabs(off.y) - kScreenHalf[1]));
        } else if (t.isEnemy && d < kCrowdCounts) {
            cost += kCrowdWeight * std::exp(-d / kCrowdRange);
        }
    }
    return cost;
}

// What the path picks up on its way, and a pull toward the nearest prize
// (one picked up on the way counts as reached).
float FightPilot::PrizeGain(const Vec2* path) const {
    float gain = 0;
    float nearest = kGemReach;
    for (const Prize& prize : prizes_) {
        float d = std::numeric_limits<float>::max();
        for (int k = 1; k <= kSteps && d > prize.reach; ++k)
            d = std::min(d, ClosestApproach(path[k - 1], path[k], prize.at, prize.at));
        const bool taken = d <= prize.reach;
        if (taken) gain += prize.value;
        nearest = std::min(nearest, taken ? 0 : Vec2::distance(prize.at, path[kSteps]));
    }
    return gain + kPrizePull * (kGemReach - nearest);
}

}  // namespace game::runner
