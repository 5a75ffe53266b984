/*
 * Carries the behaviour shared by the equipment and character detail panels: keeping the parts of
 * the built frame, playing the effects, and buying the daily offer with gems. TakeParts has to run
 * first, since BuyOffer works on the btn_buy it stores. BuyOffer then sends the request under
 * buyGuard_ and leaves all changes to the lobby and the gem count to the reply.
 */
#include "lobby/gear/DetailPanelBase.h"

#include "account/AccountManager.h"
#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "engine/scene/SceneObject.h"
#include "lobby/gear/DetailPanelLook.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/ShopView.h"

namespace game {

void DetailPanelBase::PlayFxs() {
    DetailPanelLook::PlayFxs(Fxs);
}

void DetailPanelBase::StopFxs() {
    DetailPanelLook::StopFxs(Fxs);
}

// Meant for one call per panel: the plain fields would just be overwritten, but Skills is appended
// to, so a second call would list each slot twice. The body, frame, icon, name, quality, drawing
// icon and price text are not kept here; a panel that needs them takes them from `parts` itself.
void DetailPanelBase::TakeParts(const DetailPanelParts& parts) {
    img_qualityBg = parts.img_qualityBg;
    text_Level = parts.text_Level;
    trans_quaImg = parts.trans_quaImg;
    text_quaUp = parts.text_quaUp;
    for (engine::Image* slot : parts.Skills) Skills.emplace_back(slot);
    text_needCoin = parts.text_needCoin;
    text_needDrawings = parts.text_needDrawings;
    btn_use = parts.btn_use;
    btn_upgrade = parts.btn_upgrade;
    btn_OCUpgrade = parts.btn_OCUpgrade;
    btn_res = parts.btn_res;
    btn_buy = parts.btn_buy;
    btn_close = parts.btn_close;
}

void DetailPanelBase::BuyOffer(const char* panelName, bool buyFlag, const char* sendLog) {
    const static_product_data* product = DetailPanelLook::GemProduct(panelName, shopItemOrderId, kGemCost);
    // Both exits come before buyGuard_.Begin(), because nothing would end the guard if no request
    // were sent.
    if (!product || DetailPanelLook::OpenGemShortage(sceneObject(), kGemCost, product->CostNum)) return;
    if (!buyGuard_.Begin()) return;
    if (sendLog) GameDebug::LogShowy(sendLog, LogKind::MainThread);
    if (engine::Button* b = btn_buy.get()) b->setInteractable(false);
    // Copied out so that the callback carries the price itself and not a pointer into the product
    // table.
    const int costNum = product->CostNum;
    AccountManager::Instance().BuyRandomItem(product->ProductId, kDailyGoodsPayType,
                                             [self = engine::Ref<DetailPanelBase>(this), costNum, buyFlag] {
                                                 if (!self) return;
                                                 self->buyGuard_.End();
                                                 if (engine::Button* b = self->btn_buy.get())
                                                     b->setInteractable(true);
                                                 const auto& reply =
                                                     AccountManager::Instance().BuyRandomItemData;
                                                 // A refusal took nothing: the panel stays, the gems stay.
                                                 if (!reply || reply->header.code != 0) return;
                                                 // Hidden before the popup opens, so the reward is
                                                 // not shown behind or beside this panel.
                                                 self->sceneObject().setActive(false);
                                                 LobbyUIController* lobby = LobbyUIController::Instance();
                                                 if (lobby) {
                                                     if (auto* rewards = lobby->RewardOnLobbyPanel.get())
                                                         rewards->OpenPanel(reply->body.reward, buyFlag);
                                                     if (auto* shop = lobby->ShopView.get())
                                                         shop->SoldOut(self->shopItemOrderId);
                                                 }
                                                 // The held gems are lowered here by the price noted
                                                 // at sending, for instance 100 - 30 = 70. This comes
                                                 // before RefreshTopInfo, which would otherwise show
                                                 // the old amount.
                                                 PlayerData::Gem -= costNum;
                                                 if (lobby) lobby->RefreshTopInfo();
                                             });
}

}  // namespace game
