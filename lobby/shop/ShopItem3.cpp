/*
 * Builds and runs a gold pack card, whose gold amount depends on the player's level count.
 * InitData reads the pack's free and video counts from the stored store reply, and RefreshView
 * picks the free, video or gem-price look and computes the gold. A tap follows the same choice:
 * the first two go through Take, the last opens the purchase dialog. Take updates the card as soon
 * as its request is sent, while the stored reply changes later, in KeepInStore, once the server
 * has accepted.
 */
#include "lobby/shop/ShopItem3.h"

#include <string>

#include "account/AccountManager.h"
#include "account/services/AdManager.h"
#include "account/services/AnalysisManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/ShopCardParts.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Parts = ShopCardParts;

// Layout of the card, in canvas units from its centre.
constexpr engine::Vec2 kCardSize = ShopItem3::kCardSize;
constexpr engine::Vec2 kIconPos{0, 100};
constexpr engine::Vec2 kIconSize{170, 170};
constexpr engine::Vec2 kNumPos{0, -22};
constexpr engine::Vec2 kNumSize{300, 64};
constexpr int kNumFontSize = 48;
constexpr engine::Color kNumColor{1.0f, 0.84f, 0.31f, 1};
constexpr engine::Vec2 kTipPos{0, -76};
constexpr engine::Vec2 kTipSize{300, 56};
constexpr int kTipFontSize = 24;
constexpr engine::Vec2 kPriceSize{200, 70};
constexpr int kPriceFontSize = 40;
constexpr engine::Vec2 kPriceBarPos{0, -148.05f};
constexpr engine::Vec2 kPriceBarSize{280, 84};
// The gem and video icons share this place, so RefreshView has to hide one whenever it shows the
// other.
constexpr engine::Vec2 kCurrencyIconPos{-70, -148.05f};
constexpr engine::Vec2 kCurrencyIconSize{56, 56};
constexpr engine::Vec2 kTipIconPos{-85, 205};
constexpr engine::Vec2 kTipIconSize{130, 48};
constexpr engine::Color kTipIconColor{0.86f, 0.22f, 0.22f, 1};
constexpr int kTipIconFontSize = 24;

constexpr int kSecondsPerMinute = 60;

// The pack's entry in the stored store reply, or null.
GoldPurchase* StoreEntry(int orderId) {
    AccountManager& account = AccountManager::Instance();
    std::vector<GoldPurchase>* packs =
        account.StoreData ? &account.StoreData->body.store.goldPurchase : nullptr;
    // Pack ids start at 1 and the vector at 0, so pack 1 reads entry 0. An id of 0 becomes -1 and
    // gives null through the range test.
    const int at = orderId - 1;
    return packs && at >= 0 && at < static_cast<int>(packs->size()) ? &(*packs)[at] : nullptr;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = Parts::CardRoot(ShopItem3::kRootName, parent, kCardSize, Parts::kGoldColor);
    auto& card = root.addComponent<ShopItem3>();
    engine::Transform& tra = root.transform();
    card.trans = &Parts::Rect(root);
    card.button_select = root.getComponent<engine::Button>();
    card.Icon1 = engine::Sprites::load("Sprite/RZ_SD_jinbi_1");
    card.Icon2 = engine::Sprites::load("Sprite/RZ_SD_jinbi_2");
    card.Icon3 = engine::Sprites::load("Sprite/RZ_SD_jinbi_3");

    engine::Image& icon = w::image("image_icon", tra, kIconPos, kIconSize, engine::Color::white());
    icon.setRaycastTarget(false);
    icon.setPreserveAspect(true);
    card.image_icon = &icon;
    card.text_num = &Parts::Label("text_num", tra, kNumPos, kNumSize, "", kNumFontSize, kNumColor);
    card.text_tip = &Parts::Label("text_tip", tra, kTipPos, kTipSize, "", kTipFontSize, Parts::kSoftText);

    w::image("priceBar", tra, kPriceBarPos, kPriceBarSize, Parts::kPriceColor).setRaycastTarget(false);
    engine::Image& gem = w::image("gemIcon", tra, kCurrencyIconPos, kCurrencyIconSize, engine::Color::white(),
                                  Parts::kGemSprite);
    gem.setRaycastTarget(false);
    card.gemIcon = &gem;
    engine::Image& ads = w::image("adsIcon", tra, kCurrencyIconPos, kCurrencyIconSize, engine::Color::white(),
                                  Parts::kVideoSprite);
    ads.setRaycastTarget(false);
    card.adsIcon = &ads;
    engine::Text& price = Parts::Label("text_price", tra, {}, kPriceSize, "", kPriceFontSize);
    // RefreshView moves this text and puts it back to the same constant, so the starting place and
    // the restored one agree.
    price.transform().setLocalPosition(ShopItem3::kPricePos);
    card.text_price = &price;

    engine::Image& tip = w::image("tipIcon", tra, kTipIconPos, kTipIconSize, kTipIconColor);
    tip.setRaycastTarget(false);
    Parts::Label("Text", tip.transform(), {}, kTipIconSize, LobbyText::Get("ui_free_today"),
                 kTipIconFontSize);
    card.tipIcon = &tip;
    return root;
}

}  // namespace

void ShopItem3::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void ShopItem3::start() {
    if (auto* b = button_select.get()) b->onClick().addListener([this] { OnClick(); });
}

// The pack is worth a number of hours of income at the given level: 2 hours at 100 gold per minute
// make 2 * 100 * 60 = 12000. A missing pack or level row gives 0.
int ShopItem3::PackGold(int orderId, int level) {
    const static_gold_purchase* pack = static_gold_purchase::Find(orderId);
    const static_award_level* rate = static_award_level::Find(TabGet::Get_static_award_level_ORDERID(level));
    if (!pack || !rate) return 0;
    return pack->RewardHours * rate->GoldPerMin * kSecondsPerMinute;
}

void ShopItem3::InitData(int orderId) {
    // Clearing both counts first means a pack without a store entry falls through to the paid look
    // instead of keeping the counts of the pack shown before.
    Free = Ads = 0;
    orderID = orderId;
    reward = Reward{};
    // The level count is read here and kept, so later refreshes show the same gold until InitData
    // runs again.
    Level = PlayerData::LockLevelCount;
    if (const GoldPurchase* entry = StoreEntry(orderID)) {
        Free = entry->totallyFree;
        Ads = entry->watchAds;
    }
    if (auto* icon = image_icon.get()) icon->setSprite(orderID == 1 ? Icon1 : orderID == 2 ? Icon2 : Icon3);
    const static_gold_purchase* pack = static_gold_purchase::Find(orderID);
    if (auto* t = text_tip.get()) t->setText(pack ? LobbyText::Get(pack->GoldDesc) : std::string());
    RefreshView();
}

void ShopItem3::RefreshView() {
    // Free and video takes belong to kFreePack alone; the other packs show their price even if the
    // store entry carries counts.
    const bool first = orderID == kFreePack;
    engine::Text* price = text_price.get();
    if (first && Free != 0) {
        if (price) {
            price->setText(LobbyText::Get("ui_free"));
            // With no icon beside it, the free label is centred by setting x to 0 and keeping its
            // height. The other two branches must restore kPricePos, or the text would stay
            // centred and run into the icon.
            const engine::Vec3 at = price->transform().localPosition();
            price->transform().setLocalPosition({0, at.y, 0});
        }
        Parts::Show(gemIcon.get(), false);
        Parts::Show(adsIcon.get(), false);
        Parts::Show(tipIcon.get(), true);
    } else if (first && Ads != 0) {
        if (price) {
            price->setText(LobbyText::Get("ui_ads"));
            price->transform().setLocalPosition(kPricePos);
        }
        Parts::Show(gemIcon.get(), false);
        Parts::Show(tipIcon.get(), true);
        Parts::Show(adsIcon.get(), true);
    } else {
        const static_gold_purchase* pack = static_gold_purchase::Find(orderID);
        if (price) {
            price->setText(pack ? std::to_string(pack->Cost) : std::string());
            price->transform().setLocalPosition(kPricePos);
        }
        Parts::Show(adsIcon.get(), false);
        Parts::Show(tipIcon.get(), false);
        Parts::Show(gemIcon.get(), true);
    }
    // The reward is filled here and not in InitData, so a refresh has to come before Take hands it
    // to the popup. InitData ends with one for that reason.
    reward.gold = PackGold(orderID, Level);
    if (auto* t = text_num.get()) t->setText(PlayerData::GetValueShowText(reward.gold));
}

void ShopItem3::OnClick() {
    engine::RectTransform* card = trans.get();
    if (!card) return;
    const bool first = orderID == kFreePack;
    // The animation and the video finish later, when the card may no longer exist, so their
    // callbacks hold a Ref and test it. The video path tests it twice, after the video and again
    // after the animation.
    const engine::Ref<ShopItem3> self = this;
    if (first && Free != 0) {
        LobbyUIController::ClickAni(*card, [self] {
            if (self) self->Take(kPayFree);
        });
    } else if (first && Ads != 0) {
        // The sound is played directly because the click animation on this path waits until the
        // video has ended.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
        AdManager::Instance().ShowRewardVideo([self] {
            if (!self || !self->trans) return;
            LobbyUIController::ClickAni(*self->trans, [self] {
                if (!self) return;
                AnalysisManager::Instance().Analysis("VideoEvent",
                                                     AnalysisParams{{"WatchVideoTimes", "VideoFinish"}});
                self->Take(kPayVideo);
            });
        });
    } else {
        const int id = orderID;
        // The dialog needs nothing from the card but the pack id, so the id is captured by value
        // and no Ref is required.
        LobbyUIController::ClickAni(*card, [id] {
            if (BuyTipPanel* dialog = BuyTipPanel::Instance()) dialog->OpenPanel(BuyTipPanel::kGoldPack, id);
        });
    }
    RefreshView();
}

void ShopItem3::Take(const char* payType) {
    // Building a std::string makes this compare the characters; two plain pointers would be
    // compared by address.
    const bool freeTake = payType == std::string(kPayFree);
    int& counter = freeTake ? Free : Ads;
    if (counter == 0) return;  // a second tap whose first take already went out
    const int id = orderID;
    const std::string pay = payType;
    // The reply callback captures values and calls a static method, so the store is updated even
    // if the card has gone by then. When Send returns false, the counter and the popup are left
    // alone.
    if (!takeGuard_.Send(
            [id, pay](RequestGuard::Done done) { AccountManager::Instance().BuyGold(id, pay, done); },
            [id, freeTake] { KeepInStore(id, freeTake); }))
        return;
    // The count drops to zero without waiting for the reply, so another tap that reaches Take
    // stops at the test above. The popup and the new look follow at once.
    counter = 0;
    auto* lobby = LobbyUIController::Instance();
    if (auto* popup = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr) popup->OpenPanel(reward, true);
    RefreshView();
}

void ShopItem3::KeepInStore(int orderId, bool freeTake) {
    const auto& reply = AccountManager::Instance().BuyGoldData;
    // On a refusal or a missing reply the stored entry keeps its count, so the next InitData that
    // reads it offers the take again.
    if (!reply || reply->header.code != 0) return;
    if (GoldPurchase* entry = StoreEntry(orderId)) (freeTake ? entry->totallyFree : entry->watchAds) = 0;
}

}  // namespace game
