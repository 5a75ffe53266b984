// Operations of the lobby's store, inventory and activity screens.

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/ILobbyUIController.h"
#include "core/state/PlayerData.h"

namespace game {
namespace {

constexpr int kResetUpgrade = 3;

std::string Text(int value) {
    return std::to_string(value);
}

void RefreshTopBar() {
    if (auto* lobby = ILobbyUIController::Instance()) lobby->RefreshTopInfo();
}

}  // namespace

void AccountManager::GetPatrolData(Callback action) {
    Begin({});
    Send<::game::PatrolData>(
        HttpApi::getPatrolData, kExitQuits, action, [=, this] { GetPatrolData(action); },
        &AccountManager::PatrolData);
}

void AccountManager::ReceivePatrolAward(Callback action) {
    Begin({});
    Send<::game::ReceivePatrolData>(
        HttpApi::receivePatrolAward, kExitCloses, action, [=, this] { ReceivePatrolAward(action); },
        &AccountManager::ReceivePatrolData,
        [this](::game::ReceivePatrolData& reply) {
            GetReward(reply.body.reward);
            ReplaceLoginBackpack(reply.body.reward.backpack);
        });
}

void AccountManager::ReceiveQuickPatrolAward(int quickType, Callback action) {
    Begin({{"quickType", Text(quickType)}});
    Send<::game::ReceiveQuickPatrolData>(
        HttpApi::receiveQuickPatrolAward, kExitCloses, action,
        [=, this] { ReceiveQuickPatrolAward(quickType, action); }, &AccountManager::ReceiveQuickPatrolData,
        [this](::game::ReceiveQuickPatrolData& reply) {
            GetReward(reply.body.reward);
            ReplaceLoginBackpack(reply.body.reward.backpack);
        });
}

void AccountManager::UpdateGearStatus(int id, int gearStatus, Callback action) {
    Begin({{"id", Text(id)}, {"gearStatus", Text(gearStatus)}});
    SendUnread(HttpApi::updateGearStatus, kExitCloses, action,
               [=, this] { UpdateGearStatus(id, gearStatus, action); });
}

void AccountManager::ChangeCharacter(int id, Callback action) {
    Begin({{"id", Text(id)}});
    SendUnread(HttpApi::changeCharacter, kExitCloses, action, [=, this] { ChangeCharacter(id, action); });
}

void AccountManager::ItemUpgrade(int id, int upgradeType, Callback action) {
    Begin({{"id", Text(id)}, {"upgradeType", Text(upgradeType)}});
    Send<::game::ItemUpgradeData>(
        HttpApi::itemUpgrade, kExitCloses, action, [=, this] { ItemUpgrade(id, upgradeType, action); },
        &AccountManager::ItemUpgradeData,
        [=, this](::game::ItemUpgradeData& reply) {
            PlayerData::Coin += reply.body.gold;
            // Only a reset sets the existing card up again.
            UpdataBackpack(reply.body.backpack, upgradeType == kResetUpgrade);
        });
}

void AccountManager::GetStoreData(Callback action) {
    Begin({});
    Send<::game::StoreData>(
        HttpApi::getStoreData, kExitQuits, action, [=, this] { GetStoreData(action); },
        &AccountManager::StoreData);
}

void AccountManager::BuySupply(int id, const std::string& payType, const std::string& supplyType,
                               Callback action) {
    Begin({{"id", Text(id)}, {"payType", payType}, {"supplyType", supplyType}});
    Send<::game::SupplyData>(
        HttpApi::purchaseSupplyCrate, kExitCloses, action,
        [=, this] { BuySupply(id, payType, supplyType, action); }, &AccountManager::SupplyData,
        [this](::game::SupplyData& reply) { GetReward(reply.body.reward); });
}

void AccountManager::BuyGold(int id, const std::string& payType, Callback action) {
    Begin({{"id", Text(id)}, {"payType", payType}});
    Send<::game::BuyGoldData>(
        HttpApi::purchaseGold, kExitCloses, action, [=, this] { BuyGold(id, payType, action); },
        &AccountManager::BuyGoldData, [this](::game::BuyGoldData& reply) { GetReward(reply.body.reward); });
}

void AccountManager::Complex(int complexType, const std::optional<std::string>& ids, Callback action) {
    Begin({{"complexType", Text(complexType)}});
    if (ids) m_TempDict.emplace_back("ids", *ids);
    Send<::game::ComplexData>(
        HttpApi::complex, kExitCloses, action, [=, this] { Complex(complexType, ids, action); },
        &AccountManager::ComplexData,
        [this](::game::ComplexData& reply) {
            PlayerData::Coin += reply.body.complex.gold;
            UpdataBackpack(reply.body.complex.backpack, true);
            RefreshTopBar();
        });
}

void AccountManager::GetSignInData(Callback action) {
    Begin({});
    Send<::game::SignInData>(
        HttpApi::getSignInData, kExitQuits, action, [=, this] { GetSignInData(action); },
        &AccountManager::SignInData);
}

void AccountManager::ReceiveOfSignInData(Callback action) {
    Begin({});
    Send<::game::ReceiveSignInData>(
        HttpApi::signIn, kExitCloses, action, [=, this] { ReceiveOfSignInData(action); },
        &AccountManager::ReceiveSignInData,
        [this](::game::ReceiveSignInData& reply) {
            GetReward(reply.body.reward);
            if (SignInData) SignInData->body.signIn = reply.body.signIn;
        });
}

void AccountManager::ReceiveCumulativeReward(int day, Callback action) {
    Begin({{"day", Text(day)}});
    Send<::game::ReceiveCumulativeSignInData>(
        HttpApi::receiveCumulativeReward, kExitCloses, action,
        [=, this] { ReceiveCumulativeReward(day, action); }, &AccountManager::ReceiveCumulativeSignInData,
        [this](::game::ReceiveCumulativeSignInData& reply) {
            GetReward(reply.body.reward);
            if (SignInData) SignInData->body.signIn = reply.body.signIn;
        });
}

void AccountManager::BuyRandomItem(int id, const std::string& payType, Callback action) {
    Begin({{"id", Text(id)}, {"payType", payType}});
    Send<::game::BuyRandomItemData>(
        HttpApi::purchaseDailyGoods, kExitCloses, action, [=, this] { BuyRandomItem(id, payType, action); },
        &AccountManager::BuyRandomItemData,
        [this](::game::BuyRandomItemData& reply) { GetReward(reply.body.reward); });
}

void AccountManager::BuyGift(int id, const std::string& payType, Callback action) {
    Begin({{"id", Text(id)}, {"payType", payType}});
    Send<::game::BuyGiftData>(
        HttpApi::purchaseSpree, kExitCloses, action, [=, this] { BuyGift(id, payType, action); },
        &AccountManager::BuyGiftData,
        [=, this](::game::BuyGiftData& reply) {
            // The keys rise both in the store record and in the player's counters.
            if (StoreData) {
                auto& store = StoreData->body.store;
                store.blackSheepKey += reply.body.reward.blackSheepKey;
                store.whiteSheepKey += reply.body.reward.whiteSheepKey;
                store.spree.push_back(id);
            }
            GetReward(reply.body.reward);
        });
}

void AccountManager::BuyDiamond(int id, const std::string& payType, Callback action) {
    Begin({{"id", Text(id)}, {"payType", payType}});
    Send<::game::BuyDiamondData>(
        HttpApi::purchaseDiamond, kExitCloses, action, [=, this] { BuyDiamond(id, payType, action); },
        &AccountManager::BuyDiamondData,
        [](::game::BuyDiamondData& reply) { PlayerData::Gem += reply.body.reward.diamond; });
}

void AccountManager::ApplyGrowthFundFlags(const ::game::GrowthFundData& reply) const {
    PlayerData::IsLockGrowthFund2 = reply.body.growthFund.secondAward.has_value();
    PlayerData::IsLockGrowthFund3 = reply.body.growthFund.thirdAward.has_value();
}

void AccountManager::GetGrowthFundData(Callback action) {
    Begin({});
    Send<::game::GrowthFundData>(
        HttpApi::getGrowthFundData, kExitQuits, action, [=, this] { GetGrowthFundData(action); },
        &AccountManager::GrowthFundData,
        [this](::game::GrowthFundData& reply) { ApplyGrowthFundFlags(reply); });
}

void AccountManager::UnlockGrowthFundLevel(const std::string& id, Callback action) {
    Begin({{"id", id}});
    Send<::game::GrowthFundData>(
        HttpApi::unlockGrowthFundLevel, kExitCloses, action, [=, this] { UnlockGrowthFundLevel(id, action); },
        &AccountManager::GrowthFundData,
        [this](::game::GrowthFundData& reply) { ApplyGrowthFundFlags(reply); });
}

void AccountManager::ReceiveGrowthFundAward(const std::string& fundId, const std::string& id,
                                            Callback action) {
    Begin({{"fundId", fundId}, {"id", id}});
    Send<::game::GrowthFundAwardData>(
        HttpApi::receiveGrowthFundAward, kExitCloses, action,
        [=, this] { ReceiveGrowthFundAward(fundId, id, action); }, &AccountManager::GrowthFundAwardData,
        [this](::game::GrowthFundAwardData& reply) { GetReward(reply.body.reward); });
}

void AccountManager::UnLockTalent(int id, Callback action) {
    Begin({{"id", Text(id)}});
    SendUnread(
        HttpApi::unlockTalent, kExitCloses, action, [=, this] { UnLockTalent(id, action); },
        [this, id] { ApplyTalentUnlock(id); });
}

void AccountManager::ApplyTalentUnlock(int evolveId) {
    const int key = TabGet::Get_static_dna_data_ORDERID(evolveId);
    const static_dna_data* row = key != 0 ? static_dna_data::GetTable(key) : nullptr;
    if (!row) {
        engine::Log::error("account: no talent with evolve id " + Text(evolveId));
        return;
    }
    if (!LoginData) {
        engine::Log::error("account: talent unlocked before the login data arrived");
        return;
    }
    Talent& talent = LoginData->body.gameData.talent;
    if (row->Core != 0) {
        talent.core = evolveId;
        talent.gene -= 1;
    } else {
        talent.general = evolveId;
    }
}

void AccountManager::GetTaskData(Callback action) {
    Begin({});
    Send<::game::TaskData>(
        HttpApi::getTaskData, kExitCloses, action, [=, this] { GetTaskData(action); },
        &AccountManager::TaskData);
}

void AccountManager::GetTaskAward(const std::string& missionType, const std::string& taskId,
                                  Callback action) {
    Begin({{"missionType", missionType}, {"taskId", taskId}});
    Send<::game::GetTaskAwardData>(
        HttpApi::receiveTaskAward, kExitCloses, action,
        [=, this] { GetTaskAward(missionType, taskId, action); }, &AccountManager::GetTaskAwardData,
        [this](::game::GetTaskAwardData& reply) {
            if (reply.body.reward) GetReward(*reply.body.reward);
        });
}

void AccountManager::GetActiveAward(const std::string& missionType, int boxIndex, Callback action) {
    Begin({{"missionType", missionType}, {"boxIndex", Text(boxIndex)}});
    Send<::game::GetActiveAwardData>(
        HttpApi::receiveActiveAward, kExitCloses, action,
        [=, this] { GetActiveAward(missionType, boxIndex, action); }, &AccountManager::GetActiveAwardData,
        [this](::game::GetActiveAwardData& reply) { GetReward(reply.body.reward); });
}

void AccountManager::GetMailData(Callback action) {
    Begin({});
    Send<::game::MailData>(
        HttpApi::getMailData, kExitQuits, action, [=, this] { GetMailData(action); },
        &AccountManager::MailData);
}

void AccountManager::ChangeMailStatus(int id, int status, Callback action) {
    Begin({{"id", Text(id)}, {"status", Text(status)}});
    SendUnread(HttpApi::updateMailStatus, kExitCloses, action,
               [=, this] { ChangeMailStatus(id, status, action); });
}

}  // namespace game
