#pragma once
// The server operations, numbered by position; the name is the last segment
// of the request path. logOffAccount and login are never sent.

#include <string_view>

namespace game {

enum class HttpApi {
    logOffAccount,
    login,
    visitorLogin,
    startGame,
    levelClearing,
    receiveLevelAward,
    getPatrolData,
    receivePatrolAward,
    receiveQuickPatrolAward,
    updateGearStatus,
    changeCharacter,
    itemUpgrade,
    getStoreData,
    purchaseSupplyCrate,
    purchaseGold,
    recoverEnergy,
    complex,
    getSignInData,
    signIn,
    receiveCumulativeReward,
    purchaseDailyGoods,
    purchaseSpree,
    purchaseDiamond,
    getGrowthFundData,
    unlockGrowthFundLevel,
    receiveGrowthFundAward,
    unlockTalent,
    getTaskData,
    receiveTaskAward,
    receiveActiveAward,
    getChallengeData,
    sweepGoldLevel,
    noviceGuide,
    resurrection,
    getPurchaseEnergyData,
    purchaseEnergy,
    getMailData,
    updateMailStatus,
    unlockSystem,
    receiveLvReward,
    guideReward,
};

inline constexpr int kHttpApiCount = 41;

// The two path prefixes; declared for completeness, the choice is by value.
enum class Router { user, game };

// The member name, or empty for a value outside the table.
std::string_view HttpApiName(HttpApi api);

}  // namespace game
