#pragma once
// The chest and draw opening: the lobby's frame is hidden, the crate's effect
// plays, and the drawn cards (or a reward's icons) pop in, one by one for the
// ten-draw crate and all at once otherwise.

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "protocol/Reward.h"

namespace game {

class DrawCardItem;

class OpenBoxPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/OpenBoxPanel";
    static constexpr const char* kRootName = "OpenBoxPanel";
    static constexpr int kDraw = 1;
    static constexpr int kReward = 2;
    // The crate whose cards show one by one.
    static constexpr int kOneByOneCrate = 3;

    static void RegisterPrefab();

    engine::Ref<engine::Button> button_close;
    engine::Ref<engine::Button> button_skip;
    std::vector<engine::Ref<engine::RectTransform>> Fx_Box;  // entry i: crate orderId i + 1
    engine::Ref<engine::RectTransform> rewardItemTrans;
    engine::Ref<engine::SceneObject> rewardPanelBG;
    engine::Ref<engine::RectTransform> tip;
    bool isSkip = false;
    bool Finish = false;
    int type = 0;  // 1 a draw, 2 a reward

    // A draw of a supply crate (only its orderId is read).
    void OpenPanel(const DrawCardItem& drawCardItem, const std::vector<Backpack>& list);
    void OpenPanel(const Reward& reward);
    void OnClickBtnClose();
    void OnClickBtnSkip();

protected:
    void start() override;
    void onDisable() override;

private:
    // Hides the view under the panel, the bars, the background and the hint; shows the panel.
    void Cover(bool drawn);
    void ShowEffect(int orderId);
    engine::Routine Reveal(bool oneByOne);
    void EndOneByOne();
};

}  // namespace game
