#pragma once
// Small synthetic components for the entity-world tests, and a world that
// knows them.

#include <ostream>
#include <string>

#include "engine/base/Math.h"
#include "engine/ecs/World.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
inline void PrintTo(const Entity& entity, std::ostream* out) {
    *out << "#" << entity.index << "." << entity.version;
}
}  // namespace engine

namespace ecstest {

struct Position {
    float x = 0, y = 0, z = 0;
};
struct Health {
    int hp = 0;
    bool shielded = false;  // padding follows: the hash must not see it
    double since = 0;
};
struct Link {
    engine::Entity target;
    engine::Entity self;
};
struct Look {
    engine::Color color;
    engine::Vec2 offset;
};
struct Marked {};
struct Frozen {};

struct SceneThing : engine::Object {
    void destroyNow() { markDestroyed(); }
};
// Managed: a scene reference and a non-trivial member.
struct Follower {
    engine::Ref<SceneThing> object;
    std::string label;
};

inline void registerTestComponents(engine::World& world) {
    world.registerComponent<Position>("Position")
        .field("x", &Position::x)
        .field("y", &Position::y)
        .field("z", &Position::z);
    world.registerComponent<Health>("Health")
        .field("hp", &Health::hp)
        .field("shielded", &Health::shielded)
        .field("since", &Health::since);
    world.registerComponent<Link>("Link").field("target", &Link::target).field("self", &Link::self);
    world.registerComponent<Look>("Look").field("color", &Look::color).field("offset", &Look::offset);
    world.registerComponent<Marked>("Marked");
    world.registerComponent<Frozen>("Frozen");
    world.registerManaged<Follower>("Follower");
}

struct TestWorld {
    TestWorld() { registerTestComponents(world); }
    engine::World world;
};

}  // namespace ecstest
