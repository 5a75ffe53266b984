/*
 * Loads entity templates from JSON into a battle world and checks what comes out of them. The
 * first two tests use the shipped folder: each listed template is copied and inspected, then links
 * between templates and their absence from queries are checked. The last test writes a small
 * faulty file of its own and checks both the logged errors and the parts that still load. In each
 * test the templates must be loaded before any is looked up by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "engine/base/Log.h"
#include "engine/ecs/TemplateLibrary.h"
#include "engine/ecs/World.h"

using namespace game;

namespace {

// The test framework builds a new fixture for each test, so templates loaded in one are not
// present in another.
class EntityTemplatesTest : public ::testing::Test {
protected:
    BattleWorld battle;
};

// Goes from the component's name to its registered id and then asks the world by id. A name that
// was never registered gives false, so a misspelling in the table below shows up as a missing
// component.
bool Has(const engine::World& world, engine::Entity entity, const std::string& component) {
    const engine::ComponentInfo* info = world.findComponent(component);
    return info && world.hasRaw(entity, info->id);
}

}  // namespace

TEST_F(EntityTemplatesTest, EveryTemplateLoadsAndInstantiatesWithItsComponents) {
    // Must exist before the load, since it is the log of that load which is examined.
    engine::LogCapture log;
    battle.LoadTemplates(GAME_SOURCE_DIR "/data/templates");
    EXPECT_FALSE(log.containsAt(engine::LogLevel::Error, "templates")) << "the shipped templates load cleanly";

    // Each template with the components the systems and makers rely on. Every
    // one the game makes without a later destroy ends by its Lifetime.
    const struct {
        // The lists are minimums: a template may carry more components than are named here without
        // failing.
        const char* name;
        std::vector<const char*> components;
    } cases[] = {
        {"heroEntityPrefab", {"HeroTag", "Position"}},
        {"enemyEntityPrefab", {"EnemyTag", "EnemyFxComponent", "Position"}},
        {"enemyEntityPrefab1", {"EnemyTag", "EnemyFxComponent", "Position"}},
        {"enemyEntityPrefab2", {"EnemyTag", "EnemyFxComponent", "Position"}},
        {"bossEntityPrefab", {"EnemyFxComponent", "Position"}},
        {"fenceEntityPrefab", {"FenceTag", "EnemyTag", "EnemyFxComponent", "EnemyComponent", "Position"}},
        {"trapEntity1", {"PoisonTag", "Position"}},
        {"trapEntity2", {"PoisonTag", "Position"}},
        {"trapEntity3", {"PoisonTag", "Position"}},
        {"bulletEntity1", {"BulletComponent", "BulletEnemyTag", "Rotation", "Position", "Lifetime", "MeshSprite"}},
        {"bulletEntity2", {"BulletComponent", "BulletEnemyTag", "Rotation", "Position", "Lifetime", "MeshSprite"}},
        {"bulletEntity3", {"BulletComponent", "BulletEnemyTag", "Rotation", "Position", "Lifetime", "MeshSprite"}},
        {"bossBullet1Entity", {"BossBulletTag", "Position", "Lifetime"}},
        {"bossBullet2Entity", {"BossBulletTag", "Position", "Lifetime"}},
        {"bossBullet3Entity", {"BossBulletTag", "Position", "Lifetime"}},
        {"bossBullet4Entity", {"BossBulletTag", "Position", "Lifetime"}},
        {"bossBullet5Entity", {"BossBulletTag", "Position", "Lifetime"}},
        {"bossBullet6Entity", {"BossBulletTag", "Position", "Lifetime"}},
        {"bossBullet7Entity", {"BossBulletTag", "Position", "Lifetime"}},
        {"bossBullet7Entity2", {"BossBulletTag", "Position", "Lifetime"}},
        {"expEntity1", {"ExpTag", "Position", "SpriteSheetAnimation_Data"}},
        {"expEntity4", {"ExpTag", "Position", "SpriteSheetAnimation_Data"}},
        {"itemEntity1", {"ItemTag", "Position"}},
        {"itemEntity2", {"ItemTag", "Position"}},
        {"textEntity", {"TextTag", "Position", "SpriteSheetAnimation_Data"}},
        {"critEntity", {"CritTag", "Position", "Scale", "MeshSprite"}},
        {"deadAniEntity", {"AniTag", "Position"}},
        {"poisonEntity", {"PoisonTag", "Position"}},
        {"bombEntity", {"Position"}},
        {"bloodEntity", {"Position", "Lifetime"}},
        {"stoneEntity", {"Position"}},
        {"coinEntity", {"Position"}},
        {"expFxEntity", {"ExpFxTag", "Scale", "Position"}},
        {"bullet1Entity", {"Position", "Lifetime"}},
        {"bullet1BEntity", {"Position", "Lifetime"}},
        {"bullet1RangeEntity", {"AniFinishComponent", "Lifetime"}},
        {"bullet2Entity", {"BulletComponent", "Scale", "Lifetime"}},
        {"bulletEmptyEntity", {"Lifetime"}},
        {"bullet5Entity", {"Lifetime"}},
        {"bullet5BulletBottle", {"Scale", "Lifetime"}},
        {"bullet5BulletFire", {"Lifetime"}},
        {"bullet5BulletNew", {"Scale", "Lifetime"}},
        {"bullet6Entity2", {"Lifetime"}},
        {"walkbombEntity", {"Lifetime"}},
        {"fxEntity", {"Lifetime", "SpriteSheetAnimation_Data"}},
        {"addHpfxEntity", {"Lifetime"}},
        {"haloEntity", {"WeaponComponent", "FollowTag"}},
        {"w001Entity", {"WeaponComponent", "Position"}},
        {"w002Entity", {"WeaponComponent", "FollowTag"}},
        {"w003Entity", {"WeaponComponent", "Scale"}},
        {"w004Entity", {"WeaponComponent", "Lifetime"}},
        {"w006Entity", {"WeaponComponent", "Lifetime"}},
        {"w007Entity", {"WeaponComponent", "Scale", "Lifetime"}},
        {"w0077Entity", {"WeaponComponent", "Scale", "Lifetime"}},
        {"w008Entity", {"WeaponComponent", "Lifetime"}},
        {"w008EntitySlow", {"WeaponComponent"}},
        {"w009Entity", {"WeaponComponent", "Lifetime"}},
        {"w007BulletEntity", {"WeaponComponent", "Lifetime"}},
    };
    engine::World& world = battle.world();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Entity prefab = battle.Template(c.name);
        // Checked with an assert because the copy below is made from it; a name that gave no
        // template ends the test here, with the name in the trace.
        ASSERT_TRUE(world.isTemplate(prefab));
        const engine::Entity copy = world.instantiate(prefab);
        ASSERT_TRUE(world.exists(copy));
        // The copy must lose the template mark, since entities that keep it are skipped by queries
        // and the systems would never see it.
        EXPECT_FALSE(world.isTemplate(copy));
        for (const char* component : c.components) EXPECT_TRUE(Has(world, copy, component)) << component;
        // Yields null for a template without a weapon, so the check applies just to those that
        // have one. The template's reference to itself has to be redirected to the copy, or code
        // following it would act on the template.
        if (const auto* weapon = world.tryGet<WeaponComponent>(copy)) {
            EXPECT_EQ(weapon->self, copy) << "a weapon names itself, not its template";
        }
    }
}

TEST_F(EntityTemplatesTest, TemplatesReferToEachOtherAndMatchNoQuery) {
    battle.LoadTemplates(GAME_SOURCE_DIR "/data/templates");
    engine::World& world = battle.world();
    const engine::Entity gem = world.instantiate(battle.Template("expEntity1"));
    // Unlike a reference to itself, a reference to another template is kept as it is: the gem
    // names the effect template, from which copies can be made later.
    EXPECT_EQ(world.get<ExpTag>(gem).expFxEntity, battle.Template("expFxEntity"));
    // Many loaded templates carry a Position, yet the count is one, for the gem alone.
    EXPECT_EQ(world.query<Position>().size(), 1u) << "only the instance; templates match nothing";
}

TEST_F(EntityTemplatesTest, AnUnknownComponentOrFieldNamesFileTemplateAndKey) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "battle_bad_templates";
    // Does not mind a folder left behind by an earlier run.
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load reads it. Each template pairs one bad key with one good one: Shield beside
    // Position, and Hpp beside Hp.
    std::ofstream(folder / "broken.json") << R"([
      {"name": "a", "components": {"Shield": {}, "Position": {"Value": [1, 2, 3]}}},
      {"name": "b", "components": {"EnemyComponent": {"Hpp": 5, "Hp": 7}}}
    ])";
    engine::LogCapture log;
    battle.LoadTemplates(folder);
    // An unknown component is reported after file and template; an unknown field also names the
    // component that holds it, as in b.EnemyComponent.
    const struct {
        const char* message;
    } cases[] = {{"broken.json: a: no component named Shield"}, {"broken.json: b.EnemyComponent: no field named Hpp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, c.message));
    }
    // The rest of each template still loads.
    EXPECT_EQ(battle.world().get<Position>(battle.Template("a")).Value, (engine::Vec3{1, 2, 3}));
    // The bad field costs neither its component nor the good value beside it: Hp still arrives as
    // 7.
    EXPECT_EQ(battle.world().get<EnemyComponent>(battle.Template("b")).Hp, 7);
    // The checks above carry on after a failure, so the folder is removed then too.
    std::filesystem::remove_all(folder);
}
