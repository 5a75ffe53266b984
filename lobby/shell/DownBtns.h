#pragma once
// The bottom tab bar: five tabs with their lock looks and red dots.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

enum class ClickBtnType { Battle = 0, Shop = 1, Equip = 2, Base = 3, Talent = 4 };

class DownBtns : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/DownBtns";
    static constexpr const char* kRootName = "DownBtns";
    static constexpr const char* kRedDotName = "redDot";
    static constexpr const char* kLockName = "Lock";
    static constexpr const char* kNameName = "Name";

    static void RegisterPrefab();

    engine::Ref<engine::Button> battleBtn;
    engine::Ref<engine::Button> shopBtn;
    engine::Ref<engine::Button> equipBtn;
    engine::Ref<engine::Button> baseBtn;
    engine::Ref<engine::Button> functionBtn;
    float aniTime = 0.2f;
    float aniScale = 1.6f;
    float aniScaleMax = 1.7f;
    engine::Ref<engine::RectTransform> nowClickBtnTra;

    // Shows or hides the "redDot" of a tab (outside 1..4: the battle tab).
    void SetRedDotActive(ClickBtnType type, bool active);
    // The lock looks of the shop, base and talent tabs.
    void RefreshBtn();
    // Wires the go buttons of the task rows to the shop, equipment and talent jumps.
    void InitTaskBtn();
    // The unlock tip in its player-level mode.
    void OpenUnLockTip();
    void BtnBattleEvent();
    void BtnShopEvent();
    void BtnEquipEvent();
    void BtnBaseEvent();
    void BtnFunctionEvent();
};

}  // namespace game
