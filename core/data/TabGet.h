#pragma once
// Lookups by natural key. Each answers the OrderId of the matching row, or 0
// for "no row" (0 is never a key: check it before use), or a list of
// OrderIds. The scans visit keys 1 to the table's row count in order, the
// first match winning; keys missing inside that range are passed over, and an
// unloaded table matches nothing.

#include <string_view>
#include <vector>

namespace game {

class TabGet {
public:
    static int Get_static_character_attribute_ORDERID(std::string_view charId);
    static int Get_static_gear_data_ORDERID(std::string_view weaponId);
    static int Get_static_language_list_ORDERID(std::string_view languageId);
    static int Get_static_upgrade_data_ORDERID(int equipType, int qualityType);
    static int Get_static_award_level_ORDERID(int levelid, int boxId);
    static int Get_static_award_level_ORDERID(int levelid);
    static int Get_static_item_data_ORDERID(int itemId);
    static int Get_static_combine_formula_ORDERID(int quality);
    static int Get_static_product_data_ORDERID(int productId);
    static int Get_static_fund_level_ORDERID(int level);
    static int Get_static_mission_data_ORDERID(int taskId);
    static int Get_static_checkin_cum_ORDERID(int day);
    static int Get_static_account_level_ORDERTD(int level);

    // Every row of the reward group, in key order; empty when none.
    static std::vector<int> Get_static_reward_data_ORDERIDs(int rewardid);
    // Non-core talents of a tier, among keys 1 to 200.
    static std::vector<int> Get_static_dna_data_ORDERIDS(int level);
    // The talent with this evolve id among keys 1..200, then 241..261.
    static int Get_static_dna_data_ORDERID(int evolveId);
};

}  // namespace game
