// The HUD's template: the top bar (experience with the level, skill energy,
// kills, clock, pause), the hero's health bar kept over the hero, the
// big-wave banner, the boss bar's frame, the joystick and the level-up panel.

#include "battle/ui/BattleTexts.h"
#include "battle/ui/BattleTutorialTips.h"
#include "battle/ui/ChangeUI.h"
#include "battle/ui/LvupController.h"
#include "battle/ui/PausePanel.h"
#include "battle/ui/RewardPanel.h"
#include "battle/ui/UIManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Builds the fight's HUD in code and registers it as a template. RegisterPrefab adds the panel
// templates and then BuildHud under kHudPrefabPath; when that path is instantiated, BuildHud makes
// the root, puts a UIManager on it and passes it through the Build functions. They hand their
// widgets over by setting its members, and the parts shown later, such as the warnings and the
// boss bar, are left inactive. The panel templates must be registered before BuildHud runs,
// because it instantiates them by path.
constexpr const char* kRootName = "BattleHud";

// Layout, in canvas units of the portrait 1080 x 1920 canvas (centre 0, 0).
constexpr engine::Color kBarBack{0.20f, 0.23f, 0.32f, 0.9f};
constexpr engine::Color kTopShade{0.02f, 0.03f, 0.07f, 0.55f};
constexpr engine::Color kHpColor{0.93f, 0.26f, 0.24f, 1};
constexpr engine::Color kBadgeColor{0.13f, 0.17f, 0.30f, 0.95f};
constexpr engine::Color kGold{1.0f, 0.84f, 0.31f, 1};
constexpr engine::Color kWarningBand{0.55f, 0.04f, 0.04f, 0.72f};
constexpr engine::Color kWarningText{1.0f, 0.85f, 0.80f, 1};
constexpr engine::Color kPauseColor{0.16f, 0.20f, 0.32f, 0.92f};
constexpr engine::Color kClear{1, 1, 1, 0};
constexpr engine::Color kBossEdge{0.85f, 0.05f, 0.05f, 0.45f};

constexpr engine::Vec2 kTopShadePosition{0, 845};
// At centre 845 and 230 high the shade covers y 730 to 960, the top of the canvas; clock, kills
// and pause button all lie within it.
constexpr engine::Vec2 kTopShadeSize{1080, 230};
constexpr engine::Vec2 kExpPosition{40, 915};
constexpr engine::Vec2 kExpSize{960, 44};
constexpr engine::Vec2 kManaPosition{40, 878};
constexpr engine::Vec2 kManaSize{960, 18};
// The badge spans x -532 to -436 and so covers the first 4 units of both bars, which start at
// -440; its height, 850 to 946, takes in both of them.
constexpr engine::Vec2 kLvBadgePosition{-484, 898};
constexpr engine::Vec2 kLvBadgeSize{96, 96};
constexpr int kLvLabelFont = 26;
constexpr int kLvFont = 46;
constexpr engine::Vec2 kClockPosition{0, 790};
constexpr engine::Vec2 kClockSize{400, 100};
constexpr int kClockFont = 84;
constexpr engine::Vec2 kKillsLabelPosition{-395, 808};
constexpr engine::Vec2 kKillsPosition{-395, 762};
constexpr engine::Vec2 kKillsSize{240, 50};
constexpr int kKillsLabelFont = 30;
constexpr int kKillsFont = 48;
constexpr engine::Vec2 kPausePosition{460, 785};
constexpr engine::Vec2 kPauseSize{110, 110};
constexpr int kPauseFont = 56;
// Measured from barGO: the bar hangs 95 units below the marker.
constexpr engine::Vec2 kHeroBarOffset{0, -95};
constexpr engine::Vec2 kHeroBarSize{150, 18};
constexpr engine::Vec2 kWarningPosition{0, 380};
constexpr engine::Vec2 kWarningSize{1080, 190};
constexpr int kWarningFont = 92;
constexpr int kWarningTipFont = 36;
// The bar takes y 885 to 925, where the experience bar lies too; ShowBossHud calls
// ControlTopUI(false) as it shows this one.
constexpr engine::Vec2 kBossBarPosition{0, 905};
constexpr engine::Vec2 kBossBarSize{900, 40};
constexpr int kBossNameFont = 44;
// The joystick's root is shown at 3x: its area and stick are a third of their screen size.
constexpr engine::Vec2 kJoystickPosition{0, -640};
// Shown at 3x the area is 1080 by 660, the full canvas width, from y -970 up to -310.
constexpr engine::Vec2 kJoystickArea{360, 220};
constexpr engine::Vec2 kStickBaseSize{110, 110};
constexpr engine::Vec2 kStickKnobSize{48, 48};
constexpr float kStickRadius = 45;

// Lets touches pass through a picture, so one that lies over a button or the joystick area does
// not swallow them. It returns the same image so that it can wrap the call that creates it.
engine::Image& Decor(engine::Image& image) {
    image.setRaycastTarget(false);
    return image;
}

engine::Text& Label(engine::Text& text) {
    text.setRaycastTarget(false);
    return text;
}

// A bar: a dark back and a filled image over it, left to right.
engine::Image& FilledBar(const char* name, engine::Transform& parent, engine::Vec2 position,
                         engine::Vec2 size, engine::Color color, const char* sprite, float startFill) {
    // The position goes to the back and the fill sits at its centre, so the two move together.
    // Callers keep the returned fill; the back is its parent.
    engine::Image& back = Decor(w::image(std::string(name) + "Bg", parent, position, size, kBarBack));
    engine::Image& bar = Decor(w::image(name, back.transform(), {}, size, color, sprite ? sprite : ""));
    bar.setType(engine::ImageType::Filled);
    bar.setFillMethod(engine::FillMethod::Horizontal);
    bar.setFillAmount(startFill);
    return bar;
}

void BuildTopBar(UIManager& ui, engine::Transform& root) {
    engine::SceneObject& top = w::fullScreen("TopUI", root);
    ui.topUI = &top;
    engine::Transform& t = top.transform();
    Decor(w::image("TopShade", t, kTopShadePosition, kTopShadeSize, kTopShade));
    ui.expBar = &FilledBar("expBar", t, kExpPosition, kExpSize, engine::Color::white(), "Sprite/exp_bar", 0);
    ui.manaBar =
        &FilledBar("manaBar", t, kManaPosition, kManaSize, engine::Color::white(), "Sprite/mp_bar", 0);
    engine::Image& badge = Decor(w::image("LvBadge", t, kLvBadgePosition, kLvBadgeSize, kBadgeColor));
    Label(w::text("LvLabel", badge.transform(), {0, 26}, {90, 30}, BattleTexts::Get("ui_lv"), kLvLabelFont,
                  engine::TextAnchor::MiddleCenter, kGold));
    ui.lvText = &Label(w::text("lvText", badge.transform(), {0, -12}, {90, 56}, "1", kLvFont));
    ui.timeText =
        &Label(w::text("timeText", t, kClockPosition, kClockSize, UIManager::ClockText(0), kClockFont));
    Label(w::text("KillsLabel", t, kKillsLabelPosition, kKillsSize, BattleTexts::Get("ui_kills"),
                  kKillsLabelFont, engine::TextAnchor::MiddleLeft, kGold));
    ui.deadText = &Label(
        w::text("deadText", t, kKillsPosition, kKillsSize, "0", kKillsFont, engine::TextAnchor::MiddleLeft));
    // Beside the top groups, not in them: the fight can be paused during a boss too.
    engine::Button& pause = w::button("pauseBtn", root, kPausePosition, kPauseSize, kPauseColor);
    Label(w::text("Text", pause.transform(), {}, kPauseSize, "II", kPauseFont));
    // The listener holds a plain reference to ui, so the button must not outlive the UIManager;
    // both hang on the same root.
    pause.onClick().addListener([&ui] { ui.CallPauseWindow(); });
    ui.pauseBtn = &pause;
}

void BuildHeroBar(UIManager& ui, engine::Transform& root) {
    engine::SceneObject& layer = w::fullScreen("HeroLayer", root);
    engine::SceneObject& marker = w::object("barGO", layer.transform(), {}, kHeroBarSize);
    ui.barGO = &static_cast<engine::RectTransform&>(marker.transform());
    // A child of the marker, so moving barGO carries the bar along. It starts full, while the
    // experience and mana bars start empty.
    ui.heroHpBar = &FilledBar("hpBar", marker.transform(), kHeroBarOffset, kHeroBarSize,
                              engine::Color::white(), "Sprite/hp_bar", 1);
}

void BuildWarning(UIManager& ui, engine::Transform& root) {
    engine::Image& band = Decor(w::image("warningGO", root, kWarningPosition, kWarningSize, kWarningBand));
    Label(w::text("Title", band.transform(), {0, 28}, {1000, 110}, BattleTexts::Get("ui_warning"),
                  kWarningFont, engine::TextAnchor::MiddleCenter, kGold));
    Label(w::text("Tip", band.transform(), {0, -58}, {1040, 60}, BattleTexts::Get("ui_tip_wave"),
                  kWarningTipFont, engine::TextAnchor::MiddleCenter, kWarningText));
    band.sceneObject().setActive(false);
    ui.warningGO = &band.sceneObject();
}

// Two objects are needed because they are shown in turn: BossAppearUI shows the edges,
// BossWarningEnd hides them and shows the banner, and BossAppear hides that again.
void BuildBossWarning(UIManager& ui, engine::Transform& root) {
    // Red edges over the whole screen, then the banner.
    engine::SceneObject& edges = w::fullScreen("bossComingGO", root);
    // The strips reach the canvas edges: 900 plus half of 120 is 960, and 500 plus half of 80 is
    // 540. In the corners two strips overlap, so the tint is stronger there.
    Decor(w::image("Top", edges.transform(), {0, 900}, {1080, 120}, kBossEdge));
    Decor(w::image("Bottom", edges.transform(), {0, -900}, {1080, 120}, kBossEdge));
    Decor(w::image("Left", edges.transform(), {-500, 0}, {80, 1920}, kBossEdge));
    Decor(w::image("Right", edges.transform(), {500, 0}, {80, 1920}, kBossEdge));
    edges.setActive(false);
    ui.bossComingGO = &edges;
    engine::Image& band = Decor(w::image("bossComingGO2", root, kWarningPosition, kWarningSize, kWarningBand));
    Label(w::text("Title", band.transform(), {0, 28}, {1000, 110}, BattleTexts::Get("ui_warning"),
                  kWarningFont, engine::TextAnchor::MiddleCenter, kGold));
    Label(w::text("Tip", band.transform(), {0, -58}, {1040, 60}, BattleTexts::Get("ui_boss_incoming"),
                  kWarningTipFont, engine::TextAnchor::MiddleCenter, kWarningText));
    band.sceneObject().setActive(false);
    ui.bossComingGO2 = &band.sceneObject();
}

void BuildBossBar(UIManager& ui, engine::Transform& root) {
    engine::SceneObject& boss = w::object("bossHpGO", root, kBossBarPosition, kBossBarSize);
    // The preview is the parent of hpImage and so lies behind it: after a hit from 0.8 to 0.6 the
    // gold shows between the two until FollowPreview's drain arrives.
    ui.hpPreviewImage = &FilledBar("hpPreviewImage", boss.transform(), {}, kBossBarSize, kGold, nullptr, 1);
    ui.hpImage = &Decor(w::image("hpImage", ui.hpPreviewImage->transform(), {}, kBossBarSize, kHpColor));
    ui.hpImage->setType(engine::ImageType::Filled);
    // The name's box reaches over the pause button's corner, x 405 to 450 and y 815 to 840; with
    // touches off in Label the button still gets them there.
    ui.nameText = &Label(w::text("nameText", boss.transform(), {0, -60}, {900, 60}, "", kBossNameFont));
    boss.setActive(false);
    ui.bossHpGO = &boss;
}

void BuildJoystick(UIManager& ui, engine::Transform& root) {
    // The transparent area takes the touches that grab the stick.
    engine::Image& area = w::image("Joystick", root, kJoystickPosition, kJoystickArea, kClear);
    engine::Image& base = Decor(w::image("Base", area.transform(), {}, kStickBaseSize, engine::Color::white(),
                                         "Sprite/joystick_base"));
    engine::Image& knob = Decor(w::image("Knob", base.transform(), {}, kStickKnobSize, engine::Color::white(),
                                         "Sprite/joystick_knob"));
    auto& stick = area.sceneObject().addComponent<engine::Joystick>();
    stick.radius = kStickRadius;
    stick.setBase(&static_cast<engine::RectTransform&>(base.transform()));
    stick.setKnob(&static_cast<engine::RectTransform&>(knob.transform()));
    ui.joystick = &stick;
    ui.joystickScriptTrans = &area.transform();
    const float shown = UIManager::kJoystickShownScale;
    // The scale is set on the area, so base and knob grow with it and their sizes above stay in
    // unscaled units.
    area.transform().setLocalScale({shown, shown, 1});
}

engine::SceneObject& BuildHud(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::fullScreen(kRootName, *parent) : w::canvas(kRootName).sceneObject();
    // Added before the Build calls because they write their widgets into it.
    auto& ui = root.addComponent<UIManager>();
    engine::Transform& r = root.transform();
    // Later siblings lie over earlier ones, so the hero's bar comes first and stays beneath the
    // rest of the HUD.
    BuildHeroBar(ui, r);
    BuildTopBar(ui, r);
    BuildWarning(ui, r);
    BuildBossWarning(ui, r);
    BuildBossBar(ui, r);
    BuildJoystick(ui, r);
    // A panel that cannot be made leaves its ref in ui empty and the HUD is still built;
    // CallChanceWindow, for one, then goes straight to the defeat.
    if (auto lvup = engine::Prefabs::instantiate(LvupController::kPrefabPath, &r)) {
        lvup->setName(LvupController::kRootName);
        ui.lvupGO = lvup;
    }
    // The fight's other panels, over the HUD and hidden until their entry points open them.
    if (auto wheel = engine::Prefabs::instantiate(RewardPanel::kPrefabPath, &r)) {
        wheel->setName(RewardPanel::kRootName);
        ui.rewardPanel = wheel;
    }
    if (auto pause = engine::Prefabs::instantiate(PausePanel::kPrefabPath, &r)) {
        pause->setName(PausePanel::kRootName);
        ui.pausePanelGO = pause;
    }
    if (auto offer = engine::Prefabs::instantiate(ChangeUI::kPrefabPath, &r)) {
        offer->setName(ChangeUI::kRootName);
        ui.chancePanelGO = offer;
    }
    // Over the HUD and its panels, under the result screens.
    const engine::Ref<UIManager> self = &ui;
    // The callback holds a Ref and looks it up when it is called, so a tip that ends after the HUD
    // is gone does nothing.
    auto tips = BattleTutorialTips::Place(r, [self](bool show) {
        if (auto* hud = self.get()) hud->ControlJoystickShow(show);
    });
    ui.GameGuidePanel = tips.guide;
    ui.TapToGuidePanel = tips.tap;
    return root;
}

}  // namespace

void UIManager::RegisterPrefab() {
    LvupController::RegisterPrefab();
    RewardPanel::RegisterPrefab();
    PausePanel::RegisterPrefab();
    ChangeUI::RegisterPrefab();
    engine::Prefabs::add(kHudPrefabPath, BuildHud);
}

}  // namespace game
