#pragma once
// The bottom tab bar: five tabs that switch the lobby's main view, with a
// grow-and-settle animation of the tab, lock looks for the tabs not open yet
// (a tap on one shows why instead) and the red dots other screens set.

#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shell/ViewType.h"

namespace game {

enum class ClickBtnType { Battle = 0, Shop = 1, Equip = 2, Base = 3, Talent = 4 };

class DownBtns : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/DownBtns";
    static constexpr const char* kRootName = "DownBtns";
    static constexpr const char* kRedDotName = "redDot";
    static constexpr const char* kLockName = "Lock";
    static constexpr const char* kNameName = "Name";

    // Sizes of a tab's background when selected and when not.
    static constexpr engine::Vec2 kSelectedSize{283, 238};
    static constexpr engine::Vec2 kUnselectedSize{200, 232};
    // The base tab looks locked below this level (its press tests its unlock row).
    static constexpr int kBaseLookLevel = 5;
    // static_system_unlock rows of the tabs.
    static constexpr int kShopUnlock = 1;
    static constexpr int kBaseUnlock = 2;
    static constexpr int kTalentUnlock = 3;
    // The battle tab's player-level unlock tip comes this long after its press.
    static constexpr float kUnlockTipDelay = 0.5f;

    // A go button's jump from a task or achievement row: a tab, and for the
    // shop the position its page scrolls to.
    struct TaskJump {
        ClickBtnType tab = ClickBtnType::Battle;
        std::optional<float> shopPos;
        bool operator==(const TaskJump&) const = default;
    };

    static void RegisterPrefab();

    engine::Ref<engine::Button> battleBtn;
    engine::Ref<engine::Button> shopBtn;
    engine::Ref<engine::Button> equipBtn;
    engine::Ref<engine::Button> baseBtn;
    engine::Ref<engine::Button> functionBtn;
    std::shared_ptr<const engine::Sprite> sprite_unSelect;
    std::shared_ptr<const engine::Sprite> sprite_select;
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
    // The jump of a mission (or achievement) row by its static_mission_data Goto
    // and TargetType; none where the missions panel wires the button itself.
    static std::optional<TaskJump> TaskJumpOf(bool achievement, const std::string& goTo, int targetType);
    // Hides the missions panel and presses the tab like a tap, then scrolls the shop.
    void RunTaskJump(const TaskJump& jump);
    // The unlock tip in its player-level mode.
    void OpenUnLockTip();
    void BtnBattleEvent();
    void BtnShopEvent();
    void BtnEquipEvent();
    void BtnBaseEvent();
    void BtnFunctionEvent();

protected:
    void start() override;
    void onEnable() override;
    void update() override;

private:
    engine::Button* Tab(ClickBtnType type) const;
    // The tab's unlock row when the press must show its tip instead.
    std::optional<int> PressRefusedBy(ClickBtnType type) const;
    void Press(ClickBtnType type, ViewType view);
    void RunTutorialHooks(ClickBtnType type);
    void Animate(engine::Button& tab, ClickBtnType type);
    void PressShopAndScroll(float pos);
};

}  // namespace game
