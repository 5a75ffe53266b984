/*
 * Maps each server operation to its name through a table indexed by the enum's numeric value. The
 * lookup checks the range first, so a number cast to the enum from outside it is harmless to pass.
 */
#include "account/HttpApi.h"

#include <array>

namespace game {
namespace {

// The order must match HttpApi exactly: visitorLogin is 2 and reads the third entry. A missing
// name would still compile, leaving an empty view at the end and shifting those after the gap.
constexpr std::array<std::string_view, kHttpApiCount> kNames = {
    "logOffAccount",
    "login",
    "visitorLogin",
    "startGame",
    "levelClearing",
    "receiveLevelAward",
    "getPatrolData",
    "receivePatrolAward",
    "receiveQuickPatrolAward",
    "updateGearStatus",
    "changeCharacter",
    "itemUpgrade",
    "getStoreData",
    "purchaseSupplyCrate",
    "purchaseGold",
    "recoverEnergy",
    "complex",
    "getSignInData",
    "signIn",
    "receiveCumulativeReward",
    "purchaseDailyGoods",
    "purchaseSpree",
    "purchaseDiamond",
    "getGrowthFundData",
    "unlockGrowthFundLevel",
    "receiveGrowthFundAward",
    "unlockTalent",
    "getTaskData",
    "receiveTaskAward",
    "receiveActiveAward",
    "getChallengeData",
    "sweepGoldLevel",
    "noviceGuide",
    "resurrection",
    "getPurchaseEnergyData",
    "purchaseEnergy",
    "getMailData",
    "updateMailStatus",
    "unlockSystem",
    "receiveLvReward",
    "guideReward",
};

}  // namespace

std::string_view HttpApiName(HttpApi api) {
    const int value = static_cast<int>(api);
    return value >= 0 && value < kHttpApiCount ? kNames[static_cast<std::size_t>(value)] : std::string_view();
}

}  // namespace game
