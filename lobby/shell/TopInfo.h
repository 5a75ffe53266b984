#pragma once
// The top information bar: account level and experience bar, gold, gems and
// energy with its recovery countdown, and the add buttons. A full experience
// bar becomes account level-ups, one at a time, each asking the server for
// its reward; energy comes back on the server's timer while the bar is shown.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class TopInfo : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/TopInfo";
    static constexpr const char* kRootName = "TopInfo";

    // Seconds of one energy period, and the marker's travel over a full bar.
    static constexpr int kEnergyPeriod = 360;
    static constexpr float kXpBarWidth = 230;
    static constexpr float kAnimationSeconds = 0.5f;

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_addEnergy;
    engine::Ref<engine::Button> btn_addCoin;
    engine::Ref<engine::Button> btn_addGem;
    engine::Ref<engine::Image> image_xpBar1;  // fill: the experience
    engine::Ref<engine::Image> image_xpBar2;  // the marker riding on the bar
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

    // Writes every counter at once (the lobby's opening); the bar is left as it is.
    void LoginRefreshTextInfo();
    // After a change of the counters: counts gold and gems up, moves the bar.
    void RefreshTextInfo();
    // The same without counting (`skip` changes nothing).
    void RefreshTextInfo(bool skip);
    void OnClickBtnAddEnergy();

protected:
    void start() override;
    void update() override;

private:
    void WriteLevelAndEnergy();
    void WriteCounting();
    void RefreshValue();
    void refreLevelXPBar();
    void LevelUp();
    // Kills the fill, marker and counting tweens of this bar only: a kill of
    // every tween would also stop other screens' openings and reveals half way.
    void KillOwnTweens();
    engine::Routine RecoverEnergyLoop();

    RequestGuard addEnergyGuard_;
};

}  // namespace game
