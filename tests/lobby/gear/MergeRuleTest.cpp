// Whether some owned item can be merged, over a small formula table.

#include "lobby/gear/MergeRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/LobbyTables.h"
#include "tests/lobby/gear/CardFixture.h"

namespace game {
namespace {

struct Formula {
    int quality, costType, costNum;
};

class MergeRuleTest : public ::testing::Test {
protected:
    // The formula table is static, so rows left in it would still be there for the next test.
    void TearDown() override { static_combine_formula::Tables.reset(); }
    // Replaces the whole table with the given rows. Keys simply run 1, 2, 3, so a lookup that took
    // the key for the quality would find nothing; the quality is in QualityId.
    static void Formulas(const std::vector<Formula>& rows) {
        static_combine_formula::Tables.reset();
        int key = 0;
        for (const Formula& f : rows) {
            static_combine_formula row;
            row.QualityId = f.quality;
            row.CostType = f.costType;
            row.CostNum = f.costNum;
            testing::AddRow(++key, row);
        }
    }
};

TEST_F(MergeRuleTest, CountsTheMaterialsEachCostTypeAllows) {
    struct Case {
        const char* what;
        std::vector<Formula> formulas;
        std::vector<MergeEntry> items;
        bool canMerge;
    };
    // Quality 41 has a row here so that the sub-grade case of cost type 1 fails for want of
    // material, not for want of a formula.
    const std::vector<Formula> sameItemOne = {{10, 1, 1}, {20, 1, 1}, {40, 1, 1}, {41, 1, 1}};
    const std::vector<Formula> subGrades = {{40, 2, 2}, {41, 2, 2}, {42, 2, 2}};
    // An entry is item id, gear id, slot and quality. CostNum counts materials besides the main
    // item, so 1 needs two matching items and 2 needs three. Type 1 wants the same gear id and
    // quality; type 2 wants the same slot at the plain quality of the main item's tier, so a main
    // at 42 takes items at 40 but not at 41. With CostNum 0 the other item need not match, yet it
    // must still be plain: GL01 at 20 will do, at 41 it will not.
    const Case cases[] = {
        {"nothing owned", sameItemOne, {}, false},
        {"one item alone", sameItemOne, {{1, "NK01", 2, 10}}, false},
        {"two of one item and quality", sameItemOne, {{1, "NK01", 2, 10}, {2, "NK01", 2, 10}}, true},
        {"same item, other quality", sameItemOne, {{1, "NK01", 2, 10}, {2, "NK01", 2, 20}}, false},
        {"same slot, other item", sameItemOne, {{1, "NK01", 2, 10}, {2, "NK02", 2, 10}}, false},
        {"a card never feeds itself", sameItemOne, {{1, "NK01", 2, 10}, {1, "NK01", 2, 10}}, false},
        {"two needed, one there", {{10, 1, 2}}, {{1, "NK01", 2, 10}, {2, "NK01", 2, 10}}, false},
        {"two needed, two there",
         {{10, 1, 2}},
         {{1, "NK01", 2, 10}, {2, "NK01", 2, 10}, {3, "NK01", 2, 10}},
         true},
        {"same slot and quality", {{40, 2, 1}}, {{1, "NK01", 2, 40}, {2, "NK02", 2, 40}}, true},
        {"same quality, other slot", {{40, 2, 1}}, {{1, "NK01", 2, 40}, {2, "GL01", 3, 40}}, false},
        {"sub-grade main fed by plain items of its tier",
         subGrades,
         {{1, "NK01", 2, 42}, {2, "NK02", 2, 40}, {3, "NK03", 2, 40}, {4, "NK04", 2, 40}},
         true},
        {"sub-grades are never materials",
         subGrades,
         {{1, "NK01", 2, 42}, {2, "NK02", 2, 41}, {3, "NK03", 2, 41}, {4, "NK04", 2, 41}},
         false},
        {"plain items of another tier do not feed a sub-grade",
         subGrades,
         {{1, "NK01", 2, 42}, {2, "NK02", 2, 50}, {3, "NK03", 2, 50}},
         false},
        {"a sub-grade main of cost type 1 finds no material",
         sameItemOne,
         {{1, "NK01", 2, 41}, {2, "NK01", 2, 41}, {3, "NK01", 2, 40}},
         false},
        {"an unknown cost type takes nothing", {{10, 3, 0}}, {{1, "NK01", 2, 10}, {2, "NK01", 2, 10}}, false},
        {"a quality without a formula cannot merge",
         {{20, 1, 1}},
         {{1, "NK01", 2, 10}, {2, "NK01", 2, 10}},
         false},
        {"no cost but another plain item", {{10, 1, 0}}, {{1, "NK01", 2, 10}, {2, "GL01", 3, 20}}, true},
        {"no cost and only sub-grades besides",
         {{10, 1, 0}},
         {{1, "NK01", 2, 10}, {2, "GL01", 3, 41}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own formulas; a row for quality 10 kept from an earlier case
        // would let the case without that formula merge.
        Formulas(c.formulas);
        EXPECT_EQ(MergeRule::AnyCanMerge(c.items), c.canMerge);
    }
}

}  // namespace
}  // namespace game
