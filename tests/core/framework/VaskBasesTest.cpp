/*
 * Checks the base classes for behaviours and singletons, the object creation helpers and the
 * message pool. Behaviour hooks run inside addComponent, so most tests need no frame; a step is
 * used only to complete a destruction. Singleton instances and the pool are static state, so the
 * tests compare identities, and counts relative to a starting value.
 */
#include <gtest/gtest.h>

#include "core/framework/VaskCommon.h"
#include "core/framework/VaskMessage.h"
#include "core/framework/VaskSingleton.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

// Written by the Probe hooks and cleared in SetUp, so each test sees only its own calls.
std::vector<std::string> journal;

class Probe : public VaskBehaviour {
protected:
    // Records whether mTrans was already set when the hook ran, as overrides may rely on it.
    void GetComp() override { journal.push_back(mTrans == &transform() ? "GetComp with mTrans" : "GetComp"); }
    void AddListener() override { journal.push_back("AddListener"); }
};

class Service : public VaskSingleton<Service> {};

class VaskBases : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
    // Counts matches through a search whose visitor always returns false, so it never stops at a
    // first hit and goes through the objects to the end.
    int objectsNamed(std::string_view name) {
        int n = 0;
        engine::SceneManager::findObject(
            [&](engine::SceneObject& o) {
                n += o.name() == name;
                return false;
            },
            true);
        return n;
    }
};

TEST_F(VaskBases, CreationCachesTheTransformThenLooksUpThenListens) {
    engine::SceneObject::create("probe").addComponent<Probe>();
    // No step has run, so both hooks were called while the component was being added.
    EXPECT_EQ(journal, (std::vector<std::string>{"GetComp with mTrans", "AddListener"}));
}

TEST_F(VaskBases, InstanceMakesOneKeptHolderAndASecondInstanceDestroysItself) {
    EXPECT_FALSE(Service::IsBuild());
    Service& first = Service::Instance();
    EXPECT_TRUE(Service::IsBuild());
    EXPECT_EQ(&Service::Instance(), &first);
    EXPECT_EQ(objectsNamed(Service::kHolderName), 1);
    EXPECT_EQ(first.sceneObject().scene().name(), engine::SceneManager::kKeptSceneName);

    engine::SceneObject& second = engine::SceneObject::create("second");
    // The whole object is marked for destruction, not just the extra component, and the first
    // instance stays in charge.
    second.addComponent<Service>();
    EXPECT_TRUE(second.destroyRequested());
    EXPECT_EQ(&Service::Instance(), &first);

    engine::destroy(first.sceneObject());
    // The instance counts as gone as soon as destruction is requested. The step then removes the
    // old holder, so the count below finds only the new one.
    EXPECT_FALSE(Service::IsBuild());
    runner.step();
    Service& again = Service::Instance();
    EXPECT_TRUE(Service::IsBuild());
    EXPECT_EQ(objectsNamed(Service::kHolderName), 1);
    EXPECT_TRUE(again.isAlive());
}

TEST_F(VaskBases, InstanceFindsAnInstancePlacedInTheScene) {
    engine::SceneObject& placed = engine::SceneObject::create("placed");
    Service& service = placed.addComponent<Service>();
    // An instance already in the scene is adopted, and no holder is created beside it.
    EXPECT_EQ(&Service::Instance(), &service);
    EXPECT_EQ(objectsNamed(Service::kHolderName), 0);
}

TEST_F(VaskBases, CreateOnceRefusesANameInUse) {
    engine::SceneObject& made = VaskCommon::CreateObject("Root");
    EXPECT_EQ(made.name(), "Root");
    // A name in use gives null and leaves the existing object alone, so callers must check the
    // result.
    EXPECT_EQ(VaskCommon::CreateObjectOnce("Root"), nullptr);
    EXPECT_EQ(objectsNamed("Root"), 1);
    ASSERT_NE(VaskCommon::CreateObjectOnce("Other"), nullptr);
    EXPECT_EQ(objectsNamed("Other"), 1);
}

TEST_F(VaskBases, MessagesComeFromAndGoBackToThePool) {
    VaskMessage& a = VaskMessage::Allocate();
    // Taken after Allocate and used as a baseline, because earlier tests may have left messages in
    // the pool.
    const int pooled = VaskMessage::pooledCount();
    a.Type = "hit";
    a.tarTrans = &engine::SceneObject::create("target").transform();
    a.IsSent = true;
    VaskMessage::Release(&a);
    EXPECT_EQ(VaskMessage::pooledCount(), pooled + 1);
    // The released message can still be read because the pool keeps the object. Its contents are
    // cleared, while both flags end up true, even IsHandled, which was never set here.
    EXPECT_TRUE(a.Type.empty());
    EXPECT_FALSE(a.tarTrans);
    EXPECT_TRUE(a.IsSent && a.IsHandled);
    VaskMessage::Release(&a);  // twice: still pooled once
    EXPECT_EQ(VaskMessage::pooledCount(), pooled + 1);

    VaskMessage& b = VaskMessage::Allocate();
    // Allocate resets the flags that Release had set.
    EXPECT_FALSE(b.IsSent || b.IsHandled);

    Message plain;
    plain.Type = "other";
    // A plain Message is cleared but not pooled: the count is back at the baseline only because b
    // was taken out.
    VaskMessage::Release(&plain);
    EXPECT_TRUE(plain.Type.empty() && plain.IsSent && plain.IsHandled);
    EXPECT_EQ(VaskMessage::pooledCount(), pooled);
    Message* asBase = &b;
    // The actual type of the object decides, not that of the pointer, so a VaskMessage released
    // through its base still returns to the pool.
    VaskMessage::Release(asBase);
    EXPECT_EQ(VaskMessage::pooledCount(), pooled + 1);
}

}  // namespace
}  // namespace game
