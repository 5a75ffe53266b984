/*
 * Builds small object trees through SceneObject::create and compares local and world placement
 * worked out by hand. The checks cover composition down a parent chain and its inverse,
 * reparenting, sibling order, path lookup, and the refusal of parents that would break the tree.
 * The fixture brings the engine up, so tests can create objects at once and leave them behind.
 * Vector results are compared with a tolerance, while pointers, indices and names must match
 * exactly.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kEps = 1e-4f;

// Compares each axis by itself, so a failure names the axis that is off. Angles are compared as
// plain numbers: 270 would not pass for -90.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

class TransformTest : public enginetest::EngineFixture {};

TEST_F(TransformTest, WorldValuesComposeParentMoveTurnAndScale) {
    auto& parent = SceneObject::create("parent");
    parent.transform().setLocalPosition({10, 0, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    auto& child = SceneObject::create("child", &parent.transform());
    child.transform().setLocalPosition({1, 0, 2});
    child.transform().setLocalEulerAngles({0, 0, 45});

    // The local point is scaled, then turned, then moved: (1,0,2) becomes (2,0,2), then (0,2,2)
    // after the quarter turn, then (10,2,3). Another order gives another point. About one axis the
    // angles simply add, 90 + 45.
    expectNear(child.transform().position(), {10, 2, 3});
    expectNear(child.transform().eulerAngles(), {0, 0, 135});
    expectNear(child.transform().lossyScale(), {2, 2, 1});

    // Setting a world value solves for the local one by undoing the parent in reverse: (4,6,5)
    // minus (10,0,1) is (-6,6,4), turned back by 90 degrees it is (6,6,4), and divided by the
    // scale it is (3,3,4).
    child.transform().setPosition({4, 6, 5});
    expectNear(child.transform().position(), {4, 6, 5});
    expectNear(child.transform().localPosition(), {3, 3, 4});
    child.transform().setEulerAngles({0, 0, 0});
    expectNear(child.transform().localEulerAngles(), {0, 0, -90});
}

TEST_F(TransformTest, AnglesAreKeptBeyondOneTurn) {
    auto& wheel = SceneObject::create("wheel");
    // Five whole turns plus 45 degrees. The angle must read back as 1845, not 45, yet the pin
    // below lands where a plain 45 degree turn puts it.
    wheel.transform().setLocalEulerAngles({0, 0, 1800 + 45});
    EXPECT_FLOAT_EQ(wheel.transform().localEulerAngles().z, 1845);
    EXPECT_FLOAT_EQ(wheel.transform().eulerAngles().z, 1845);
    auto& pin = SceneObject::create("pin", &wheel.transform());
    pin.transform().setLocalPosition({1, 0, 0});
    expectNear(pin.transform().position(), {0.70710677f, 0.70710677f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    auto& holder = SceneObject::create("holder");
    holder.transform().setLocalPosition({5, 5, 0});
    holder.transform().setLocalScale({2, 4, 1});
    auto& a = SceneObject::create("a");
    a.transform().setLocalPosition({7, 9, 0});
    // By default the world placement is kept and the local values are recomputed: (7-5)/2 and
    // (9-5)/4 both give 1, and the scale becomes 1/2 and 1/4.
    a.transform().setParent(&holder.transform());
    expectNear(a.transform().position(), {7, 9, 0});
    expectNear(a.transform().localPosition(), {1, 1, 0});
    expectNear(a.transform().localScale(), {0.5f, 0.25f, 1});

    auto& b = SceneObject::create("b");
    b.transform().setLocalPosition({1, 1, 0});
    // With false the local values stay and the object moves in the world: 5 + 1*2 = 7 and 5 + 1*4
    // = 9.
    b.transform().setParent(&holder.transform(), false);
    expectNear(b.transform().localPosition(), {1, 1, 0});
    expectNear(b.transform().position(), {7, 9, 0});

    // A null parent makes it a root again, still without moving it, and it belongs to the active
    // scene.
    a.transform().setParent(nullptr);
    expectNear(a.transform().position(), {7, 9, 0});
    EXPECT_EQ(&a.scene(), &engine::SceneManager::activeScene());
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingMoves) {
    auto& list = SceneObject::create("list");
    auto& t = list.transform();
    for (const char* name : {"c0", "c1", "c2"}) SceneObject::create(name, &t);
    auto& added = SceneObject::create("c3", &t);
    EXPECT_EQ(added.transform().siblingIndex(), 3);  // new children go last

    added.transform().setAsFirstSibling();
    // The index counts after the move above: the order is then c3 c0 c1 c2, so child 2 is c1.
    t.child(2)->setAsLastSibling();  // c1
    std::string order;
    for (int i = 0; i < t.childCount(); ++i) order += t.child(i)->sceneObject().name() + " ";
    EXPECT_EQ(order, "c3 c0 c2 c1 ");
    // An index past either end gives null instead of failing.
    EXPECT_EQ(t.child(4), nullptr);
    EXPECT_EQ(t.child(-1), nullptr);
}

TEST_F(TransformTest, FindWalksRelativePathsIncludingInactiveChildren) {
    auto& root = SceneObject::create("root");
    auto& bg = SceneObject::create("bg", &root.transform());
    SceneObject::create("bg", &root.transform());
    auto& later = SceneObject::create("bg", &root.transform());
    auto& stars = SceneObject::create("Stars", &later.transform());
    bg.setActive(false);
    // With several children of one name the first wins, even while it is inactive.
    EXPECT_EQ(root.transform().find("bg"), &bg.transform());
    // The search must go back and try the next "bg" when the rest of the path fails under the
    // first one.
    EXPECT_EQ(root.transform().find("bg/Stars"), &stars.transform());  // the first "bg" has none
    EXPECT_EQ(root.transform().find("bg/Moon"), nullptr);
    EXPECT_EQ(root.transform().find(""), nullptr);
}

TEST_F(TransformTest, RefusesACycleAndADestroyedParent) {
    engine::LogCapture log;
    auto& a = SceneObject::create("a");
    auto& b = SceneObject::create("b", &a.transform());
    // b already hangs below a, so this would close a loop. The call leaves a as a root and logs an
    // error.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "descendant"));

    auto& c = SceneObject::create("c");
    // No frame runs between the destroy and the setParent, so b must count as gone as soon as
    // destroy returns.
    engine::destroy(b);
    c.transform().setParent(&b.transform());
    EXPECT_EQ(c.transform().parent(), nullptr);
}

}  // namespace
