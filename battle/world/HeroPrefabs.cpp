/*
 * Builds the scene trees of the heroes and their effects in code and registers each builder under
 * a prefab path. Register must run before a hero is instantiated: HeroManager asks for
 * "Heroes/Hero" plus the id, the string Path returns. Each builder gets the common body from
 * Figure, with the behaviour, skeleton and idle animation, and hangs on it the named children
 * whose names the hero classes define. Renaming a child or changing its parent therefore concerns
 * the hero class too.
 */
#include "battle/world/HeroPrefabs.h"

#include <functional>

#include "battle/world/CloudLogic.h"
#include "battle/world/ElecLogic.h"
#include "battle/world/Hero1.h"
#include "battle/world/Hero2.h"
#include "battle/world/Hero3.h"
#include "battle/world/Hero4.h"
#include "battle/world/Hero5.h"
#include "battle/world/Hero6.h"
#include "battle/world/PlaneBase.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Transform;

constexpr float kHeroSize = 1;
// The hero art is drawn at this density so the figure stands about as tall as the larger invaders.
constexpr float kHeroPixelsPerUnit = 220;
constexpr engine::Vec2 kEffectSize{0.8f, 0.8f};
constexpr engine::Vec2 kMuzzleFlashSize{0.35f, 0.35f};
constexpr engine::Vec2 kDroneSize{0.3f, 0.3f};
// Drones stand on a circle of this radius around the hero, kDegPerDrone apart.
constexpr float kDroneRing = 0.8f;
constexpr float kDegToRad = 0.01745329f;
constexpr float kDegPerDrone = 30;
constexpr engine::Vec3 kGunLocal{0.25f, 0, 0};
constexpr engine::Vec3 kMuzzleLocal{0.3f, 0, 0};
constexpr engine::Vec3 kFlameMuzzleLocal{0.35f, 0.1f, 0};
constexpr engine::Vec3 kShadowLocal{0, -0.8f, 0};
constexpr engine::Vec2 kShadowSize{0.6f, 0.25f};
constexpr engine::Color kShadowColor{0, 0, 0, 0.35f};
constexpr engine::Vec2 kCloudSize{1, 0.7f};
constexpr const char* kMaxSuffix = "2";

// A child with the look of an effect's art, hidden unless `active`.
SceneObject& Child(const char* name, Transform& parent, engine::Vec3 local, const char* art,
                   engine::Vec2 size, bool active) {
    // Without art the child is a bare mounting point and the size is ignored. Hidden children are
    // still created, so they are in the tree and only need switching on.
    SceneObject& child = SceneObject::create(name, &parent);
    child.transform().setLocalPosition(local);
    if (art) {
        auto& look = child.addComponent<engine::SpriteRenderer>();
        look.setSprite(art);
        look.setSize(size);
    }
    child.setActive(active);
    return child;
}

template <class HeroT>
SceneObject& Figure(int heroId, Transform* parent) {
    // The behaviour goes on the root object, where the child search in HeroManager::InsHero finds
    // it.
    SceneObject& hero = SceneObject::create("Hero" + std::to_string(heroId), parent);
    hero.addComponent<HeroT>();
    std::vector<engine::SkeletonClip> clips;
    for (const std::string& name : HeroPrefabs::Clips(heroId))
        clips.push_back({name, HeroPrefabs::kClipSeconds, nullptr});
    auto& skeleton = hero.addComponent<engine::SkeletonAnimation>();
    // The art is loaded from the same path the prefab is registered under, so one string names
    // both.
    skeleton.setSkeleton(
        engine::SkeletonData::make(engine::Sprites::load(HeroPrefabs::Path(heroId)), std::move(clips),
                                   kHeroPixelsPerUnit));
    // Idle loops from the start. Clips puts it in every hero's list, so the skeleton has it
    // whatever the id.
    skeleton.setAnimation(0, HeroBase::kIdleAnimation, true);
    hero.transform().setLocalScale({kHeroSize, kHeroSize, kHeroSize});
    return hero;
}

SceneObject& BuildHero1(Transform* parent) {
    SceneObject& hero = Figure<Hero1>(1, parent);
    Child(Hero1::kFlameChild, hero.transform(), {}, "Fx/FX_bianshen", kEffectSize, false);
    return hero;
}

SceneObject& BuildHero2(Transform* parent) {
    SceneObject& hero = Figure<Hero2>(2, parent);
    // Gun, muzzle and flash are nested, so turning the gun carries the other two along. Unturned,
    // the muzzle lies 0.25 + 0.3 = 0.55 to the right of the hero.
    SceneObject& gun = Child(Hero2::kWeaponChild, hero.transform(), kGunLocal, nullptr, {}, true);
    SceneObject& muzzle = Child(Hero2::kMuzzleChild, gun.transform(), kMuzzleLocal, nullptr, {}, true);
    Child(Hero2::kFireFxChild, muzzle.transform(), {}, "Fx/FX_hit", kMuzzleFlashSize, false);
    Child(Hero2::kSkillFx1, hero.transform(), {}, "Fx/Buff_baolei", kEffectSize, false);
    Child(Hero2::kSkillFx2, hero.transform(), {}, "Fx/Fx_Trail", kEffectSize, false);
    return hero;
}

SceneObject& BuildHero3(Transform* parent) {
    SceneObject& hero = Figure<Hero3>(3, parent);
    for (int i = 1; i <= Hero3::kPlaneCount; ++i) {
        // Drone 1 stands at angle 0, at (0.8, 0), and drone 4 at 90 degrees, at (0, 0.8).
        const float a = static_cast<float>(i - 1) * kDegPerDrone * kDegToRad;
        // Drones 1 and 11 are shown from the start; the others are built complete and then hidden.
        const bool owned = i == 1 || i == 11;
        SceneObject& drone =
            Child("", hero.transform(), {std::cos(a) * kDroneRing, std::sin(a) * kDroneRing, 0},
                  "Fx/FX_feixing_hong", kDroneSize, true);
        drone.setName(Hero3::kPlanePrefix + std::to_string(i));
        drone.addComponent<PlaneBase>();
        drone.setActive(owned);
    }
    return hero;
}

SceneObject& BuildHero4(Transform* parent) {
    return Figure<Hero4>(4, parent);
}

SceneObject& BuildHero5(Transform* parent) {
    SceneObject& hero = Figure<Hero5>(5, parent);
    Child(Hero5::kMuzzleChild, hero.transform(), kFlameMuzzleLocal, nullptr, {}, true);
    Child(Hero5::kSkillFxChild, hero.transform(), {}, "Fx/FX_bianshen", kEffectSize, false);
    // Shares the muzzle's local position, so the flame starts at the muzzle.
    Child(Hero5::kThrowerChild, hero.transform(), kFlameMuzzleLocal, "Fx/FX_hit", kEffectSize, false);
    return hero;
}

SceneObject& BuildHero6(Transform* parent) {
    // Makes sure the cloud and storm paths are registered before the hero is built.
    HeroPrefabs::RegisterHeroEffects();
    return Figure<Hero6>(6, parent);
}

SceneObject& BuildCloud(const char* path, Transform* parent) {
    // Keeps the part after the last slash: "Fx/Name" gives "Name". Without a slash rfind returns
    // npos, adding 1 wraps it to 0, and the whole path is the name.
    const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    SceneObject& cloud = SceneObject::create(name, parent);
    auto& look = cloud.addComponent<engine::SpriteRenderer>();
    look.setSprite(path);
    look.setSize(kCloudSize);
    SceneObject& shadow =
        Child(CloudLogic::kShadowChild, cloud.transform(), kShadowLocal, path, kShadowSize, true);
    // The renderer is there because Child was given art. The shadow is the cloud's own sprite,
    // flattened and tinted black at 35% opacity.
    shadow.getComponent<engine::SpriteRenderer>()->setColor(kShadowColor);
    // Added after the shadow, so the child already exists when the logic is attached.
    cloud.addComponent<CloudLogic>();
    return cloud;
}

}  // namespace

std::string HeroPrefabs::Path(int heroId) {
    return "Heroes/Hero" + std::to_string(heroId);
}

std::vector<std::string> HeroPrefabs::Clips(int heroId) {
    // These two are common to all heroes; an id without a case below, such as 3 or 4, has only
    // them.
    std::vector<std::string> clips{HeroBase::kIdleAnimation, HeroBase::kMoveAnimation};
    switch (heroId) {
        case 1:
            clips.push_back(Hero1::kChangeAnimation);
            break;
        case 2:
            clips.push_back(Hero2::kSkillAnimation);
            break;
        case 5:
            clips.push_back(Hero5::kAttackAnimation);
            clips.push_back(Hero5::kMovingAttackAnimation);
            // Hero 5 has a second version of its four clips, named with kMaxSuffix at the end,
            // which makes eight in all.
            for (const std::string base : {HeroBase::kIdleAnimation, HeroBase::kMoveAnimation,
                                           Hero5::kAttackAnimation, Hero5::kMovingAttackAnimation})
                clips.push_back(base + kMaxSuffix);
            break;
        case 6:
            clips.push_back(Hero6::kAttackAnimation);
            break;
        default:
            break;
    }
    return clips;
}

void HeroPrefabs::Register() {
    // The position in the array sets the id: index 4 becomes "Heroes/Hero5". A new builder must go
    // in at its id minus one, and kHeroCount must match the number of builders.
    const std::function<SceneObject&(Transform*)> builders[kHeroCount] = {BuildHero1, BuildHero2, BuildHero3,
                                                                          BuildHero4, BuildHero5, BuildHero6};
    for (int id = 1; id <= kHeroCount; ++id) engine::Prefabs::add(Path(id), builders[id - 1]);
    RegisterHeroEffects();
}

void HeroPrefabs::RegisterHeroEffects() {
    // The path is captured by value because the loop variable is gone when the builder runs. The
    // return type is spelled out, as a lambda would otherwise deduce a SceneObject by value
    // instead of a reference.
    for (const char* path : {kCloudFx, kCloudFxMax})
        engine::Prefabs::add(path,
                             [path](Transform* parent) -> SceneObject& { return BuildCloud(path, parent); });
    engine::Prefabs::add(kStormFx, [](Transform* parent) -> SceneObject& {
        // The storm object gets no sprite here, only its logic.
        SceneObject& storm = SceneObject::create("UI_J006_atkend_1", parent);
        storm.addComponent<ElecLogic>();
        return storm;
    });
}

}  // namespace game
