/*
 * Builds and runs a daily-shop card, from the slot in the stored store reply to the tap that takes
 * or buys its product. InitData copies the slot's counters and works out the reward, and
 * RefreshView turns those fields into what is visible and tappable. A tap either sends a diamond
 * take, whose reply ends in Taken, or opens a panel that sells the product. Changed counters are
 * written back to the stored reply by KeepInStore. InitData has to run before the card can show or
 * sell a product, because the lookups go through the product key it sets.
 */
#include "lobby/shop/ShopItem1.h"

#include <cstdio>
#include <string>

#include "account/AccountManager.h"
#include "account/services/AdManager.h"
#include "account/services/AnalysisManager.h"
#include "core/common/VaskAlgo.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/ShopCardParts.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Parts = ShopCardParts;

// Layout of the card, in canvas units from its centre.
constexpr engine::Vec2 kCardSize = ShopItem1::kCardSize;
constexpr engine::Vec2 kNamePos{0, 215};
constexpr engine::Vec2 kNameSize{300, 60};
constexpr int kNameFontSize = 32;
constexpr engine::Vec2 kItemPos{0, 20};
constexpr engine::Vec2 kItemSize{200, 200};
constexpr engine::Vec2 kDiscountPos{95, -118};
constexpr engine::Vec2 kDiscountSize{110, 48};
constexpr engine::Color kDiscountColor{0.86f, 0.22f, 0.22f, 1};
constexpr int kDiscountFontSize = 28;
// The price bar and the free bar share this place, which works because RefreshView shows at most
// one of them.
constexpr engine::Vec2 kBottomPos{0, -200};
constexpr engine::Vec2 kBottomSize{280, 84};
constexpr engine::Vec2 kPriceIconPos{-70, 0};
constexpr engine::Vec2 kPriceIconSize{60, 60};
constexpr engine::Vec2 kPriceTextPos{40, 0};
constexpr engine::Vec2 kPriceTextSize{160, 70};
constexpr engine::Vec2 kAdsPos{-80, 0};
constexpr engine::Vec2 kAdsSize{56, 56};
constexpr engine::Vec2 kFreeTextSize{240, 70};
constexpr int kBottomFontSize = 38;
constexpr engine::Color kMaskColor{0, 0, 0, 0.62f};
constexpr int kMaskFontSize = 44;
constexpr engine::Color kRed{1, 0, 0, 1};

constexpr int kCostGems = 2;
constexpr int kCostCoins = 3;
constexpr int kNoRebate = 1;

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = Parts::CardRoot(ShopItem1::kRootName, parent, kCardSize, Parts::kDailyColor);
    auto& card = root.addComponent<ShopItem1>();
    engine::Transform& tra = root.transform();
    card.trans = &Parts::Rect(root);
    card.button_select = root.getComponent<engine::Button>();

    card.itemTrans = &Parts::Rect(w::object("itemTrans", tra, kItemPos, kItemSize));
    card.text_name = &Parts::Label("text_name", tra, kNamePos, kNameSize, "", kNameFontSize);

    engine::Image& discount = w::image("discountTrans", tra, kDiscountPos, kDiscountSize, kDiscountColor);
    discount.setRaycastTarget(false);
    card.discountTrans = &Parts::Rect(discount.sceneObject());
    card.text_discount =
        &Parts::Label("text_discount", discount.transform(), {}, kDiscountSize, "", kDiscountFontSize);

    engine::Image& price = w::image("priceTrans", tra, kBottomPos, kBottomSize, Parts::kPriceColor);
    price.setRaycastTarget(false);
    card.priceTrans = &Parts::Rect(price.sceneObject());
    engine::Image& priceIcon =
        w::image("priceIcon", price.transform(), kPriceIconPos, kPriceIconSize, engine::Color::white());
    priceIcon.setRaycastTarget(false);
    priceIcon.setPreserveAspect(true);
    card.priceIcon = &priceIcon;
    card.text_price =
        &Parts::Label("text_price", price.transform(), kPriceTextPos, kPriceTextSize, "", kBottomFontSize);

    engine::Image& free = w::image("freeTrans", tra, kBottomPos, kBottomSize, Parts::kFreeColor);
    free.setRaycastTarget(false);
    card.freeTrans = &Parts::Rect(free.sceneObject());
    engine::Image& ads = w::image("image_ads", free.transform(), kAdsPos, kAdsSize, engine::Color::white(),
                                  Parts::kVideoSprite);
    ads.setRaycastTarget(false);
    card.image_ads = &ads;
    card.text_free = &Parts::Label("text_free", free.transform(), {}, kFreeTextSize,
                                   LobbyText::Get("ui_free"), kBottomFontSize);

    card.redPoint = &Parts::RedDot(tra, kCardSize).sceneObject();

    engine::Image& mask = w::image("image_mask", tra, {}, kCardSize, kMaskColor);
    // The mask takes no taps and does not block the card by itself; RefreshView disables the
    // button whenever it shows the mask.
    mask.setRaycastTarget(false);
    Parts::Label("Text", mask.transform(), {}, kCardSize, LobbyText::Get("ui_sold_out"), kMaskFontSize);
    mask.sceneObject().setActive(false);
    card.image_mask = &mask;
    return root;
}

}  // namespace

void ShopItem1::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void ShopItem1::start() {
    if (auto* b = button_select.get()) b->onClick().addListener([this] { OnClick(); });
}

std::string ShopItem1::DiscountText(const std::string& rebate) {
    const std::optional<float> r = VaskAlgo::TryParseFloat(rebate);
    if (!r) return "";
    // Single precision, as the rebate is stored; a rebate such as 0.8 prints as 20, not 19.9999.
    const float percent = (1.0f - *r) * 100.0f;
    char digits[32];
    // %g rounds to six significant digits and drops trailing zeros, so 0.75 gives "25" and 0.875
    // gives "12.5", without a padded fraction.
    std::snprintf(digits, sizeof digits, "%g", static_cast<double>(percent));
    return "-" + std::string(digits) + "%";
}

Reward ShopItem1::ProductReward(const static_product_data& product) {
    Reward result;
    const std::vector<int> lines = TabGet::Get_static_reward_data_ORDERIDs(product.Reward);
    const static_reward_data* line = lines.empty() ? nullptr : static_reward_data::Find(lines.front());
    if (!line) {
        engine::Log::error("shop: product " + std::to_string(product.OrderId) + " has no reward line");
        return result;
    }
    // The product's Index decides which part of the reward is filled: 4 to 6 add a hero or gear
    // entry at level 1, 2 and 3 add a material entry, and 1 sets the diamonds. Another Index
    // returns an empty reward. An item id starting with "C" marks a hero; other ids count as gear.
    if (product.Index >= kFirstCard && product.Index <= kLastCard) {
        Backpack entry;
        entry.itemId = line->ItemId;
        entry.type =
            line->ItemId.starts_with("C") ? LobbyUIController::kHeroEntry : LobbyUIController::kGearEntry;
        entry.lv = 1;
        entry.amount = line->ItemMinNum;
        entry.quality = line->ItemQuality;
        result.backpack.push_back(entry);
    } else if (product.Index >= kFirstMaterial && product.Index <= kLastMaterial) {
        Backpack entry;
        // The two materials are told apart by the description text, so it must match
        // kExpBottleDesc exactly; a different text yields a drawing entry.
        entry.type = product.ProductDESC == kExpBottleDesc ? LobbyUIController::kExpBottleEntry
                                                           : LobbyUIController::kDrawingEntry;
        entry.itemId = line->ItemId;
        entry.amount = line->ItemMinNum;
        result.backpack.push_back(entry);
    } else if (product.Index == kDiamonds) {
        result.diamond = line->ItemMinNum;
    }
    return result;
}

const static_product_data* ShopItem1::Product() const {
    return productKey_ ? static_product_data::Find(productKey_) : nullptr;
}

bool ShopItem1::IsDiamonds() const {
    const static_product_data* product = Product();
    return product && product->Index == kDiamonds;
}

// Points the card at a slot and reloads everything from the store reply and the tables. The old
// reward is cleared and the product key replaced before the first lookup, so nothing of the
// previous product survives when the new slot turns out empty. In that case the zeroed counters
// make RefreshView show the sold-out mask and disable the button.
void ShopItem1::InitData(int orderId) {
    OrderId = orderId;
    reward = Reward{};
    const DailyGoods* slot = StoreSlot(orderId);
    productKey_ = slot ? TabGet::Get_static_product_data_ORDERID(slot->productId) : 0;
    const static_product_data* product = Product();
    if (!slot || !product) {
        // Nothing to sell in this slot: the card stays, sold out.
        engine::Log::error("shop: daily slot " + std::to_string(orderId) + " has no product");
        limit = free = ads = 0;
        RefreshView();
        return;
    }
    reward = ProductReward(*product);
    // OpenBuyDialog later looks for the hero or gear component on the first child of itemTrans, so
    // the reward has to be shown in this container.
    if (auto* lobby = LobbyUIController::Instance(); lobby && itemTrans)
        lobby->ShowRewardItem(reward, *itemTrans, false, true);
    limit = slot->currencyPay;
    free = slot->totallyFree;
    ads = slot->watchAds;
    buyType = product->CostId;
    if (auto* t = text_name.get()) t->setText(LobbyText::Get(product->ProductName));
    if (auto* t = text_discount.get()) t->setText(DiscountText(product->Rebate));
    // The tag is hidden for an empty rebate or one that is exactly "1", meaning full price. The
    // comparison is on the text, not on the parsed number.
    Parts::Show(discountTrans.get(),
                !(product->Rebate.empty() || product->Rebate == std::to_string(kNoRebate)));
    const static_item_data* cost =
        product->CostId ? static_item_data::Find(TabGet::Get_static_item_data_ORDERID(product->CostId))
                        : nullptr;
    // The template's icon box keeps the price line readable whatever size the art has.
    if (auto* icon = priceIcon.get()) icon->setSprite(cost ? "Sprite/" + cost->Pic : std::string());
    if (auto* t = text_price.get()) t->setText(std::to_string(product->CostNum));
    RefreshView();
}

// The result points into the vector of the stored reply. Use it at once and do not keep it, since
// replacing the reply or resizing the vector would leave it dangling. A missing reply or an index
// outside the vector gives null.
DailyGoods* ShopItem1::StoreSlot(int orderId) {
    AccountManager& account = AccountManager::Instance();
    std::vector<DailyGoods>* goods = account.StoreData ? &account.StoreData->body.store.dailyGoods : nullptr;
    return goods && orderId >= 0 && orderId < static_cast<int>(goods->size()) ? &(*goods)[orderId] : nullptr;
}

void ShopItem1::KeepInStore() const {
    DailyGoods* slot = StoreSlot(OrderId);
    // The stored reply may have changed since InitData. If the slot now holds another product,
    // this card's counters do not belong to it and are dropped rather than written over the new
    // ones.
    if (!slot || TabGet::Get_static_product_data_ORDERID(slot->productId) != productKey_) return;
    slot->totallyFree = free;
    slot->watchAds = ads;
    slot->currencyPay = limit;
}

// Writing to the store as well matters because InitData reads limit from there; changing the field
// alone would bring the purchase back on the next rebuild.
void ShopItem1::RefreshLimit() {
    limit = 0;
    KeepInStore();
}

void ShopItem1::RefreshView() {
    const static_product_data* product = Product();
    const int price = product ? product->CostNum : 0;
    if (auto* t = text_price.get()) {
        // The colour is a hint only: a price above the player's balance turns red, but the button
        // stays enabled.
        if (buyType == kCostCoins) t->setColor(PlayerData::Coin < price ? kRed : engine::Color::white());
        if (buyType == kCostGems) t->setColor(PlayerData::Gem < price ? kRed : engine::Color::white());
    }
    const bool diamonds = IsDiamonds();
    // A free take comes before a video, as in TakeDiamonds. With free 1 and ads 2 the bar shows
    // the free label; with free 0 and ads 2 it shows the video icon; with both at 0 the bar and
    // the red dot disappear.
    const bool takes = free != 0 || ads != 0;
    Parts::Show(redPoint.get(), takes);
    Parts::Show(freeTrans.get(), takes);
    Parts::Show(priceTrans.get(), !takes && !diamonds);
    Parts::Show(image_ads.get(), ads != 0 && free == 0);
    Parts::Show(text_free.get(), free != 0);
    // Diamonds have no price to pay, so they are open while a take is left and ignore limit. Other
    // products depend on limit alone: at 0 they are sold out.
    const bool open = diamonds ? takes : limit != 0;
    Parts::Show(image_mask.get(), !open);
    if (auto* b = button_select.get()) b->setInteractable(open);
}

void ShopItem1::RefreshDrawItem() {
    auto* lobby = LobbyUIController::Instance();
    if (auto* shop = lobby ? lobby->ShopView.get() : nullptr) shop->RefreshShopItem();
}

void ShopItem1::OnClick() {
    if (!trans) return;
    // The action runs from the animation's callback, when the card may be gone, hence the Ref and
    // its test. The product is looked up there and not at the tap, so it matches the slot the card
    // holds at that moment.
    LobbyUIController::ClickAni(*trans, [self = engine::Ref<ShopItem1>(this)] {
        if (!self) return;
        if (self->IsDiamonds()) {
            self->TakeDiamonds();
        } else if (const static_product_data* product = self->Product()) {
            self->OpenBuyDialog(*product);
        }
        self->RefreshView();
    });
}

// Uses up the free take first and offers a video only when none is left. The product id is copied
// into the callbacks, so the request names the product that was tapped even if InitData has since
// moved the card to another.
void ShopItem1::TakeDiamonds() {
    const static_product_data* product = Product();
    if (!product) return;
    const int productId = product->ProductId;
    const engine::Ref<ShopItem1> self = this;
    if (free != 0) {
        takeGuard_.Send(
            [productId](RequestGuard::Done done) {
                AccountManager::Instance().BuyRandomItem(productId, kPayFree, std::move(done));
            },
            [self] {
                if (self) self->Taken(self->free, true);
            });
    } else if (ads != 0 && !takeGuard_.InFlight()) {
        AdManager::Instance().ShowRewardVideo([self, productId] {
            AnalysisManager::Instance().Analysis("VideoEvent",
                                                 AnalysisParams{{"WatchVideoTimes", "VideoFinish"}});
            if (!self) return;
            self->takeGuard_.Send(
                [productId](RequestGuard::Done done) {
                    AccountManager::Instance().BuyRandomItem(productId, kPayVideo, std::move(done));
                },
                [self] {
                    if (self) self->Taken(self->ads, false);
                });
        });
    }
    // The delay counts from this call, not from the reply or the end of the video, and the refresh
    // is scheduled whichever branch ran.
    invoke("RefreshDrawItem", kDrawRefreshDelay, [this] { RefreshDrawItem(); });
}

// The counter is a reference to the card's own free or ads field. A free take clears it, while a
// video take lowers it by one, so ads 3 becomes 2. The change must come before KeepInStore and
// RefreshView, which both read the fields.
void ShopItem1::Taken(int& counter, bool toZero) {
    const auto& reply = AccountManager::Instance().BuyRandomItemData;
    if (!reply || reply->header.code != 0) {
        // Refused: the server kept its count, and so does the card.
        engine::Log::error("shop: daily slot " + std::to_string(OrderId) + " take refused");
        return;
    }
    counter = toZero ? 0 : counter - 1;
    KeepInStore();
    RefreshView();
    auto* lobby = LobbyUIController::Instance();
    if (auto* popup = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr) popup->OpenPanel(reward);
}

void ShopItem1::OpenBuyDialog(const static_product_data& product) {
    auto* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    engine::RectTransform* items = itemTrans.get();
    // Hero and gear panels open from the item component already shown on the card, so an empty
    // container opens nothing. Materials need no such child: their dialog works from the reward.
    engine::Transform* first = items && items->childCount() > 0 ? items->child(0) : nullptr;
    if (product.Index >= kFirstCard && product.Index <= kLastCard) {
        if (!first) return;
        if (auto* hero = first->sceneObject().getComponent<RoleItem>()) {
            if (auto* panel = lobby->RoleInfoPanel.get()) panel->OpenPanel(*hero, product.OrderId);
        } else if (auto* gear = first->sceneObject().getComponent<EquipItem>()) {
            if (auto* panel = lobby->EquipInfoPanel.get()) panel->OpenPanel(*gear, product.OrderId);
        }
        return;
    }
    if (product.Index >= kFirstMaterial && product.Index <= kLastMaterial) {
        if (auto* panel = lobby->BuyTipPanel.get())
            panel->OpenPanel(BuyTipPanel::kProduct, reward, product.OrderId);
    }
}

}  // namespace game
