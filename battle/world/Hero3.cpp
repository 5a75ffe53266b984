/*
 * Keeps the hero's twelve drones in step with its movement, weapon level and skill. awake collects
 * them by number, update makes the active ones follow and watches for a new level, and addPlanes
 * then launches the drone that level brings. ownPlanes records which drones belong to the hero,
 * and SkillFinish needs it to tell them from those lent by the skill.
 */
#include "battle/world/Hero3.h"

#include <algorithm>
#include <string>

#include "battle/world/HeroManager.h"
#include "battle/world/HeroShots.h"
#include "battle/world/PlaneBase.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

int Hero3::PlaneOfLevel(int level) {
    switch (level) {
        case 2:
            return 5;
        case 3:
            return 7;
        case 4:
            return 9;
        case 5:
            return 3;
        default:
            return 0;
    }
}

void Hero3::awake() {
    for (int i = 1; i <= kPlaneCount; ++i) {
        engine::Transform* child = transform().find(kPlanePrefix + std::to_string(i));
        PlaneBase* plane = child ? child->sceneObject().getComponent<PlaneBase>() : nullptr;
        if (!plane) {
            engine::Log::error("Hero3: no drone \"plane" + std::to_string(i) + "\"; the hero is not set up");
            return;
        }
        planes[i] = plane;
    }
    lastPos = transform().position();
    if (HeroManager* heroManager = HeroManager::Instance()) heroManager->StopRenderManaUI();
}

void Hero3::update() {
    HeroBase::update();
    // While energying is set, lastPos is left alone, so a distance covered meanwhile counts as
    // movement in the first update afterwards.
    if (!energying) {
        const engine::Vec3 p = transform().position();
        if ((p - lastPos).sqrLength() >= kNoLength) {
            state = HeroState::MOVE;
            for (auto& [number, ref] : planes) {
                PlaneBase* plane = ref.get();
                if (plane && plane->sceneObject().activeInHierarchy()) plane->FollowTarget();
            }
        } else {
            state = HeroState::IDLE;
        }
        lastPos = p;
    }
    ChangeWeaponLv();
}

// Looks at the current level alone: a jump from 2 to 4 between two updates brings drone 9 but not
// 7.
void Hero3::addPlanes() {
    if (const int number = PlaneOfLevel(weaponLv); number != 0) {
        if (PlaneBase* plane = planes[number].get()) plane->LaunchPlane(number, weaponLv, HeroWorld());
        ownPlanes.push_back(number);
    } else if (weaponLv >= kMaxWeaponLv) {
        for (auto& [number, ref] : planes) {
            PlaneBase* plane = ref.get();
            if (plane && plane->sceneObject().activeInHierarchy()) plane->ChangeAttackDist();
        }
    }
    for (auto& [number, ref] : planes)
        if (PlaneBase* plane = ref.get()) plane->lv = weaponLv;
}

void Hero3::LaunchSkill() {
    // k also counts missing drones, so each number keeps its place: drone 5 gets 4 * 0.52 = 2.08
    // radians. Twelve steps make 6.24, just under a full turn.
    int k = 0;
    for (auto& [number, ref] : planes) {
        if (PlaneBase* plane = ref.get()) {
            plane->RotOffset = static_cast<float>(k) * kSkillAngleStep;
            plane->LaunchPlane(number, weaponLv, HeroWorld());
            plane->ARoundFire(curWeaponLv == kMaxWeaponLv, k);
        }
        ++k;
    }
}

void Hero3::SkillFinish() {
    for (auto& [number, ref] : planes) {
        PlaneBase* plane = ref.get();
        if (!plane) continue;
        if (std::find(ownPlanes.begin(), ownPlanes.end(), number) != ownPlanes.end())
            plane->StopAroundFire();
        else
            plane->DisablePlane();
    }
}

}  // namespace game
