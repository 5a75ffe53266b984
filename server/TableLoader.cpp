/*
 * Builds the server's rule tables from a folder of table files. loadServerTables first reads the
 * needed files into the static Tables of their record types, and the project functions then copy
 * the fields the rules use into one ServerTables, so loading must be finished before projecting. A
 * missing file leaves its list empty with a warning, while an unknown or damaged table stops the
 * load with an exception. The limits are checked last, once projectBattle has filled the config.
 */
#include "server/TableLoader.h"

#include "server/Form.h"
#include "server/RuleConstants.h"

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/RecordType.h"
#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"

#include <algorithm>
#include <stdexcept>

namespace game {
namespace {

// The gold-challenge levels are these rows of the level table, in this order.
constexpr std::array<int, 3> kChallengeRowKeys{11, 12, 13};
// The talent lookups examine these keys only.
constexpr int kTalentTreeLastKey = 200;
// Both ends count: keys 200, 241 and 261 are kept, while 201 to 240 and 262 are dropped.
constexpr int kTalentExtraFirstKey = 241;
constexpr int kTalentExtraLastKey = 261;
constexpr char kListSeparator = '|';

// The tables the rules read; the others are not loaded.
const std::vector<std::string_view>& neededTables() {
    // A table that a project function reads must be named here, or its list comes out empty
    // without a warning.
    static const std::vector<std::string_view> names{
        static_level_info::kName,          static_level_data::kName,
        static_character_attribute::kName, static_config_value::kName,
        static_gear_data::kName,           static_upgrade_data::kName,
        static_character_upgrade::kName,   static_gear_paper::kName,
        static_combine_formula::kName,     static_dna_data::kName,
        static_product_data::kName,        static_drawbox_data::kName,
        static_gold_purchase::kName,       static_diamond_data::kName,
        static_reward_data::kName,         static_item_data::kName,
        static_award_level::kName,         static_account_level::kName,
        static_mission_data::kName,        static_mission_reward::kName,
        static_checkin_cum::kName,         static_checkin_dailyreward::kName,
        static_fund_level::kName,          static_mail_data::kName,
        static_system_unlock::kName};
    return names;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    auto bytes = engine::readFileBytes(file);
    if (!bytes) throw std::runtime_error("cannot read " + file.string());
    return std::move(*bytes);
}

void loadTable(const std::filesystem::path& folder, std::string_view name) {
    const RecordType* type = findRecordType(name);
    if (!type) throw std::logic_error("no record type " + std::string(name));
    // Unloaded before the file is looked for, so rows of an earlier load don't remain when the
    // file is gone.
    type->unload();
    const std::filesystem::path file = folder / std::string(name);
    if (!std::filesystem::exists(file)) {
        engine::Log::warning("table " + std::string(name) + " is missing from " + folder.string());
        return;
    }
    try {
        // readFile runs inside the try, so a file that can't be read is reported as damaged too,
        // with the table's name in front.
        type->LoadBytes(readFile(file));
    } catch (const std::exception& error) {
        throw std::runtime_error("table " + std::string(name) + " is damaged: " + error.what());
    }
}

// The rows of a table in key order, as the client's lookups visit them.
template <class T>
std::vector<const T*> rowsOf() {
    std::vector<const T*> rows;
    // Tables is null for a table that wasn't loaded; the empty result lets the project functions
    // pass over it.
    if (!T::Tables) return rows;
    // The pointers refer to entries inside T::Tables, so they must not be kept past the next
    // unload of that type.
    for (const auto& entry : *T::Tables) rows.push_back(&entry.second);
    std::sort(rows.begin(), rows.end(), [](const T* a, const T* b) { return a->OrderId < b->OrderId; });
    return rows;
}

int numberIn(const std::string& text, std::string_view what) {
    // Empty text counts as 0 silently; other text that isn't a number costs a warning, not the
    // load.
    if (text.empty()) return 0;
    if (const std::optional<int> value = parseInt(text)) return *value;
    engine::Log::warning(std::string(what) + " \"" + text + "\" is not a whole number; read as 0");
    return 0;
}

std::vector<int> numberList(const std::string& text, std::string_view what) {
    std::vector<int> numbers;
    std::size_t start = 0;
    // The text "10|20||5" gives 10, 20, 0 and 5: an empty piece keeps its place as 0, so later
    // entries don't shift. A separator at the end adds a last 0, because start may equal the size
    // once. Empty text gives no entries, not a single 0.
    while (start <= text.size() && !text.empty()) {
        // find gives npos for the last piece; the min turns that into the end of the text, and
        // start then passes the size and ends the loop.
        const std::size_t end = std::min(text.find(kListSeparator, start), text.size());
        numbers.push_back(numberIn(text.substr(start, end - start), what));
        start = end + 1;
    }
    return numbers;
}

void projectBattle(ServerTables& t) {
    for (const auto* r : rowsOf<static_level_info>()) t.chapters.push_back({r->LevelId, r->EnergyCost});
    // Found by key, not by order. A missing row is left out, so the challenges after it move up a
    // place.
    for (const int key : kChallengeRowKeys) {
        const static_level_data* r = static_level_data::Find(key);
        if (!r) continue;
        t.challenges.push_back({r->LevelId,
                                numberIn(r->GoldNum, "GoldNum"),
                                numberIn(r->KillNum, "KillNum"),
                                {r->RewardBoss1, r->RewardBoss2, r->RewardBoss3},
                                r->RewardComplete});
    }
    for (const auto* r : rowsOf<static_character_attribute>()) t.characters.push_back(r->CharacterId);
    if (static_config_value::Tables) {
        // Copied without sorting, as configInt looks values up by key.
        for (const auto& [key, row] : *static_config_value::Tables) t.config.emplace_back(key, row.Value);
    }
}

void projectGear(ServerTables& t) {
    for (const auto* r : rowsOf<static_gear_data>()) t.gear.push_back({r->WeaponId, r->Type});
    for (const auto* r : rowsOf<static_upgrade_data>())
        t.upgrades.push_back({r->Code, r->CharacterId, r->LevelCap});
    for (const auto* r : rowsOf<static_gear_paper>()) t.gearCosts.push_back({r->Level, r->Amount, r->Gold});
    for (const auto* r : rowsOf<static_character_upgrade>())
        t.characterCosts.push_back({r->Level, r->Amount, r->Gold});
    for (const auto* r : rowsOf<static_combine_formula>())
        t.combines.push_back({r->QualityId, r->CostType, r->CostNum});
    for (const auto* r : rowsOf<static_dna_data>()) {
        const bool examined = r->OrderId <= kTalentTreeLastKey ||
                              (r->OrderId >= kTalentExtraFirstKey && r->OrderId <= kTalentExtraLastKey);
        if (examined) t.talents.push_back({r->EvolveId, r->PlayerLevel, r->Core != 0, r->Gold});
    }
}

void projectShop(ServerTables& t) {
    for (const auto* r : rowsOf<static_product_data>()) {
        // Values are matched to the row's fields by position. Two swapped numbers would still
        // compile, so the order must follow the target struct; the same goes for the other lists
        // built this way.
        t.products.push_back({r->ProductId, r->Index, r->ProductDESC, r->CostId, r->CostNum, r->FreeTimes,
                              r->FreeAdsTimes, r->Limit, r->Reward});
    }
    for (const auto* r : rowsOf<static_drawbox_data>()) {
        t.drawBoxes.push_back({r->Id, r->Type, r->CostKey, r->OneCostNum, r->TenCostNum, r->FreeInterval,
                               r->FreeTimes, r->FreeAdsTimes, r->DrawTimes, r->Reward, r->GuaranteesTimes,
                               r->GuaranteesReward});
    }
    for (const auto* r : rowsOf<static_gold_purchase>()) {
        t.goldPacks.push_back({r->GoldId, r->FreeTimes, r->FreeAdsTimes, r->Cost, r->RewardHours});
    }
    for (const auto* r : rowsOf<static_diamond_data>()) t.diamondPacks.push_back({r->OrderId, r->DiamondNum});
}

void projectRewards(ServerTables& t) {
    for (const auto* r : rowsOf<static_reward_data>()) {
        t.rewards.push_back(
            {r->RewardId, r->ItemType, r->ItemId, r->ItemQuality, r->ItemMinNum, r->ItemMaxNum, r->DropRate});
    }
    for (const auto* r : rowsOf<static_item_data>())
        t.items.push_back({r->ItemId, r->PatrolGold, r->PatrolExp});
    for (const auto* r : rowsOf<static_award_level>()) {
        t.awards.push_back({r->Level, r->Sector, r->RewardId, r->GoldPerMin, r->ExpPerMin,
                            r->EquipmentDropInterval, r->PaperDropInterval, r->PillDropInterval});
    }
    for (const auto* r : rowsOf<static_account_level>())
        t.accountLevels.push_back({r->AccountLv, r->AccountExp, r->Reward});
}

void projectActivities(ServerTables& t) {
    for (const auto* r : rowsOf<static_mission_data>()) {
        t.missions.push_back({r->OrderId, r->TaskId, r->TaskGroup, r->Type, r->TargetType,
                              numberIn(r->Target, "mission Target"), r->Reward, r->DailyPoint,
                              r->WeeklyPoint});
    }
    // Row 1 holds the daily boxes, row 2 the weekly ones.
    for (const auto* r : rowsOf<static_mission_reward>()) {
        // Point and Reward each hold a list in one text. numberList keeps empty pieces, so the
        // entries of the two lists still line up by position.
        t.activities.push_back(
            {r->OrderId, numberList(r->Point, "box Point"), numberList(r->Reward, "box Reward")});
    }
    // signIn takes the reward at index signInNum, so the key order from rowsOf decides the cycle;
    // the Day value isn't used there.
    for (const auto* r : rowsOf<static_checkin_dailyreward>()) t.signInDays.push_back({r->Day, r->Reward});
    for (const auto* r : rowsOf<static_checkin_cum>()) t.cumulativeDays.push_back({r->Day, r->Reward});
    for (const auto* r : rowsOf<static_fund_level>()) {
        t.fund.push_back({r->OrderId, r->Level, {r->Reward1, r->Reward2, r->Reward3}});
    }
    for (const auto* r : rowsOf<static_mail_data>())
        t.mail.push_back({r->OrderId, r->Day, r->AwardType, r->Sum});
    for (const auto* r : rowsOf<static_system_unlock>())
        t.systems.push_back({r->SystemId, r->Chapter, r->Level});
}

// The limits the rules read from the config table; a missing one allows nothing.
void reportMissingLimits(const ServerTables& t) {
    for (const std::string_view key : kRequiredLimits) {
        // The first test guards the dereference in the second, for a key that gives no number to
        // compare. The load goes on after the error.
        if (!t.configInt(key) || *t.configInt(key) <= 0) {
            engine::Log::error(
                "static_config_value row " + std::string(key) +
                " is missing or not a whole number above 0; the rule it limits allows nothing");
        }
    }
}

}  // namespace

ServerTables loadServerTables(const std::filesystem::path& folder) {
    // A wrong folder stops the load here; otherwise its tables would just count as missing and the
    // server would get empty lists.
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("no tables folder " + folder.string());
    for (const std::string_view name : neededTables()) loadTable(folder, name);
    ServerTables tables;
    projectBattle(tables);
    projectGear(tables);
    projectShop(tables);
    projectRewards(tables);
    projectActivities(tables);
    reportMissingLimits(tables);
    return tables;
}

}  // namespace game
