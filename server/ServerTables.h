#pragma once
// What the server's rules read of the static tables: the costs, rewards and
// limits, projected from the compiled game tables into plain rows. Tests fill
// these rows directly; the game server loads them from the tables folder.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ChapterRow {
    int chapter = 0;  // the level_info key, the chapter number
    int energyCost = 0;
};

// One gold-challenge level (level_data rows 11 to 13, in that order).
struct ChallengeRow {
    int levelId = 0;
    int goldPerKill = 0;               // GoldNum
    int killCap = 0;                   // KillNum: kills beyond it earn no more gold
    std::array<int, 3> bossRewards{};  // RewardBoss1..3: reward groups per boss felled
    int completeReward = 0;            // RewardComplete: reward group of a won level
};

// Patrol rates and chapter boxes (award_level).
struct AwardRow {
    int chapter = 0;
    int sector = 0;  // box tier 1 to 3
    int rewardId = 0;
    int goldPerMin = 0;
    int expPerMin = 0;
    int equipmentInterval = 0;  // minutes per equipment piece; 0: none
    int paperInterval = 0;      // minutes per drawing
    int pillInterval = 0;       // minutes per experience bottle
};

struct RewardRow {
    int rewardId = 0;
    int itemType = 0;    // 1 an item of the item table; 2 equipment; 3 a character
    std::string itemId;  // item key, gear id or character id, as text
    int quality = 0;
    int minNum = 0;
    int maxNum = 0;
    int dropRate = 0;  // weight when a draw picks one row
};

struct ItemRow {
    int itemId = 0;
    int patrolGold = 0;  // minutes of patrol gold one unit stands for (item 23)
    int patrolExp = 0;   // minutes of patrol experience (item 24)
};

struct AccountLevelRow {
    int level = 0;
    int exp = 0;       // experience needed to pass the level
    int rewardId = 0;  // group given when the level is passed
};

struct GearRow {
    std::string weaponId;
    int slot = 0;  // EquipType 2 to 6
};

struct UpgradeRow {
    int equipType = 0;
    int quality = 0;
    int levelCap = 0;
};

// Cost of the step from `level` to the next (gear_paper, character_upgrade).
struct LevelCost {
    int level = 0;
    int amount = 0;  // drawings of the slot, or experience bottles
    int gold = 0;
};

struct CombineRow {
    int quality = 0;
    int costType = 0;  // 1 the same item, 2 the same slot
    int costNum = 0;
};

struct TalentRow {
    int evolveId = 0;
    int playerLevel = 0;
    bool core = false;
    int gold = 0;
};

struct ProductRow {
    int productId = 0;
    int index = 0;  // the shop slot and the kind of good
    std::string description;
    int costId = 0;  // 2 gems, 3 gold
    int costNum = 0;
    int freeTimes = 0;
    int adsTimes = 0;
    int limit = 0;
    int rewardId = 0;
};

struct DrawBoxRow {
    int id = 0;    // the crate, 1 to 3
    int type = 0;  // 1 single draws, 2 the ten-draw; the request's supplyType
    int costKey = 0;
    int oneCost = 0;  // gems for crates 1 and 2
    int tenCost = 0;  // gems for crate 3
    int freeIntervalMinutes = 0;
    int freeTimes = 0;
    int adsTimes = 0;
    int drawTimes = 0;  // paid draws per day
    int rewardId = 0;
    int guaranteeTimes = 0;
    int guaranteeReward = 0;
};

struct GoldPackRow {
    int goldId = 0;
    int freeTimes = 0;
    int adsTimes = 0;
    int cost = 0;  // gems
    int rewardHours = 0;
};

struct DiamondPackRow {
    int orderId = 0;
    int diamonds = 0;
};

struct MissionRow {
    int orderId = 0;
    int taskId = 0;
    int taskGroup = 0;
    int type = 0;  // 1 daily, 2 weekly, else achievement
    int targetType = 0;
    int target = 0;
    int rewardId = 0;
    int dailyPoint = 0;
    int weeklyPoint = 0;
};

struct ActivityRow {
    int type = 0;                // 1 daily, 2 weekly
    std::vector<int> points;     // the five box thresholds
    std::vector<int> rewardIds;  // the five box reward groups
};

struct DayReward {
    int day = 0;
    int rewardId = 0;
};

struct FundRow {
    int orderId = 0;
    int level = 0;
    std::array<int, 3> rewards{};  // Reward1..3: the groups of the three tiers
};

struct MailRow {
    int orderId = 0;
    int day = 0;        // the account's day (1 = the day it was made) the mail arrives
    int awardType = 0;  // item key of the attachment, 0 for none
    int sum = 0;
};

struct SystemRow {
    int systemId = 0;
    int chapter = 0;  // open once the highest open chapter exceeds it
    int level = 0;    // open once the account level reaches it
};

struct ServerTables {
    std::vector<ChapterRow> chapters;
    std::vector<ChallengeRow> challenges;
    std::vector<AwardRow> awards;
    std::vector<RewardRow> rewards;
    std::vector<ItemRow> items;
    std::vector<AccountLevelRow> accountLevels;
    std::vector<GearRow> gear;
    std::vector<std::string> characters;  // character ids, by hero number from 1
    std::vector<UpgradeRow> upgrades;
    std::vector<LevelCost> gearCosts;
    std::vector<LevelCost> characterCosts;
    std::vector<CombineRow> combines;
    std::vector<TalentRow> talents;
    std::vector<ProductRow> products;
    std::vector<DrawBoxRow> drawBoxes;
    std::vector<GoldPackRow> goldPacks;
    std::vector<DiamondPackRow> diamondPacks;
    std::vector<MissionRow> missions;
    std::vector<ActivityRow> activities;
    std::vector<DayReward> signInDays;
    std::vector<DayReward> cumulativeDays;
    std::vector<FundRow> fund;
    std::vector<MailRow> mail;
    std::vector<SystemRow> systems;
    std::vector<std::pair<std::string, std::string>> config;  // named constants by key

    const ChapterRow* chapter(int chapterNumber) const;
    const ChallengeRow* challenge(int levelId) const;
    // The challenge position (0 to 2) of a level id, or -1.
    int challengeIndex(int levelId) const;
    const AwardRow* award(int chapterNumber, int sector) const;
    // The reward rows of one group, in table order.
    std::vector<const RewardRow*> rewardGroup(int rewardId) const;
    const ItemRow* item(int itemId) const;
    const AccountLevelRow* accountLevel(int level) const;
    const GearRow* gearPiece(std::string_view weaponId) const;
    bool isCharacter(std::string_view characterId) const;
    int levelCap(int equipType, int quality) const;  // 0 when there is no row
    const LevelCost* levelCost(bool character, int level) const;
    const CombineRow* combine(int quality) const;
    const ProductRow* product(int productId) const;
    const DrawBoxRow* drawBox(int id) const;
    const GoldPackRow* goldPack(int goldId) const;
    const DiamondPackRow* diamondPack(int orderId) const;
    const MissionRow* missionByTask(int taskId) const;
    const ActivityRow* activity(int type) const;
    const FundRow* fundRow(int orderId) const;
    const SystemRow* system(int systemId) const;
    // The first award row of a chapter (the rate the shop and tasks quote).
    const AwardRow* firstAward(int chapterNumber) const;
    // A named constant read as a whole number; nothing when absent or not a number.
    std::optional<int> configInt(std::string_view key) const;
    // A limit of the rules from the config table; 0 (nothing allowed) when
    // the row is missing, which loading the tables reports.
    int limit(std::string_view key) const;
    std::int64_t energyPeriodMs() const;
    std::int64_t patrolCapMs() const;
};

}  // namespace game
