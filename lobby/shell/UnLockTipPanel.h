#pragma once
// The feature-unlock tip: announces a feature that the level or chapter just
// reached opens, then flies its icon to the feature's button.

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

class UnLockTipPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/UnLockTipPanel";
    static constexpr const char* kRootName = "UnLockTipPanel";
    // OpenPanel types.
    static constexpr int kByLevel = 1;
    static constexpr int kByChapter = 2;

    static void RegisterPrefab();

    engine::Vec3 endPos;
    int isUnLock = 0;
    int orderId = 0;

    // The unlock of `type` for the current level or chapter; hides when nothing unlocks.
    void OpenPanel(int type);
    void GetEndPos(int index, engine::Vec3 position);
    void GetInfo(int orderId);
    void OnClickBtnClose();
    void IconAnimation();
};

}  // namespace game
