#pragma once
// The top information bar: account level and experience bar, gold, gems and
// energy with its recovery countdown, and the add buttons.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class TopInfo : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/TopInfo";
    static constexpr const char* kRootName = "TopInfo";

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_addEnergy;
    engine::Ref<engine::Button> btn_addCoin;
    engine::Ref<engine::Button> btn_addGem;
    engine::Ref<engine::Image> image_xpBar1;  // fill: the experience
    engine::Ref<engine::Image> image_xpBar2;  // the bar's end marker
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Text> text_coin;
    engine::Ref<engine::Text> text_gem;
    engine::Ref<engine::Text> text_energy;
    engine::Ref<engine::Text> text_countDown;
    bool isUping = false;
    int lastCoin = 0;
    int lastGem = 0;
    int targetCoin = 0;
    int targetGem = 0;
    bool isChange = false;

    // Writes every counter at once (the lobby's opening).
    void LoginRefreshTextInfo();
    // After a change of the counters: counts gold and gems up, moves the bar.
    void RefreshTextInfo();
    // The same without counting.
    void RefreshTextInfo(bool skip);
    void OnClickBtnAddEnergy();
};

}  // namespace game
