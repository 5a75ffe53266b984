/*
 * Checks that engine::Ref stops referring to an object once it is destroyed, and that it converts
 * up and down the class hierarchy.
 */
#include "engine/scene/Ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Marks the object destroyed while its memory is still valid, so the two events can be tested
// apart.
struct Thing : engine::Object {
    void destroyNow() { markDestroyed(); }
};
struct Special : Thing {};

}  // namespace

TEST(Ref, FalseFromTheMomentOfDestroyAndAfterTheSlotIsReused) {
    auto a = std::make_unique<Thing>();
    engine::Ref<Thing> ref(a.get());
    EXPECT_TRUE(ref);
    a->destroyNow();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    a.reset();
    // A new object at the old address must not revive the reference, so comparing addresses alone
    // would not be enough.
    auto b = std::make_unique<Thing>();  // likely the same slot
    EXPECT_FALSE(ref);
    EXPECT_TRUE(engine::Ref<Thing>(b.get()));
}

TEST(Ref, ConvertsToBaseAndCastsDown) {
    Special s;
    engine::Ref<Special> special(s);
    engine::Ref<Thing> thing = special;
    EXPECT_EQ(thing.get(), &s);
    EXPECT_EQ(engine::refCast<Special>(thing).get(), &s);
    Thing plain;
    // A cast to a type the object does not have gives an empty reference.
    EXPECT_FALSE(engine::refCast<Special>(engine::Ref<Thing>(plain)));
    EXPECT_TRUE(engine::Ref<Thing>() == nullptr);
}
