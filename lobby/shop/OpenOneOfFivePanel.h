#pragma once
// The tutorial's hero gift: an opening show, then five hero cards to choose
// from; the server grants the one confirmed. Given twice in a player's life,
// each gift under its own tutorial flag.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class OpenOneOfFivePanel;

// One card of the choice.
struct ThisRewardItem {
    engine::Ref<engine::Transform> Trans;
    engine::Ref<engine::Image> ImageBg;
    engine::Ref<engine::Button> Btn_Select;
    engine::Ref<engine::Transform> TransOutLine;
    engine::Ref<engine::Button> Btn_Player;
    int index = 0;
    std::string rewardId;

    void BtnSelectEvent(OpenOneOfFivePanel& panel) const;
};

class OpenOneOfFivePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/OpenOneOfFivePanel";
    static constexpr const char* kRootName = "OpenOneOfFivePanel";
    // OpenPanel times: the tutorial's gift, and the one of the base unlock.
    static constexpr int kFirstGift = 1;
    static constexpr int kSecondGift = 2;
    static constexpr const char* kFirstGuide = "guide_1st5pick1";
    static constexpr const char* kSecondGuide = "guide_2nd5pick1";
    // The show starts this long after opening and gives way to the choice after kShowSeconds.
    static constexpr float kShowDelay = 0.75f;
    static constexpr float kShowSeconds = 3.0f;
    // A card's "bg" size, and its height while selected.
    static constexpr float kCardWidth = 299;
    static constexpr float kCardHeight = 420;
    static constexpr float kSelectedHeight = 520;
    static constexpr std::array<const char*, 5> kRewardIds = {"C001", "C002", "C003", "C005", "C006"};

    static void RegisterPrefab();

    engine::Ref<engine::SceneObject> root1;
    engine::Ref<engine::SceneObject> root2;
    engine::Ref<engine::SceneObject> show;
    engine::Ref<engine::SceneObject> particleSystem;
    std::vector<engine::Ref<engine::Transform>> rewards;
    engine::Ref<engine::Button> Btn_Confirm;

    std::vector<ThisRewardItem> allRewardItems;
    int NowSelect = 0;
    std::string NowSelectId = kRewardIds[0];
    int getTime = kFirstGift;
    bool isCanShip = false;

    void OpenPanel(int time);
    void ClosePanel();
    void Show();
    void ShowRoot2();
    void CloseNowSelect();
    void BtnConfirmEvent();

protected:
    void update() override;

private:
    RequestGuard confirmGuard_;
};

}  // namespace game
