#pragma once
// An achievement row of the missions panel; the player state lists it. A
// claim turns the row into the next achievement of its chain.

#include "core/state/IAchievementItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shop/MissionItem.h"

namespace game {

class AchievementItem : public engine::Behaviour, public IAchievementItem {
public:
    TaskRowWidgets row;
    engine::Ref<engine::RectTransform> rewardTrans;
    int OrderId = 0;
    int type = 0;
    int targetType = 0;
    int status = 0;
    int targetValue = 0;
    int nowValue = 0;
    int index = 0;
    bool isFirst = true;
    engine::Ref<MissionPanel> panel;

    void InitData(int orderId, int test);
    void RefreshView(int refreshType);
    void MoveToTrans();
    void MoveToPool();
    bool CanClaim() const { return status == 1; }
    // After a claim: the chain's next achievement at the same position of the reply.
    void Got();
    void OnClickClaim();

private:
    void ReadServerEntry();
    RequestGuard claimGuard_;
};

}  // namespace game
