#pragma once
// The pause panel: the hero and the owned weapons and buffs with their
// stars; resume, a sound switch, a page with each weapon's share of the
// damage dealt in this fight, and quitting the fight (after a confirmation)
// as a defeat. The HUD's pause button shows it with the fight paused.

#include <array>
#include <string>

#include "battle/ui/DisplayItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class PausePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/PausePanel";
    static constexpr const char* kRootName = "pausePanelGO";
    static void RegisterPrefab();

    static constexpr int kSlots = 6;
    static constexpr int kSecondaryRows = 5;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr int kPressSound = 32;
    static constexpr int kCloseSound = 33;
    static constexpr const char* kYellowBar = "Sprite/bar_yellow";
    static constexpr const char* kGreenBar = "Sprite/bar_green";
    static constexpr const char* kSoundOff = "Sprite/sound_off";
    static constexpr const char* kSoundOn = "Sprite/sound_on";
    // The hero whose skill has no row of its own on the statistics page.
    static constexpr const char* kNoSkillHero = "C001";

    engine::Ref<engine::Image> roleIcon;
    engine::Ref<engine::Image> statPanelRoleIcon;
    std::array<engine::Ref<DisplayItem>, kSlots> weaponItems;
    std::array<engine::Ref<DisplayItem>, kSlots> propItems;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Button> muteBtn;
    bool isMute = false;
    engine::Ref<engine::Button> statBtn;
    engine::Ref<engine::SceneObject> statPanel;
    engine::Ref<engine::Button> closestatPanelBtn;
    engine::Ref<engine::Text> statRoleWeaponName;
    engine::Ref<engine::Text> statRoleWeaponDPS;
    engine::Ref<engine::Image> statRoleWeaponBar;
    engine::Ref<engine::Text> statRoleSkillName;
    engine::Ref<engine::Text> statRoleSkillDPS;
    engine::Ref<engine::Image> statRoleSkillBar;
    engine::Ref<engine::SceneObject> skillTrans;
    std::array<engine::Ref<engine::Image>, kSecondaryRows> statWeaponIcon;
    std::array<engine::Ref<engine::Text>, kSecondaryRows> statWeaponName;
    std::array<engine::Ref<engine::Text>, kSecondaryRows> statWeaponDPS;
    std::array<engine::Ref<engine::Image>, kSecondaryRows> statWeaponBar;
    engine::Ref<engine::Button> lobbyBtn;
    engine::Ref<engine::SceneObject> tipPanel;
    engine::Ref<engine::Button> quitBtn;
    engine::Ref<engine::Button> closeTipBtn;
    engine::Ref<engine::Button> resumeBtn;

    // The lowest key of the weapon table whose row has this id; 0 when none.
    static int GetWeaponOrderID(const std::string& weaponId);
    // Damage over total as "37.50%"; "0.00%" before any damage.
    static std::string ShareText(int damage, int total);

    void OnResume();
    void OnMute();
    void OnOpenStatistics();
    void OnCloseStatistics();
    void OnOpenQuitTip();
    void OnCloseQuitTip();
    void OnQuit();

protected:
    void awake() override;
    void onEnable() override;

private:
    void ShowHeroPicture();
    void RefreshSlots();
    void FillStatistics();
    void ShrinkThen(std::function<void()> then);
};

}  // namespace game
