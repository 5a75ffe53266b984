#pragma once
// Limits of the server's rules that no table holds: the client's own fixed
// values (energy cap and period, the box steps, the last chapter) and the
// server's daily allowances.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// Energy: shown against 30, one point back every 360 s below that.
inline constexpr int kEnergyCap = 30;
inline constexpr std::int64_t kEnergyPeriodMs = 360'000;

// The fight clock stops at 600 s; three bosses win a level.
inline constexpr int kGameTotalTime = 600;
inline constexpr int kBossesPerLevel = 3;
// Chapter boxes are earned at 3, 6 and 9 minutes of survival.
inline constexpr int kBoxSurvivalStep = 180;
// The client opens chapters up to this one.
inline constexpr int kLastChapter = 9;

// Patrol income stops growing after 16 hours.
inline constexpr std::int64_t kPatrolCapMs = 16LL * 60 * 60 * 1000;
inline constexpr std::int64_t kMsPerMinute = 60'000;
inline constexpr int kSecondsPerMinute = 60;
// The tutorial patrol shows, and the client credits itself, this much.
inline constexpr int kGuidePatrolGold = 2500;
inline constexpr int kGuidePatrolExp = 1000;

// Daily allowances.
inline constexpr int kChallengeAttemptsPerDay = 3;
inline constexpr int kEnergyVideoBuysPerDay = 3;
inline constexpr int kEnergyGemBuysPerDay = 5;
inline constexpr int kQuickPatrolFreePerDay = 1;
inline constexpr int kQuickPatrolVideoPerDay = 2;
inline constexpr int kQuickPatrolEnergyPerDay = 3;
inline constexpr int kDailyGoodsSlots = 6;

// Named constants of the config table.
inline constexpr std::string_view kConfigQuickPatrolMinutes = "8";
inline constexpr std::string_view kConfigQuickPatrolEnergy = "10";
inline constexpr std::string_view kConfigEnergyPerGemBuy = "12";
inline constexpr std::string_view kConfigEnergyPerVideo = "13";
inline constexpr std::string_view kConfigEnergyGemPrice = "14";

// A new account starts full of energy, with the hero the battle defaults to.
inline constexpr int kStartHeroNumber = 5;

// Merging moves an item one step up this ladder.
inline constexpr std::array<int, 12> kQualityLadder{10, 20, 30, 40, 41, 42, 50, 51, 52, 60, 61, 62};
inline constexpr int kLowestQuality = 10;

// The tutorial keys of the client; a guide's claim key is its position here.
inline constexpr std::array<std::string_view, 10> kGuideNames{
    "guide_control", "guide_character", "guide_talent",        "guide_3pick1",    "guide_1stdefeat",
    "guide_patrol",  "guide_shop",      "guide_goldchallenge", "guide_1st5pick1", "guide_2nd5pick1"};
inline constexpr std::string_view kGuidePatrol = "guide_patrol";
// The hero picks and the five heroes they offer.
inline constexpr std::array<std::string_view, 2> kHeroPickGuides{"guide_1st5pick1", "guide_2nd5pick1"};
inline constexpr std::array<std::string_view, 5> kHeroPickChoices{"C001", "C002", "C003", "C005", "C006"};

// States of a claimable thing (a task, a box, a fund reward) in the replies.
inline constexpr int kStateOpen = 0;
inline constexpr int kStateReady = 1;
inline constexpr int kStateClaimed = 2;

// Pay types of the purchase requests.
enum class PayType : int { Free = 1, Video = 2, Key = 3, Gems = 4, Store = 5 };

// How a quick patrol is paid for.
enum class QuickType : int { Free = 1, Video = 2, Energy = 3 };

// Currencies of the product table's CostId.
inline constexpr int kCostGems = 2;
inline constexpr int kCostGold = 3;

}  // namespace game
