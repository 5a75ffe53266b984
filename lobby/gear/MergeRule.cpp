#include "lobby/gear/MergeRule.h"

#include <map>
#include <tuple>

#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"

// Counted by group rather than pair by pair, so a long inventory costs one
// pass and a few map look-ups per entry.

namespace game {
namespace {

// The material group an entry belongs to under one cost type. A plain
// material of a plain main item has its quality, so "same quality" within a
// slot and "same tier" within a slot are one key for plain materials.
using GroupKey = std::tuple<int, std::string, int, int>;  // cost type, item, slot, grade

GroupKey KeyOf(int costType, const MergeEntry& entry) {
    if (costType == MergeRule::kSameItem) return {costType, entry.item, 0, entry.quality};
    return {costType, std::string(), entry.slot, entry.quality / MergeRule::kTierStep};
}

struct Counts {
    int plain = 0;                  // entries that are not sub-grades
    std::map<int, int> plainById;   // the same, by inventory id
    std::map<GroupKey, int> group;  // plain entries by group
    std::map<std::pair<GroupKey, int>, int> groupById;

    void add(const MergeEntry& entry) {
        ++plain;
        ++plainById[entry.itemId];
        for (const int costType : {MergeRule::kSameItem, MergeRule::kSameSlot}) {
            GroupKey key = KeyOf(costType, entry);
            ++groupById[{key, entry.itemId}];
            ++group[std::move(key)];
        }
    }
    // Plain entries of the group, leaving out those with this inventory id.
    int OthersIn(const GroupKey& key, int itemId) const {
        return Count(group, key) - Count(groupById, {key, itemId});
    }

    template <class Key>
    static int Count(const std::map<Key, int>& counts, const Key& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }
};

bool CanMerge(const MergeEntry& main, const Counts& counts) {
    const int row = TabGet::Get_static_combine_formula_ORDERID(main.quality);
    const static_combine_formula* formula = row != 0 ? static_combine_formula::Find(row) : nullptr;
    if (!formula) return false;
    if (counts.plain - Counts::Count(counts.plainById, main.itemId) <= 0) return false;
    int candidates = 0;
    if (formula->CostType == MergeRule::kSameItem) {
        // A sub-grade main item needs materials of its own quality, and those are never materials.
        if (!MergeRule::IsSubGrade(main.quality))
            candidates = counts.OthersIn(KeyOf(formula->CostType, main), main.itemId);
    } else if (formula->CostType == MergeRule::kSameSlot) {
        candidates = counts.OthersIn(KeyOf(formula->CostType, main), main.itemId);
    } else {
        return false;
    }
    return candidates >= formula->CostNum;
}

Counts CountsOf(const std::vector<MergeEntry>& entries) {
    Counts counts;
    for (const MergeEntry& entry : entries) {
        if (!MergeRule::IsSubGrade(entry.quality)) counts.add(entry);
    }
    return counts;
}

}  // namespace

bool MergeRule::AnyCanMerge(const std::vector<MergeEntry>& entries) {
    const Counts counts = CountsOf(entries);
    for (const MergeEntry& main : entries) {
        if (CanMerge(main, counts)) return true;
    }
    return false;
}

std::vector<bool> MergeRule::CanMergeEach(const std::vector<MergeEntry>& entries) {
    const Counts counts = CountsOf(entries);
    std::vector<bool> each;
    each.reserve(entries.size());
    for (const MergeEntry& main : entries) each.push_back(CanMerge(main, counts));
    return each;
}

}  // namespace game
