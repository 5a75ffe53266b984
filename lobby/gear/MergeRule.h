#pragma once
// Whether some owned item (a piece of equipment or a hero) can be merged now,
// as the red dots of the equipment and character views tell it. The rule for
// a main item M is the static_combine_formula row of M's quality:
// - cost type 1: the materials are the same item (same id) of the same quality;
// - cost type 2: the same slot and, for a plain M, the same quality, for a
//   sub-grade M (41, 42, 51, ...) the same tier (quality / 10);
// - any other cost type takes nothing.
// Sub-grade items are never materials. M can merge when some other item is
// not a sub-grade and at least CostNum items qualify. A quality without a
// formula row cannot be merged.

#include <string>
#include <vector>

namespace game {

struct MergeEntry {
    int itemId = 0;    // the inventory id; an entry never feeds itself
    std::string item;  // what "the same item" compares: a gear id, a hero's main weapon
    int slot = 0;      // the EquipType
    int quality = 0;   // the QualityType
};

class MergeRule {
public:
    static constexpr int kSameItem = 1;
    static constexpr int kSameSlot = 2;
    static constexpr int kTierStep = 10;

    static bool IsSubGrade(int quality) { return quality % kTierStep != 0; }
    // True when some entry can merge now.
    static bool AnyCanMerge(const std::vector<MergeEntry>& entries);
    // For each entry, in order, whether it can merge now.
    static std::vector<bool> CanMergeEach(const std::vector<MergeEntry>& entries);
};

}  // namespace game
