#pragma once
// The victory screen: the victory effect, then level, hero, score and gold
// counting and a chest; Get opens the second page where the rewards appear
// one by one (Skip shows them all), and the confirm goes back to the lobby.

#include <string>
#include <vector>

#include "battle/ui/BattlePanels.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/Reward.h"

namespace game {

class GameWinPanel : public engine::Behaviour, public IResultScreen {
public:
    static constexpr const char* kPrefabPath = "UI/GameWinPanel";
    static constexpr const char* kRootName = "GameWinPanel";
    static constexpr int kVictorySound = 17;
    // Reveal steps from Init, seconds of real time.
    static constexpr float kPanelAt = 2.0f;
    static constexpr float kTitleAt = 2.4f;
    static constexpr float kLevelAt = 2.7f;
    static constexpr float kRoleAt = 3.0f;
    static constexpr float kScoreAt = 3.3f;
    static constexpr float kRewardAt = 3.6f;
    // After Get.
    static constexpr float kPageBgAt = 0.75f;
    static constexpr float kItemsAt = 1.05f;
    // Children 1 to 6 of the first page start hidden.
    static constexpr int kFirstRevealed = 1;
    static constexpr int kLastRevealed = 6;

    static void RegisterPrefab();

    engine::Ref<engine::SceneObject> fx_Victory;
    engine::Ref<engine::SceneObject> winPanel;
    engine::Ref<engine::SceneObject> getRewardPanel;
    engine::Ref<engine::SceneObject> rewardPanelBG;
    engine::Ref<engine::RectTransform> rewardItems;
    std::string rewardItem;
    std::string equipItem;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> scoreValue;
    engine::Ref<engine::Text> coinValue;
    engine::Ref<engine::SceneObject> tipInfo;
    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Button> skipBtn;
    engine::Ref<engine::Button> okBtn;
    std::vector<engine::Ref<engine::SceneObject>> role;
    ::game::Reward Reward;
    int index = 0;
    bool isSkip = false;

    void Init() override;
    void OnClickGetBtn();
    void OnClickSkipBtn();
    void OnClickOkBtn();
    void OnClickWinBtn();

protected:
    void start() override;
    void onEnable() override;

private:
    void Reveal(const char* child);
    void RevealStep();
    int Widgets() const;
    bool confirmed_ = false;
    bool got_ = false;
};

}  // namespace game
