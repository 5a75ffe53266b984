#pragma once
// The purchase and shortage dialog in four layouts: a currency shortage, a
// gold pack, a shop product and energy. A purchase the wallet cannot pay
// turns the dialog into the shortage for the missing amount; one the wallet
// can pay goes to the server, and its buy button does nothing while it is out.

#include <memory>
#include <string>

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

class BuyTipPanel : public engine::Behaviour {
public:
    // TipType: the layouts.
    static constexpr int kShortage = 1;
    static constexpr int kGoldPack = 2;
    static constexpr int kProduct = 3;
    static constexpr int kEnergy = 4;
    // Currencies of a shortage.
    static constexpr int kCoins = 1;
    static constexpr int kGems = 2;

    static constexpr const char* kPrefabPath = "UI/BuyTipPanel";
    static constexpr const char* kRootName = "BuyTipPanel";

    static BuyTipPanel* Instance() { return instance_.get(); }
    static void RegisterPrefab();

    engine::Ref<engine::RectTransform> reward;
    engine::Ref<engine::RectTransform> itemTrans;
    engine::Ref<engine::Button> button_close;
    engine::Ref<engine::Button> button_closeBig;
    engine::Ref<engine::Button> button_buy;
    engine::Ref<engine::Button> button_jump;
    engine::Ref<engine::Text> TipValue;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> Value;
    engine::Ref<engine::Text> rewardValue;
    engine::Ref<engine::Image> image_itemBG;
    engine::Ref<engine::Image> image_itemIcon;
    engine::Ref<engine::Image> image_icon;
    std::shared_ptr<const engine::Sprite> Bg_purple;
    std::shared_ptr<const engine::Sprite> Bg_green;
    engine::Ref<engine::SceneObject> energy;
    engine::Ref<engine::Button> btn_Buy;
    engine::Ref<engine::Button> btn_Ads;
    engine::Ref<engine::Text> tex_BuyChance;
    engine::Ref<engine::Text> tex_AdsChance;

    int TipType = 0;
    int itemOrderId = 0;
    int currencyType = 0;
    int buyEnergyChance = 0;
    int adsEnergyChance = 0;

    // Shortage: `type` 1 coins, 2 gems; `value` the amount lacking.
    void OpenPanel(int tipType, int type, int value);
    // A static_gold_purchase row.
    void OpenPanel(int tipType, int orderId);
    // A static_product_data row with its preview reward.
    void OpenPanel(int tipType, const Reward& reward, int orderId);
    // Energy, from the reply of the energy purchase data.
    void OpenPanel(int tipType);
    void OnClickBtnClose();
    void OnClickBtnJump();
    void OnClickBtnBuy();
    void OnClickBtnAds();
    // Shows the elements of one layout.
    void Hide(int tipType);

    // First static_language_list key with this LanguageId, and the first
    // static_award_level key with this Level; 0 when none.
    static int GetLanguageOrderId(const std::string& key);
    static int GetLevelPassedOrderID(int level);

protected:
    void awake() override;
    void start() override;

private:
    void PopOpen();
    void Close();
    // The gold a pack gives at the player's chapter.
    static int GoldPackAmount(int orderId);
    void BuyGoldPack();
    void BuyProduct();
    void BuyEnergy();
    // After an energy purchase's reply: hide and fly the energy to the bar.
    void EnergyBought(int gained);

    RequestGuard buyGuard_;
    Reward goldPackReward_;
    static inline engine::Ref<BuyTipPanel> instance_;
};

}  // namespace game
