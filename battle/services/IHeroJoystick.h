#pragma once
// What the interface, the hero and the bosses use of the hero joystick (on
// the main camera). HeroJoystick implements it and registers itself.

#include "core/state/CardRef.h"
#include "engine/base/Math.h"

namespace game {

class IHeroJoystick {
public:
    virtual ~IHeroJoystick() = default;

    bool limitX = false;  // corridor maps hold x within +-xVal
    float xVal = 0;

    // The rectangle inside which the hero may move.
    virtual void SetLimit(engine::Vec2 leftDown, engine::Vec2 rightUp) = 0;
    virtual void CancleLimit() = 0;
    virtual void SetMoverPos(engine::Vec3 pos) = 0;
    // The stick's last reported direction (kept after release).
    virtual engine::Vec2 LastAmount() const = 0;

    static IHeroJoystick* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<IHeroJoystick> joystick) { instance_ = joystick; }

private:
    static inline CardRef<IHeroJoystick> instance_;
};

}  // namespace game
