/*
 * Fills and runs one day cell of the sign-in row. Init wires the button, creates the reward icons
 * and sets the shown state, which refreshShown works out from AccountManager's SignInData. A press
 * plays the click animation and then Claim sends the request; the reply marks today as signed,
 * opens the reward panel and refreshes both the cell and its panel. DayIndex has to be set before
 * Init, which uses it to find the day's reward row.
 */
#include "lobby/shop/DayRewardItem.h"

#include <cstdlib>

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/UIConst.h"
#include "engine/scene/SceneObject.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/RwardItem.h"
#include "lobby/shop/DailyRewardPanel.h"

namespace game {
namespace {

constexpr int kPatrolExpKind = 2;  // GetTimeNumber's getType for experience

// Idle gold and experience show what the chapter reached earns in that many minutes.
int ShownAmount(int itemId, int maxNum) {
    if (itemId != LobbyUIController::kPatrolGoldKey && itemId != LobbyUIController::kPatrolExpKey)
        return maxNum;
    // Key 0 is treated as no item row, and the table amount is then shown unchanged. With maxNum
    // 60 and PatrolGold 5, 300 goes to GetTimeNumber.
    const int key = TabGet::Get_static_item_data_ORDERID(itemId);
    const static_item_data* item = key != 0 ? static_item_data::GetTable(key) : nullptr;
    if (!item) return maxNum;
    return itemId == LobbyUIController::kPatrolGoldKey
               ? UIConst::GetTimeNumber(maxNum * item->PatrolGold, UIConst::kPatrolGold)
               : UIConst::GetTimeNumber(maxNum * item->PatrolExp, kPatrolExpKind);
}

}  // namespace

void DayRewardItem::Init() {
    if (!IsFirst) return;
    IsFirst = false;
    if (auto* button = btn_click.get()) {
        button->onClick().addListener([this] {
            engine::Transform* parent = btn_click ? btn_click->transform().parent() : nullptr;
            if (!parent) return;
            // The cell may be gone when the animation ends, so the callback holds a Ref and claims
            // only if it still resolves.
            LobbyUIController::ClickAni(*parent, [self = engine::Ref<DayRewardItem>(this)] {
                if (auto* item = self.get()) item->Claim();
            });
        });
    }
    BuildIcons();
    refreshShown();
}

void DayRewardItem::BuildIcons() {
    engine::RectTransform* root = trans_rewardRoot.get();
    const static_checkin_dailyreward* day = static_checkin_dailyreward::GetTable(DayIndex);
    if (!root || !day) return;
    for (const int key : TabGet::Get_static_reward_data_ORDERIDs(day->Reward)) {
        const static_reward_data* row = static_reward_data::GetTable(key);
        RwardItem* icon = row ? RewardIconFactory::Create(*root) : nullptr;
        if (!icon) continue;
        icon->transform().setLocalScale({kIconScale, kIconScale, kIconScale});
        const int itemId = std::atoi(row->ItemId.c_str());
        icon->initData(itemId, ShownAmount(itemId, row->ItemMaxNum), true);
    }
}

void DayRewardItem::refreshShown() {
    const auto& record = AccountManager::Instance().SignInData;
    // Without a record, today counts as signed, so no cell can be claimed. With signInNum 3 and
    // today unsigned, days 1 to 3 show as claimed, day 4 can be claimed and day 5 shows neither.
    const int signed_ = record ? record->body.signIn.signInNum : 0;
    const bool today = record ? record->body.signInToday : true;
    IsCanGet = !today && DayIndex == signed_ + 1;
    const bool claimed = DayIndex <= signed_;
    if (auto* button = btn_click.get()) {
        button->sceneObject().setActive(IsCanGet);
        button->setInteractable(IsCanGet);
    }
    // The highlight of the day to claim: child 0 of the cell's background (child 0).
    if (transform().childCount() > 0 && transform().child(0)->childCount() > 0) {
        transform().child(0)->child(0)->sceneObject().setActive(IsCanGet);
    }
    if (auto* mark = trans_tipGet.get()) mark->sceneObject().setActive(claimed);
    if (auto* mask = trans_GetMask.get()) mask->sceneObject().setActive(claimed);
}

void DayRewardItem::Claim() {
    // IsCanGet is tested first so that a press on a closed day does not take the guard, which is
    // released in the reply.
    if (!IsCanGet || !guard_.Begin()) return;
    AccountManager::Instance().ReceiveOfSignInData([self = engine::Ref<DayRewardItem>(this)] {
        AccountManager& account = AccountManager::Instance();
        // Done before the check on the cell, so the shared record is marked even if the cell was
        // destroyed while the request ran.
        if (account.SignInData) account.SignInData->body.signInToday = true;
        DayRewardItem* item = self.get();
        if (!item) return;
        item->guard_.End();
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (auto* rewards = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr) {
            if (account.ReceiveSignInData) rewards->OpenPanel(account.ReceiveSignInData->body.reward);
        }
        item->refreshShown();
        if (auto* panel = item->panel.get()) panel->RefreshTopSignInDay();
    });
}

}  // namespace game
