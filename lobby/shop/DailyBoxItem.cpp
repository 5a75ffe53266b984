/*
 * Runs a cumulative sign-in box from its status alone: Init stores day and status, and
 * refreshShown derives the look from them. A tap plays the click animation, whose callback reaches
 * OnPress; that previews a locked box or claims a claimable one. A successful claim sets the
 * status locally and redraws, without waiting for the panel to refresh.
 */
#include "lobby/shop/DailyBoxItem.h"

#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/UIConst.h"
#include "engine/scene/SceneObject.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/TipRwardFrame.h"

namespace game {

void DailyBoxItem::start() {
    if (auto* button = btn_click.get()) {
        button->onClick().addListener([this] {
            if (!btn_click) return;
            // The box may be gone when the animation calls back, so the callback goes through a
            // Ref instead of this.
            LobbyUIController::ClickAni(btn_click->transform(), [self = engine::Ref<DailyBoxItem>(this)] {
                if (auto* box = self.get()) box->OnPress();
            });
        });
    }
}

void DailyBoxItem::Init(int dayValue, int statusValue) {
    day = dayValue;
    status = statusValue;
    if (auto* text = text_day.get()) text->setText(std::to_string(day));
    refreshShown();
}

void DailyBoxItem::refreshShown() {
    IsCanGet = status == kClaimable;
    if (auto* button = btn_click.get()) {
        // A locked box stays tappable, since its tap opens the preview; a claimed one does not.
        button->setInteractable(status != kClaimed);
        if (auto* picture = button->sceneObject().getComponent<engine::Image>()) {
            picture->setLook(status == kLocked ? LobbyUIController::LOCK_material
                                               : engine::ImageLook::Normal);
        }
    }
    // The glow is found by position, so it has to remain the first child.
    if (transform().childCount() > 0) transform().child(0)->sceneObject().setActive(IsCanGet);
    if (auto* mark = trans_tipGet.get()) mark->sceneObject().setActive(status == kClaimed);
}

// A claimed box matches neither branch, so pressing it does nothing.
void DailyBoxItem::OnPress() {
    if (status == kLocked) {
        GameDebug::LogShowy("未满足领取条件");
        Preview();
    } else if (status == kClaimable) {
        GameDebug::LogShowy("可领取");
        Claim();
    }
}

void DailyBoxItem::Preview() const {
    LobbyUIController* lobby = LobbyUIController::Instance();
    TipRwardFrame* frame = lobby ? lobby->TipRwardFrame.get() : nullptr;
    // The day is first turned into a table order id, then into the row that names the reward.
    const static_checkin_cum* box = static_checkin_cum::GetTable(TabGet::Get_static_checkin_cum_ORDERID(day));
    if (!frame || !box || !btn_click) return;
    const engine::Vec3 world = btn_click->transform().position();
    const engine::Vec2 p = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
    frame->OpenFrame(p.x, p.y + kPreviewOffsetY, TabGet::Get_static_reward_data_ORDERIDs(box->Reward));
}

void DailyBoxItem::Claim() {
    // Refuses a second request while the first is still pending.
    if (!guard_.Begin()) return;
    AccountManager::Instance().ReceiveCumulativeReward(day, [self = engine::Ref<DailyBoxItem>(this)] {
        DailyBoxItem* box = self.get();
        if (!box) return;
        // The guard is released before the popup is looked up, so a missing popup cannot keep it
        // held.
        box->guard_.End();
        AccountManager& account = AccountManager::Instance();
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (auto* rewards = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr) {
            if (account.ReceiveCumulativeSignInData) {
                rewards->OpenPanel(account.ReceiveCumulativeSignInData->body.reward);
            }
        }
        box->status = kClaimed;
        box->refreshShown();
    });
}

}  // namespace game
