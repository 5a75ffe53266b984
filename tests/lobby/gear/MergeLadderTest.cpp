// The quality ladder the merge screens climb.

#include <gtest/gtest.h>

#include "lobby/gear/MergeLadder.h"

namespace game {
namespace {

// Dividing by 10 and multiplying back drops the sub-grade, so 42 has base grade 40.
TEST(MergeLadderTest, EachQualityHasItsNextStepNewSkillAndMergeAllRule) {
    struct Case {
        int quality;
        int next;
        int skillColumn;
        bool skippedByMergeAll;
    };
    // The columns are quality, next quality, skill column and merge-all skip. A nonzero skill
    // column appears only where the step enters a new tier: 42 to 50 has 3, while 40 to 41 has 0.
    // The top quality, 62, is its own next step.
    const Case cases[] = {
        {10, 20, 0, false}, {20, 30, 1, false}, {30, 40, 2, false}, {40, 41, 0, true},
        {41, 42, 0, true},  {42, 50, 3, false}, {50, 51, 0, true},  {51, 52, 0, true},
        {52, 60, 4, false}, {60, 61, 0, true},  {61, 62, 0, true},  {62, 62, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(MergeLadder::Next(c.quality), c.next);
        EXPECT_EQ(MergeLadder::NewSkillColumn(c.quality), c.skillColumn);
        EXPECT_EQ(MergeLadder::SkippedByMergeAll(c.quality), c.skippedByMergeAll);
        EXPECT_EQ(MergeLadder::BaseGrade(c.quality), c.quality / 10 * 10);
    }
    EXPECT_EQ(MergeLadder::Next(33), 33) << "off the ladder";
}

}  // namespace
}  // namespace game
