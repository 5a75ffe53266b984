// The timed pickups, the boss's meat and magnet, and the treasure chest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/sim/Components.h"
#include "battle/world/Spawner.h"
#include "battle/world/TreasureLogic.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/battle/world/BattleFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec3;

namespace {

// Runs a real Spawner against a recording UI. Pickups are looked up as entities in the world,
// while the chest is a scene object found through its TreasureLogic.
class PickupMakersTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        spawner = &engine::SceneObject::create("Spawner").addComponent<Spawner>();
        ui = &InstallFake<RecordingBattleUI>("UIManager");
    }

    // The first test reads this list by index, so it relies on the query giving the entities in
    // the order they were made.
    std::vector<Entity> Pickups() {
        std::vector<Entity> found;
        world().query<ItemTag>().forEach([&](Entity e, std::uint32_t, ItemTag&) { found.push_back(e); });
        return found;
    }
    // The chest made last.
    static TreasureLogic* Chest() {
        // Gives null once no chest is left, which is how the chest test sees that an opened chest
        // has gone.
        const std::vector<TreasureLogic*> chests = engine::SceneManager::findObjectsOfType<TreasureLogic>();
        return chests.empty() ? nullptr : chests.back();
    }

    Spawner* spawner = nullptr;
    RecordingBattleUI* ui = nullptr;
};

}  // namespace

TEST_F(PickupMakersTest, MeatAndMagnetLieAtTheirDepthWithTheirLookAndTheTimedOneAboveTheHero) {
    // The z of 9 is ignored: each kind has its own depth, 2.2 for meat and 2.1 for the magnet.
    spawner->SpawnMeat({1, 2, 9});
    spawner->SpawnMagnet({-1, 3, 9});
    spawner->SpawnItem();
    const std::vector<Entity> made = Pickups();
    ASSERT_EQ(made.size(), 3u);
    const struct {
        int kind;
        Vec3 at;
        const char* look;
    } expected[] = {{2, {1, 2, 2.2f}, "FX_medbox"}, {1, {-1, 3, 2.1f}, "FX_magnet"}};
    // Only the first two are compared with fixed values, since the timed pickup may be of either
    // kind.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].look);
        const ItemTag item = world().get<ItemTag>(made[i]);
        EXPECT_EQ(item.Kind, expected[i].kind);
        EXPECT_EQ(item.Value, 0);
        EXPECT_EQ(world().get<Position>(made[i]).Value, expected[i].at);
        const engine::Ref<engine::SceneObject> look =
            world().get<EntityGameObjectComponent>(made[i]).gameobject;
        ASSERT_TRUE(look);
        // Only the start of the name is compared, because an instance's name can go on after the
        // prefab's.
        EXPECT_EQ(look->name().rfind(expected[i].look, 0), 0u) << look->name();
        EXPECT_EQ(look->transform().position(), expected[i].at);
    }
    // The hero stands at (0.5, -1): the timed one lies one above it.
    const ItemTag timed = world().get<ItemTag>(made[2]);
    const Vec3 at = world().get<Position>(made[2]).Value;
    EXPECT_TRUE(timed.Kind == 1 || timed.Kind == 2);
    EXPECT_EQ(at, (Vec3{0.5f, 0, timed.Kind == 1 ? 2.1f : 2.2f}));
}

TEST_F(PickupMakersTest, ChestWaitsHalfASecondThenFliesIntoTheHeroAndOpensTheWheelOnce) {
    hero->pos = {0, 0, -1};
    // The chest is placed half a unit higher than asked, at y 0 and so right on the hero, and its
    // depth becomes 2.3. It is therefore touched as soon as it begins to check.
    spawner->SpawnTreasure({0, -0.5f, 7}, 3);
    TreasureLogic* chest = Chest();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->transform().position(), (Vec3{0, 0, 2.3f}));
    EXPECT_EQ(chest->result, 3);
    runner.advance(0.45f);
    EXPECT_FALSE(chest->beginCheck);
    EXPECT_TRUE(ui->log.calls.empty());
    // Brings the total to 0.55 seconds, just past the wait.
    runner.advance(0.1f);
    // Touched: the glow goes out and it jumps aside and up before flying in.
    engine::Transform* glow = chest->transform().find("guang");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->sceneObject().activeSelf());
    // False again, now because the touch ended the checking, so the hero cannot set the chest off
    // twice.
    EXPECT_FALSE(chest->beginCheck);
    // Long enough for the whole flight. The single logged call and the missing chest show that it
    // opened once and was removed.
    runner.advance(2);
    EXPECT_EQ(ui->log.calls, (std::vector<std::string>{"OpenTreasure(3)"}));
    EXPECT_EQ(Chest(), nullptr);
}

TEST_F(PickupMakersTest, OnACorridorMapAChestBeyondASideMovesOneStepBackIn) {
    RecordingHeroJoystick& joystick = InstallFake<RecordingHeroJoystick>("Main Camera");
    joystick.limitX = true;
    joystick.xVal = 2.7f;
    const struct {
        float x;
        // A chest past 2.7 on either side moves by exactly 1 towards the middle. It is a step and
        // not a clamp, so -5 ends at -4, still outside, and a chest exactly on 2.7 stays.
        float ends;
    } cases[] = {{-3, -2}, {-5, -4}, {3, 2}, {1, 1}, {2.7f, 2.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        spawner->SpawnTreasure({c.x, 4, 0}, 1);
        // The chests of earlier cases are still in the scene, so this has to be the newest one.
        TreasureLogic* chest = Chest();
        ASSERT_NE(chest, nullptr);
        EXPECT_FLOAT_EQ(chest->transform().position().x, c.ends);
    }
}
