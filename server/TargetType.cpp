/*
 * Turns a target code from the tables into the activity whose counter stands behind it, by
 * scanning one constant list. Codes 3 and 15 both lead to ChapterWon, so the caller must choose
 * the period to count over.
 */
#include "server/TargetType.h"

#include <utility>

namespace game {
namespace {

// ChapterReached and AccountLevel have no row because progressOf reads them from the account. A
// new counted kind needs a row here, or its progress stays 0.
constexpr std::pair<TargetType, Activity> kCounted[] = {
    {TargetType::SignIn, Activity::SignIn},
    {TargetType::ChapterPlayed, Activity::ChapterPlayed},
    {TargetType::ChapterWon, Activity::ChapterWon},
    {TargetType::DailyGoodsBought, Activity::DailyGoodsBought},
    {TargetType::BossesKilled, Activity::BossesKilled},
    {TargetType::CratesDrawn, Activity::CratesDrawn},
    {TargetType::ItemsMerged, Activity::ItemsMerged},
    {TargetType::LevelsUpgraded, Activity::LevelsUpgraded},
    {TargetType::MonstersKilled, Activity::MonstersKilled},
    {TargetType::GoldPacksBought, Activity::GoldPacksBought},
    {TargetType::ChallengesPlayed, Activity::ChallengesPlayed},
    {TargetType::EnergyBought, Activity::EnergyBought},
    {TargetType::TalentsUnlocked, Activity::TalentsUnlocked},
    {TargetType::SignInTotal, Activity::SignIn},
    {TargetType::ChapterWonTotal, Activity::ChapterWon},
    {TargetType::MonstersKilledTotal, Activity::MonstersKilled},
    {TargetType::BossesKilledTotal, Activity::BossesKilled},
    {TargetType::DailyGoodsBoughtTotal, Activity::DailyGoodsBought},
    {TargetType::CratesDrawnTotal, Activity::CratesDrawn},
    {TargetType::LevelsUpgradedTotal, Activity::LevelsUpgraded},
    {TargetType::ItemsMergedTotal, Activity::ItemsMerged},
    {TargetType::GoldPacksBoughtTotal, Activity::GoldPacksBought},
    {TargetType::PatrolsClaimed, Activity::PatrolsClaimed},
};

}  // namespace

// Takes the raw table number, so a code outside the enum simply matches nothing: 16 gives
// MonstersKilled, 20 and 99 give nullopt.
std::optional<Activity> activityCountedBy(int targetType) {
    for (const auto& [code, activity] : kCounted) {
        if (static_cast<int>(code) == targetType) return activity;
    }
    return std::nullopt;
}

}  // namespace game
