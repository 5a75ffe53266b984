#pragma once
// The chest and draw opening: a box opens and its rewards pop in one by one.

#include <vector>

#include "protocol/Reward.h"
#include "engine/scene/Behaviour.h"

namespace game {

class DrawCardItem;

class OpenBoxPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/OpenBoxPanel";
    static constexpr const char* kRootName = "OpenBoxPanel";

    static void RegisterPrefab();

    bool isSkip = false;
    bool Finish = false;
    int type = 0;  // 1 a draw, 2 a reward

    // A draw of a supply crate (only its orderId is read).
    void OpenPanel(const DrawCardItem& drawCardItem, const std::vector<Backpack>& list);
    void OpenPanel(const Reward& reward);
    void OnClickBtnClose();
    void OnClickBtnSkip();

protected:
    void onDisable() override;
};

}  // namespace game
