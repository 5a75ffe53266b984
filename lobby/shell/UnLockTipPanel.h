#pragma once
// The feature-unlock tip: announces a feature that the level or chapter just
// reached opens, then flies its icon to the feature's button, refreshes that
// button, tells the server and starts the feature's tutorial. Some tips chain
// into the next one.

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UnLockTipPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/UnLockTipPanel";
    static constexpr const char* kRootName = "UnLockTipPanel";
    // OpenPanel types.
    static constexpr int kByLevel = 1;
    static constexpr int kByChapter = 2;
    // isUnLock: the tip chained after this one.
    static constexpr int kChainNone = 0;
    static constexpr int kChainLevel = 1;
    static constexpr int kChainChapter = 2;
    static constexpr float kFlightSeconds = 1.0f;

    static void RegisterPrefab();

    engine::Ref<engine::SceneObject> obj_BG;
    engine::Ref<engine::SceneObject> obj_trans;
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Image> img_Icon;
    engine::Ref<engine::Image> img_AnimationIcon;
    engine::Ref<engine::Text> tex_Info;
    std::vector<std::shared_ptr<const engine::Sprite>> Icons;

    engine::Vec3 endPos;
    int isUnLock = 0;
    int orderId = 0;

    // The unlock of `type` for the current level or chapter; hides when nothing unlocks.
    void OpenPanel(int type);
    void GetEndPos(int index, engine::Vec3 position);
    void GetInfo(int orderId);
    void OnClickBtnClose();
    void IconAnimation();

protected:
    void start() override;

private:
    // The button of an unlock row's feature, or null.
    static engine::Transform* FeatureButton(int row);
    void RefreshFeature() const;
    void StartTutorial() const;
};

}  // namespace game
