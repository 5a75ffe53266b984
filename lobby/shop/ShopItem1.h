#pragma once
// A daily-shop card: one slot of the store's daily goods. Diamonds are only
// taken (free, or for a video); hero and equipment cards open their detail
// panel to buy, drawings and experience bottles the purchase dialog. The card
// keeps its own copies of the slot's counters after the store reply.

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"
#include "protocol/Reward.h"

namespace game {

struct DailyGoods;
struct static_product_data;

class ShopItem1 : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/shopItem1";
    static constexpr const char* kRootName = "shopItem1";
    // Product kinds (static_product_data Index).
    static constexpr int kDiamonds = 1;
    static constexpr int kFirstMaterial = 2;
    static constexpr int kLastMaterial = 3;
    static constexpr int kFirstCard = 4;
    static constexpr int kLastCard = 6;
    // The one materials product that gives experience bottles rather than drawings.
    static constexpr const char* kExpBottleDesc = "经验药丸*10";
    static constexpr const char* kPayFree = "1";
    static constexpr const char* kPayVideo = "2";
    static constexpr float kDrawRefreshDelay = 2;
    static constexpr engine::Vec2 kCardSize{320, 520};

    static void RegisterPrefab();

    // Set by the template.
    engine::Ref<engine::RectTransform> trans;
    engine::Ref<engine::Button> button_select;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_discount;
    engine::Ref<engine::Image> priceIcon;
    engine::Ref<engine::Image> image_mask;
    engine::Ref<engine::Text> text_price;
    engine::Ref<engine::Image> image_ads;
    engine::Ref<engine::Text> text_free;
    engine::Ref<engine::RectTransform> priceTrans;
    engine::Ref<engine::RectTransform> freeTrans;
    engine::Ref<engine::RectTransform> itemTrans;
    engine::Ref<engine::RectTransform> discountTrans;
    engine::Ref<engine::SceneObject> redPoint;

    Reward reward;
    int OrderId = 0;  // the slot, 0..5
    int limit = 0;    // purchases left
    int free = 0;     // free takes left
    int ads = 0;      // video takes left
    int buyType = 0;  // the price's item: 2 gems, 3 gold

    void InitData(int orderId);
    void RefreshView();
    // Sold out: the dialogs that sold the slot's product call this, then RefreshView.
    void RefreshLimit();
    void RefreshDrawItem();
    bool hasFree() const { return ads != 0 || free != 0; }

    // The static_product_data key of the slot's product (0 when the store or table lacks it).
    int ProductKey() const { return productKey_; }

    // What a product gives, from the first line of its reward group.
    static Reward ProductReward(const static_product_data& product);
    // "-25%" for a Rebate of 0.75; "" when the text is not a number.
    static std::string DiscountText(const std::string& rebate);

protected:
    void start() override;

private:
    const static_product_data* Product() const;
    bool IsDiamonds() const;
    void OnClick();
    void TakeDiamonds();
    // A diamond take's reply: the counter it used goes down and the card's reward shows.
    void Taken(int& counter, bool toZero);
    void OpenBuyDialog(const static_product_data& product);
    // The slot's entry in the stored store reply, or null.
    static DailyGoods* StoreSlot(int orderId);
    // The stored store reply follows the card's counters, so a shop built
    // again before the next fetch offers what the server still holds.
    void KeepInStore() const;

    int productKey_ = 0;
    RequestGuard takeGuard_;
};

}  // namespace game
