#pragma once
// The defeat screen: level, fight clock, best time, score and gold counting,
// then the rewards one by one and the button back to the lobby.

#include <string>

#include "battle/ui/BattlePanels.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/Reward.h"

namespace game {

class GameOverPanel : public engine::Behaviour, public IResultScreen {
public:
    static constexpr const char* kPrefabPath = "UI/GameOverPanel";
    static constexpr const char* kRootName = "GameOverPanel";
    static constexpr int kDefeatSound = 16;
    // Reveal steps from Init, seconds of real time.
    static constexpr float kShowBgAt = 0.1f;
    static constexpr float kTitleAt = 0.5f;
    static constexpr float kLevelAt = 0.8f;
    static constexpr float kTimeAt = 1.1f;
    static constexpr float kBestAt = 1.4f;
    static constexpr float kScoreAt = 1.7f;
    static constexpr float kRewardAt = 2.0f;
    static constexpr float kItemsAt = 2.4f;
    // The reward list's height: its children's heights / 5 + 150.
    static constexpr float kContentDivisor = 5;
    static constexpr float kContentExtra = 150;

    static void RegisterPrefab();

    engine::Ref<engine::SceneObject> BG;
    engine::Ref<engine::Text> finalTime;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> bestTime;
    engine::Ref<engine::Text> scoreValue;
    engine::Ref<engine::Text> coinValue;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::RectTransform> content;
    std::string rewardItem;
    std::string equipItem;
    ::game::Reward Reward;
    engine::Ref<engine::SceneObject> guide;

    void Init() override;
    void OnClickOkBtn();
    // The Q key: the screen shrinks and the fight starts again.
    void OnClickFailBtn();

protected:
    void start() override;
    void onEnable() override;
    void update() override;

private:
    void Reveal(const char* child);
    void RevealItems();
    bool confirmed_ = false;
};

}  // namespace game
