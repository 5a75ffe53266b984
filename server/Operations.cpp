/*
 * Holds the fixed table that connects a request's name and path prefix to the rule that handles it
 * and to the body sent on refusal. A caller looks up the entry, then calls its function pointers
 * with the session and form. Where a record of default values would not leave the client
 * unchanged, the entry names a rule function that builds the refusal body instead. A new operation
 * needs an entry here, as the lookup knows no other source.
 */
#include "server/Operations.h"

#include "protocol/ReplyRecords.h"
#include "server/AccountRules.h"
#include "server/BattleRules.h"
#include "server/EmptyBody.h"
#include "server/EnergyRules.h"
#include "server/FundRules.h"
#include "server/GearRules.h"
#include "server/MailRules.h"
#include "server/PatrolRules.h"
#include "server/ProgressRules.h"
#include "server/SignInRules.h"
#include "server/StoreRules.h"
#include "server/TaskRules.h"

#include <array>

namespace game {
namespace {

// Short names that keep each table row readable. Three entries use the User prefix: visitorLogin,
// noviceGuide and guideReward; the others use Game. The prefix is part of the lookup key, so
// choosing the wrong one makes an operation unreachable under its intended path.
constexpr PathPrefix U = PathPrefix::User;
constexpr PathPrefix G = PathPrefix::Game;

// The thirty-nine operations the client sends.
const std::array kOperations{
    Operation{kVisitorLogin, U, &AccountRules::visitorLogin, &defaultBody<LoginBody>},
    Operation{"startGame", G, &BattleRules::startGame, &defaultBody<StartGameBody>},
    Operation{"levelClearing", G, &BattleRules::levelClearing, &BattleRules::unchangedClearing},
    Operation{"receiveLevelAward", G, &BattleRules::receiveLevelAward, &defaultBody<receiveLevelAwardBody>},
    Operation{"getPatrolData", G, &PatrolRules::getPatrolData, &defaultBody<PatrolBody>},
    Operation{"receivePatrolAward", G, &PatrolRules::receivePatrolAward, &defaultBody<receivePatrolBody>},
    Operation{"receiveQuickPatrolAward", G, &PatrolRules::receiveQuickPatrolAward,
              &defaultBody<receiveQuickPatrolBody>},
    Operation{"updateGearStatus", G, &GearRules::updateGearStatus, &defaultBody<EmptyBody>},
    Operation{"changeCharacter", G, &GearRules::changeCharacter, &defaultBody<EmptyBody>},
    Operation{"itemUpgrade", G, &GearRules::itemUpgrade, &defaultBody<ItemUpgradeBody>},
    Operation{"getStoreData", G, &StoreRules::getStoreData, &defaultBody<StoreBody>},
    Operation{"purchaseSupplyCrate", G, &StoreRules::purchaseSupplyCrate, &StoreRules::unchangedSupply},
    Operation{"purchaseGold", G, &StoreRules::purchaseGold, &defaultBody<BuyGoldBody>},
    Operation{"recoverEnergy", G, &EnergyRules::recoverEnergy, &EnergyRules::currentEnergy},
    Operation{"complex", G, &GearRules::complex, &defaultBody<ComplexBody>},
    Operation{"getSignInData", G, &SignInRules::getSignInData, &defaultBody<GetSignInBody>},
    Operation{"signIn", G, &SignInRules::signIn, &SignInRules::unchangedSignIn},
    Operation{"receiveCumulativeReward", G, &SignInRules::receiveCumulativeReward,
              &SignInRules::unchangedCumulative},
    Operation{"purchaseDailyGoods", G, &StoreRules::purchaseDailyGoods, &defaultBody<BuyRandomItemBody>},
    Operation{"purchaseSpree", G, &StoreRules::purchaseSpree, &defaultBody<BuyGiftBody>},
    Operation{"purchaseDiamond", G, &StoreRules::purchaseDiamond, &defaultBody<BuyDiamondBody>},
    Operation{"getGrowthFundData", G, &FundRules::getGrowthFundData, &FundRules::unchangedFund},
    Operation{"unlockGrowthFundLevel", G, &FundRules::unlockGrowthFundLevel, &FundRules::unchangedFund},
    Operation{"receiveGrowthFundAward", G, &FundRules::receiveGrowthFundAward,
              &defaultBody<GrowthFundAwardBody>},
    Operation{"unlockTalent", G, &ProgressRules::unlockTalent, &defaultBody<EmptyBody>},
    Operation{"getTaskData", G, &TaskRules::getTaskData, &defaultBody<TaskBody>},
    Operation{"receiveTaskAward", G, &TaskRules::receiveTaskAward, &TaskRules::unchangedTasks},
    Operation{"receiveActiveAward", G, &TaskRules::receiveActiveAward, &defaultBody<GetActiveAwardBody>},
    Operation{"getChallengeData", G, &BattleRules::getChallengeData, &defaultBody<ChallengeBody>},
    Operation{"sweepGoldLevel", G, &BattleRules::sweepGoldLevel, &defaultBody<SweepGoldLevelBody>},
    Operation{"noviceGuide", U, &ProgressRules::noviceGuide, &defaultBody<NoviceGuideBody>},
    Operation{"resurrection", G, &BattleRules::resurrection, &defaultBody<EmptyBody>},
    Operation{"getPurchaseEnergyData", G, &EnergyRules::getPurchaseEnergyData,
              &defaultBody<PurchaseEnergyBody>},
    Operation{"purchaseEnergy", G, &EnergyRules::purchaseEnergy, &defaultBody<EmptyBody>},
    Operation{"getMailData", G, &MailRules::getMailData, &defaultBody<MailBody>},
    Operation{"updateMailStatus", G, &MailRules::updateMailStatus, &defaultBody<EmptyBody>},
    Operation{"unlockSystem", G, &ProgressRules::unlockSystem, &defaultBody<EmptyBody>},
    Operation{"receiveLvReward", G, &ProgressRules::receiveLvReward, &defaultBody<LevelUpRewardBody>},
    Operation{"guideReward", U, &ProgressRules::guideReward, &defaultBody<NoviceGuideRewardBody>},
};

}  // namespace

// The span refers to the table itself and copies nothing. The table has static storage, so the
// span stays valid while the program runs, and its length follows the number of entries.
std::span<const Operation> allOperations() {
    return kOperations;
}

// Finds an entry by exact prefix and exact, case-sensitive name. "getMailData" with Game gives its
// entry, while the same name with User gives null, so the caller must check the result before
// using it. A plain scan serves for a table this small. If two entries had the same prefix and
// name, the first would win.
const Operation* findOperation(PathPrefix prefix, std::string_view name) {
    for (const Operation& op : kOperations) {
        // Points into the static table, so the result may be kept and must not be freed. The loop
        // variable has to stay a reference: with a copy, this would be the address of a local.
        if (op.prefix == prefix && op.name == name) return &op;
    }
    return nullptr;
}

}  // namespace game
