#pragma once
// A gold pack of the shop. Its gold follows the chapter reached when the shop
// was built; pack 1 can also be taken free or for a video, the others (and
// pack 1 once taken) are bought with gems through the purchase dialog.

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"
#include "protocol/Reward.h"

namespace game {

class ShopItem3 : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/shopItem3";
    static constexpr const char* kRootName = "shopItem3";
    // The pack that can be free or paid with a video.
    static constexpr int kFreePack = 1;
    static constexpr const char* kPayFree = "1";
    static constexpr const char* kPayVideo = "2";
    static constexpr engine::Vec3 kPricePos{33, -148.05f, 0};
    static constexpr engine::Vec2 kCardSize{320, 480};

    static void RegisterPrefab();

    // Set by the template.
    engine::Ref<engine::RectTransform> trans;
    engine::Ref<engine::Button> button_select;
    engine::Ref<engine::Text> text_num;
    engine::Ref<engine::Text> text_tip;
    engine::Ref<engine::Text> text_price;
    engine::Ref<engine::Image> image_icon;
    engine::Ref<engine::Image> gemIcon;
    engine::Ref<engine::Image> adsIcon;
    engine::Ref<engine::Image> tipIcon;
    std::shared_ptr<const engine::Sprite> Icon1;
    std::shared_ptr<const engine::Sprite> Icon2;
    std::shared_ptr<const engine::Sprite> Icon3;

    int orderID = 0;  // the static_gold_purchase row
    int Level = 0;    // the chapter reached when the card was built
    int Free = 0;
    int Ads = 0;
    Reward reward;

    void InitData(int orderId);
    void RefreshView();
    bool hasFree() const { return Ads != 0 || Free != 0; }

    // RewardHours x GoldPerMin x 60 of the pack at a chapter (0 without its rows).
    static int PackGold(int orderId, int level);

protected:
    void start() override;

private:
    void OnClick();
    // A free or video take: sent without waiting, shown at once.
    void Take(const char* payType);
    // The stored store reply loses the take the server granted, so a shop
    // built again before the next fetch does not offer it twice (also when
    // the reply comes after the card is gone).
    static void KeepInStore(int orderId, bool freeTake);

    RequestGuard takeGuard_;
};

}  // namespace game
