#pragma once
// The account level-up popup: the new level in digit pictures and the level
// reward's icons. It holds the lobby still while shown; closing it flies the
// currencies to the top bar and asks for the unlock tip of the new level.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "protocol/Reward.h"

namespace game {

class LevelUpPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/LevelUpPanel";
    static constexpr const char* kRootName = "LevelUpPanel";
    // The icons pop in once the body is up: a wait, then a start delay.
    static constexpr float kRevealDelay = 0.2f + 0.15f;
    static constexpr int kFlockSize = 20;

    static void RegisterPrefab();

    engine::Ref<engine::RectTransform> trans_reward;
    engine::Ref<engine::RectTransform> trans_BG;
    engine::Ref<engine::SceneObject> Single;
    engine::Ref<engine::SceneObject> Double;
    engine::Ref<engine::Image> img_Num;
    engine::Ref<engine::Image> img_Num1;
    engine::Ref<engine::Image> img_Num2;
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Button> btn_Skip;
    engine::Ref<engine::Text> tex_Value;

    bool haveCoin = false;
    bool haveGem = false;
    bool haveXp = false;
    bool haveEnergy = false;

    // The level-up to the current PlayerLevel (the reward is applied already).
    void OpenPanel(const Reward& reward);
    void OnClickBtnClose();

protected:
    void start() override;

private:
    void ShowLevel();
    void RevealIcons();
    void FlyToTopBar();
};

}  // namespace game
