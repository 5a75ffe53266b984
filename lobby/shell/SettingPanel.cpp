/*
 * Builds the settings panel in code and runs its switches and its opening and closing. Build loads
 * the sprites, creates the widgets and stores them in the panel's fields; start then bundles those
 * fields into one Switch per row and attaches the listeners, so the fields must be filled before
 * it runs. A toggle change goes to OnSwitch, which swaps the sprites and slides the knob. The
 * close button is locked at start and after closing, and is unlocked when the popup animation of
 * OpenPanel ends.
 */
#include "lobby/shell/SettingPanel.h"

#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the panel, in canvas units.
constexpr engine::Vec2 kBodySize{860, 960};
constexpr float kTitleY = 390;
constexpr engine::Vec2 kTitleSize{700, 100};
constexpr float kIdY = 280;
constexpr engine::Vec2 kIdSize{760, 70};
constexpr int kIdFontSize = 40;
constexpr engine::Color kIdColor{0.75f, 0.80f, 0.90f, 1};
constexpr float kFirstRowY = 140;
// Rows run downwards from kFirstRowY: sound at 140, music at -10, joystick at -160.
constexpr float kRowStep = 150;
constexpr float kIconX = -320;
constexpr engine::Vec2 kIconSize{72, 72};
constexpr float kLabelX = -130;
constexpr engine::Vec2 kLabelSize{260, 80};
constexpr int kLabelFontSize = 44;
constexpr float kTrackX = 220;
constexpr engine::Vec2 kTrackSize{300, 84};
constexpr engine::Color kTrackColor{0.09f, 0.10f, 0.15f, 1};
// A knob 140 wide in a track 300 wide may move 80 to either side of the middle; kKnobOnX (64.5)
// and kKnobOffX (-72) both stay inside that, so keep the sizes and positions in step.
constexpr engine::Vec2 kKnobSize{140, 64};
constexpr float kButtonsY = -350;
// Used with both signs: buttons 320 wide centred at -200 and 200 leave a gap of 80 between them.
constexpr float kButtonX = 200;
constexpr engine::Vec2 kButtonSize{320, 110};
constexpr engine::Color kButtonColor{0.26f, 0.36f, 0.56f, 1};
constexpr int kButtonFontSize = 42;
constexpr engine::Vec2 kCloseSize{90, 90};
// Works out to (370, 420); with a 90 unit square the button ends 15 units inside the body's top
// right corner.
constexpr engine::Vec2 kClosePosition{kBodySize.x / 2 - 60, kBodySize.y / 2 - 60};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};

struct Row {
    const char* name;  // "sound" -> tog_sound, img_sound, img_soundicon
    const char* labelKey;
    const char* iconOn;
};

engine::Button& LabelledButton(const char* name, engine::Transform& parent, engine::Vec2 position,
                               engine::Vec2 size, engine::Color color, const std::string& label) {
    engine::Button& button = w::button(name, parent, position, size, color);
    // The label covers the whole button, so it gives up touches to let the press reach the button.
    w::text("Text", button.transform(), {}, size, label, kButtonFontSize).setRaycastTarget(false);
    return button;
}

// One switch row: icon, label, and the track (the toggle) with its knob.
void BuildRow(engine::Transform& body, float y, const char* name, const char* labelKey,
              const SettingPanel::SpriteRef& iconOn, const SettingPanel::SpriteRef& knobOn,
              engine::Ref<engine::Toggle>& toggle, engine::Ref<engine::Image>& knob,
              engine::Ref<engine::Image>& icon) {
    // The widget names grow from this key: "sound" gives img_soundicon, text_sound, tog_sound and
    // img_sound.
    const std::string key(name);
    engine::Image& iconImage =
        w::image("img_" + key + "icon", body, {kIconX, y}, kIconSize, engine::Color::white());
    iconImage.setSprite(iconOn);
    iconImage.setRaycastTarget(false);
    w::text("text_" + key, body, {kLabelX, y}, kLabelSize, LobbyText::Get(labelKey), kLabelFontSize,
            engine::TextAnchor::MiddleLeft)
        .setRaycastTarget(false);
    // The track carries the Toggle. Icon, label and knob have their touches switched off, so a
    // press on the knob also counts as a press on the track.
    engine::Image& track = w::image("tog_" + key, body, {kTrackX, y}, kTrackSize, kTrackColor);
    auto& tog = track.sceneObject().addComponent<engine::Toggle>();
    tog.setTargetGraphic(&track);
    // The row is drawn in its on look, with the knob at kKnobOnX and the on sprites, so the toggle
    // has to start on as well. Setting it without notification keeps OnSwitch from being
    // triggered.
    tog.setIsOnWithoutNotify(true);
    // The knob is a child of the track, so its x is measured from the track's centre, as the slide
    // in OnSwitch expects.
    engine::Image& knobImage = w::image("img_" + key, track.transform(), {SettingPanel::kKnobOnX, 0},
                                        kKnobSize, engine::Color::white());
    knobImage.setSprite(knobOn);
    knobImage.setRaycastTarget(false);
    // The references are the panel's own fields, which start later reads to wire the row.
    toggle = &tog;
    knob = &knobImage;
    icon = &iconImage;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, SettingPanel::kRootName);
    auto& panel = root.addComponent<SettingPanel>();
    // Sprites are loaded ahead of the rows because BuildRow draws with them at once, and start
    // later copies them into the Switch bundles.
    panel.spriteBtn1 = engine::Sprites::load("Sprite/knob_on");
    panel.spriteBtn2 = engine::Sprites::load("Sprite/knob_off");
    panel.spriteSound1 = engine::Sprites::load("Sprite/sound_on");
    panel.spriteSound2 = engine::Sprites::load("Sprite/sound_off");
    panel.spriteMusic1 = engine::Sprites::load("Sprite/music_on");
    panel.spriteMusic2 = engine::Sprites::load("Sprite/music_off");
    panel.spriteJoy1 = engine::Sprites::load("Sprite/joystick_on");
    panel.spriteJoy2 = engine::Sprites::load("Sprite/joystick_off");

    engine::Transform& body = LobbyScreens::PanelBody(root, kBodySize).transform();
    w::text("Title", body, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_settings"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor)
        .setRaycastTarget(false);
    panel.text_id = &w::text("text_id", body, {0, kIdY}, kIdSize, "", kIdFontSize,
                             engine::TextAnchor::MiddleCenter, kIdColor);
    BuildRow(body, kFirstRowY, "sound", "ui_sound", panel.spriteSound1, panel.spriteBtn1, panel.tog_sound,
             panel.img_sound, panel.img_soundicon);
    BuildRow(body, kFirstRowY - kRowStep, "music", "ui_music", panel.spriteMusic1, panel.spriteBtn1,
             panel.tog_music, panel.img_music, panel.img_musicicon);
    BuildRow(body, kFirstRowY - 2 * kRowStep, "joy", "ui_joystick", panel.spriteJoy1, panel.spriteBtn1,
             panel.tog_joy, panel.img_joy, panel.img_joyicon);
    panel.btn_help = &LabelledButton("btn_help", body, {-kButtonX, kButtonsY}, kButtonSize, kButtonColor,
                                     LobbyText::Get("ui_help"));
    panel.btn_language = &LabelledButton("btn_language", body, {kButtonX, kButtonsY}, kButtonSize,
                                         kButtonColor, LobbyText::Get("ui_language"));
    panel.btn_close = &LabelledButton("btn_close", body, kClosePosition, kCloseSize, kCloseColor, "X");
    return root;
}

}  // namespace

void SettingPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void SettingPanel::start() {
    // Locked until the popup callback in OpenPanel unlocks it, so the panel can't be closed
    // halfway through its opening animation.
    if (btn_close) btn_close->setInteractable(false);
    if (text_id)
        text_id->setText(LobbyText::Get("ui_your_id") + std::to_string(AccountManager::Instance().GetUid()));
    Wire({tog_sound, img_sound, img_soundicon, spriteSound1, spriteSound2});
    Wire({tog_music, img_music, img_musicicon, spriteMusic1, spriteMusic2});
    Wire({tog_joy, img_joy, img_joyicon, spriteJoy1, spriteJoy2});
    if (btn_close) btn_close->onClick().addListener([this] { Close(); });
}

void SettingPanel::Wire(const Switch& sw) {
    // The bundle is captured by value: start passes temporaries, and a captured reference would
    // dangle by the time the toggle changes.
    if (engine::Toggle* toggle = sw.toggle.get())
        toggle->onValueChanged().addListener([this, sw](bool on) { OnSwitch(sw, on); });
}

void SettingPanel::OnSwitch(const Switch& sw, bool on) {
    engine::Toggle* toggle = sw.toggle.get();
    // Locked for the length of the slide, so that a quick second press can't start another tween
    // on the same knob.
    if (toggle) toggle->setInteractable(false);
    if (engine::Image* icon = sw.icon.get()) icon->setSprite(on ? sw.iconOn : sw.iconOff);
    engine::Image* knob = sw.knob.get();
    // With no knob there is no tween to unlock the toggle at its end, so it is unlocked here.
    if (!knob) {
        if (toggle) toggle->setInteractable(true);
        return;
    }
    knob->setSprite(on ? spriteBtn1 : spriteBtn2);
    // The callback holds a Ref and tests it, since the toggle may be gone when the tween ends.
    engine::Ref<engine::Toggle> again = sw.toggle;
    // The knob covers 136.5 units in 0.15 s, in real time, so a stopped game clock does not leave
    // the toggle locked.
    engine::tween::moveLocalX(knob->transform(), on ? kKnobOnX : kKnobOffX, kKnobSeconds)
        .setUnscaled()
        .onComplete([again] {
            if (again) again->setInteractable(true);
        });
}

void SettingPanel::OpenPanel() {
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex)) {
        engine::Ref<engine::Button> close = btn_close;
        UIConst::PopupAni(*body, [close] {
            if (close) close->setInteractable(true);
        });
    }
    sceneObject().setActive(true);
}

void SettingPanel::Close() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
    sceneObject().setActive(false);
    // Locks the button again for the next opening, whose popup callback will release it.
    if (btn_close) btn_close->setInteractable(false);
}

}  // namespace game
