#pragma once
// The purchase and shortage dialog in four layouts: a currency shortage, a
// gold pack, a shop product and energy.

#include "protocol/Reward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

class BuyTipPanel : public engine::Behaviour {
public:
    // TipType: the layouts.
    static constexpr int kShortage = 1;
    static constexpr int kGoldPack = 2;
    static constexpr int kProduct = 3;
    static constexpr int kEnergy = 4;

    static constexpr const char* kPrefabPath = "UI/BuyTipPanel";
    static constexpr const char* kRootName = "BuyTipPanel";

    static BuyTipPanel* Instance() { return instance_.get(); }
    static void RegisterPrefab();

    int TipType = 0;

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

protected:
    void awake() override;

private:
    static inline engine::Ref<BuyTipPanel> instance_;
};

}  // namespace game
