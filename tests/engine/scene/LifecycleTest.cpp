/*
 * Pins down when the engine calls the hooks of a behaviour as objects are created, switched on and
 * off, updated and destroyed. Recorder components append entries such as "a.awake" to one shared
 * journal, and runner.step() runs a single frame. Comparing the whole journal makes a missing,
 * repeated or misplaced call fail. Several tests clear it after their setup, so that only the
 * calls under test remain.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/BuildScope.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

class LifecycleTest : public enginetest::EngineFixture {
protected:
    Journal journal;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartAtTheNextFrameBeforeUpdate) {
    auto& a = SceneObject::create("a");
    a.addComponent<Recorder>(journal);
    // No frame has run yet, so both calls were made inside addComponent.
    EXPECT_EQ(journal, (Journal{"a.awake", "a.onEnable"}));
    runner.step();
    runner.step();
    EXPECT_EQ(journal, (Journal{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate", "a.update",
                                "a.lateUpdate"}));
}

// An inactive object still gets awake at once, while onEnable waits for activation and start for
// the first frame after it.
TEST_F(LifecycleTest, CreatedInactiveAwakesAtOnceAndStartsAtFirstActivation) {
    auto& a = SceneObject::create("a");
    a.setActive(false);
    a.addComponent<Recorder>(journal);
    runner.step();
    EXPECT_EQ(journal, (Journal{"a.awake"}));

    a.setActive(true);
    runner.step();
    // Switching off and on between two frames calls onDisable and onEnable straight away, but
    // start is not repeated.
    a.setActive(false);
    a.setActive(true);
    runner.step();
    EXPECT_EQ(journal, (Journal{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate", "a.onDisable",
                                "a.onEnable", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesTheSubtreeAndDisabledBehavioursSkipUpdate) {
    auto& parent = SceneObject::create("p");
    auto& child = SceneObject::create("c", &parent.transform());
    child.addComponent<Recorder>(journal);
    auto& own = parent.addComponent<Recorder>(journal);
    // Gets start out of the way for both objects, so it cannot appear in the journal compared
    // below.
    runner.step();
    journal.clear();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set while its parent is off, which is why reactivating the parent
    // brings the child back without touching it.
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    own.setEnabled(false);
    runner.step();
    // The parent comes first although the child got its component earlier, so the order follows
    // the hierarchy. The second p.onDisable comes from setEnabled, after which only the child is
    // updated.
    EXPECT_EQ(journal, (Journal{"p.onDisable", "c.onDisable", "p.onEnable", "c.onEnable", "p.onDisable",
                                "c.update", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, DestroyClearsRefsAtOnceAndRunsHooksAtTheEndOfTheFrame) {
    struct Killer : engine::Behaviour {
        Ref<SceneObject> target;
        Journal* journal = nullptr;
        void update() override {
            if (!target) return;
            engine::destroy(target);
            // Tests the reference in the same call as destroy, before any hook of the target has
            // run, to show that it dies at once.
            journal->push_back(std::string("refs ") + (target ? "live" : "dead"));
        }
    };
    auto& parent = SceneObject::create("p");
    auto& child = SceneObject::create("c", &parent.transform());
    // Refers to the child's component, though only the parent is destroyed, to show that
    // destruction reaches the whole subtree.
    Ref<Recorder> childHooks(child.addComponent<Recorder>(journal));
    auto& killer = SceneObject::create("killer").addComponent<Killer>();
    killer.target = parent;
    killer.journal = &journal;
    journal.clear();

    runner.step();
    // The child's lateUpdate is skipped: it is already on its way out.
    EXPECT_EQ(journal, (Journal{"c.start", "c.update", "refs dead", "c.onDisable", "c.onDestroy"}));
    EXPECT_FALSE(childHooks);
    EXPECT_EQ(engine::SceneManager::activeScene().rootCount(), 1);
}

TEST_F(LifecycleTest, DestroyingParentAndChildInOneFrameRunsEachHookOnce) {
    auto& parent = SceneObject::create("p");
    auto& child = SceneObject::create("c", &parent.transform());
    parent.addComponent<Recorder>(journal);
    child.addComponent<Recorder>(journal);
    journal.clear();
    engine::destroy(parent);
    engine::destroy(child);
    runner.step();
    // The child already goes with its parent, so destroying it again adds nothing. Both objects
    // get onDisable before either gets onDestroy.
    EXPECT_EQ(journal, (Journal{"p.onDisable", "c.onDisable", "p.onDestroy", "c.onDestroy"}));
    EXPECT_EQ(engine::SceneManager::activeScene().rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyingOneBehaviourLeavesTheObject) {
    auto& a = SceneObject::create("a");
    auto& r = a.addComponent<Recorder>(journal);
    runner.step();
    journal.clear();
    engine::destroy(r);
    // Lookups stop finding the component as soon as it is destroyed, although its hooks wait for
    // the next step.
    EXPECT_EQ(a.getComponent<Recorder>(), nullptr);
    runner.step();
    EXPECT_EQ(journal, (Journal{"a.onDisable", "a.onDestroy"}));
    EXPECT_EQ(a.componentCount(), 1);  // its transform

    engine::LogCapture log;
    engine::destroy(a.transform());
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "transform cannot be destroyed"));
}

TEST_F(LifecycleTest, InsideABuildAwakeWaitsUntilTheBuildIsComplete) {
    // If awake ran inside addComponent, the target would not be assigned yet and seen would become
    // "unbound". The recorded name therefore shows that awake ran after the assignment.
    struct Bound : engine::Behaviour {
        Ref<SceneObject> target;
        std::string seen;
        void awake() override { seen = target ? target->name() : "unbound"; }
    };
    Bound* bound = nullptr;
    {
        // Holds back awake for what is built inside the braces and releases it when the scope
        // ends.
        engine::BuildScope scope;
        auto& root = SceneObject::create("root");
        bound = &root.addComponent<Bound>();
        EXPECT_EQ(bound->seen, "");
        bound->target = SceneObject::create("target", &root.transform());
    }
    EXPECT_EQ(bound->seen, "target");
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Behaviour {
        void update() override { throw std::runtime_error("boom"); }
    };
    engine::LogCapture log;
    // The throwing object is created before the good one, so its update fails first and the frame
    // has to carry on past it.
    SceneObject::create("bad").addComponent<Thrower>();
    SceneObject::create("good").addComponent<Recorder>(journal);
    runner.step();
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.update"), journal.end());
}

TEST_F(LifecycleTest, ComponentLookupsFollowTheHierarchy) {
    struct Marker : engine::Behaviour {};
    auto& root = SceneObject::create("root");
    auto& hidden = SceneObject::create("hidden", &root.transform());
    auto& deep = SceneObject::create("deep", &hidden.transform());
    auto& marker = deep.addComponent<Marker>();
    // Makes deep inactive as well, through its parent. Lookups skip inactive objects unless they
    // are passed true.
    hidden.setActive(false);

    EXPECT_EQ(root.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Marker>(true), &marker);
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 1u);
    auto& top = root.addComponent<Marker>();
    // The search begins at the object itself, so with inactive objects included the marker finds
    // itself before the one on root.
    EXPECT_EQ(marker.getComponentInParent<Marker>(true), &marker);
    EXPECT_EQ(deep.getComponentInParent<Marker>(), &top);  // deep itself is inactive
    EXPECT_EQ(engine::SceneManager::findObjectOfType<Marker>(), &top);
    EXPECT_EQ(engine::SceneManager::findObjectsOfType<Marker>(true).size(), 2u);
}

}  // namespace
