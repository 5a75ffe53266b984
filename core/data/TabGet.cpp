/*
 * Turns a natural key, such as an item id or a level, into the OrderId of its row by trying keys
 * in ascending order and testing each row found. The public lookups differ in the record type and
 * the fields they compare; the walking is done by the range helpers, which they reach directly or
 * through firstByCount. Nothing is indexed or remembered between calls, so a lookup costs a walk
 * over the keys and sees the tables as they are at that moment.
 */
#include "core/data/TabGet.h"

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"

namespace game {
namespace {

// The talent lookups stop their first scan here; keys 201 to 240 are visited by neither of them.
constexpr int kDnaTreeLast = 200;
constexpr int kDnaExtraFirst = 241;
constexpr int kDnaExtraLast = 261;

// Both ends are included, and a range whose last is below first answers 0 at once. The 0 can mean
// "no row" because the callers here start at 1 or higher.
template <class T, class Match>
int firstInRange(int first, int last, Match match) {
    for (int key = first; key <= last; ++key) {
        const T* row = T::Find(key);
        if (row && match(*row)) return key;
    }
    return 0;
}

// The count serves as the highest key to try: with 3 rows the keys 1, 2 and 3 are visited, and a
// row keyed 5 would not be reached.
template <class T>
int rowCount() {
    return T::Tables ? static_cast<int>(T::Tables->size()) : 0;
}

template <class T, class Match>
int firstByCount(Match match) {
    return firstInRange<T>(1, rowCount<T>(), match);
}

template <class T, class Match>
std::vector<int> allInRange(int first, int last, Match match) {
    std::vector<int> keys;
    for (int key = first; key <= last; ++key) {
        const T* row = T::Find(key);
        if (row && match(*row)) keys.push_back(key);
    }
    return keys;
}

}  // namespace

int TabGet::Get_static_character_attribute_ORDERID(std::string_view charId) {
    return firstByCount<static_character_attribute>([&](const auto& r) { return r.CharacterId == charId; });
}

int TabGet::Get_static_gear_data_ORDERID(std::string_view weaponId) {
    return firstByCount<static_gear_data>([&](const auto& r) { return r.WeaponId == weaponId; });
}

int TabGet::Get_static_language_list_ORDERID(std::string_view languageId) {
    return firstByCount<static_language_list>([&](const auto& r) { return r.LanguageId == languageId; });
}

int TabGet::Get_static_upgrade_data_ORDERID(int equipType, int qualityType) {
    // equipType is compared with Code and qualityType with CharacterId.
    return firstByCount<static_upgrade_data>(
        [&](const auto& r) { return r.Code == equipType && r.CharacterId == qualityType; });
}

int TabGet::Get_static_award_level_ORDERID(int levelid, int boxId) {
    return firstByCount<static_award_level>(
        [&](const auto& r) { return r.Level == levelid && r.Sector == boxId; });
}

int TabGet::Get_static_award_level_ORDERID(int levelid) {
    // When several sectors share a level, the row with the lowest key answers.
    return firstByCount<static_award_level>([&](const auto& r) { return r.Level == levelid; });
}

int TabGet::Get_static_item_data_ORDERID(int itemId) {
    return firstByCount<static_item_data>([&](const auto& r) { return r.ItemId == itemId; });
}

int TabGet::Get_static_combine_formula_ORDERID(int quality) {
    return firstByCount<static_combine_formula>([&](const auto& r) { return r.QualityId == quality; });
}

int TabGet::Get_static_product_data_ORDERID(int productId) {
    return firstByCount<static_product_data>([&](const auto& r) { return r.ProductId == productId; });
}

int TabGet::Get_static_fund_level_ORDERID(int level) {
    return firstByCount<static_fund_level>([&](const auto& r) { return r.Level == level; });
}

int TabGet::Get_static_mission_data_ORDERID(int taskId) {
    return firstByCount<static_mission_data>([&](const auto& r) { return r.TaskId == taskId; });
}

int TabGet::Get_static_checkin_cum_ORDERID(int day) {
    return firstByCount<static_checkin_cum>([&](const auto& r) { return r.Day == day; });
}

int TabGet::Get_static_account_level_ORDERTD(int level) {
    return firstByCount<static_account_level>([&](const auto& r) { return r.AccountLv == level; });
}

std::vector<int> TabGet::Get_static_reward_data_ORDERIDs(int rewardid) {
    return allInRange<static_reward_data>(1, rowCount<static_reward_data>(),
                                          [&](const auto& r) { return r.RewardId == rewardid; });
}

std::vector<int> TabGet::Get_static_dna_data_ORDERIDS(int level) {
    // The bound is fixed instead of the row count, so rows from key 241 on stay out even when
    // their level matches.
    return allInRange<static_dna_data>(1, kDnaTreeLast,
                                       [&](const auto& r) { return r.PlayerLevel == level && r.Core == 0; });
}

int TabGet::Get_static_dna_data_ORDERID(int evolveId) {
    const auto match = [&](const static_dna_data& r) { return r.EvolveId == evolveId; };
    // Any key found is at least 1, so a nonzero result ends the lookup; an id present in both
    // ranges answers from the first.
    if (const int key = firstInRange<static_dna_data>(1, kDnaTreeLast, match)) return key;
    return firstInRange<static_dna_data>(kDnaExtraFirst, kDnaExtraLast, match);
}

}  // namespace game
