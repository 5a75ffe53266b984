/*
 * Checks the object pool and the explosion manager built on it. Prefabs are registered under a
 * path, the pool makes inactive copies of them when it starts, and requests find a copy by tag. A
 * copy counts as free while it is inactive, so taking and returning one is done by the caller
 * through setActive. The last test covers the timer that removes an effect by itself.
 */
#include "core/framework/ObjectPooler.h"

#include <gtest/gtest.h>

#include "core/framework/DestroySelf.h"
#include "core/framework/FXManager.h"
#include "engine/scene/Prefabs.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

class ObjectPoolerTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTagged("Fx/Boom", "Explosion");
        RegisterTagged("Fx/Spark", "Spark");
    }

    // The path and the tag differ on purpose: pools are set up by path but asked by tag, so
    // "Fx/Boom" is requested as "Explosion". The tag pointer is kept in the builder, so it must
    // outlive the registration, as a literal does.
    static void RegisterTagged(const char* path, const char* tag) {
        engine::Prefabs::add(path, [tag](engine::Transform* parent) -> engine::SceneObject& {
            auto& root = engine::SceneObject::create("Effect", parent);
            root.setTag(tag);
            return root;
        });
    }

    ObjectPooler& MakePooler(std::vector<ObjectPoolItem> items) {
        auto& pooler = engine::SceneObject::create("Pool").addComponent<ObjectPooler>();
        // The list must be set before the step below, because the pool is filled from it on start.
        pooler.itemsToPool = std::move(items);
        runner.step();  // start fills the pool
        return pooler;
    }
};

TEST_F(ObjectPoolerTest, FillMakesInactiveCopiesInListOrder) {
    auto& pooler = MakePooler({{"Fx/Spark", 1, false}, {"Fx/Boom", 2, false}});
    ASSERT_EQ(pooler.pooledObjects.size(), 3u);
    EXPECT_EQ(pooler.pooledObjects[0]->tag(), "Spark");
    EXPECT_EQ(pooler.pooledObjects[1]->tag(), "Explosion");
    for (const auto& copy : pooler.pooledObjects) EXPECT_FALSE(copy->activeSelf());
}

TEST_F(ObjectPoolerTest, AFixedPoolRunsOutUntilACopyComesBack) {
    auto& pooler = MakePooler({{"Fx/Boom", 2, false}});
    engine::SceneObject* first = pooler.GetPooledObject("Explosion");
    ASSERT_NE(first, nullptr);
    // Asking does not reserve the copy; activating it does. Without this line the next request
    // would give the same object again.
    first->setActive(true);
    engine::SceneObject* second = pooler.GetPooledObject("Explosion");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    second->setActive(true);

    // Both copies are active and the item may not grow, so there is nothing to give. The next line
    // asks for a tag this pool does not hold.
    EXPECT_EQ(pooler.GetPooledObject("Explosion"), nullptr);
    EXPECT_EQ(pooler.GetPooledObject("Spark"), nullptr);

    // Deactivating is all it takes to give a copy back, and the pool then reuses it without making
    // a new one.
    first->setActive(false);
    EXPECT_EQ(pooler.GetPooledObject("Explosion"), first);
    EXPECT_EQ(pooler.pooledObjects.size(), 2u);
}

TEST_F(ObjectPoolerTest, AGrowingPoolAddsOneCopyPerRequest) {
    auto& pooler = MakePooler({{"Fx/Spark", 0, true}, {"Fx/Boom", 1, true}});
    pooler.GetPooledObject("Explosion")->setActive(true);
    engine::SceneObject* grown = pooler.GetPooledObject("Explosion");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->tag(), "Explosion");
    EXPECT_EQ(pooler.pooledObjects.size(), 2u);
    grown->setActive(true);
    // The first copy and the grown one are both active, so this request has to add a third.
    pooler.GetPooledObject("Explosion");
    EXPECT_EQ(pooler.pooledObjects.size(), 3u);

    // A template with no copies yet still grows by its own tag.
    engine::SceneObject* spark = pooler.GetPooledObject("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->tag(), "Spark");
    EXPECT_EQ(pooler.pooledObjects.size(), 4u);
}

TEST_F(ObjectPoolerTest, DestroyedCopiesArePassedOver) {
    auto& pooler = MakePooler({{"Fx/Boom", 2, false}});
    // The destroyed copy keeps its slot in the list but is no longer valid, so the search has to
    // step over it to the second one.
    engine::destroy(*pooler.pooledObjects[0]);
    EXPECT_EQ(pooler.GetPooledObject("Explosion"), pooler.pooledObjects[1].get());
}

TEST_F(ObjectPoolerTest, ExplosionsComeFromTheOneFxManager) {
    // The explosion template is set with the scene, before the manager wakes.
    engine::Prefabs::add("Scene/FX", [](engine::Transform* parent) -> engine::SceneObject& {
        auto& root = engine::SceneObject::create("FX", parent);
        root.addComponent<FXManager>().explosionPrefab = "Fx/Boom";
        return root;
    });
    ASSERT_TRUE(engine::Prefabs::instantiate("Scene/FX"));
    FXManager* manager = FXManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The manager exists already, but its 40 copies are only made in this step.
    runner.step();
    ASSERT_EQ(manager->pooledObjects.size(), 40u);

    const auto second = engine::Prefabs::instantiate("Scene/FX");
    EXPECT_FALSE(second);  // a second manager destroys its own object
    EXPECT_EQ(FXManager::Instance(), manager);

    manager->CreateExplosion({1, 2, 0});
    engine::SceneObject* shown = manager->pooledObjects[0].get();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(shown->transform().position(), engine::Vec3(1, 2, 0));
    // These 40 calls and the one above make 41 explosions. None is returned in between, so the
    // first 40 use up the pool and the last one makes it grow to 41.
    for (int i = 1; i < 41; ++i) manager->CreateExplosion({0, 0, 0});
    EXPECT_EQ(manager->pooledObjects.size(), 41u);
}

TEST_F(ObjectPoolerTest, DestroySelfEndsItsObjectAfterItsTime) {
    auto& effect = engine::SceneObject::create("Effect");
    effect.addComponent<DestroySelf>().time = 0.5f;
    // The reference turns false once the object is destroyed, so the end can be checked without
    // touching the object itself.
    const engine::Ref<engine::SceneObject> ref(&effect);
    runner.advance(0.4f);
    EXPECT_TRUE(ref);
    // The total is now 0.6 seconds, past the 0.5 set above; at 0.4 the object still had to be
    // there.
    runner.advance(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game
