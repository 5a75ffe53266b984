#pragma once
// The settings panel: the player's id and three switches (sound, music,
// joystick) that slide between their on and off looks. The switches change
// nothing else; help and language have no action yet.

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class SettingPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/SettingPanel";
    static constexpr const char* kRootName = "SettingPanel";
    static constexpr float kKnobOnX = 64.5f;
    static constexpr float kKnobOffX = -72;
    static constexpr float kKnobSeconds = 0.15f;
    static constexpr int kCloseSound = 33;

    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Button> btn_help;
    engine::Ref<engine::Button> btn_language;
    engine::Ref<engine::Toggle> tog_sound;
    engine::Ref<engine::Toggle> tog_music;
    engine::Ref<engine::Toggle> tog_joy;
    engine::Ref<engine::Image> img_sound;  // the switch knobs
    engine::Ref<engine::Image> img_music;
    engine::Ref<engine::Image> img_joy;
    engine::Ref<engine::Image> img_soundicon;  // the switch icons
    engine::Ref<engine::Image> img_musicicon;
    engine::Ref<engine::Image> img_joyicon;
    engine::Ref<engine::Text> text_id;
    SpriteRef spriteBtn1, spriteBtn2;      // knob on / off
    SpriteRef spriteSound1, spriteSound2;  // icons on / off
    SpriteRef spriteMusic1, spriteMusic2;
    SpriteRef spriteJoy1, spriteJoy2;

    void OpenPanel();

protected:
    void start() override;

private:
    struct Switch {
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Image> knob;
        engine::Ref<engine::Image> icon;
        SpriteRef iconOn;
        SpriteRef iconOff;
    };
    void Wire(const Switch& sw);
    void OnSwitch(const Switch& sw, bool on);
    void Close();
};

}  // namespace game
