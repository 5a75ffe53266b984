#pragma once
// A row of reward icons previewing a box, centred or leaning left or right so
// that it stays on screen; the next press anywhere closes it.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TipRwardFrame : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/TipRwardFrame";
    static constexpr const char* kRootName = "TipRwardFrame";
    // Layouts.
    static constexpr int kCentred = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 3;

    static void RegisterPrefab();

    engine::Ref<engine::RectTransform> trans_Root;
    engine::Ref<engine::RectTransform> trans_Rewards;
    engine::Ref<engine::Image> img_FitImg;
    engine::Ref<engine::RectTransform> trans_RootLeft;
    engine::Ref<engine::RectTransform> trans_RewardsLeft;
    engine::Ref<engine::Image> img_FitLeftImg;
    engine::Ref<engine::RectTransform> trans_RootRight;
    engine::Ref<engine::RectTransform> trans_RewardsRight;
    engine::Ref<engine::Image> img_FitRightImg;
    bool IsLOCK = false;  // while the opening tween runs

    // The static_reward_data rows at the local point (x, y) of the lobby canvas.
    void OpenFrame(float x, float y, const std::vector<int>& dataOrderIds);
    // Hides the frame and destroys the icons of all three layouts.
    void CloseFrame();
    // The layout for `num` icons at `pos`.
    int shownType(engine::Vec2 pos, int num) const;

protected:
    void awake() override;
    void update() override;

private:
    engine::RectTransform* RootOf(int layout) const;
    engine::RectTransform* RewardsOf(int layout) const;
    engine::Image* FitOf(int layout) const;

    engine::Sequence popup_;
    // Background widths before the first opening, by layout.
    float fitWidth_[3] = {0, 0, 0};
};

}  // namespace game
