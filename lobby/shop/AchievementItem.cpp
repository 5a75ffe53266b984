/*
 * Binds an achievement row to a mission table row and keeps it in step with the account's task
 * data. InitData resolves the table row, takes status, target and progress from the server's list,
 * registers the row with the player state and draws it. A claim goes through TaskClaim, whose
 * callback lets Got load the next achievement from the reply before the row is redrawn and moved
 * to its group. The list position found by ReadServerEntry is what Got later uses, so that read
 * has to come before a claim.
 */
#include "lobby/shop/AchievementItem.h"

#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/RwardItem.h"
#include "lobby/shop/MissionPanel.h"
#include "lobby/shop/TaskClaim.h"
#include "protocol/GetTaskAwardData.h"
#include "protocol/TaskData.h"

namespace game {
namespace {

constexpr float kIconScale = 0.6f;

int TableRows() {
    return static_mission_data::Tables ? static_cast<int>(static_mission_data::Tables->size()) : 0;
}

}  // namespace

// Matches the server's list by task id. With no record, no table row or no match, the fields keep
// their previous values.
void AchievementItem::ReadServerEntry() {
    const AccountManager& account = AccountManager::Instance();
    const static_mission_data* data = static_mission_data::Find(OrderId);
    if (!account.TaskData || !data) return;
    const std::vector<Achievement>& list = account.TaskData->body.achievement;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].taskId != data->TaskId) continue;
        status = list[i].status;
        targetValue = list[i].target;
        nowValue = list[i].progress;
        index = static_cast<int>(i);
    }
}

void AchievementItem::InitData(int orderId, int test) {
    OrderId = orderId;
    const static_mission_data* data = static_mission_data::Find(orderId);
    if (!data) return;
    type = data->Type;
    targetType = data->TargetType;
    if (auto* go = row.buttonGo.get(); go && panel) {
        // InitData can run again on the same row, so old listeners go first; otherwise they would
        // stay on the button beside the new one.
        go->onClick().removeAllListeners();
        panel->GoTo(data->Goto, *go);
    }
    // A nonzero test skips the server: progress is fixed at 1 and the target is parsed from the
    // table text.
    if (test != 0) {
        status = 0;
        targetValue = std::atoi(data->Target.c_str());
        nowValue = 1;
    } else {
        ReadServerEntry();
    }
    // Repeated InitData calls must not list the row twice in the player state.
    if (PlayerData* player = GameData::PlayerData.get()) {
        bool listed = false;
        for (const auto& cell : player->AllAch) listed = listed || cell.get() == this;
        if (!listed) player->AllAch.emplace_back(this);
    }
    // The icon shows the first reward row. The flag drops once that row is found, so a failed
    // lookup is tried again by the next InitData.
    if (isFirst && rewardTrans) {
        const std::vector<int> rows = TabGet::Get_static_reward_data_ORDERIDs(data->Reward);
        const static_reward_data* reward = rows.empty() ? nullptr : static_reward_data::Find(rows.front());
        if (reward) {
            if (RwardItem* icon = RewardIconFactory::Create(*rewardTrans)) {
                icon->initData(std::atoi(reward->ItemId.c_str()), reward->ItemMinNum, false);
                icon->transform().setLocalScale(engine::Vec3{kIconScale, kIconScale, 0});
            }
            isFirst = false;
        }
    }
    RefreshView(2);
}

void AchievementItem::RefreshView(int refreshType) {
    // Type 1 pulls the server's values first. The claim callback passes 2, because Got has already
    // filled the fields from the reply.
    if (refreshType == 1) ReadServerEntry();
    const static_mission_data* data = static_mission_data::Find(OrderId);
    if (!data) return;
    row.Draw(LobbyText::Get(data->TaskText), targetValue, nowValue, status);
}

void AchievementItem::MoveToTrans() {
    MissionPanel* owner = panel.get();
    engine::RectTransform* group = owner ? owner->GetTrans(status, type) : nullptr;
    if (!group) {
        MoveToPool();
        return;
    }
    transform().setParent(group, false);
    transform().setAsLastSibling();
    sceneObject().setActive(true);
}

void AchievementItem::MoveToPool() {
    MissionPanel* owner = panel.get();
    if (engine::RectTransform* pool = owner ? owner->achPool.get() : nullptr)
        transform().setParent(pool, false);
    sceneObject().setActive(false);
}

void AchievementItem::Got() {
    const AccountManager& account = AccountManager::Instance();
    if (!account.GetTaskAwardData) return;
    const std::vector<Achievement>& list = account.GetTaskAwardData->body.achievement;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    const Achievement& e = list[static_cast<std::size_t>(index)];
    // Searches forward from the current row. With OrderId 4 and the reply's task on row 5, row 4
    // is skipped and OrderId becomes 5. No match leaves the row unchanged.
    for (int i = OrderId; i <= TableRows(); ++i) {
        const static_mission_data* data = static_mission_data::Find(i);
        if (!data || data->TaskId != e.taskId) continue;
        OrderId = i;
        status = e.status;
        targetValue = e.target;
        nowValue = e.progress;
    }
}

void AchievementItem::OnClickClaim() {
    // The reply may come after the row is destroyed, so the callback holds a Ref and checks it.
    const engine::Ref<AchievementItem> self = this;
    TaskClaim::Send(claimGuard_, type, OrderId, status, [self] {
        AchievementItem* item = self.get();
        if (!item) return;
        // Claimed is the fallback when Got finds no successor. MoveToTrans picks the group by
        // status, so it has to follow Got.
        item->status = 2;
        item->Got();
        item->RefreshView(2);
        item->MoveToTrans();
        if (MissionPanel* owner = item->panel.get()) owner->RefreshItem();
        const AccountManager& account = AccountManager::Instance();
        LobbyUIController* lobby = LobbyUIController::Instance();
        auto* popup = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr;
        if (popup && account.GetTaskAwardData && account.GetTaskAwardData->body.reward)
            popup->OpenPanel(*account.GetTaskAwardData->body.reward, true);
    });
}

}  // namespace game
