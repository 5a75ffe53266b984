#pragma once
// A daily or weekly task row of the missions panel; the player state lists it.

#include "core/state/IMissionItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class MissionPanel;

// The widgets every task and achievement row has, and how they draw.
struct TaskRowWidgets {
    engine::Ref<engine::Button> buttonGo;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Image> bar;

    // The row's text (its "%s" replaced by the target), progress and buttons by status.
    void Draw(const std::string& text, int target, int progress, int status) const;
};

class MissionItem : public engine::Behaviour, public IMissionItem {
public:
    TaskRowWidgets row;
    engine::Ref<engine::Text> medalValue;
    int OrderId = 0;
    int type = 0;
    int status = 0;
    int point = 0;
    int targetValue = 0;
    int nowValue = 0;
    engine::Ref<MissionPanel> panel;

    void InitData(int orderId, int test);
    // 1: read the server entry again first; 2: only redraw.
    void RefreshView(int refreshType);
    void MoveToTrans();
    bool CanClaim() const { return status == 1; }
    void OnClickClaim();

private:
    void ReadServerEntry();
    RequestGuard claimGuard_;
};

}  // namespace game
