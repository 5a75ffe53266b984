#pragma once
// One reward icon: quality frame, item picture and "x" + amount; optionally
// tappable, opening the item tooltip beside it. The cell of every reward list.

#include "core/state/QualityType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class RwardItem : public engine::Behaviour {
public:
    static constexpr const char* kBgName = "img_bg";
    static constexpr const char* kIconName = "img_icon";
    static constexpr const char* kValueName = "text_value";
    static constexpr const char* kClickName = "btn_click";
    // The tooltip opens this far above the icon.
    static constexpr float kTipOffsetY = 50;

    engine::Ref<engine::Image> img_bg;
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> text_value;
    engine::Ref<engine::Button> btn_click;

    int ItemId() const { return itemId_; }
    int Number() const { return number_; }
    ::game::QualityType QualityType() const { return qualityType_; }

    // The icon of the item row with key `itemId`.
    void initData(int itemId, int number, bool isClickBtn);
    // The icon of a reward-table row: the picture only for itemType 1 (looked
    // up by the row's item id); a qualityType of 0 keeps the current frame.
    void initData(int itemId, int number, int itemType, ::game::QualityType qualityType);
    // Frame and picture stop taking touches.
    void CloseChackInPut();
    // Adds to Number without redrawing.
    void changNumber(int value) { number_ += value; }

private:
    void ShowFrameAndNumber();
    void OpenTip();

    int itemId_ = 0;
    int number_ = 0;
    ::game::QualityType qualityType_ = ::game::QualityType::Q10;
};

}  // namespace game
