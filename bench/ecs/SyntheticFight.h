#pragma once
// A synthetic fight for timing and checking the entity world: chasers around a
// moving hero, orbiting weapons tested against every enemy, shooters and their
// bullets, gems that fly to the hero and respawn, and damage digits made by
// every hit and destroyed a second later. The components are stand-ins with
// the shapes and sizes of a real battle; nothing here is game code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/JobRunner.h"
#include "engine/ecs/SystemGroup.h"
#include "engine/ecs/TemplateLibrary.h"
#include "engine/ecs/World.h"

namespace ecsbench {

struct Position {
    float x = 0, y = 0, z = 0;
};
struct Enemy {
    int maxHp = 0;
    int hp = 0;
    float speed = 0;
    float holdDistance = 0;
    engine::Entity digitTemplate;
};
struct HitCooldown {
    float recoverTime = 0;
    float flash = 0;
};
struct Weapon {
    int dmg = 0;
    float range = 0;
    float angle = 0;
    float radius = 0;
    float spd = 0;
    engine::Entity self;
};
struct Shooter {
    double fireTime = 0;
    double fireCD = 0;
    int dmg = 0;
    engine::Entity bulletTemplate;
};
struct Bullet {
    float spd = 0;
    engine::Vec3 dir;
    int dmg = 0;
};
struct Gem {
    int part = 0;
    int value = 0;
    float checkDist = 0;
};
struct Digit {
    int part = 0;
    float recTime = 0;
};
struct Lifetime {
    float seconds = 0;
};
struct Sprite {
    int frame = 0;
    int frameCount = 1;
    float timer = 0;
    float nextFrameAt = 0;
    float frameTime = 24;
    int flip = 1;
    int cellX = 0;
    int cellY = 0;
    engine::Color color;
    float scaleX = 0.5f;
    float scaleY = 0.5f;
    int material = 0;
    std::array<float, 16> matrix{};
};
struct EnemyTag {};
struct BulletTag {};
struct HeroTag {};

struct FightConfig {
    int enemies = 0;
    int shooters = 0;  // how many of the enemies shoot
    int weapons = 0;
    int gems = 0;
    float weaponRange = 0;
    int enemyHp = 0;

    // 400 chasers, 150 weapons, about 50 bullets, 1,500 gems, about 1,500 digits a second.
    static FightConfig lateFight();
    // 2,000 enemies, 300 weapons, 5,000 gems, about 5,000 digits a second.
    static FightConfig stressFight();
};

struct FightCensus {
    std::size_t enemies = 0;
    std::size_t weapons = 0;
    std::size_t bullets = 0;
    std::size_t gems = 0;
    std::size_t digits = 0;
    std::size_t entities = 0;
};

// What the main-thread systems share, like the managers of a real scene.
struct FightState {
    engine::Vec2 hero;
    engine::Entity enemyTemplate;
    engine::Entity shooterTemplate;
    engine::Entity gemTemplate;
    std::uint64_t digitsCreated = 0;
    std::uint64_t experience = 0;
    std::uint64_t heroDamage = 0;
};

class SyntheticFight {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    // Seeds the engine's random stream, so equal seeds give equal fights.
    SyntheticFight(const FightConfig& config, engine::JobRunner& jobs, std::uint64_t seed);
    ~SyntheticFight();

    void step();

    engine::World& world() { return world_; }
    const FightState& state() const { return state_; }
    const engine::PlaybackStats& lastPlayback() const { return systems_.lastPlayback(); }
    FightCensus census();

private:
    void populate(const FightConfig& config);

    engine::World world_;
    engine::TemplateLibrary templates_;
    FightState state_;
    engine::SystemGroup systems_;
    double elapsed_ = 0;
};

}  // namespace ecsbench
