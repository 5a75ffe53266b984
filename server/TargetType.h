#pragma once
// What tasks and achievements count. The tables name a kind by its TargetType
// code, as the lobby reads it; the server counts activities under keys of its
// own, so one activity can stand behind a task code and an achievement code.

#include <optional>

namespace game {

// Keys of the counters on disk: add new ones, never renumber.
enum class Activity : int {
    SignIn = 1,
    ChapterPlayed = 2,
    ChapterWon = 3,
    MonstersKilled = 4,
    BossesKilled = 5,
    LevelsUpgraded = 6,
    ItemsMerged = 7,
    CratesDrawn = 8,
    DailyGoodsBought = 9,
    PatrolsClaimed = 10,
    ChallengesPlayed = 11,
    EnergyBought = 12,
    TalentsUnlocked = 13,
    GoldPacksBought = 14,
};

// The lobby's go buttons send daily and weekly tasks of kinds 4, 6 and 10 to
// the daily offers, the supply crates and the bottom of the shop, and
// achievements of kinds 19 and 24 to the crates and the bottom of the shop:
// tasks count with the codes 1 to 13, achievements with 14 to 24.
enum class TargetType : int {
    SignIn = 1,
    ChapterPlayed = 2,
    ChapterWon = 3,
    DailyGoodsBought = 4,
    BossesKilled = 5,
    CratesDrawn = 6,
    ItemsMerged = 7,
    LevelsUpgraded = 8,
    MonstersKilled = 9,
    GoldPacksBought = 10,
    ChallengesPlayed = 11,
    EnergyBought = 12,
    TalentsUnlocked = 13,

    SignInTotal = 14,
    ChapterWonTotal = 15,
    MonstersKilledTotal = 16,
    BossesKilledTotal = 17,
    DailyGoodsBoughtTotal = 18,
    CratesDrawnTotal = 19,
    ChapterReached = 20,  // measured: the highest open chapter
    AccountLevel = 21,    // measured: the account level
    LevelsUpgradedTotal = 22,
    ItemsMergedTotal = 23,
    GoldPacksBoughtTotal = 24,

    // The one task kind the two ranges above leave no room for.
    PatrolsClaimed = 25,
};

// The activity a counted kind adds up; none for measured or unknown codes.
std::optional<Activity> activityCountedBy(int targetType);

}  // namespace game
