#pragma once
// The daily sign-in popup: a row of day cells, one claimed per day, and
// above them the count of all sign-ins with its bar and cumulative boxes.
// Every state comes from the server's sign-in record.

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class DailyBoxItem;
class DayRewardItem;

class DailyRewardPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/DailyRewardPanel";
    static constexpr const char* kRootName = "DailyRewardPanel";
    static constexpr const char* kCloseName = "Btn_close";
    static constexpr const char* kDayValueName = "text_dayValue";
    static constexpr const char* kBarName = "img_bar";
    // The bar fills over this many sign-ins, then starts again.
    static constexpr int kBarSpan = 10;

    static void RegisterPrefab();

    engine::Ref<engine::Button> Btn_close;
    engine::Ref<engine::Text> text_dayValue;
    engine::Ref<engine::Image> img_bar;
    std::vector<engine::Ref<DailyBoxItem>> dailyBoxItems;
    std::vector<engine::Ref<DayRewardItem>> DayRewardItems;

    void OpenPanel();
    // Boxes, day cells, count and bar from the stored sign-in record.
    void RefreshTopSignInDay();
    // Some day cell or box can be claimed.
    bool RedDot() const;
    void ClosePanel();

protected:
    void start() override;
};

}  // namespace game
