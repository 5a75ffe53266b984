#pragma once
// The shop tab: one scroll list, built once from the store reply and the
// tables, of the daily goods, the supply crates and the gold packs, with the
// time left to the daily refresh. Other screens open it scrolled to a
// section; leaving it decides the shop tab's red dot. The gift-pack, gem-pack
// and equipment-draw sections exist but stay hidden and empty.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

class DrawCardItem;
class ShopItem1;
class ShopItem3;

// A section title made from the title template: its "Text" child carries the text.
struct ShopTitle {
    ShopTitle(engine::RectTransform& title, const std::string& text);
    engine::Ref<engine::RectTransform> trans;
    engine::Ref<engine::Text> text_title;
};

class ShopView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ShopView";
    static constexpr const char* kRootName = "ShopView";
    static constexpr const char* kTitlePrefabPath = "UI/shopTitleItem";
    static constexpr int kDailySlots = 6;
    // The crate card at this list position sits under its section, not in the row.
    static constexpr int kWideCrateIndex = 2;
    static constexpr float kContentHeight = 4242;
    static constexpr float kSectionExtra = 100;
    static constexpr float kContentExtra = 400;
    static constexpr float kGuidePos = 0.38f;
    static constexpr const char* kGuide = "guide_shop";
    static constexpr int kGuideStep = 1;
    // The carousel index that removes no card.
    static constexpr int kNoRemoval = 100;

    static void RegisterPrefab();

    // Set by the template.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> trans_content;
    engine::Ref<engine::RectTransform> shopNew;
    engine::Ref<engine::RectTransform> giftTrans;
    engine::Ref<engine::RectTransform> shopRandom;
    engine::Ref<engine::RectTransform> shopDrawEquip;
    engine::Ref<engine::RectTransform> shopDrawCard;
    engine::Ref<engine::RectTransform> shopGem;
    engine::Ref<engine::RectTransform> shopCoin;
    engine::Ref<engine::RectTransform> item1Root;
    engine::Ref<engine::RectTransform> item2Root;
    engine::Ref<engine::RectTransform> item3Root;
    engine::Ref<engine::RectTransform> DrawCarditemRoot;
    engine::Ref<engine::Button> left;
    engine::Ref<engine::Button> right;
    engine::Ref<engine::Text> countdown;
    std::string shopTitleItem = kTitlePrefabPath;
    std::string shopItem1;
    std::string shopItem3;
    std::string DrawCarditem;

    bool isFirst = true;
    int nowGiftindex = 0;
    bool isFit = false;

    std::vector<engine::Ref<DrawCardItem>> AllDraw;
    std::vector<engine::Ref<ShopItem1>> AllRandomItem;
    std::vector<engine::Ref<ShopItem3>> AllGoldItem;
    std::vector<int> GiftBagOrderId, CoinOrderId, GemOrderId, RandomItemOrderId, DrawCardItemOrderId,
        DrawEquipItemOrderId;

    // Scrolls to a normalised position once the list is built (the view must be active).
    void OpenShopToSpecificPos(float value);
    void RefreshShopItem();
    bool DrawItemHasFree() const;
    bool DailyItemHasFree() const;
    bool GoldItemHasFree() const;
    void Init(std::function<void()> action = {});
    // Height := the heights of the children that take part in the layout, plus 400 or 100.
    static void RefreshSizeDelta(engine::RectTransform& container, bool isContent);
    // Marks sold out every daily card whose slot holds this static_product_data row.
    void SoldOut(int productKey);

    // Seconds from this moment to the start of tomorrow's local date.
    static float SecondsToLocalMidnight(std::int64_t nowMs);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine ToSpecificPos(float value);
    void Title(engine::RectTransform& section, const std::string& text);
};

}  // namespace game
