#pragma once
// Bosses as the interface brings them in: the factory that makes a boss's
// object and entity, and the boss behaviour (BossBase and the eight bosses)
// that the interface and the hit systems report to.

#include <string>

#include "core/state/CardRef.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class IBossBehaviour {
public:
    virtual ~IBossBehaviour() = default;

    // Stores the values and links the entity to the object (adds BossTag).
    virtual void Init(int hp, int damage, float speed, engine::Entity entity, engine::World& world) = 0;
    // A short hit flash and shake; ignored while one runs.
    virtual void BeHit() = 0;
    // Mirrors the entity's health.
    virtual void GetCurHp(int current, int max) = 0;
    // The death animation, the death effect, then the boss-death step.
    virtual void Dead() = 0;
    // The boss entity ignores weapons and does not hurt by contact.
    virtual void controlBossInviable(bool invincible) = 0;

    // Boss 4: the state of a piece of the splitting boss.
    virtual void InitState(int /*state*/, int /*index*/, float /*x*/, float /*y*/) {}
    // Boss 6: the shield takes a hit.
    virtual void HitShield() {}
    virtual void controlBossShield(bool /*shielding*/) {}
};

class IBossFactory {
public:
    virtual ~IBossFactory() = default;

    // The boss object from "Boss/Boss" + id (or "Boss/" + name).
    virtual engine::Ref<engine::SceneObject> InsBoss(int id) = 0;
    virtual engine::Ref<engine::SceneObject> InsBoss(const std::string& name) = 0;
    // The boss entity: hp int((Hp + curIndex x HpAdd) x strength), damage
    // int(strength x 0.5 x (Dph + curIndex x DphAdd)), speed Ms1.
    virtual engine::Entity InsEntityBoss(int id, float x, float y, float z, float strength) = 0;

    static IBossFactory* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<IBossFactory> factory) { instance_ = factory; }

private:
    static inline CardRef<IBossFactory> instance_;
};

}  // namespace game
