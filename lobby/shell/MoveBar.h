#pragma once
// The box bar of the selected chapter: its survival progress and the three
// reward boxes earned at 3, 6 and 9 minutes, claimed from the server. The
// lobby view slides a copy in for each new selection.

#include <string>
#include <vector>

#include "core/state/ItemData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class MoveBar : public engine::Behaviour {
public:
    // Survival seconds of the three boxes.
    static constexpr float kBox1Seconds = 180;
    static constexpr float kBox2Seconds = 360;
    static constexpr float kStepSeconds = 180;
    // Where the boxes sit along the bar.
    static constexpr float kBox1Fill = 0.25f;
    static constexpr float kBox2Fill = 0.625f;
    static constexpr float kFullFill = 1;
    // The preview of a box not earned opens this far above it.
    static constexpr float kPreviewOffsetY = 80;
    static constexpr float kHolderSeconds = 0.25f;
    static constexpr float kHolderSlowSeconds = 0.5f;
    static constexpr float kHolderJumpSeconds = 0.01f;

    MoveBar() = default;
    MoveBar(const MoveBar& other);
    engine::Component* cloneInto(engine::SceneObject& copy) const override { return cloneAs(*this, copy); }
    void remapRefs(const engine::CloneMap& map) override;

    engine::Ref<engine::Button> Btn_rewardBox1;
    engine::Ref<engine::Button> Btn_rewardBox2;
    engine::Ref<engine::Button> Btn_rewardBox3;
    engine::Ref<engine::Image> icon1;
    engine::Ref<engine::Image> icon2;
    engine::Ref<engine::Image> icon3;
    engine::Ref<engine::Image> Bar;
    ItemData itemData;
    engine::Ref<engine::Transform> pos1;
    engine::Ref<engine::Transform> pos2;
    engine::Ref<engine::Transform> pos3;

    // The bar's fill for a record of `seconds` and the chapter's box states.
    static float FillFor(int seconds, const std::vector<std::string>& box);

    // Shows chapter `levelId`: box marks and fill.
    void RefreshBox(int levelId);
    void refreshBoxShown();
    void setRightCur();
    void setLeftCur();
    void DoInForRight();
    void DoInForLeft();
    void DoLeft();
    void DoRight();
    // A press on box k (1..3).
    void OnClickBox(int k);

protected:
    void start() override;

private:
    engine::Button* BoxButton(int k) const;
    engine::Image* BoxIcon(int k) const;
    engine::Transform* Holder(int k) const;
    engine::Transform* Anchor(int k) const;
    void Claim(int k, int level);

    RequestGuard claim_;
};

}  // namespace game
