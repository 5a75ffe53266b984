/*
 * Assembles the lobby scene in two stages: RegisterPrefabs fills the template registry, then Build
 * instantiates those templates under one canvas and hands the resulting components to the lobby
 * controller. Creation order matters because later children of the canvas draw over earlier ones:
 * views, bars, popups, tooltips, flying icons, tutorial mask, unlock tip and finally the
 * scene-change overlay. A template that yields no object gives a null pointer, which is passed on
 * to the controller's handle and tested by its opening. The controller's references and sprite
 * arrays have to be filled before it wakes, since the opening reads them.
 */
#include "lobby/shell/LobbyScene.h"

#include <iterator>
#include <string>

#include "core/audio/SoundManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/AniSyntheticView.h"
#include "lobby/gear/DemotionPanel.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipSyntheticView.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleSyntheticView.h"
#include "lobby/gear/RoleView.h"
#include "lobby/gear/TalentView.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/ChallengePanel.h"
#include "lobby/shell/ChallengeView.h"
#include "lobby/shell/ChapterPanel.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/LevelUpPanel.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/SettingPanel.h"
#include "lobby/shell/TipItemFrame.h"
#include "lobby/shell/TipRwardFrame.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shell/UIFX_ItemFlock.h"
#include "lobby/shell/UnLockTipPanel.h"
#include "lobby/shop/DailyRewardPanel.h"
#include "lobby/shop/GrowthFundView.h"
#include "lobby/shop/MailInfoPanel.h"
#include "lobby/shop/MailPanel.h"
#include "lobby/shop/MissionPanel.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "lobby/shop/PatrolPanel.h"
#include "lobby/shop/QuickPatrolPanel.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

constexpr engine::Color kSky{0.06f, 0.08f, 0.12f, 1};
// The scene's music tracks: battle, boss fight, lobby, treasure wheel.
constexpr const char* kMusic[] = {"Sounds/bgm0", "Sounds/bgm1", "Sounds/bgm2", "Sounds/bgm3"};
// Also the marker Build looks for to decide whether the templates are registered, so
// RegisterPrefabs has to keep adding this path.
constexpr const char* kBasePrefabPath = "UI/BaseView";

// Sprite arrays of the quality lookups, from the asset manifest.
constexpr int kQualityBgCount = 12;
// Shared by two arrays whose files are numbered differently: the slot icons run from 1 to 6, the
// slot backgrounds from 0 to 5.
constexpr int kSlotCount = 6;
// Dots and locks each have files 0 to 4.
constexpr int kQualityStepCount = 5;
// Loaded in this order into the controller's Drawings, so an entry's place here is its index
// there.
constexpr const char* kDrawingSprites[] = {"Sprite/drawing_necklace", "Sprite/drawing_gloves",
                                           "Sprite/drawing_cuirass", "Sprite/drawing_belt",
                                           "Sprite/drawing_shoes"};

// Flight curves: out fast to the spread, then in to the counter, fading at the end.
constexpr float kSpreadSeconds = 0.35f;
// The two phases add up to 0.35 + 0.55 = 0.9 s.
constexpr float kHomeSeconds = 0.55f;

// Loads `count` sprites numbered from `first`. `first` is a file number, not an array index:
// "Sprite/slot_icon_" with 1 and 6 loads slot_icon_1 to slot_icon_6 into indices 0 to 5, so index
// i holds file i + 1. A count of 0 gives an empty array.
UIConst::SpriteArray Sprites(const std::string& prefix, int first, int count) {
    UIConst::SpriteArray sprites;
    // Each load result is pushed without a test, so one position is filled per number and the
    // later indices do not shift.
    for (int i = first; i < first + count; ++i)
        sprites.push_back(engine::Sprites::load(prefix + std::to_string(i)));
    return sprites;
}

// A copy of a registered template under the canvas, named as the scene names it.
template <class T>
T* Place(const char* path, const char* name, engine::Transform& canvas, bool shown) {
    // The call order of Place decides the drawing order, as each copy is added to the canvas after
    // those already there.
    const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(path, &canvas);
    // A null here ends up in a controller handle, so users of that handle must test it.
    if (!object) return nullptr;
    // Lookups by name depend on this: the controller finds the tutorial mask as the canvas child
    // called GuideMask::kRootName.
    object->setName(name);
    // Views and popups are bound while hidden, so Build relies on getComponent below finding the
    // component on an inactive object.
    object->setActive(shown);
    return object->getComponent<T>();
}

// Takes path and name from T itself, so T must define kPrefabPath and kRootName. The copy starts
// hidden: views wait for OpenView, popups for whoever opens them.
template <class T>
T* PlaceView(engine::Transform& canvas) {
    return Place<T>(T::kPrefabPath, T::kRootName, canvas, false);
}

// Five arrays are assigned, but Drawings is appended to, so this expects a controller whose
// Drawings is still empty. A second call on the same controller would leave ten drawings instead
// of five.
void BindSprites(LobbyUIController& lobby) {
    lobby.spriteQualityBg = Sprites("Sprite/quality_bg_", 0, kQualityBgCount);
    lobby.spriteEquipTypeIcon = Sprites("Sprite/slot_icon_", 1, kSlotCount);
    lobby.spriteEquipTypeIconBg = Sprites("Sprite/slot_bg_", 0, kSlotCount);
    lobby.QualityDot = Sprites("Sprite/quality_dot_", 0, kQualityStepCount);
    lobby.QualityLock = Sprites("Sprite/quality_lock_", 0, kQualityStepCount);
    for (const char* path : kDrawingSprites) lobby.Drawings.push_back(engine::Sprites::load(path));
}

// Sets both phases of the icon flight in code. Every curve takes t from 0 to 1 within its phase,
// so changing a duration keeps the shape of the motion.
void BindFlock(UIFX_ItemFlock& flock) {
    flock.anim1Duration = kSpreadSeconds;
    flock.anim2Duration = kHomeSeconds;
    // OutCubic is 1 - (1 - t)^3: at t = 0.5 it has already reached 0.875, which gives the quick
    // start.
    flock.anim1Curve =
        engine::EaseCurve::fromFunction([](float t) { return engine::applyEase(engine::Ease::OutCubic, t); });
    // The square starts slowly and speeds up: 0.25 at t = 0.5, 0.81 at t = 0.9.
    flock.anim2Curve = engine::EaseCurve::fromFunction([](float t) { return t * t; });
    // Stays at 1 until t = 0.7, then falls in a straight line to 0. At 0.7 the formula gives 0.3 /
    // 0.3 = 1, so there is no jump; at 0.85 it gives 0.5.
    flock.anim2OpacityCurve =
        engine::EaseCurve::fromFunction([](float t) { return t < 0.7f ? 1.0f : (1 - t) / 0.3f; });
    // The cast is unchecked, so the flock has to sit on an object created with a RectTransform, as
    // the full-screen layer in Build is.
    flock.instanceSpawnRoot = static_cast<engine::RectTransform*>(&flock.transform());
}

}  // namespace

// Only adds templates to the registry and creates no scene object. A screen that Build places
// needs its entry here, otherwise its handle stays null and the screen never shows.
void LobbyScene::RegisterPrefabs() {
    // Views.
    LobbyView::RegisterPrefab();
    ShopView::RegisterPrefab();
    // The base view has no behaviour class that could register it, so its factory is written here.
    // The title is looked up when the factory runs, not when it is registered.
    engine::Prefabs::add(kBasePrefabPath, [](engine::Transform* parent) -> engine::SceneObject& {
        return LobbyScreens::EmptyView(parent, kBaseViewName, "ui_tab_base");
    });
    EquipView::RegisterPrefab();
    RoleView::RegisterPrefab();
    TalentView::RegisterPrefab();
    EquipSyntheticView::RegisterPrefab();
    RoleSyntheticView::RegisterPrefab();
    AniSyntheticView::RegisterPrefab();
    GrowthFundView::RegisterPrefab();
    ChallengeView::RegisterPrefab();
    // Bars.
    TopInfo::RegisterPrefab();
    DownBtns::RegisterPrefab();
    // Popups.
    EquipInfoPanel::RegisterPrefab();
    RoleInfoPanel::RegisterPrefab();
    ChapterPanel::RegisterPrefab();
    OpenBoxPanel::RegisterPrefab();
    PatrolPanel::RegisterPrefab();
    QuickPatrolPanel::RegisterPrefab();
    RewardOnLobbyPanel::RegisterPrefab();
    BuyTipPanel::RegisterPrefab();
    DemotionPanel::RegisterPrefab();
    DailyRewardPanel::RegisterPrefab();
    MissionPanel::RegisterPrefab();
    SettingPanel::RegisterPrefab();
    ChallengePanel::RegisterPrefab();
    LevelUpPanel::RegisterPrefab();
    UnLockTipPanel::RegisterPrefab();
    MailPanel::RegisterPrefab();
    MailInfoPanel::RegisterPrefab();
    OpenOneOfFivePanel::RegisterPrefab();
    TipRwardFrame::RegisterPrefab();
    TipItemFrame::RegisterPrefab();
    // Cells, icons and overlays.
    EquipItem::RegisterPrefab();
    RoleItem::RegisterPrefab();
    // Build places no copy of this template or of the two cell templates before it; they are only
    // made available for screens that fill their lists later.
    RewardIconFactory::RegisterPrefab();
    UIFX_ItemFlock::RegisterPrefabs();
    GuideMask::RegisterPrefab();
    LoadingInterludePanel::RegisterPrefab();
}

// Runs in a fixed order: templates, camera, sound, canvas children from back to front, then the
// controller and its bindings. Moving a Place call changes what covers what on screen.
void LobbyScene::Build() {
    // Templates outlive scenes: register them with the first lobby (or keep
    // those a test put in place).
    if (!engine::Prefabs::contains(kBasePrefabPath)) RegisterPrefabs();
    engine::SceneObject& camera = engine::SceneObject::create("Main Camera");
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    camera.addComponent<engine::Camera>().setBackgroundColor(kSky);
    // Before the controller, which starts the lobby's music when it wakes.
    auto& sound = engine::SceneObject::create("SoundManager").addComponent<SoundManager>();
    sound.bgmClips.assign(std::begin(kMusic), std::end(kMusic));

    // The controller's opening searches the scene for this canvas name to reach the tutorial mask,
    // so both sides must use UIConst::kCanvasName.
    engine::Canvas& canvas = engine::widgets::canvas(UIConst::kCanvasName);
    engine::Transform& root = canvas.transform();

    // Views first (drawn under everything), in the order OpenView sets them.
    auto* lobbyView = PlaceView<LobbyView>(root);
    auto* shopView = PlaceView<ShopView>(root);
    // Instantiated by hand because Place returns a component, and this view has none of its own to
    // return; the controller holds the object itself.
    const engine::Ref<engine::SceneObject> baseView = engine::Prefabs::instantiate(kBasePrefabPath, &root);
    if (baseView) {
        baseView->setName(kBaseViewName);
        baseView->setActive(false);
    }
    auto* equipView = PlaceView<EquipView>(root);
    auto* roleView = PlaceView<RoleView>(root);
    auto* talentView = PlaceView<TalentView>(root);
    auto* equipSynView = PlaceView<EquipSyntheticView>(root);
    auto* roleSynView = PlaceView<RoleSyntheticView>(root);
    auto* aniSynView = PlaceView<AniSyntheticView>(root);
    auto* fundView = PlaceView<GrowthFundView>(root);
    auto* challengeView = PlaceView<ChallengeView>(root);

    // The bars start visible, unlike the views and popups. Coming after the views, they stay on
    // top of whichever view is open, while popups still cover them.
    auto* topInfo = Place<TopInfo>(TopInfo::kPrefabPath, TopInfo::kRootName, root, true);
    auto* downBtns = Place<DownBtns>(DownBtns::kPrefabPath, DownBtns::kRootName, root, true);

    // Popups over the bars.
    auto* equipInfo = PlaceView<EquipInfoPanel>(root);
    auto* roleInfo = PlaceView<RoleInfoPanel>(root);
    auto* chapter = PlaceView<ChapterPanel>(root);
    auto* openBox = PlaceView<OpenBoxPanel>(root);
    auto* patrol = PlaceView<PatrolPanel>(root);
    auto* quickPatrol = PlaceView<QuickPatrolPanel>(root);
    auto* buyTip = PlaceView<BuyTipPanel>(root);
    auto* demotion = PlaceView<DemotionPanel>(root);
    auto* daily = PlaceView<DailyRewardPanel>(root);
    auto* mission = PlaceView<MissionPanel>(root);
    auto* setting = PlaceView<SettingPanel>(root);
    auto* challenge = PlaceView<ChallengePanel>(root);
    auto* levelUp = PlaceView<LevelUpPanel>(root);
    auto* mail = PlaceView<MailPanel>(root);
    auto* mailInfo = PlaceView<MailInfoPanel>(root);
    auto* pickOne = PlaceView<OpenOneOfFivePanel>(root);
    // Over every popup whose claim it shows (sign-in, tasks, mail, sweeps), so its tap to close reaches it.
    auto* rewards = PlaceView<RewardOnLobbyPanel>(root);
    // The tooltips come after the reward popup, so a tip opened from one of its icons is drawn
    // above it.
    auto* tipRward = PlaceView<TipRwardFrame>(root);
    auto* tipItem = PlaceView<TipItemFrame>(root);

    // The flying icons, the tutorial mask and the overlay on top.
    engine::SceneObject& flockLayer = engine::widgets::fullScreen(UIFX_ItemFlock::kRootName, root);
    // The flock's layer is created directly rather than from a template, so it always exists and
    // can be held by reference.
    auto& flock = flockLayer.addComponent<UIFX_ItemFlock>();
    BindFlock(flock);
    // The returned component is not kept: the controller looks the mask up by name during its
    // opening.
    Place<GuideMask>(GuideMask::kPrefabPath, GuideMask::kRootName, root, true);
    // Over the tutorial mask: a tutorial that starts while a feature's tip is open would otherwise cover the
    // tip's close while the tip's shade covers what the tutorial points at.
    auto* unlockTip = PlaceView<UnLockTipPanel>(root);
    // Placed last among the canvas children, so a scene change covers everything, the tutorial
    // mask and the unlock tip included.
    Place<LoadingInterludePanel>(LoadingInterludePanel::kPrefabPath, LoadingInterludePanel::kRootName, root,
                                 true);

    // The controller last: it opens the lobby when the build wakes it.
    auto& lobby = canvas.sceneObject().addComponent<LobbyUIController>();
    // The canvas's transform is used as a RectTransform without a check; canvas() on the
    // controller hands it out to other code.
    lobby.canvasRect = static_cast<engine::RectTransform*>(&root);
    lobby.LobbyView = lobbyView;
    lobby.ShopView = shopView;
    // A handle to the object rather than to a component, which is why the controller has a
    // separate ShowView overload for it.
    lobby.BaseView = baseView;
    lobby.EquipView = equipView;
    lobby.RoleView = roleView;
    lobby.TalentView = talentView;
    lobby.EquipSyntheticView = equipSynView;
    lobby.RoleSyntheticView = roleSynView;
    lobby.AniSyntheticView = aniSynView;
    lobby.GrowthFundView = fundView;
    lobby.ChallengeView = challengeView;
    lobby.TopInfos = topInfo;
    lobby.DownBtns = downBtns;
    lobby.EquipInfoPanel = equipInfo;
    lobby.RoleInfoPanel = roleInfo;
    lobby.ChapterPanel = chapter;
    lobby.OpenBoxPanel = openBox;
    lobby.PatrolPanel = patrol;
    lobby.QuickPatrolPanel = quickPatrol;
    lobby.RewardOnLobbyPanel = rewards;
    lobby.BuyTipPanel = buyTip;
    lobby.DemotionPanel = demotion;
    lobby.DailyRewardPanel = daily;
    lobby.MissionPanel = mission;
    lobby.SettingPanel = setting;
    lobby.ChallengePanel = challenge;
    lobby.LevelUpPanel = levelUp;
    lobby.UnLockTipPanel = unlockTip;
    lobby.MailPanel = mail;
    lobby.MailInfoPanel = mailInfo;
    lobby.OpenOneOfFivePanel = pickOne;
    lobby.TipRwardFrame = tipRward;
    lobby.TipItemFrame = tipItem;
    lobby.UIFX_ItemFlock = &flock;
    // Has to be done before the controller wakes: step 4 of its opening passes these arrays to
    // UIConst::InitSprites.
    BindSprites(lobby);
}

}  // namespace game
