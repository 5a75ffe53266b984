#pragma once
// The queries the fight runner reads the battle's threats and pickups
// through, made once per world (a query made anew each frame rescans every
// archetype). How far each threat reaches is the hit systems' own HitReach.

#include "battle/sim/Components.h"
#include "battle/sim/HitReach.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/World.h"

namespace game::runner {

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
    engine::Query<const Position, const EnemyComponent> enemies;   // fences too
    engine::Query<const Position, const BulletComponent> bullets;  // those that hurt the hero
    engine::Query<const Position, const BossBulletTag> bossBullets;
    engine::Query<const Position, const PoisonTag> poison;
    engine::Query<const Position, const BossComponent> bosses;
    engine::Query<const Position, const ExpTag> gems;
    engine::Query<const Position, const ItemTag> items;
};

}  // namespace game::runner
