/*
 * Drives one reward cell of the growth fund: it fills in the picture and amount from the tables,
 * draws one of three states and sends the claim. On start the cell looks up its reward by orderId
 * and payType, so both must be set before then. RefreshView settles the state, and a tap sends a
 * request only while that state is claimable. The claim's callback updates the cell, the stored
 * account list and the lobby tip together, so a later redraw from that list agrees with the cell.
 */
#include "lobby/shop/GrowthFundItem.h"

#include <cstdlib>
#include <string>

#include "account/AccountManager.h"
#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/scene/SceneObject.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/RewardOnLobbyPanel.h"

namespace game {
namespace {

constexpr const char* kSpriteFolder = "Sprite/";
constexpr int kNativeSizeItem = 2;  // the gem picture keeps its own size
constexpr int kFrameStyle = 1;

// Every image of the subtree that is shown within it, except the lock.
void SetLookBelow(engine::Transform& node, engine::ImageLook look) {
    engine::SceneObject& object = node.sceneObject();
    // An inactive node ends the walk for its whole branch, so marks that are hidden at this moment
    // keep the look they had.
    if (!object.activeSelf()) return;
    // Only the lock's own image is exempt; the walk still goes on into its children.
    if (object.name() != GrowthFundItem::kLockName) {
        if (auto* image = object.getComponent<engine::Image>()) image->setLook(look);
    }
    for (int i = 0; i < node.childCount(); ++i) SetLookBelow(*node.child(i), look);
}

// Points into the account record itself, so writing through it changes the stored state. Null when
// there is no record or a paid tier's list is absent; a payType other than kFree or kTier2 selects
// the third list.
std::vector<int>* StoredTrack(int payType) {
    auto& record = AccountManager::Instance().GrowthFundData;
    if (!record) return nullptr;
    auto& fund = record->body.growthFund;
    if (payType == GrowthFundItem::kFree) return &fund.firstAward;
    auto& tier = payType == GrowthFundItem::kTier2 ? fund.secondAward : fund.thirdAward;
    return tier ? &*tier : nullptr;
}

void RefreshLobbyTip() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (auto* view = lobby ? lobby->LobbyView.get() : nullptr) view->RefreshGrowthFundBtnShown();
}

}  // namespace

void GrowthFundItem::start() {
    if (auto* button = btn_click.get()) {
        button->onClick().addListener([this] {
            engine::Transform* parent = btn_click ? btn_click->transform().parent() : nullptr;
            if (!parent) return;
            LobbyUIController::ClickAni(*parent, [self = engine::Ref<GrowthFundItem>(this)] {
                if (auto* item = self.get()) item->btnClickEvent();
            });
        });
    }
    const std::vector<int> rows = TabGet::Get_static_reward_data_ORDERIDs(RewardId());
    // Only the first matching row is shown; with no match the cell keeps the look it was built
    // with.
    const static_reward_data* reward = rows.empty() ? nullptr : static_reward_data::GetTable(rows.front());
    if (reward) initData(std::atoi(reward->ItemId.c_str()), reward->ItemMaxNum, reward->ItemQuality);
}

int GrowthFundItem::RewardId() const {
    const static_fund_level* row = static_fund_level::GetTable(orderId);
    if (!row) return 0;
    return payType == kFree ? row->Reward1 : payType == kTier2 ? row->Reward2 : row->Reward3;
}

void GrowthFundItem::initData(int itemId, int number, int qualityType) {
    itemId_ = itemId;
    number_ = number;
    qualityType_ = qualityType;
    if (auto* icon = img_icon.get()) {
        const static_item_data* item =
            static_item_data::GetTable(TabGet::Get_static_item_data_ORDERID(itemId));
        if (item) icon->setSprite(kSpriteFolder + item->Pic);
        if (itemId == kNativeSizeItem) icon->setNativeSize();
    }
    if (auto* frame = img_bg.get()) {
        if (auto sprite = UIConst::GetQualityTypeSpriteBg(kFrameStyle, qualityType)) frame->setSprite(sprite);
    }
    if (auto* value = text_value.get()) value->setText("x" + std::to_string(number));
}

bool GrowthFundItem::TierUnlocked() const {
    if (payType == kFree) return true;
    // Despite their names, these flags are true once the tier is open.
    return payType == kTier2 ? PlayerData::IsLockGrowthFund2 : PlayerData::IsLockGrowthFund3;
}

void GrowthFundItem::RefreshView(int status, bool isUpLevel) {
    // A level-up recomputes an unclaimed reward and ignores the status passed in. For a row that
    // asks for level 10, player level 12 gives kClaimable on the free track but kNotClaimable on a
    // tier still locked. A claimed reward takes the passed status instead.
    if (isUpLevel && status_ != kClaimed) {
        const static_fund_level* row = static_fund_level::GetTable(orderId);
        const bool reached = row && PlayerData::PlayerLevel >= row->Level;
        status_ = reached && TierUnlocked() ? kClaimable : kNotClaimable;
    } else {
        status_ = status;
    }
    SetLookBelow(transform(),
                 status_ == kNotClaimable ? LobbyUIController::MASK_material : engine::ImageLook::Normal);
    if (auto* tip = img_tipGet.get()) tip->sceneObject().setActive(status_ == kClaimable);
    if (auto* got = img_Get.get()) got->sceneObject().setActive(status_ == kClaimed);
    if (auto* lock = img_lock.get()) lock->sceneObject().setActive(!TierUnlocked());
}

void GrowthFundItem::btnClickEvent() {
    if (status_ == kNotClaimable) {
        GameDebug::LogShowy("???????");
        return;
    }
    if (status_ == kClaimed) {
        GameDebug::LogShowy("?????");
        return;
    }
    GameDebug::LogShowy("?????");
    // While a claim is pending Begin fails, so repeated taps send nothing more.
    if (!guard_.Begin()) return;
    AccountManager::Instance().ReceiveGrowthFundAward(
        std::to_string(payType), std::to_string(orderId), [self = engine::Ref<GrowthFundItem>(this)] {
            GrowthFundItem* item = self.get();
            if (!item) return;
            item->guard_.End();
            item->status_ = kClaimed;
            if (std::vector<int>* track = StoredTrack(item->payType)) {
                // orderId counts from 1 and the list from 0, so orderId 5 writes element 4. An
                // orderId of 0 wraps to the largest size_t, which the bounds check rejects.
                const auto index = static_cast<std::size_t>(item->orderId - 1);
                if (index < track->size()) (*track)[index] = kClaimed;
            }
            item->RefreshView(kClaimed, false);
            RefreshLobbyTip();
            AccountManager& account = AccountManager::Instance();
            LobbyUIController* lobby = LobbyUIController::Instance();
            if (auto* rewards = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr) {
                if (account.GrowthFundAwardData) rewards->OpenPanel(account.GrowthFundAwardData->body.reward);
            }
        });
}

}  // namespace game
