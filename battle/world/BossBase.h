#pragma once
// What the eight bosses share. A boss is a scene object (made from a "Boss/"
// template, with a skeletal animation and a behaviour derived from this) and a
// boss entity that the hit systems lower and that deals the contact damage;
// the entity follows the object through its BossTag.
//
// The base keeps the link, the mirror of the entity's health as the interface
// last reported it, the hit flash, the invincibility switch and the death
// sequence with its drops. Every handle to the entity and to scene objects is
// checked before use: a boss may outlive its entity, and effects end
// themselves.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "battle/services/IBossFactory.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
class SceneObject;
class World;
}  // namespace engine

namespace game {

struct BossComponent;

class BossBase : public engine::Behaviour, public IBossBehaviour {
public:
    static constexpr const char* kMove = "Move";
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kDie = "Die";
    static constexpr const char* kAttackAni = "Attack";
    static constexpr const char* kDeathFx = "Fx/FX_BossDie";
    static constexpr const char* kFadeProperty = "_TextureFade";
    static constexpr float kFlashHalf = 0.05f;  // fade in, then out
    static constexpr float kShakeTime = 0.1f;
    static constexpr float kShakeStrength = 0.1f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kDisposeDelay = 1;
    static constexpr float kChestAbove = 0.4f;
    static constexpr engine::Vec2 kMeatOffset{-0.5f, 0.8f};
    static constexpr engine::Vec2 kMagnetOffset{0.5f, 0.8f};

    int hp = 0;
    int dmg = 0;
    float spd = 0;
    float attackDist = 8;
    int attackTimes = 0;
    std::shared_ptr<engine::Material> mat;
    engine::Tween tc;
    bool isDead = false;
    engine::Ref<engine::SkeletonAnimation> spin;
    engine::Entity entity;
    engine::World* entityManager = nullptr;
    int curHp = 0;
    int maxHp = 0;  // 0 until the first report
    bool isFxing = false;

    // IBossBehaviour.
    void Init(int hp, int dmg, float spd, engine::Entity entity, engine::World& world) override;
    void BeHit() override;
    void GetCurHp(int current, int max) override;
    void Dead() override;
    void controlBossInviable(bool invincible) override;

    virtual void playAppearFx(engine::Vec3) {}
    virtual void Attack() {}
    virtual void onAttackFinish();
    virtual void onDeadFinish();
    virtual void delayDispose();

    // The boss entity's record; null once the entity is gone.
    BossComponent* bossComponent() const;
    // The running walk or chase, if any.
    bool isMoving() const { return move_.active; }

protected:
    // A clip on track 0; onComplete runs at each end of a pass.
    std::shared_ptr<engine::TrackEntry> playAni(std::string_view name, bool loop,
                                                std::function<void()> onComplete = {});
    // Runs fn at each end of a pass of that clip, while the boss lives.
    void whenComplete(const std::shared_ptr<engine::TrackEntry>& entry, std::function<void()> fn);
    static void PlaySound(int id);
    // Face the point: x scale 1 when the boss is left of it, else -1.
    void facePoint(engine::Vec3 point);
    void faceHero() { facePoint(HeroPosition()); }
    engine::Vec3 position() const;
    // Where the boss's bullets start: its place with z 0.
    engine::Vec3 bossPoint() const {
        const engine::Vec3 p = position();
        return {p.x, p.y, 0};
    }
    void setPosition(engine::Vec3 position);
    void setScale(float scale);

    // A walk toward `target` at `speed` units per second, linear. With
    // chaseHero the end is moved to the hero every frame (the move restarts
    // from where the boss is). onStep runs every frame of the walk, before the
    // arrival test; onArrive once at the end. One walk at a time.
    void startMove(engine::Vec3 target, float speed, bool chaseHero, std::function<void()> onStep,
                   std::function<void()> onArrive);
    void stopMove();
    void setMoveSpeed(float speed) { move_.speed = speed; }

    // Drops and effects shared with the splitting boss.
    void dropBossRewards(engine::Vec3 at) const;
    static engine::Ref<engine::SceneObject> placeEffect(std::string_view path, engine::Vec3 at);
    static engine::Vec3 HeroPosition();

    void update() override;
    void onDestroy() override;

private:
    struct Move {
        bool active = false;
        engine::Vec3 target;
        float speed = 0;
        bool chaseHero = false;
        std::function<void()> onStep;
        std::function<void()> onArrive;
    };

    void flashFade();
    void shakeScale();

    Move move_;
    int moveId_ = 0;  // changes with every start and stop
    engine::Tween shake_;
};

}  // namespace game
