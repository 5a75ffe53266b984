// Operations of battles, account progress and the tutorial.

#include "account/AccountManager.h"
#include "core/state/ILobbyUIController.h"
#include "core/state/PlayerData.h"

namespace game {
namespace {

constexpr int kChapterGame = 1;
constexpr int kWon = 1;

std::string Text(int value) {
    return std::to_string(value);
}

void RefreshTopBar() {
    if (auto* lobby = ILobbyUIController::Instance()) lobby->RefreshTopInfo();
}

}  // namespace

void AccountManager::StartGame(int gameType, int level, Callback action) {
    Begin({{"gameType", Text(gameType)}, {"level", Text(level)}});
    Send<::game::StartGameData>(
        HttpApi::startGame, kExitCloses, action, [=, this] { StartGame(gameType, level, action); },
        &AccountManager::StartGameData);
}

void AccountManager::LevelClearing(int gameType, int level, int result, int survivalTime, int killMonster,
                                   int killBoss, Callback action) {
    Begin({{"gameType", Text(gameType)},
           {"level", Text(level)},
           {"result", Text(result)},
           {"survivalTime", Text(survivalTime)},
           {"killMonster", Text(killMonster)},
           {"killBoss", Text(killBoss)}});
    Send<::game::LevelClearingData>(
        HttpApi::levelClearing, kExitQuits, action,
        [=, this] { LevelClearing(gameType, level, result, survivalTime, killMonster, killBoss, action); },
        &AccountManager::LevelClearingData,
        [=, this](::game::LevelClearingData& reply) {
            if (gameType == kChapterGame) MergeLevelResults(reply, result);
        });
}

void AccountManager::MergeLevelResults(const ::game::LevelClearingData& reply, int result) {
    if (!LoginData) {
        engine::Log::error("account: level results arrived before the login data");
        return;
    }
    auto& stored = LoginData->body.gameData.levelData;
    const auto& fresh = reply.body.levelData;
    std::size_t replaced = 0;
    for (auto& entry : stored) {
        for (const auto& update : fresh) {
            if (entry.level == update.level) {
                entry = update;
                ++replaced;
            }
        }
    }
    if (result == kWon && replaced != fresh.size() && !fresh.empty()) stored.push_back(fresh.front());
}

void AccountManager::ReplaceLoginBackpack(const std::vector<Backpack>& backpack) {
    if (LoginData) LoginData->body.gameData.backpack = backpack;
}

void AccountManager::ReceiveLevelAward(int level, int boxIndex, Callback action) {
    Begin({{"level", Text(level)}, {"boxIndex", Text(boxIndex)}});
    Send<::game::ReceiveLevelAwardData>(
        HttpApi::receiveLevelAward, kExitCloses, action,
        [=, this] { ReceiveLevelAward(level, boxIndex, action); }, &AccountManager::ReceiveLevelAwardData,
        [this](::game::ReceiveLevelAwardData& reply) {
            GetReward(reply.body.reward);
            ReplaceLoginBackpack(reply.body.reward.backpack);
        });
}

void AccountManager::RecoverEnergy(Callback action) {
    Begin({});
    Send<::game::RecoverEnergyData>(HttpApi::recoverEnergy, kNoTimeout, action, nullptr,
                                    &AccountManager::RecoverEnergyData, [](::game::RecoverEnergyData& reply) {
                                        PlayerData::Energy = reply.body.energy;
                                        RefreshTopBar();
                                    });
}

void AccountManager::GetChallengeData(Callback action) {
    Begin({});
    Send<::game::ChallengeData>(
        HttpApi::getChallengeData, kExitCloses, action, [=, this] { GetChallengeData(action); },
        &AccountManager::ChallengeData);
}

void AccountManager::SweepGoldLevel(int level, Callback action) {
    Begin({{"level", Text(level)}});
    Send<::game::SweepGoldLevelData>(
        HttpApi::sweepGoldLevel, kExitCloses, action, [=, this] { SweepGoldLevel(level, action); },
        &AccountManager::SweepGoldLevelData,
        [this](::game::SweepGoldLevelData& reply) { GetReward(reply.body.reward); });
}

void AccountManager::NoviceGuide(const std::string& guideName, Callback action) {
    Begin({{"guideId", guideName}});
    // A reply without a body reads as an empty reward: nothing changes.
    Send<::game::NoviceGuideData>(
        HttpApi::noviceGuide, kExitCloses, action, [=, this] { NoviceGuide(guideName, action); },
        &AccountManager::NoviceGuideData,
        [this](::game::NoviceGuideData& reply) { GetReward(reply.body.reward); });
}

void AccountManager::NoviceGuideReward(const std::string& guideName, const std::string& id, Callback action) {
    Begin({{"guideId", guideName}, {"id", id}});
    Send<::game::NoviceGuideRewardData>(
        HttpApi::guideReward, kExitCloses, action, [=, this] { NoviceGuideReward(guideName, id, action); },
        &AccountManager::NoviceGuideRewardData,
        [this](::game::NoviceGuideRewardData& reply) { GetReward(reply.body.reward); });
}

void AccountManager::Resurrection(Callback action) {
    Begin({});
    SendUnread(HttpApi::resurrection, kExitCloses, action, [=, this] { Resurrection(action); });
}

void AccountManager::GetPurchaseEnergyData(Callback action) {
    Begin({});
    Send<::game::PurchaseEnergyData>(
        HttpApi::getPurchaseEnergyData, kExitCloses, action, [=, this] { GetPurchaseEnergyData(action); },
        &AccountManager::PurchaseEnergyData);
}

void AccountManager::purchaseEnergy(int payType, Callback action) {
    Begin({{"payType", Text(payType)}});
    SendUnread(HttpApi::purchaseEnergy, kExitCloses, action, [=, this] { purchaseEnergy(payType, action); });
}

void AccountManager::UnLockSystem(int id, Callback action) {
    Begin({{"id", Text(id)}});
    SendUnread(HttpApi::unlockSystem, kExitCloses, action, [=, this] { UnLockSystem(id, action); });
}

void AccountManager::ReceiveLvReward(Callback action) {
    Begin({});
    Send<::game::LevelUpRewardData>(
        HttpApi::receiveLvReward, kExitCloses, action, [=, this] { ReceiveLvReward(action); },
        &AccountManager::LevelUpRewardData,
        [this](::game::LevelUpRewardData& reply) { GetReward(reply.body.reward); });
}

}  // namespace game
