#pragma once
// The quick patrol: a fixed stretch of patrol income at once, paid by a free
// use, a video or energy, each with the uses the server leaves for the day.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class QuickPatrolPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/QuickPatrolPanel";
    static constexpr const char* kRootName = "QuickPatrolPanel";
    // quickType of the claim.
    static constexpr int kFree = 1;
    static constexpr int kVideo = 2;
    static constexpr int kEnergy = 3;
    // static_config_value keys: the quick patrol's minutes and its energy price.
    static constexpr const char* kMinutesKey = "8";
    static constexpr const char* kEnergyKey = "10";

    static void RegisterPrefab();

    engine::Ref<engine::Button> Btn_close;
    engine::Ref<engine::Button> btn_get;
    engine::Ref<engine::Button> btn_getOfEnengy;
    engine::Ref<engine::RectTransform> trans_content;
    engine::Ref<engine::SceneObject> trans_viewFree;
    engine::Ref<engine::SceneObject> trans_Free;
    engine::Ref<engine::Text> text_getOfEnengyTime;
    int needEnergy = 0;

    void OpenPanel();
    void ClosePanel();

    // A static_config_value as an integer; 0 (logged) when missing or not a number.
    static int ConfigInt(const char* key);

protected:
    void start() override;

private:
    void OnClickGet();
    void OnClickGetOfEnergy();
    void Claim(int quickType);
    // After a claim's reply: one use fewer, both panels closed, the reward shown.
    void Claimed(int quickType);

    RequestGuard claimGuard_;
};

}  // namespace game
