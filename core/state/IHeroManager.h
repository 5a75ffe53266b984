#pragma once
// What the battle-wide settings and the effect helpers use of the battle's
// hero manager. The hero manager registers itself when the battle scene makes
// it; outside a battle Instance() is null.

#include "core/state/CardRef.h"
#include "engine/base/Math.h"

namespace game {

class IHeroManager {
public:
    virtual ~IHeroManager() = default;

    // The attack-speed level changed: scale the main weapon's charge time.
    virtual void TotalManaChange() = 0;
    // The hero's position (z = -1), or the origin without a hero.
    virtual engine::Vec3 POS() const = 0;

    static IHeroManager* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<IHeroManager> heroManager) { instance_ = heroManager; }

private:
    static inline CardRef<IHeroManager> instance_;
};

}  // namespace game
