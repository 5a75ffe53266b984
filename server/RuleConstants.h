#pragma once
// Limits of the server's rules that no table holds (the client's own fixed
// values: the box steps, the last chapter), and the keys of those the config
// table holds (the energy cap and period, the daily allowances).

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// The fight clock stops at 600 s; three bosses win a level.
inline constexpr int kGameTotalTime = 600;
inline constexpr int kBossesPerLevel = 3;
// Chapter boxes are earned at 3, 6 and 9 minutes of survival.
inline constexpr int kBoxSurvivalStep = 180;
// The client opens chapters up to this one.
inline constexpr int kLastChapter = 9;

inline constexpr std::int64_t kMsPerSecond = 1'000;
inline constexpr std::int64_t kMsPerMinute = 60'000;
inline constexpr int kSecondsPerMinute = 60;
// The tutorial patrol shows, and the client credits itself, this much.
inline constexpr int kGuidePatrolGold = 2500;
inline constexpr int kGuidePatrolExp = 1000;

inline constexpr int kDailyGoodsSlots = 6;

// Named constants of the config table. Energy is shown against the cap, one
// point back every period below it; patrol income stops growing at its cap.
inline constexpr std::string_view kConfigEnergyCap = "1";
inline constexpr std::string_view kConfigEnergyPeriodSeconds = "2";
inline constexpr std::string_view kConfigPatrolCapMinutes = "3";
// Daily allowances.
inline constexpr std::string_view kConfigChallengeAttempts = "4";
inline constexpr std::string_view kConfigQuickPatrolFree = "5";
inline constexpr std::string_view kConfigEnergyGemBuys = "6";
inline constexpr std::string_view kConfigEnergyVideoBuys = "7";
inline constexpr std::string_view kConfigQuickPatrolVideo = "9";
inline constexpr std::string_view kConfigQuickPatrolEnergyBuys = "11";
// The rules cannot run without these.
inline constexpr std::array<std::string_view, 9> kRequiredLimits{
    kConfigEnergyCap,         kConfigEnergyPeriodSeconds, kConfigPatrolCapMinutes,
    kConfigChallengeAttempts, kConfigQuickPatrolFree,     kConfigEnergyGemBuys,
    kConfigEnergyVideoBuys,   kConfigQuickPatrolVideo,    kConfigQuickPatrolEnergyBuys};
// Prices and amounts.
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
