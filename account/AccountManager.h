#pragma once
// The client's one façade to the game server. Each operation sets Lock, fills
// the one form-field dictionary, posts the request, and on the reply keeps the
// parsed record under the property of its name, applies it to the player
// state, calls the completion callback and clears Lock. Each call keeps its
// own handlers: a time-out's Retry repeats the call with the same arguments.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "account/HttpApi.h"
#include "account/HttpServerManager.h"
#include "engine/base/Log.h"
#include "protocol/ReplyRecords.h"

namespace game {

// What the account manager talks to; unset members take the game's own.
struct AccountServices {
    HttpServerManager* http = nullptr;
    std::function<std::string()> deviceUid;   // the device's unique id
    std::function<std::int64_t()> nowMillis;  // UTC now, epoch milliseconds
};

class AccountManager {
public:
    using Callback = std::function<void()>;

    using Services = AccountServices;

    static AccountManager& Instance();
    explicit AccountManager(Services services = {});
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    // Start-up: stores the login-complete callback and logs the visitor in.
    void Init(Callback action);
    void VisitorLogin();
    // The saved visitor key ("" when unset).
    std::string OpenID() const;
    // The server's account id, 0 before login.
    std::int64_t GetUid() const;

    // True while a request is out (advisory: nothing is refused while set).
    bool Lock = false;

    // The latest reply of each operation; unset until its first reply.
    std::optional<::game::LoginData> LoginData;
    std::optional<::game::StartGameData> StartGameData;
    std::optional<::game::LevelClearingData> LevelClearingData;
    std::optional<::game::ReceiveLevelAwardData> ReceiveLevelAwardData;
    std::optional<::game::PatrolData> PatrolData;
    std::optional<::game::ReceivePatrolData> ReceivePatrolData;
    std::optional<::game::ReceiveQuickPatrolData> ReceiveQuickPatrolData;
    std::optional<::game::ItemUpgradeData> ItemUpgradeData;
    std::optional<::game::StoreData> StoreData;
    std::optional<::game::SupplyData> SupplyData;
    std::optional<::game::BuyGoldData> BuyGoldData;
    std::optional<::game::RecoverEnergyData> RecoverEnergyData;
    std::optional<::game::ComplexData> ComplexData;
    std::optional<::game::SignInData> SignInData;
    std::optional<::game::ReceiveSignInData> ReceiveSignInData;
    std::optional<::game::ReceiveCumulativeSignInData> ReceiveCumulativeSignInData;
    std::optional<::game::BuyRandomItemData> BuyRandomItemData;
    std::optional<::game::BuyGiftData> BuyGiftData;
    std::optional<::game::BuyDiamondData> BuyDiamondData;
    std::optional<::game::GrowthFundData> GrowthFundData;
    std::optional<::game::GrowthFundAwardData> GrowthFundAwardData;
    std::optional<::game::TaskData> TaskData;
    std::optional<::game::GetTaskAwardData> GetTaskAwardData;
    std::optional<::game::GetActiveAwardData> GetActiveAwardData;
    std::optional<::game::ChallengeData> ChallengeData;
    std::optional<::game::SweepGoldLevelData> SweepGoldLevelData;
    std::optional<::game::NoviceGuideData> NoviceGuideData;
    std::optional<::game::NoviceGuideRewardData> NoviceGuideRewardData;
    std::optional<::game::PurchaseEnergyData> PurchaseEnergyData;
    std::optional<::game::MailData> MailData;
    std::optional<::game::LevelUpRewardData> LevelUpRewardData;

    // Battle, progress and tutorial.
    void StartGame(int gameType, int level, Callback action);
    void LevelClearing(int gameType, int level, int result, int survivalTime, int killMonster, int killBoss,
                       Callback action);
    void ReceiveLevelAward(int level, int boxIndex, Callback action);
    void RecoverEnergy(Callback action);
    void GetChallengeData(Callback action);
    void SweepGoldLevel(int level, Callback action);
    void NoviceGuide(const std::string& guideName, Callback action);
    void Resurrection(Callback action);
    void GetPurchaseEnergyData(Callback action);
    void purchaseEnergy(int payType, Callback action);
    void UnLockSystem(int id, Callback action);
    void ReceiveLvReward(Callback action);
    void NoviceGuideReward(const std::string& guideName, const std::string& id, Callback action);

    // Store, inventory and activities.
    void GetPatrolData(Callback action);
    void ReceivePatrolAward(Callback action);
    void ReceiveQuickPatrolAward(int quickType, Callback action);
    void UpdateGearStatus(int id, int gearStatus, Callback action);
    void ChangeCharacter(int id, Callback action);
    void ItemUpgrade(int id, int upgradeType, Callback action);
    void GetStoreData(Callback action);
    void BuySupply(int id, const std::string& payType, const std::string& supplyType, Callback action);
    void BuyGold(int id, const std::string& payType, Callback action);
    // ids: "[item,material]" or "[item,m1,m2]" for a single merge, none for the merge-all kinds.
    void Complex(int complexType, const std::optional<std::string>& ids, Callback action);
    void GetSignInData(Callback action);
    void ReceiveOfSignInData(Callback action);
    void ReceiveCumulativeReward(int day, Callback action);
    void BuyRandomItem(int id, const std::string& payType, Callback action);
    void BuyGift(int id, const std::string& payType, Callback action);
    void BuyDiamond(int id, const std::string& payType, Callback action);
    void GetGrowthFundData(Callback action);
    void UnlockGrowthFundLevel(const std::string& id, Callback action);
    void ReceiveGrowthFundAward(const std::string& fundId, const std::string& id, Callback action);
    void UnLockTalent(int id, Callback action);
    void GetTaskData(Callback action);
    void GetTaskAward(const std::string& missionType, const std::string& taskId, Callback action);
    void GetActiveAward(const std::string& missionType, int boxIndex, Callback action);
    void GetMailData(Callback action);
    void ChangeMailStatus(int id, int status, Callback action);

    // Rewards and inventory replies into the player state.
    void GetReward(const Reward& reward);
    void UpdataBackpack(const std::vector<Backpack>& backpack, bool reset);

    // Time helpers; server stamps are epoch milliseconds.
    std::int64_t GetNowTime() const;
    // The clock GetNowTime reads (null: the machine's); tests step it with the server's.
    void SetNowMillis(std::function<std::int64_t()> nowMillis);
    static int GetResidueTime(std::int64_t starttime, std::int64_t endtime);
    // A duration as "1 D 2 H" / "3 M 4 S" (with units) or "01:02"; none for
    // a negative time that is not a whole number of minutes.
    static std::optional<std::string> ToTimeFormat(float time, bool isHaveE);
    static int TimeToDiamond(float time);
    static int Round(float input);

private:
    // No time-out handler at all (recoverEnergy).
    static constexpr int kNoTimeout = 0;

    HttpServerManager& Http() const;
    void Begin(std::initializer_list<std::pair<const char*, std::string>> fields);
    void Finish(const Callback& action);
    HttpServerManager::OnTimeOutAction TimeoutHandler(int exitType, Callback retry);
    void Post(HttpApi api, HttpServerManager::OnResponseData onReply,
              HttpServerManager::OnTimeOutAction onTimeout);

    // Sends the filled dictionary; the reply is read into *slot, then `effect`
    // runs on the stored record. An unreadable reply goes back to the
    // transport as unfit.
    template <class Record>
    void Send(HttpApi api, int exitType, Callback action, Callback retry,
              std::optional<Record> AccountManager::*slot, std::function<void(Record&)> effect = nullptr);
    // For the operations whose reply text is not read.
    void SendUnread(HttpApi api, int exitType, Callback action, Callback retry, Callback effect = nullptr);

    void MergeLevelResults(const ::game::LevelClearingData& reply, int result);
    void ApplyGrowthFundFlags(const ::game::GrowthFundData& reply) const;
    void ReplaceLoginBackpack(const std::vector<Backpack>& backpack);
    void ApplyTalentUnlock(int evolveId);

    Services services_;
    Callback m_Action;
    engine::HttpFields m_TempDict;
};

template <class Record>
void AccountManager::Send(HttpApi api, int exitType, Callback action, Callback retry,
                          std::optional<Record> AccountManager::*slot, std::function<void(Record&)> effect) {
    auto onReply = [this, api, action, slot, effect](const std::string& text) {
        Record record;
        try {
            record = ParseReply<Record>(text);
        } catch (const ReplyReadError& e) {
            engine::Log::error(std::string("account: reply of ") + std::string(HttpApiName(api)) +
                               " does not fit: " + e.what());
            return false;
        }
        this->*slot = std::move(record);
        if (effect) effect(*(this->*slot));
        Finish(action);
        return true;
    };
    Post(api, std::move(onReply), TimeoutHandler(exitType, std::move(retry)));
}

}  // namespace game
