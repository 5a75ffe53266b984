/*
 * Puts a loss of health down to one likely cause by comparing the frame's start with its end.
 * Before stores the health and measures the distance from the hero to each threat in the world,
 * keeping the source with the smallest margin beyond its reach. After books the drop to that
 * source, and Summary sorts the totals. The two calls must come in pairs around a frame, since
 * After relies on what the last Before left.
 */
#include "tests/battle/runner/HurtLedger.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "battle/sim/BattleMath.h"
#include "battle/sim/Components.h"
#include "engine/ecs/World.h"
#include "tests/battle/runner/ThreatQueries.h"

namespace game::runner {
namespace {

// What hero and threat may move within one frame.
constexpr float kFrameSlack = 0.12f;

struct Suspect {
    HurtSource source = HurtSource::Unknown;
    float margin = std::numeric_limits<float>::max();  // distance beyond its reach

    // With a reach of 0.2, a bullet at 0.15 has margin -0.05 and one at 0.3 has 0.1, both within
    // the slack; at 3 the margin is 2.8 and it is ignored. The strict comparison lets the first
    // candidate keep a tie, so the order of the scans in Before matters.
    void Consider(HurtSource candidate, float distance, float reach) {
        const float m = distance - reach;
        if (m <= kFrameSlack && m < margin) {
            source = candidate;
            margin = m;
        }
    }
};

}  // namespace

const char* HurtSourceName(HurtSource source) {
    switch (source) {
        case HurtSource::EnemyBullet: return "enemy bullet";
        case HurtSource::BossBullet: return "boss bullet";
        case HurtSource::Boss: return "boss";
        case HurtSource::Enemy: return "enemy";
        case HurtSource::Fence: return "fence";
        case HurtSource::Poison: return "poison";
        default: return "unknown";
    }
}

// Defined here, where ThreatQueries is complete, because unique_ptr must see the whole type to
// delete it.
HurtLedger::HurtLedger() = default;
HurtLedger::~HurtLedger() = default;

void HurtLedger::Before(engine::World& world, engine::Vec3 hero, int hp) {
    hpBefore_ = hp;
    Suspect suspect;
    // The queries are tied to one world, so they are rebuilt only when another world is passed.
    if (!queries_ || queries_->world != &world) queries_ = std::make_unique<ThreatQueries>(world);
    ThreatQueries& q = *queries_;
    // A boss bullet brings its own reach in Range, while the other threats use fixed HitReach
    // values.
    q.bossBullets.forEach([&](engine::Entity, std::uint32_t, const Position& p, const BossBulletTag& b) {
        suspect.Consider(HurtSource::BossBullet, PlanarDistance(p.Value, hero), b.Range);
    });
    q.bullets.forEach([&](engine::Entity, std::uint32_t, const Position& p, const BulletComponent&) {
        suspect.Consider(HurtSource::EnemyBullet, PlanarDistance(p.Value, hero), HitReach::kEnemyBullet);
    });
    q.poison.forEach([&](engine::Entity, std::uint32_t, const Position& p, const PoisonTag&) {
        suspect.Consider(HurtSource::Poison, PlanarDistance(p.Value, hero), HitReach::kPoison);
    });
    q.bosses.forEach([&](engine::Entity, std::uint32_t, const Position& p, const BossComponent&) {
        suspect.Consider(HurtSource::Boss, PlanarDistance(p.Value, hero), HitReach::kBoss);
    });
    // Fences carry EnemyComponent as well, so the flag decides which source they count as.
    q.enemies.forEach([&](engine::Entity, std::uint32_t, const Position& p, const EnemyComponent& e) {
        suspect.Consider(e.IsFence ? HurtSource::Fence : HurtSource::Enemy, PlanarDistance(p.Value, hero),
                         HitReach::kEnemy);
    });
    suspect_ = suspect.source;
}

// Books only the net drop: 250 to 200 adds 50 and one hit, and healing in the same frame hides
// part of a loss.
void HurtLedger::After(int hp) {
    if (hp >= hpBefore_) return;
    const auto k = static_cast<std::size_t>(suspect_);
    lost_[k] += hpBefore_ - hp;
    ++hits_[k];
}

std::string HurtLedger::Summary() const {
    std::array<std::size_t, kSources> order{};
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than totals, so each still names its source; equal losses stay in enum
    // order.
    std::stable_sort(order.begin(), order.end(), [this](auto a, auto b) { return lost_[a] > lost_[b]; });
    std::string out;
    for (const std::size_t k : order) {
        if (hits_[k] == 0) continue;
        if (!out.empty()) out += ", ";
        out += std::string(HurtSourceName(static_cast<HurtSource>(k))) + " " + std::to_string(lost_[k]) + " (" +
               std::to_string(hits_[k]) + " hits)";
    }
    return out.empty() ? "no health lost" : out;
}

}  // namespace game::runner
