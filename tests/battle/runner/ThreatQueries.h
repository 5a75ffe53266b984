#pragma once
// What the fight runner knows of the battle's threats: how far they hurt, and
// the queries it reads them and the pickups through, made once per world (a
// query made anew each frame rescans every archetype).

#include "battle/sim/Components.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/World.h"

namespace game::runner {

// How far each kind of threat hurts the hero: the hit systems' distances
// (a boss bullet carries its own).
struct HitReach {
    static constexpr float kEnemy = 0.3f;  // fences too
    static constexpr float kEnemyBullet = 0.2f;
    static constexpr float kBoss = 1.0f;
    static constexpr float kPoison = 0.15f;
};

struct ThreatQueries {
    explicit ThreatQueries(engine::World& w)
        : world(&w),
          fences(w.query<const Position>()),
          enemies(w.query<const Position, const EnemyComponent>()),
          bullets(w.query<const Position, const BulletComponent>()),
          bossBullets(w.query<const Position, const BossBulletTag>()),
          poison(w.query<const Position, const PoisonTag>()),
          bosses(w.query<const Position, const BossComponent>()),
          gems(w.query<const Position, const ExpTag>()),
          items(w.query<const Position, const ItemTag>()) {
        fences.with<FenceTag>();
        bullets.with<BulletEnemyTag>();
    }

    engine::World* world;
    engine::Query<const Position> fences;
    engine::Query<const Position, const EnemyComponent> enemies;  // fences too
    engine::Query<const Position, const BulletComponent> bullets;  // those that hurt the hero
    engine::Query<const Position, const BossBulletTag> bossBullets;
    engine::Query<const Position, const PoisonTag> poison;
    engine::Query<const Position, const BossComponent> bosses;
    engine::Query<const Position, const ExpTag> gems;
    engine::Query<const Position, const ItemTag> items;
};

}  // namespace game::runner
