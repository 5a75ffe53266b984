/*
 * Answers the rules' questions about the static tables by scanning plain rows held in vectors.
 * Lookups by key share one linear search that returns the first match in table order, or null when
 * there is none. The returned pointers refer to the tables' own storage, so the tables must
 * outlive them and stay unchanged while they are in use. Named limits take another path: the
 * config text is parsed, held at zero or above, and for durations turned into milliseconds.
 */
#include "server/ServerTables.h"

#include "server/Form.h"
#include "server/RuleConstants.h"

#include <algorithm>

namespace game {
namespace {

// Rows are passed by reference because the result points into that vector; adding or removing rows
// can leave it dangling. If two rows match, the later one is never seen.
template <typename Row, typename Pred>
const Row* findRow(const std::vector<Row>& rows, Pred pred) {
    const auto found = std::find_if(rows.begin(), rows.end(), pred);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

const ChapterRow* ServerTables::chapter(int chapterNumber) const {
    return findRow(chapters, [&](const ChapterRow& r) { return r.chapter == chapterNumber; });
}

const ChallengeRow* ServerTables::challenge(int levelId) const {
    return findRow(challenges, [&](const ChallengeRow& r) { return r.levelId == levelId; });
}

int ServerTables::challengeIndex(int levelId) const {
    const ChallengeRow* row = challenge(levelId);
    // The pointer difference is the row's position in the vector, so the order of loading decides
    // it: an id found in the second row gives 1.
    return row ? static_cast<int>(row - challenges.data()) : -1;
}

const AwardRow* ServerTables::award(int chapterNumber, int sector) const {
    return findRow(awards,
                   [&](const AwardRow& r) { return r.chapter == chapterNumber && r.sector == sector; });
}

// An unknown group gives an empty vector, not null. Rows that repeat an item are all kept, and the
// pointers follow the same lifetime rule as single lookups.
std::vector<const RewardRow*> ServerTables::rewardGroup(int rewardId) const {
    std::vector<const RewardRow*> group;
    for (const RewardRow& row : rewards) {
        if (row.rewardId == rewardId) group.push_back(&row);
    }
    return group;
}

const ItemRow* ServerTables::item(int itemId) const {
    return findRow(items, [&](const ItemRow& r) { return r.itemId == itemId; });
}

const AccountLevelRow* ServerTables::accountLevel(int level) const {
    return findRow(accountLevels, [&](const AccountLevelRow& r) { return r.level == level; });
}

const GearRow* ServerTables::gearPiece(std::string_view weaponId) const {
    return findRow(gear, [&](const GearRow& r) { return r.weaponId == weaponId; });
}

bool ServerTables::isCharacter(std::string_view characterId) const {
    return std::find(characters.begin(), characters.end(), characterId) != characters.end();
}

int ServerTables::levelCap(int equipType, int quality) const {
    const UpgradeRow* row = findRow(
        upgrades, [&](const UpgradeRow& r) { return r.equipType == equipType && r.quality == quality; });
    return row ? row->levelCap : 0;
}

const LevelCost* ServerTables::levelCost(bool character, int level) const {
    // Both choices are members of the same type, so the conditional yields a reference and copies
    // nothing; a pointer into a copy would dangle on return.
    return findRow(character ? characterCosts : gearCosts,
                   [&](const LevelCost& r) { return r.level == level; });
}

const CombineRow* ServerTables::combine(int quality) const {
    return findRow(combines, [&](const CombineRow& r) { return r.quality == quality; });
}

const ProductRow* ServerTables::product(int productId) const {
    return findRow(products, [&](const ProductRow& r) { return r.productId == productId; });
}

const DrawBoxRow* ServerTables::drawBox(int id) const {
    return findRow(drawBoxes, [&](const DrawBoxRow& r) { return r.id == id; });
}

const GoldPackRow* ServerTables::goldPack(int goldId) const {
    return findRow(goldPacks, [&](const GoldPackRow& r) { return r.goldId == goldId; });
}

const DiamondPackRow* ServerTables::diamondPack(int orderId) const {
    return findRow(diamondPacks, [&](const DiamondPackRow& r) { return r.orderId == orderId; });
}

// Searches by taskId, which is a separate field from the row's orderId.
const MissionRow* ServerTables::missionByTask(int taskId) const {
    return findRow(missions, [&](const MissionRow& r) { return r.taskId == taskId; });
}

const ActivityRow* ServerTables::activity(int type) const {
    return findRow(activities, [&](const ActivityRow& r) { return r.type == type; });
}

const FundRow* ServerTables::fundRow(int orderId) const {
    return findRow(fund, [&](const FundRow& r) { return r.orderId == orderId; });
}

const SystemRow* ServerTables::system(int systemId) const {
    return findRow(systems, [&](const SystemRow& r) { return r.systemId == systemId; });
}

// Ignores the sector, so for a chapter with several box tiers the row order decides which rates
// are returned.
const AwardRow* ServerTables::firstAward(int chapterNumber) const {
    return findRow(awards, [&](const AwardRow& r) { return r.chapter == chapterNumber; });
}

std::optional<int> ServerTables::configInt(std::string_view key) const {
    const auto* entry = findRow(config, [&](const auto& e) { return e.first == key; });
    if (!entry) return std::nullopt;
    return parseInt(entry->second);
}

int ServerTables::limit(std::string_view key) const {
    // Absent and unreadable values become 0, and so does a negative one: "-5" gives 0, "30" gives
    // 30.
    return std::max(0, configInt(key).value_or(0));
}

std::int64_t ServerTables::energyPeriodMs() const {
    // The constant is 64 bits wide, so the product is too: 1200 seconds give 1,200,000 ms. A
    // missing row gives 0, which a caller must rule out before dividing by the period.
    return limit(kConfigEnergyPeriodSeconds) * kMsPerSecond;
}

std::int64_t ServerTables::patrolCapMs() const {
    // Here the width matters sooner: 36,000 minutes make 2,160,000,000 ms, more than a 32-bit int
    // can hold.
    return limit(kConfigPatrolCapMinutes) * kMsPerMinute;
}

}  // namespace game
