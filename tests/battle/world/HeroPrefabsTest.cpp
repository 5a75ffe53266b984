// The hero prefabs: each "Heroes/HeroN" builds the hero's behaviour, its
// figure with the clips its code plays, and the children its code finds by
// name, shown or hidden as the hero starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/CloudLogic.h"
#include "battle/world/ElecLogic.h"
#include "battle/world/Hero1.h"
#include "battle/world/Hero2.h"
#include "battle/world/Hero3.h"
#include "battle/world/Hero4.h"
#include "battle/world/Hero5.h"
#include "battle/world/Hero6.h"
#include "battle/world/HeroPrefabs.h"
#include "battle/world/PlaneBase.h"
#include "core/data/BattleTables.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/app/EngineFixture.h"

namespace game::testing {
namespace {

class HeroPrefabsTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The prefabs must be registered before a test can instantiate them by path.
        HeroPrefabs::Register();
    }
};

// A path is relative to the hero's root, with a slash for each level. `active` is the child's own
// flag, not whether its parents are shown.
struct Child {
    std::string path;
    bool active;
};

// Children in the order the builder makes them, with their depth in the path.
void ExpectChildren(const engine::SceneObject& root, const std::vector<Child>& children) {
    for (const Child& c : children) {
        SCOPED_TRACE(c.path);
        const engine::Transform* child = root.transform().find(c.path);
        // A failed ASSERT leaves only this helper, so the remaining children are skipped while the
        // calling test goes on.
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->sceneObject().activeSelf(), c.active);
    }
}

TEST_F(HeroPrefabsTest, EveryHeroHasItsBehaviourClipsAndNamedChildren) {
    std::vector<Child> drones;
    // Drones 1 and 11 are the two that start out shown; the other ten exist but are hidden.
    for (int i = 1; i <= 12; ++i) drones.push_back({"plane" + std::to_string(i), i == 1 || i == 11});
    struct Case {
        int id;
        // The component type is a template argument and cannot be stored in a table, so each row
        // carries a small function that asks for its own type.
        bool (*isHero)(const engine::SceneObject&);
        std::vector<std::string> clips;
        std::vector<Child> children;
    };
    const std::vector<Case> cases = {
        {1,
         [](const engine::SceneObject& o) { return o.getComponent<Hero1>() != nullptr; },
         {"Idle", "Move", "Change"},
         {{"fire", false}}},
        {2,
         [](const engine::SceneObject& o) { return o.getComponent<Hero2>() != nullptr; },
         {"Idle", "Move", "Skill1"},
         {{"Weapon", true},
          {"Weapon/InsPoint", true},
          {"Weapon/InsPoint/FireFx", false},
          {"FX_Hero2_1", false},
          {"FX_Hero2_2_Trail", false}}},
        {3,
         [](const engine::SceneObject& o) { return o.getComponent<Hero3>() != nullptr; },
         {"Idle", "Move"},
         drones},
        {4,
         [](const engine::SceneObject& o) { return o.getComponent<Hero4>() != nullptr; },
         {"Idle", "Move"},
         {}},
        {5,
         [](const engine::SceneObject& o) { return o.getComponent<Hero5>() != nullptr; },
         {"Idle", "Move", "Attack", "Moving attack", "Idle2", "Move2", "Attack2", "Moving attack2"},
         {{"InsPoint", true}, {"huoxing", false}, {"FX_J005_atkend_2", false}}},
        {6,
         [](const engine::SceneObject& o) { return o.getComponent<Hero6>() != nullptr; },
         {"Idle", "Move", "Attack"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.id));
        const engine::Ref<engine::SceneObject> hero = engine::Prefabs::instantiate(HeroPrefabs::Path(c.id));
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->name(), "Hero" + std::to_string(c.id) + "(Clone)");
        EXPECT_TRUE(c.isHero(*hero));
        const auto* skeleton = hero->getComponent<engine::SkeletonAnimation>();
        // Both pointers are checked before use: the component may be there without a loaded
        // skeleton, and the clip lookups below would then read through null.
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(skeleton->skeleton(), nullptr);
        for (const std::string& clip : c.clips)
            EXPECT_NE(skeleton->skeleton()->findClip(clip), nullptr) << clip;
        // With each listed clip found, an equal count means that the figure has no clip beyond the
        // list, so a new clip has to be added to the table too.
        EXPECT_EQ(skeleton->skeleton()->clips().size(), c.clips.size());
        if (c.id != 3) ExpectChildren(*hero, c.children);  // hero 3's drones leave it as they start
        engine::destroy(hero);
    }
}

TEST_F(HeroPrefabsTest, HeroThreeCarriesTwelveDronesOfWhichTwoStartOutWhenTheirRowIsThere) {
    // Run with and without the row, since a drone reads its weapon data as it starts. What differs
    // is whether the shown drones leave the hero; which ones are shown stays the same.
    for (const bool rowThere : {false, true}) {
        SCOPED_TRACE(rowThere ? "with weapon row 17" : "without weapon row 17");
        // The table is filled before the hero is instantiated, because the drones already look for
        // their row at that point. emplace gives an empty table, so nothing from the previous
        // round remains.
        static_weapon_attribute::Tables.emplace();
        if (rowThere) {
            static_weapon_attribute drones;
            drones.OrderId = PlaneBase::kWeaponRow;
            // The table keeps the cooldown as text, just as a loaded row would.
            drones.CD = "0.5";
            static_weapon_attribute::Tables->add(drones.OrderId, drones);
        }
        const engine::Ref<engine::SceneObject> hero = engine::Prefabs::instantiate("Heroes/Hero3");
        const Hero3* behaviour = hero->getComponent<Hero3>();
        ASSERT_EQ(behaviour->planes.size(), 12u);
        // The map key is the drone's number, and the object's name must carry the same one: key 11
        // holds "plane11".
        for (const auto& [number, plane] : behaviour->planes) {
            SCOPED_TRACE("drone " + std::to_string(number));
            ASSERT_TRUE(plane);
            EXPECT_EQ(plane->sceneObject().name(), "plane" + std::to_string(number));
            // Drone 1 with the row there is shown and has left the hero; without the row it is
            // shown but still a child. Drone 2 is a hidden child in both rounds.
            const bool owned = number == 1 || number == 11;
            EXPECT_EQ(plane->sceneObject().activeSelf(), owned);
            // A drone that starts leaves the hero; without its row none starts.
            EXPECT_EQ(plane->transform().parent() == &hero->transform(), !(owned && rowThere));
        }
        // The table is static, so it is cleared or later tests would still find row 17.
        static_weapon_attribute::Tables.reset();
    }
}

TEST_F(HeroPrefabsTest, HeroSixEffectsCarryTheirBehaviours) {
    // The normal and the max cloud are separate prefabs, but CloudLogic looks for its shadow by
    // name, so both need that child.
    for (const char* cloud : {HeroPrefabs::kCloudFx, HeroPrefabs::kCloudFxMax}) {
        SCOPED_TRACE(cloud);
        const engine::Ref<engine::SceneObject> fx = engine::Prefabs::instantiate(cloud);
        ASSERT_TRUE(fx);
        EXPECT_NE(fx->getComponent<CloudLogic>(), nullptr);
        EXPECT_NE(fx->transform().find(CloudLogic::kShadowChild), nullptr);
    }
    // The storm has a behaviour of its own, ElecLogic, and no shadow child is asked for here.
    const engine::Ref<engine::SceneObject> storm = engine::Prefabs::instantiate(HeroPrefabs::kStormFx);
    ASSERT_TRUE(storm);
    EXPECT_NE(storm->getComponent<ElecLogic>(), nullptr);
}

}  // namespace
}  // namespace game::testing
