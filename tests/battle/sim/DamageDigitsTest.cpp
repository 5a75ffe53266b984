/*
 * Checks the floating damage numbers, from the commands that create them to their removal. insText
 * and insBossText only record into a command buffer, so each test that uses them must play the
 * buffer back before it looks for entities. The placement tests then read the new entities
 * directly, while the lifetime tests advance the simulation in fixed steps and follow the phase
 * number, size, height and alpha. The last test feeds in phase numbers that the passes do not
 * handle.
 */
#include <gtest/gtest.h>

#include "battle/sim/DamageDigits.h"
#include "engine/ecs/CommandBuffer.h"
#include "tests/battle/sim/BattleSim.h"

using namespace game;
using namespace game::testing;

namespace {

struct Digit {
    engine::Vec3 pos;
    // Column in the digit sheet, taken from beginXIndex; the tests expect it to equal the digit
    // shown, so 7 sits in column 7.
    int cell;
};

std::vector<Digit> DigitsOnScreen(BattleSim& sim) {
    std::vector<Digit> digits;
    for (const Entity e : sim.All<TextTag>()) {
        digits.push_back({sim.Pos(e), sim.world.get<SpriteSheetAnimation_Data>(e).beginXIndex});
    }
    // Sorting by x gives reading order, so the tests do not depend on the order in which the world
    // lists its entities.
    std::sort(digits.begin(), digits.end(), [](const Digit& a, const Digit& b) { return a.pos.x < b.pos.x; });
    return digits;
}

}  // namespace

TEST(DamageDigitsTest, EnemyDigitsRunRightFromTheTargetWithACritMarkAboveTheFirst) {
    BattleSim sim;
    engine::CommandBuffer buffer(sim.world);
    engine::CommandWriter writer = buffer.writer();
    // The number 1234 is chosen so that digit k has the value k + 1, which lets one loop check
    // place and cell together.
    insText(1234, writer, 0, sim.textTemplate, sim.critTemplate, {2, 3, 1}, {1, 0, 0, 1}, true);
    buffer.playback();

    const std::vector<Digit> digits = DigitsOnScreen(sim);
    ASSERT_EQ(digits.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Digits are 0.1 apart: 2, 2.1, 2.2, 2.3. These sums are not exact in binary, hence the
        // float comparison, while y and z are compared exactly.
        EXPECT_FLOAT_EQ(digits[k].pos.x, 2 + 0.1f * static_cast<float>(k));
        EXPECT_EQ(digits[k].pos.y, 3);
        EXPECT_EQ(digits[k].pos.z, -99);
        EXPECT_EQ(digits[k].cell, k + 1);
    }
    const auto& sprite = sim.world.get<SpriteSheetAnimation_Data>(sim.All<TextTag>()[0]);
    EXPECT_EQ(sprite.currentFrame, 1);
    EXPECT_EQ(sprite.frameCount, 1);
    EXPECT_EQ(sprite.frameTimerCD, 2);
    EXPECT_EQ(sprite.UvGrid_X, 12);
    EXPECT_EQ(sprite.UvGrid_Y, 1);
    EXPECT_EQ(sprite.flip, 1);
    EXPECT_TRUE(sprite.firstKey);
    // A digit starts with no size and grows in its first phase, so a nonzero scale here would make
    // it pop up at once.
    EXPECT_EQ(sprite.scaleX, 0);
    EXPECT_EQ(sprite.scaleY, 0);
    EXPECT_EQ(sprite.matIndex, 1);
    EXPECT_EQ(sprite.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(sprite.mQuaternion, Quaternion::identity());

    const std::vector<Entity> marks = sim.All<CritTag>();
    ASSERT_EQ(marks.size(), 1u);
    // One mark for the whole number, 0.1 right of and 0.1 above the first digit at (2, 3), and
    // like the digits it starts at size zero.
    EXPECT_FLOAT_EQ(sim.Pos(marks[0]).x, 2.1f);
    EXPECT_FLOAT_EQ(sim.Pos(marks[0]).y, 3.1f);
    EXPECT_EQ(sim.Pos(marks[0]).z, 0);
    EXPECT_EQ(sim.world.get<Scale>(marks[0]).Value, (engine::Vec3{0, 0, 0}));
}

TEST(DamageDigitsTest, BossDigitsSitAtDepthOneWiderApartAndNeverMarkACrit) {
    BattleSim sim;
    engine::CommandBuffer buffer(sim.world);
    engine::CommandWriter writer = buffer.writer();
    insBossText(7, writer, 0, sim.textTemplate, {1, 2, 5}, engine::Color::white());
    // The two numbers share one buffer and stand far apart in x, so after sorting digits[0] is the
    // 7 and digits[1] and digits[2] are the 5 and the 6.
    insBossText(56, writer, 1, sim.textTemplate, {10, 2, 5}, engine::Color::white());
    buffer.playback();
    const std::vector<Digit> digits = DigitsOnScreen(sim);
    ASSERT_EQ(digits.size(), 3u);
    // The z of 5 that was passed in is replaced by 1, and neighbouring digits stand 0.15 apart
    // instead of 0.1.
    EXPECT_EQ(digits[0].pos, (engine::Vec3{1, 2, 1}));
    EXPECT_EQ(digits[0].cell, 7);
    EXPECT_EQ(digits[1].pos, (engine::Vec3{10, 2, 1}));
    EXPECT_FLOAT_EQ(digits[2].pos.x, 10.15f);
    EXPECT_EQ(digits[2].cell, 6);
    EXPECT_TRUE(sim.All<CritTag>().empty());
}

TEST(DamageDigitsTest, ADigitGrowsRisesThenShrinksAndFadesAwayInAboutASecond) {
    BattleSim sim;
    engine::CommandBuffer buffer(sim.world);
    engine::CommandWriter writer = buffer.writer();
    insText(5, writer, 0, sim.textTemplate, sim.critTemplate, {0, 0, 1}, engine::Color::white(), false);
    buffer.playback();
    const Entity digit = sim.All<TextTag>().at(0);
    // Both lambdas fetch the component again and return a copy, so each check sees the state after
    // the latest steps and no reference is held across them.
    const auto text = [&] { return sim.world.get<TextTag>(digit); };
    const auto sprite = [&] { return sim.world.get<SpriteSheetAnimation_Data>(digit); };

    sim.Steps(6);  // 0.1 s: growing and rising
    EXPECT_EQ(text().part, 0);
    // Size grows by 1 per second and height by 0.6 per second, so 0.1 s gives 0.1 and 0.06.
    EXPECT_NEAR(sprite().scaleX, 0.1f, 1e-5f);
    EXPECT_NEAR(sim.Pos(digit).y, 0.06f, 1e-5f);
    EXPECT_EQ(sim.Pos(digit).z, -5);
    sim.Steps(24);  // 0.5 s: rising at full size
    EXPECT_EQ(text().part, 1);
    sim.Steps(12);  // 0.7 s: shrinking in place and fading
    EXPECT_EQ(text().part, 2);
    const float y = sim.Pos(digit).y;
    // The rise stops after about 0.55 s, and 0.6 * 0.55 = 0.33; the tolerance covers the frames on
    // which the phases switch.
    EXPECT_NEAR(y, 0.6f * 0.55f, 0.02f);
    EXPECT_LT(sprite().scaleX, 0.15f);
    sim.Steps(18);  // 1.0 s: already transparent, not yet gone
    // Alpha may run below zero: it is not what ends the digit, which still exists here with a
    // positive size.
    EXPECT_LT(sprite().color.a, 0);
    EXPECT_GT(sprite().scaleX, 0);
    EXPECT_EQ(sim.Pos(digit).y, y);
    sim.Steps(6);  // 1.1 s
    EXPECT_FALSE(sim.world.exists(digit));
}

TEST(DamageDigitsTest, ACritMarkGrowsRisesHoldsAndShrinks) {
    BattleSim sim;
    engine::CommandBuffer buffer(sim.world);
    engine::CommandWriter writer = buffer.writer();
    insText(5, writer, 0, sim.textTemplate, sim.critTemplate, {0, 0, 1}, engine::Color::white(), true);
    buffer.playback();
    const Entity mark = sim.All<CritTag>().at(0);
    const auto part = [&] { return sim.world.get<CritTag>(mark).part; };

    sim.Steps(15);  // 0.25 s
    EXPECT_EQ(part(), 0);
    // The mark also grows by 1 per second, but through its Scale component, where the digits use
    // the scale fields of their sprite.
    EXPECT_NEAR(sim.world.get<Scale>(mark).Value.x, 0.25f, 1e-5f);
    EXPECT_EQ(sim.Pos(mark).z, -1);
    sim.Steps(18);  // 0.55 s: past full size, rising briefly
    EXPECT_EQ(part(), 1);
    sim.Steps(6);  // 0.65 s: holding still
    EXPECT_EQ(part(), 2);
    // Taken while the mark holds still and compared again during the shrink, so any movement in
    // either phase would show.
    const float y = sim.Pos(mark).y;
    sim.Steps(12);  // 0.85 s: shrinking
    EXPECT_EQ(part(), 3);
    EXPECT_EQ(sim.Pos(mark).y, y);
    sim.Steps(9);  // 1.0 s
    EXPECT_FALSE(sim.world.exists(mark));
}

TEST(DamageDigitsTest, AnUnknownPhaseLeavesTheEntityAsItIs) {
    BattleSim sim;
    const Entity digit = sim.world.create();
    // The entities are built by hand because insText would start them in a valid phase. The tests
    // above see phases 0 to 2 for digits and 0 to 3 for marks, so 7 and -1 lie outside on either
    // side.
    sim.world.add(digit, TextTag{7, 0});
    sim.world.add(digit, Position{{1, 2, 3}});
    sim.world.add(digit, SpriteSheetAnimation_Data{});
    const Entity mark = sim.world.create();
    sim.world.add(mark, CritTag{-1, 0});
    sim.world.add(mark, Position{{1, 2, 3}});
    sim.world.add(mark, Scale{});
    sim.Steps(5);
    // The sheet animation still runs; the digit and mark passes leave place, size and phase alone.
    EXPECT_EQ(sim.Pos(digit), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(sim.world.get<TextTag>(digit).part, 7);
    EXPECT_TRUE(sim.world.exists(mark));
    EXPECT_EQ(sim.Pos(mark), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(sim.world.get<CritTag>(mark).part, -1);
    EXPECT_EQ(sim.world.get<Scale>(mark).Value, Scale{}.Value);
}
