/*
 * Checks the names, storage kinds and memory layout that RegisterBattleComponents records in a
 * world. A shared fixture gives each test its own world, and the tests read only component and
 * field descriptions, so no entity is made. The first two compare hand-written samples with the
 * registry by name, while the last walks the whole registry by id and checks offsets and sizes.
 */
#include "battle/sim/Components.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ecs/World.h"

using namespace game;
using engine::ComponentStorage;
using engine::FieldKind;

namespace {

class ComponentsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the registration runs once on an empty world
    // before each test body.
    ComponentsTest() { RegisterBattleComponents(world); }
    engine::World world;
};

}  // namespace

TEST_F(ComponentsTest, TemplatesReachEveryKindOfFieldByName) {
    const struct {
        const char* component;
        const char* field;
        FieldKind kind;
        // Number of scalars in the field, not bytes: a three-part vector counts 3, a 4x4 matrix
        // 16, and a single entity, bool or double 1.
        unsigned floats;
    } cases[] = {
        {"Position", "Value", FieldKind::Floats, 3},
        {"Rotation", "Value", FieldKind::Floats, 4},
        {"Scale", "Value", FieldKind::Floats, 3},
        {"EnemyComponent", "poisonEntity", FieldKind::Entity, 1},
        {"EnemyComponent", "weakState", FieldKind::Bool, 1},
        {"FireTimeComponent", "fireCD", FieldKind::Double, 1},
        {"WeaponComponent", "touchOffset", FieldKind::Floats, 2},
        {"WeaponComponent", "self", FieldKind::Entity, 1},
        {"WeaponComponent", "isHaloAttack", FieldKind::Bool, 1},
        {"ExpTag", "expFxEntity", FieldKind::Entity, 1},
        {"SpawnerText", "CritPrefab", FieldKind::Entity, 1},
        {"Spawner_SpawnAndRemove", "Prefab", FieldKind::Entity, 1},
        {"SpriteSheetAnimation_Data", "uv", FieldKind::Floats, 4},
        {"SpriteSheetAnimation_Data", "matrix", FieldKind::Floats, 16},
        {"SpriteSheetAnimation_Data", "color", FieldKind::Floats, 4},
        {"SpriteSheetAnimation_Data", "mQuaternion", FieldKind::Floats, 4},
        {"SpriteSheetAnimation_Data", "readAll", FieldKind::Bool, 1},
        {"Lifetime", "Value", FieldKind::Float, 1},
        {"MeshSprite", "size", FieldKind::Floats, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "." + c.field);
        const engine::ComponentInfo* info = world.findComponent(c.component);
        // A failed ASSERT leaves the test at once, which keeps the null pointer from being used
        // below; the trace names the pair that was being looked up.
        ASSERT_NE(info, nullptr);
        const engine::FieldInfo* field = info->findField(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->kind, c.kind);
        EXPECT_EQ(field->count, c.floats);
    }
}

// The storage kind does not follow from the name: BossBulletTag and ExpTag end in Tag but carry
// data and are stored as values, while BossTag and PrefabTag are managed.
TEST_F(ComponentsTest, TagsAndManagedComponentsAreStoredAsSuch) {
    const struct {
        const char* component;
        ComponentStorage storage;
    } cases[] = {
        {"EnemyTag", ComponentStorage::Tag},     {"FenceTag", ComponentStorage::Tag},
        {"BulletEnemyTag", ComponentStorage::Tag}, {"HeroTag", ComponentStorage::Tag},
        {"FollowTag", ComponentStorage::Tag},    {"BossBulletTag", ComponentStorage::Value},
        {"ExpTag", ComponentStorage::Value},     {"BossTag", ComponentStorage::Managed},
        {"PrefabTag", ComponentStorage::Managed}, {"EntityGameObjectComponent", ComponentStorage::Managed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        const engine::ComponentInfo* info = world.findComponent(c.component);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->storage, c.storage);
    }
}

TEST_F(ComponentsTest, EveryFieldOfAValueComponentIsRegistered) {
    // Fields lie in declaration order without overlap, and together with the
    // alignment gaps fill the record: a field left out of the registration
    // would leave a gap wider than any alignment.
    for (std::size_t id = 0; id < world.componentTypeCount(); ++id) {
        const engine::ComponentInfo& info = world.componentInfo(static_cast<engine::ComponentId>(id));
        if (info.storage != ComponentStorage::Value) continue;
        SCOPED_TRACE(info.name);
        // First byte after the fields seen so far; it starts at 0, so the first field is held to
        // the same gap rule as the later ones.
        std::uint32_t end = 0;
        for (const engine::FieldInfo& field : info.fields) {
            EXPECT_GE(field.offset, end) << field.name << " overlaps or is out of order";
            // Up to 7 bytes pass as padding: a bool ending at 1 followed by a double at 8 leaves
            // 7. The subtraction is unsigned, so an overlapping field wraps to a huge gap and
            // fails here too.
            EXPECT_LT(field.offset - end, 8u) << "unregistered bytes before " << field.name;
            end = field.offset + field.size;
        }
        EXPECT_LT(info.size - end, 8u) << "unregistered bytes at the end";
    }
}
