// The registration of every record type, in load order: battle tables, then
// lobby tables.

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/RecordType.h"

namespace game {
namespace {

// Makes one descriptor per record type and returns pointers to them in the order of the template
// arguments.
template <class... T>
std::vector<const RecordType*> recordTypes() {
    // Static, so the pointers handed out stay valid after the return; each distinct argument list
    // gets a tuple of its own.
    static const std::tuple<RecordTypeOf<T>...> types;
    // Picking by type compiles only if each record type occurs once in the list, which rules out a
    // double registration.
    return {&std::get<RecordTypeOf<T>>(types)...};
}

}  // namespace

// Built on the first call, so no other file's static initialisation has to come first.
const std::vector<const RecordType*>& battleRecordTypes() {
    static const std::vector<const RecordType*> types = recordTypes<
        static_character_attribute, static_weapon_attribute, static_buff_data, static_gearskill_data,
        static_monster_attribute, static_boss_attribute, static_level_director1, static_level_director2,
        static_level_director3, static_level_director4, static_level_director5, static_level_director6,
        static_level_director7, static_level_director8, static_level_director9, static_level_director10,
        static_level_director11, static_level_director12, static_level_director13, static_level_director14,
        static_level_director15, static_level_director16, static_level_director17, static_level_director18,
        static_level_director19, static_level_director20, static_3mins_director1, static_3mins_director2,
        static_3mins_director3, static_path_data, static_item_director, static_level_info, static_level_data,
        static_sfx_table, static_config_value, static_monster_skill, static_rogue_director>();
    return types;
}

// A lobby record left out here is neither loaded through this list nor found by findRecordType.
const std::vector<const RecordType*>& lobbyRecordTypes() {
    static const std::vector<const RecordType*> types =
        recordTypes<static_gear_data, static_upgrade_data, static_character_upgrade, static_gear_paper,
                    static_combine_formula, static_dna_data, static_product_data, static_drawbox_data,
                    static_gold_purchase, static_diamond_data, static_reward_data, static_item_data,
                    static_award_level, static_account_level, static_mission_data, static_mission_reward,
                    static_checkin_cum, static_checkin_dailyreward, static_fund_level, static_mail_data,
                    static_language_list, static_system_unlock, static_award_7days, static_award_new7,
                    static_award_data, static_box_data, static_fund_data, static_grow_data, static_guide_list,
                    static_paper_data, static_patrol_data, static_store_data>();
    return types;
}

// With 37 battle and 32 lobby types the list has 69 entries, and the first lobby type sits at
// index 37.
const std::vector<const RecordType*>& allRecordTypes() {
    static const std::vector<const RecordType*> types = [] {
        // A copy, so appending the lobby types leaves the battle list as it was.
        std::vector<const RecordType*> all = battleRecordTypes();
        const auto& lobby = lobbyRecordTypes();
        all.insert(all.end(), lobby.begin(), lobby.end());
        return all;
    }();
    return types;
}

// Compares with the short name, so text carrying the "Template." prefix of fullName finds nothing.
// The search is linear, and an unknown name gives null, which the caller has to check.
const RecordType* findRecordType(std::string_view name) {
    for (const RecordType* type : allRecordTypes()) {
        if (type->name() == name) return type;
    }
    return nullptr;
}

}  // namespace game
