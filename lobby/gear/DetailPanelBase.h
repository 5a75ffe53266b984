#pragma once
// What the equipment and character detail panels hold alike: the parts of
// their shared frame, the coins the next level costs, the daily-goods offer
// of the buy mode, the level-up effects and the guards of the requests both
// send. Each panel adds the parts and counts of its own card kind.

#include <vector>

#include "engine/gfx/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

struct DetailPanelParts;

class DetailPanelBase : public engine::Behaviour {
public:
    static constexpr int kOneLevel = 1;
    static constexpr int kAllLevels = 2;
    static constexpr int kGemCost = 2;
    static constexpr const char* kDailyGoodsPayType = "4";

    void PlayFxs();
    void StopFxs();
    // Keeps the parts of the shared frame the panel's template built.
    void TakeParts(const DetailPanelParts& parts);

    int needCoin = 0;
    int shopItemOrderId = 0;
    std::vector<engine::Ref<engine::ParticleEffect>> Fxs;

    // Set by the template.
    engine::Ref<engine::Image> img_qualityBg;
    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::Image> trans_quaImg;
    engine::Ref<engine::Text> text_quaUp;
    std::vector<engine::Ref<engine::Image>> Skills;
    engine::Ref<engine::Text> text_needCoin;
    engine::Ref<engine::Text> text_needDrawings;  // drawings, or a hero's experience bottles
    engine::Ref<engine::Button> btn_use;
    engine::Ref<engine::Button> btn_upgrade;
    engine::Ref<engine::Button> btn_OCUpgrade;
    engine::Ref<engine::Button> btn_res;
    engine::Ref<engine::Button> btn_buy;
    engine::Ref<engine::Button> btn_close;

protected:
    // Buy mode: the offer `shopItemOrderId` bought with gems, or the gem
    // shortage. On the reply the panel closes, the reward shows (with the
    // popup's buy flag `buyFlag`), the offer is sold out and the gems paid;
    // `sendLog`, if any, goes to the main-thread log as the request leaves.
    void BuyOffer(const char* panelName, bool buyFlag, const char* sendLog = nullptr);

    RequestGuard upgradeGuard_;
    RequestGuard maxUpgradeGuard_;
    RequestGuard buyGuard_;
};

}  // namespace game
