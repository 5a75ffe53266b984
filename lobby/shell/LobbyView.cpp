/*
 * Builds the lobby's home screen in code, registers that builder as a prefab and then runs the
 * screen. Build creates the object tree and fills the view's references, start wires the buttons,
 * and onEnable refreshes what depends on player state. InitMapLevel applies a finished fight and
 * fills the chapter carousel, whose selection callback swaps the reward bar and sets
 * PlayerData::NowSelectLevel, which the start button later reads. Server replies and tweens hold a
 * Ref to the view and look the lobby up again, since either may be gone by then.
 */
#include "lobby/shell/LobbyView.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "account/AccountManager.h"
#include "account/startup/LoadingLevelMap.h"
#include "core/audio/SoundManager.h"
#include "core/common/GameDebug.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/Cell.h"
#include "lobby/shell/ChallengeView.h"
#include "lobby/shell/ChapterRecords.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/LevelUpPanel.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/MoveBar.h"
#include "lobby/shell/ScrollView.h"
#include "lobby/shell/SettingPanel.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shell/UIFX_ItemFlock.h"
#include "lobby/shell/UnLockTipPanel.h"
#include "lobby/shop/DailyRewardPanel.h"
#include "lobby/shop/GrowthFundView.h"
#include "lobby/shop/MailPanel.h"
#include "lobby/shop/MissionPanel.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "lobby/shop/PatrolPanel.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Vec2 = engine::Vec2;
using Color = engine::Color;

// Feature-unlock rows this view applies.
constexpr int kPatrolRow = 4;
constexpr int kDailyRow = 5;
constexpr int kGrowthFundRow = 6;
constexpr int kChallengeRow = 7;
constexpr int kMissionRow = 8;

constexpr int kPressSound = 32;
constexpr int kFlockSize = 20;
constexpr int kCounterIconIndex = 2;  // the top bar's coin icon: child 2 of the coin text's parent
constexpr int kChapterGame = 1;       // the start request's game type
constexpr const char* kLoadingScene = "Loading";
// While NoviceGuide holds 0 under this key the first hero pick is still due, and
// OpenOneOfFivePanel is opened with kFirstHeroPick once the carousel has been filled.
constexpr const char* kFirstHeroPickGuide = "guide_1st5pick1";
constexpr int kFirstHeroPick = 1;
constexpr const char* kTipHole = "%s";

// Layout, in canvas units (1080 x 1920, the centre at 0, 0).
constexpr Color kSideColor{0.20f, 0.24f, 0.34f, 1};
constexpr Color kStartColor{0.28f, 0.66f, 0.34f, 1};
constexpr Color kChallengeColor{0.78f, 0.58f, 0.18f, 1};
constexpr Color kCardColor{0.16f, 0.19f, 0.27f, 1};
constexpr Color kFxColor{1.0f, 0.86f, 0.30f, 0.55f};
constexpr Color kBarBackColor{0.05f, 0.06f, 0.10f, 1};
constexpr Color kBarColor{1.0f, 0.78f, 0.22f, 1};
constexpr Color kTipColor{0.05f, 0.06f, 0.10f, 0.92f};
constexpr Color kNameColor{1.0f, 0.93f, 0.70f, 1};
constexpr Color kRecordColor{0.70f, 0.88f, 1.0f, 1};
constexpr Color kLabelColor{0.85f, 0.88f, 0.95f, 1};
constexpr Color kXpBackColor{0.03f, 0.04f, 0.07f, 1};
constexpr Color kXpColor{0.36f, 0.78f, 1, 1};
constexpr Color kClear{0, 0, 0, 0};

constexpr Vec2 kSideSize{150, 135};
constexpr Vec2 kSideIconSize{76, 76};
constexpr float kSideIconY = 16;
constexpr Vec2 kSideLabelSize{150, 34};
constexpr float kSideLabelY = -42;
constexpr int kSideFontSize = 24;
// With buttons 150 wide the columns reach x = -520 and 520, 20 units inside the canvas edge at
// 540.
constexpr float kLeftX = -445;
constexpr float kRightX = 445;
constexpr float kRow1Y = 725;
constexpr float kRowStep = 150;
constexpr Vec2 kDotSize{40, 40};
constexpr Vec2 kDotAt{58, 50};
constexpr Vec2 kFundTipSize{44, 44};
constexpr Vec2 kFundTipAt{-58, 50};
// The fund button's level bar sits right of centre so the level number to its left stays inside the button.
constexpr Vec2 kMiniXpSize{100, 6};
// The bar spans x -34 to 66 in the button. The number's box, 32 wide and centred 18 beyond the
// bar's left end, spans -68 to -36, inside the button's edge at -75.
constexpr Vec2 kMiniXpAt{16, -62};
constexpr Vec2 kMiniLevelSize{32, 30};

constexpr Vec2 kRolesAt{0, 500};
constexpr Vec2 kRoleSize{320, 320};

constexpr Vec2 kCarouselAt{0, -20};
constexpr Vec2 kCarouselSize{1080, 440};
constexpr float kCellInterval = 0.42f;
constexpr Vec2 kCellSize{420, 430};
// Larger than the cell by 16 units on each side, so the effect shows as a rim around the card made
// after it.
constexpr Vec2 kFxSize{452, 462};
constexpr Vec2 kMapSize{390, 260};
// Within the 430 high cell the name takes y 148 to 208, the map -120 to 140 and the record -190 to
// -146, so none of them overlap.
constexpr float kMapY = 10;
constexpr Vec2 kMessageSize{400, 60};
constexpr float kMessageY = 178;
constexpr int kMessageFontSize = 38;
constexpr Vec2 kRecordSize{400, 44};
constexpr float kRecordY = -168;
constexpr int kRecordFontSize = 28;
constexpr Vec2 kLockSize{130, 130};
// The cell's look along the carousel: full size and opaque in the middle.
constexpr float kEdgeScale = 0.55f;
constexpr float kNearAlpha = 0.65f;

constexpr Vec2 kArrowSize{70, 110};
constexpr float kArrowX = 505;

constexpr Vec2 kBarAt{0, -345};
constexpr Vec2 kMoveBarSize{860, 200};
constexpr float kTrackWidth = 760;
constexpr Vec2 kTrackSize{kTrackWidth, 30};
constexpr float kTrackY = -40;
constexpr float kBoxY = 30;
constexpr Vec2 kBoxSize{110, 110};
constexpr Vec2 kMarkSize{40, 40};
constexpr Vec2 kEarnedAt{40, 40};
constexpr Vec2 kClaimedAt{0, 0};
constexpr Vec2 kMinuteSize{110, 34};
constexpr float kMinuteY = -86;
constexpr int kMinuteFontSize = 26;
// Indexed by k - 1, so BuildBox takes k from 1 to 3 only.
constexpr const char* kBoxMinutes[] = {"3m", "6m", "9m"};

constexpr Vec2 kStartAt{0, -575};
constexpr Vec2 kStartSize{500, 170};
constexpr Vec2 kStartLabelSize{480, 90};
constexpr float kStartLabelY = 22;
constexpr int kStartFontSize = 64;
constexpr Vec2 kCostSize{480, 44};
constexpr float kCostY = -50;
constexpr int kCostFontSize = 32;
// The start button ends at x = 250 and this one begins at 295, so 45 units stay free between them;
// its right edge is at 505.
constexpr Vec2 kChallengeAt{400, -575};
constexpr Vec2 kChallengeSize{210, 170};
constexpr Vec2 kChallengeIconSize{100, 100};
constexpr float kChallengeIconY = 22;
constexpr Vec2 kChallengeLockSize{60, 60};
constexpr Vec2 kChallengeLockAt{70, 55};

constexpr Vec2 kTipAt{0, 250};
constexpr Vec2 kTipSize{820, 110};
constexpr int kTipFontSize = 38;

const static_system_unlock* UnlockRow(int orderId) {
    return static_system_unlock::GetTable(orderId);
}

// Open by account level (rows 4 to 6) or by chapter (rows 7, 8).
bool LevelOpen(int orderId) {
    const static_system_unlock* row = UnlockRow(orderId);
    return row && PlayerData::PlayerLevel >= row->Level;
}
// The two comparisons differ: a row with Level 3 opens at account level 3, but one with Chapter 3
// opens only when LockLevelCount is 4. A missing row counts as locked in both.
bool ChapterOpen(int orderId) {
    const static_system_unlock* row = UnlockRow(orderId);
    return row && PlayerData::LockLevelCount > row->Chapter;
}

// A level without a row costs 0, so the label shows 0 and the start takes nothing.
int EnergyCost(int level) {
    const static_level_info* row = static_level_info::GetTable(level);
    return row ? row->EnergyCost : 0;
}

void PlayPress() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kPressSound);
}

// Not a raycast target, so a press on the picture reaches the button below it.
engine::Image& Icon(engine::Transform& parent, const char* name, Vec2 at, Vec2 size,
                    std::string_view sprite) {
    engine::Image& icon = w::image(name, parent, at, size, Color::white(), sprite);
    icon.setPreserveAspect(true);
    icon.setRaycastTarget(false);
    return icon;
}

engine::SceneObject& RedDot(engine::Transform& parent, const char* name) {
    engine::Image& dot = Icon(parent, name, kDotAt, kDotSize, "Sprite/red_dot");
    dot.sceneObject().setActive(false);
    return dot.sceneObject();
}

engine::Button& SideButton(engine::Transform& parent, const char* name, Vec2 at, std::string_view sprite,
                           std::string_view labelKey) {
    engine::Button& button = w::button(name, parent, at, kSideSize, kSideColor);
    if (!sprite.empty()) Icon(button.transform(), "icon", {0, kSideIconY}, kSideIconSize, sprite);
    w::text("Name", button.transform(), {0, kSideLabelY}, kSideLabelSize, LobbyText::Get(labelKey),
            kSideFontSize, engine::TextAnchor::MiddleCenter, kLabelColor);
    return button;
}

std::shared_ptr<const engine::AnimationClip> ScrollClip() {
    using engine::AnimatedProperty;
    // Built on the first call and shared by all cells made here, which works because the clip is
    // const. Across its length a cell grows from 0.55 to full size and shrinks again; alpha rises
    // from 0 to 0.65 in the first tenth, reaches 1 in the middle and mirrors that on the way out.
    static const auto clip = std::make_shared<const engine::AnimationClip>(
        Cell::kScrollState, 1.0f,
        std::vector<engine::PropertyCurve>{
            {"", AnimatedProperty::ScaleX,
             engine::AnimationCurve({{0, kEdgeScale}, {0.5f, 1}, {1, kEdgeScale}})},
            {"", AnimatedProperty::ScaleY,
             engine::AnimationCurve({{0, kEdgeScale}, {0.5f, 1}, {1, kEdgeScale}})},
            {"", AnimatedProperty::Alpha,
             engine::AnimationCurve({{0, 0}, {0.1f, kNearAlpha}, {0.5f, 1}, {0.9f, kNearAlpha}, {1, 0}})}});
    return clip;
}

// Called by the scroller through setCellFactory, with no chapter in the cell yet, so its texts
// start empty. Later children lie over earlier ones, so the order is effect, card, map, texts,
// lock.
Cell* BuildCell(engine::Transform& parent) {
    engine::SceneObject& root = w::object("Cell", parent, {}, kCellSize);
    root.addComponent<engine::CanvasGroup>();
    engine::Image& fx = w::image("Fx", root.transform(), {}, kFxSize, kFxColor);
    fx.setRaycastTarget(false);
    fx.sceneObject().setActive(false);
    engine::Button& card = w::button("button", root.transform(), {}, kCellSize, kCardColor);
    engine::Image& map = w::image("image", root.transform(), {0, kMapY}, kMapSize, Color::white());
    map.setRaycastTarget(false);
    engine::Text& message = w::text("message", root.transform(), {0, kMessageY}, kMessageSize, "",
                                    kMessageFontSize, engine::TextAnchor::MiddleCenter, kNameColor);
    engine::Text& record = w::text("record", root.transform(), {0, kRecordY}, kRecordSize, "",
                                   kRecordFontSize, engine::TextAnchor::MiddleCenter, kRecordColor);
    engine::Image& lock = Icon(root.transform(), "lockImage", {0, kMapY}, kLockSize, "Sprite/lock");
    auto& animator = root.addComponent<engine::Animator>();
    animator.addClip(ScrollClip());
    animator.setUseUnscaledTime(true);
    auto& cell = root.addComponent<Cell>();
    cell.animator = &animator;
    cell.message = &message;
    cell.image = &map;
    cell.lockImage = &lock.sceneObject();
    cell.button = &card;
    cell.record = &record;
    cell.Fx = &fx.sceneObject();
    return &cell;
}

void BuildBox(MoveBar& bar, engine::Transform& parent, int k, float x) {
    const std::string n = std::to_string(k);
    engine::SceneObject& anchor = w::object("pos" + n, parent, {x, kBoxY}, {});
    engine::SceneObject& holder = w::object("Box" + n, parent, {x, kBoxY}, kBoxSize);
    // The button itself is transparent; the icon inside is what the player sees, and it lets
    // touches through to the button.
    engine::Button& button = w::button("Btn_rewardBox" + n, holder.transform(), {}, kBoxSize, kClear);
    engine::Image& icon = Icon(button.transform(), ("icon" + n).c_str(), {}, kBoxSize, "Sprite/box" + n);
    Icon(icon.transform(), "Earned", kEarnedAt, kMarkSize, "Sprite/red_dot").sceneObject().setActive(false);
    Icon(icon.transform(), "Claimed", kClaimedAt, kMarkSize, "Sprite/check").sceneObject().setActive(false);
    w::text("Minutes", holder.transform(), {0, kMinuteY}, kMinuteSize, kBoxMinutes[k - 1], kMinuteFontSize,
            engine::TextAnchor::MiddleCenter, kLabelColor);
    // The conditionals yield the member itself, not a copy, so each line below assigns to exactly
    // one of three; any k but 1 or 2 lands in the third.
    auto* t = &anchor.transform();
    (k == 1 ? bar.pos1 : k == 2 ? bar.pos2 : bar.pos3) = t;
    (k == 1 ? bar.Btn_rewardBox1 : k == 2 ? bar.Btn_rewardBox2 : bar.Btn_rewardBox3) = &button;
    (k == 1 ? bar.icon1 : k == 2 ? bar.icon2 : bar.icon3) = &icon;
}

MoveBar& BuildMoveBar(engine::Transform& parent) {
    engine::SceneObject& root = w::object(LobbyView::kBarName, parent, {}, kMoveBarSize);
    auto& bar = root.addComponent<MoveBar>();
    w::image("Track", root.transform(), {0, kTrackY}, kTrackSize, kBarBackColor).setRaycastTarget(false);
    engine::Image& fill =
        w::image("Bar", root.transform(), {0, kTrackY}, kTrackSize, kBarColor, "Sprite/exp_bar");
    fill.setType(engine::ImageType::Filled);
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.setRaycastTarget(false);
    bar.Bar = &fill;
    // Boxes sit where the end of the fill will be when they are reached: x = -380 + 760 * fill, so
    // a fill of 0.5 would give 0 and a fill of 1 the right end at 380.
    const float left = -kTrackWidth / 2;
    BuildBox(bar, root.transform(), 1, left + kTrackWidth * MoveBar::kBox1Fill);
    BuildBox(bar, root.transform(), 2, left + kTrackWidth * MoveBar::kBox2Fill);
    BuildBox(bar, root.transform(), 3, left + kTrackWidth * MoveBar::kFullFill);
    return bar;
}

void BuildRoles(LobbyView& view, engine::Transform& parent) {
    engine::SceneObject& roles = w::object("rolesShownTra", parent, kRolesAt, kRoleSize);
    view.rolesShownTra = static_cast<engine::RectTransform*>(&roles.transform());
    // Keys are read from 1 up to the first missing row, so a gap in the table ends the list. The
    // figures share one spot, start hidden, and are named by CharacterId because ShowRole picks
    // the one to show by name.
    for (int key = 1; const static_character_attribute* row = static_character_attribute::Find(key); ++key) {
        engine::Image& figure = Icon(roles.transform(), row->CharacterId.c_str(), {}, kRoleSize,
                                     "Heroes/Hero" + std::to_string(key));
        figure.sceneObject().setActive(false);
    }
}

void BuildSideButtons(LobbyView& view, engine::Transform& root) {
    // Rows go down from 725: row(1) is 575 and row(3) is 275. The step of 150 leaves 15 units
    // between buttons 135 high.
    auto row = [](int i) { return kRow1Y - kRowStep * static_cast<float>(i); };
    view.Btn_Setting =
        &SideButton(root, "Btn_Setting", {kLeftX, row(0)}, "Sprite/function icon", "ui_settings");
    engine::Button& mail = SideButton(root, "Btn_Email", {kLeftX, row(1)}, "Sprite/mail", "ui_mail");
    view.Btn_Email = &mail;
    view.Btn_EmailRedDot = &RedDot(mail.transform(), "Btn_EmailRedDot");
    engine::Button& daily = SideButton(root, "Btn_Daily", {kLeftX, row(2)}, "Sprite/signin", "ui_sign_in");
    view.Btn_Daily = &daily;
    view.Btn_DailyRedDot = &RedDot(daily.transform(), "Btn_DailyRedDot");
    engine::Button& mission = SideButton(root, "Btn_Mission", {kLeftX, row(3)}, "Sprite/mission", "ui_tasks");
    view.Btn_Mission = &mission;
    view.Btn_MissionRedDot = &RedDot(mission.transform(), "Btn_MissionRedDot");

    engine::Button& fund =
        SideButton(root, "Btn_GrowthFund", {kRightX, row(0)}, "Sprite/active pass", "ui_growth_fund");
    view.Btn_GrowthFund = &fund;
    engine::Image& tip = Icon(fund.transform(), "image_tip", kFundTipAt, kFundTipSize, "Sprite/red_dot");
    tip.sceneObject().setActive(false);
    view.image_tip = &tip.sceneObject();
    engine::Image& xpBack = w::image("XpBar", fund.transform(), kMiniXpAt, kMiniXpSize, kXpBackColor);
    xpBack.setRaycastTarget(false);
    engine::Image& xp = w::image("image_xpBar1", xpBack.transform(), {}, kMiniXpSize, kXpColor);
    xp.setType(engine::ImageType::Filled);
    xp.setFillMethod(engine::FillMethod::Horizontal);
    xp.setRaycastTarget(false);
    view.image_xpBar1 = &xp;
    view.image_xpBar2 = &w::image("image_xpBar2", xpBack.transform(), {}, {4, kMiniXpSize.y}, Color::white());
    view.text_level = &w::text("text_level", xpBack.transform(), {-kMiniXpSize.x / 2 - 18, 0}, kMiniLevelSize,
                               "", kSideFontSize);
    engine::Button& patrol = SideButton(root, "Btn_Patrol", {kRightX, row(1)}, "Sprite/patrol", "ui_patrol");
    view.Btn_Patrol = &patrol;
    view.Btn_PatrolRedDot = &RedDot(patrol.transform(), "Btn_PatrolRedDot");
    view.Btn_GoRole = &SideButton(root, "Btn_GoRole", {kRightX, row(2)}, "Icons/GenRoleIcon", "ui_heroes");
}

void BuildEntry(LobbyView& view, engine::Transform& root) {
    engine::Button& start = w::button("Btn_StartGame", root, kStartAt, kStartSize, kStartColor);
    w::text("Text", start.transform(), {0, kStartLabelY}, kStartLabelSize, LobbyText::Get("ui_start"),
            kStartFontSize);
    // RefreshCost finds this text by its name; under another name the cost would silently stay
    // empty.
    w::text("text_cost", start.transform(), {0, kCostY}, kCostSize, "", kCostFontSize);
    view.Btn_StartGame = &start;

    engine::Button& challenge =
        w::button("Btn_ChallengeGame", root, kChallengeAt, kChallengeSize, kChallengeColor);
    // Must stay child 0: RefreshChallengeBtn gives the first child the locked look, while it finds
    // the lock by name.
    Icon(challenge.transform(), "icon", {0, kChallengeIconY}, kChallengeIconSize, "Sprite/gold challenge");
    w::text("Name", challenge.transform(), {0, kSideLabelY}, {kChallengeSize.x, kSideLabelSize.y},
            LobbyText::Get("ui_gold_challenge"), kSideFontSize);
    Icon(challenge.transform(), LobbyView::kLockName, kChallengeLockAt, kChallengeLockSize, "Sprite/lock")
        .sceneObject()
        .setActive(false);
    view.Btn_ChallengeGame = &challenge;
}

void BuildCarousel(LobbyView& view, engine::Transform& root) {
    engine::SceneObject& carousel = w::object(LobbyView::kCarouselName, root, kCarouselAt, kCarouselSize);
    auto& scroller = carousel.addComponent<engine::SnapScrollView>();
    scroller.cellInterval = kCellInterval;
    scroller.setCellFactory(BuildCell);
    auto& scroll = carousel.addComponent<ScrollView>();
    scroll.scroller = &scroller;
    view.scrollView = &scroll;
    engine::Image& left = Icon(root, "image_left", {-kArrowX, kCarouselAt.y}, kArrowSize, "Sprite/arrow_up");
    // Both arrows use one sprite, turned a quarter either way. They stay hidden until
    // OnSelectionChanged finds an earned box on their side.
    left.transform().setLocalEulerAngles({0, 0, 90});
    left.sceneObject().setActive(false);
    engine::Image& right = Icon(root, "image_right", {kArrowX, kCarouselAt.y}, kArrowSize, "Sprite/arrow_up");
    right.transform().setLocalEulerAngles({0, 0, -90});
    right.sceneObject().setActive(false);
    view.image_left = &left;
    view.image_right = &right;

    // A fixed holder for the bars: OnSelectionChanged clones the next bar into it and slides both
    // in its local space, so x = 0 is the resting place.
    engine::SceneObject& barTra = w::object("BarTra", root, kBarAt, kMoveBarSize);
    view.BarTra = &barTra.transform();
    view.MoveBar = &BuildMoveBar(barTra.transform());
}

// Builds the whole screen under `parent` and returns its root. The view component is added first
// so that each builder can store its parts in it; the tip comes last and so lies over the rest.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, LobbyView::kRootName);
    auto& view = root.addComponent<LobbyView>();
    engine::Transform& t = root.transform();
    BuildRoles(view, t);
    BuildCarousel(view, t);
    BuildSideButtons(view, t);
    BuildEntry(view, t);
    engine::Image& tip = w::image("trans_unLockTip", t, kTipAt, kTipSize, kTipColor);
    // OpenUnLockTip writes to child 0 of the tip, so the text must be its first child.
    w::text("Text", tip.transform(), {}, kTipSize, "", kTipFontSize);
    tip.sceneObject().setActive(false);
    view.trans_unLockTip = static_cast<engine::RectTransform*>(&tip.transform());
    return root;
}

}  // namespace

void LobbyView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void LobbyView::start() {
    // The table holds the address of each Ref, not the button, and one loop treats all alike: a
    // button that is missing is skipped and the rest are still wired.
    const std::pair<engine::Ref<engine::Button>*, void (LobbyView::*)()> wiring[] = {
        {&Btn_StartGame, &LobbyView::OnClickStartGame},
        {&Btn_ChallengeGame, &LobbyView::OnClickChallengeGame},
        {&Btn_Patrol, &LobbyView::OnClickPatrol},
        {&Btn_Daily, &LobbyView::OnClickDaily},
        {&Btn_GrowthFund, &LobbyView::OnClickGrowthFund},
        {&Btn_Mission, &LobbyView::OnClickMission},
        {&Btn_Setting, &LobbyView::OnClickSetting},
        {&Btn_GoRole, &LobbyView::OnClickGoRole},
        {&Btn_Email, &LobbyView::OnClickEmail}};
    for (const auto& [button, handler] : wiring) {
        if (engine::Button* b = button->get()) {
            b->onClick().addListener([this, handler] {
                // The sound comes first, so a press is heard even when its handler returns at
                // once, as with a request still pending.
                PlayPress();
                (this->*handler)();
            });
        }
    }
    // Runs once here and not in onEnable, so whatever raises the level or chapter later has to
    // call the refresh methods itself.
    RefreshBtns();
}

// Runs each time the view is enabled. The three methods skip Refs that are not set, so a call
// before Build has stored the parts changes nothing in the scene.
void LobbyView::onEnable() {
    ShowRole();
    RefreshRedDots();
    RefreshCost();
}

void LobbyView::RefreshCost() {
    if (auto* start = Btn_StartGame.get()) {
        if (engine::Transform* cost = start->transform().find("text_cost")) {
            if (auto* text = cost->sceneObject().getComponent<engine::Text>()) {
                // The same limit as in OnClickStartGame: with chapter 7 selected and 5 open, the
                // cost of 5 is shown. The lower bound of 1 covers a count of 0.
                const int level =
                    std::max(1, std::min(PlayerData::NowSelectLevel, PlayerData::LockLevelCount));
                text->setText(LobbyText::Get("ui_energy_cost") + " " + std::to_string(EnergyCost(level)));
            }
        }
    }
}

void LobbyView::ShowRole() {
    engine::RectTransform* roles = rolesShownTra.get();
    if (!roles) return;
    for (int i = 0; i < roles->childCount(); ++i) {
        engine::SceneObject& figure = roles->child(i)->sceneObject();
        // Hides every figure but that of the hero in use; if no name matches, all are hidden.
        figure.setActive(figure.name() == PlayerData::NowUseRoleCharId);
    }
}

void LobbyView::RefreshRedDots() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    const auto set = [](const engine::Ref<engine::SceneObject>& dot, bool on) {
        if (auto* d = dot.get()) d->setActive(on);
    };
    // Without the lobby these three dots keep their last state, while the patrol dot below depends
    // only on the account.
    if (lobby) {
        auto* daily = lobby->DailyRewardPanel.get();
        set(Btn_DailyRedDot, daily && daily->RedDot());
        auto* mission = lobby->MissionPanel.get();
        set(Btn_MissionRedDot, mission && mission->Test());
        auto* mail = lobby->MailPanel.get();
        set(Btn_EmailRedDot, mail && mail->HasNew());
    }
    const AccountManager& account = AccountManager::Instance();
    // No patrol data counts as not full and turns the dot off; at exactly kPatrolFullSeconds it is
    // still off.
    bool patrolFull = false;
    if (account.PatrolData) {
        patrolFull = AccountManager::GetResidueTime(account.PatrolData->body.patrol.patrolTime,
                                                    account.GetNowTime()) > kPatrolFullSeconds;
    }
    set(Btn_PatrolRedDot, patrolFull);
}

// Unlock rows ---------------------------------------------------------------

void LobbyView::RefreshChallengeBtn() {
    // A locked challenge stays visible and can be pressed, as OnClickChallengeGame then shows what
    // is needed; the other gated buttons are hidden instead. The look and the lock are set both
    // ways, so a call after the unlock undoes them.
    engine::Button* button = Btn_ChallengeGame.get();
    if (!button) return;
    const bool locked = !ChapterOpen(kChallengeRow);
    const engine::ImageLook look = locked ? LobbyUIController::LOCK_material : engine::ImageLook::Normal;
    if (auto* image = button->getComponent<engine::Image>()) image->setLook(look);
    if (engine::Transform* first = button->transform().child(0)) {
        if (auto* image = first->sceneObject().getComponent<engine::Image>()) image->setLook(look);
    }
    if (engine::Transform* lock = button->transform().find(kLockName)) lock->sceneObject().setActive(locked);
}

void LobbyView::RefreshDailyBtn() {
    if (auto* b = Btn_Daily.get()) b->sceneObject().setActive(LevelOpen(kDailyRow));
}

void LobbyView::RefreshGrowthFundBtn() {
    if (auto* b = Btn_GrowthFund.get()) b->sceneObject().setActive(LevelOpen(kGrowthFundRow));
}

void LobbyView::RefreshMissionBtn() {
    if (auto* b = Btn_Mission.get()) b->sceneObject().setActive(ChapterOpen(kMissionRow));
}

void LobbyView::RefreshPatrolBtn() {
    if (auto* b = Btn_Patrol.get()) b->sceneObject().setActive(LevelOpen(kPatrolRow));
}

void LobbyView::RefreshBtns() {
    RefreshChallengeBtn();
    RefreshDailyBtn();
    RefreshGrowthFundBtn();
    RefreshMissionBtn();
    RefreshPatrolBtn();
}

void LobbyView::RefreshGrowthFundBtnShown() {
    engine::SceneObject* tip = image_tip.get();
    if (!tip) return;
    LobbyUIController* lobby = LobbyUIController::Instance();
    auto* fund = lobby ? lobby->GrowthFundView.get() : nullptr;
    tip->setActive(fund && fund->CanGetRewards());
}

void LobbyView::RefreshGrowthFundLevelXpBar() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    TopInfo* top = lobby ? lobby->TopInfos.get() : nullptr;
    // Copies what the top bar shows instead of computing it again, so TopInfo has to be refreshed
    // before this is called or old values are carried over. Each part is copied only if both sides
    // have it.
    if (!top) return;
    if (text_level && top->text_level) text_level->setText(top->text_level->text());
    if (image_xpBar1 && top->image_xpBar1) image_xpBar1->setFillAmount(top->image_xpBar1->fillAmount());
    auto* marker = image_xpBar2 ? dynamic_cast<engine::RectTransform*>(&image_xpBar2->transform()) : nullptr;
    auto* topMarker =
        top->image_xpBar2 ? dynamic_cast<engine::RectTransform*>(&top->image_xpBar2->transform()) : nullptr;
    if (marker && topMarker) marker->setAnchoredPosition({topMarker->anchoredPosition().x, 0});
}

// Bringing home the last fight ------------------------------------------------

void LobbyView::InitMapLevel() {
    // Returns before the carousel is filled: the fight's result and the chapters are handled only
    // kInitMapDelay later, in DelayInitMapLevel.
    invoke("DelayInitMapLevel", kInitMapDelay, [this] { DelayInitMapLevel(); });
}

// Takes one of two ways: after a fight that opened a new map the GoToUnlockMap routine takes over;
// otherwise the carousel is filled at once and the first hero pick is offered if it is still due.
void LobbyView::DelayInitMapLevel() {
    AccountManager& account = AccountManager::Instance();
    // The last fight's reply is brought home once: a later opening of the lobby finds nothing to apply.
    if (const std::optional<LevelClearingData> cleared = std::exchange(account.LevelClearingData, std::nullopt)) {
        const Reward& reward = cleared->body.reward;
        account.GetReward(reward);
        FlyRewardHome(reward.gold, reward.exp);
        if (PlayerData::IsUnlockNewMap) {
            // Runs to its end even when another view is opened meanwhile.
            startRoutine(GoToUnlockMap(), engine::RoutineLife::UntilDestroyed);
            // The routine does the steps below itself; going on would build the carousel twice.
            return;
        }
    }
    BuildCarousel();
    ShowRole();
    AfterCarousel();
    if (PlayerData::NoviceGuide[kFirstHeroPickGuide] == 0) {
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (auto* pick = lobby ? lobby->OpenOneOfFivePanel.get() : nullptr) pick->OpenPanel(kFirstHeroPick);
    }
}

// Only the show: the reward was already handed to GetReward. Each non-zero amount gets its own
// flock of icons flying to its counter, and a missing target means no flight.
void LobbyView::FlyRewardHome(int gold, int exp) {
    LobbyUIController* lobby = LobbyUIController::Instance();
    UIFX_ItemFlock* flock = lobby ? lobby->UIFX_ItemFlock.get() : nullptr;
    TopInfo* top = lobby ? lobby->TopInfos.get() : nullptr;
    if (!flock || !top) return;
    // The flock may call back after the top bar is gone, so the callback holds a Ref and not a
    // pointer.
    const engine::Ref<TopInfo> topRef(top);
    const auto refresh = [topRef] {
        if (TopInfo* t = topRef.get()) t->RefreshTextInfo();
    };
    const auto fly = [&](engine::Transform* target, int kind) {
        if (!target) return;
        const engine::Vec3 world = target->position();
        const Vec2 end = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
        flock->SpawnItem1Flock(kFlockSize, {0, 0, 0}, {end.x, end.y, 0}, kind, refresh);
    };
    if (gold != 0 && top->text_coin) {
        engine::Transform* group = top->text_coin->transform().parent();
        fly(group ? group->child(kCounterIconIndex) : nullptr, UIFX_ItemFlock::kCoin);
    }
    if (exp != 0 && top->image_xpBar1) fly(&top->image_xpBar1->transform(), UIFX_ItemFlock::kExp);
}

void LobbyView::BuildCarousel() {
    ScrollView* carousel = scrollView.get();
    if (!carousel) return;
    const engine::Ref<LobbyView> self(this);
    // Set before the data and the selection, or the first selection could pass without updating
    // the bar, the arrows and the cost.
    carousel->onSelectionChanged = [self](int index) {
        if (LobbyView* view = self.get()) view->OnSelectionChanged(index);
    };
    PlayerData::AllLevelMap = ChapterRecords::MakeAll();
    carousel->UpdateData(PlayerData::AllLevelMap);
    // Chapters count from 1 and cells from 0: with 5 open, cell 4 is selected.
    carousel->SelectCell(PlayerData::LockLevelCount - 1);
}

void LobbyView::AfterCarousel() {
    LobbyUIController* controller = LobbyUIController::Instance();
    if (auto* signIn = controller ? controller->DailyRewardPanel.get() : nullptr) signIn->RefreshTopSignInDay();
    const engine::Ref<LobbyView> self(this);
    // The reply may come after the view or the lobby is gone, so the panel is looked up only then.
    AccountManager::Instance().GetTaskData([self] {
        LobbyUIController* lobby = self ? LobbyUIController::Instance() : nullptr;
        if (auto* mission = lobby ? lobby->MissionPanel.get() : nullptr) mission->Refresh();
    });
}

// Shows a new map in steps: a pause, the refilled carousel, another pause, then a panel. While the
// first hero pick is due, that pick opens; otherwise the routine waits for two other panels to
// close and then opens the unlock tip by chapter. Both ways end in AfterCarousel.
engine::Routine LobbyView::GoToUnlockMap() {
    co_await engine::waitSeconds(kUnlockMapWait);
    BuildCarousel();
    ShowRole();
    co_await engine::waitSeconds(kUnlockMapWait);
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (PlayerData::NoviceGuide[kFirstHeroPickGuide] != 0) {
        // A panel that does not exist counts as hidden, so the waits below cannot hang on it.
        const auto hidden = [](const auto& panel) {
            return !panel || !panel->sceneObject().activeInHierarchy();
        };
        // Instance() is asked first on each check, so the wait ends when no lobby is left and the
        // old pointer is not touched.
        co_await engine::waitUntil(
            [lobby, hidden] { return !LobbyUIController::Instance() || hidden(lobby->UnLockTipPanel); });
        co_await engine::waitUntil(
            [lobby, hidden] { return !LobbyUIController::Instance() || hidden(lobby->LevelUpPanel); });
        lobby = LobbyUIController::Instance();
        if (auto* tips = lobby ? lobby->UnLockTipPanel.get() : nullptr)
            tips->OpenPanel(UnLockTipPanel::kByChapter);
    } else if (auto* pick = lobby ? lobby->OpenOneOfFivePanel.get() : nullptr) {
        pick->OpenPanel(kFirstHeroPick);
    }
    AfterCarousel();
}

// The carousel's selection ------------------------------------------------------

void LobbyView::FinishSlide() {
    // The slide-out goes first: its completion makes the new bar current and destroys the old one,
    // and OnSelectionChanged reads MoveBar right after this.
    if (slideOut_.isActive()) slideOut_.kill(true);
    if (slideIn_.isActive()) slideIn_.kill(true);
}

// Swaps the reward bar for that of the newly selected chapter: the current bar is cloned, the
// clone starts off to one side, and both slide. The order of steps matters, because the direction
// is taken from the old NowSelectLevel, while the arrows and the cost need the new one.
void LobbyView::OnSelectionChanged(int index) {
    FinishSlide();
    // Hidden before the range check, so an invalid selection leaves no arrow of the last chapter
    // behind.
    if (auto* left = image_left.get()) left->sceneObject().setActive(false);
    if (auto* right = image_right.get()) right->sceneObject().setActive(false);
    auto& all = PlayerData::AllLevelMap;
    ::game::MoveBar* current = MoveBar.get();
    engine::Transform* barTra = BarTra.get();
    if (index < 0 || index >= static_cast<int>(all.size()) || !current || !barTra) return;
    ItemData& chapter = all[static_cast<std::size_t>(index)];
    ChapterRecords::RefreshData(chapter);

    engine::SceneObject& copy = current->sceneObject().clone(barTra);
    copy.setName(kBarName);
    auto* next = copy.getComponent<::game::MoveBar>();
    // Going from chapter 3 to 5, the new bar starts at kBarSlideX and the old one leaves to
    // -kBarSlideX; going back, the signs change. The same chapter again counts as coming from the
    // left.
    const bool fromRight = PlayerData::NowSelectLevel < chapter.LevelId;
    const float side = fromRight ? kBarSlideX : -kBarSlideX;
    copy.transform().setLocalPosition({side, 0, 0});
    if (next) fromRight ? next->setRightCur() : next->setLeftCur();
    const engine::Ref<LobbyView> self(this);
    const engine::Ref<engine::SceneObject> oldBar(&current->sceneObject());
    const engine::Ref<::game::MoveBar> newBar(next);
    // Copied because the callback runs after this call, when the chapter list may have been
    // replaced.
    const int levelId = chapter.LevelId;
    // MoveBar changes only when this slide completes, so until then the view still refers to the
    // old bar.
    slideOut_ = engine::tween::moveLocalX(current->transform(), -side, kBarSlideSeconds)
                    .onComplete([self, oldBar, newBar, levelId] {
                        if (engine::SceneObject* old = oldBar.get()) engine::destroy(*old);
                        LobbyView* view = self.get();
                        if (view && newBar) {
                            view->MoveBar = newBar.get();
                            newBar->RefreshBox(levelId);
                        }
                    });
    GameDebug::LogShowy("??????????" + chapter.LevelName);
    PlayerData::NowSelectLevel = chapter.LevelId;

    // Tells whether a chapter from `from` to `to` has a box marked kEarned. Chapter N is at index
    // N - 1, and the range is cut to the list. With chapter 3 selected and 5 open, the left arrow
    // asks about 1 and 2 and the right about 4 and 5; an empty range gives false.
    const auto waiting = [&all](int from, int to) {
        for (int id = from; id <= to && id <= static_cast<int>(all.size()); ++id) {
            if (id < 1) continue;
            const auto& box = all[static_cast<std::size_t>(id - 1)].box;
            if (std::find(box.begin(), box.end(), ChapterRecords::kEarned) != box.end()) return true;
        }
        return false;
    };
    if (auto* left = image_left.get())
        left->sceneObject().setActive(waiting(1, PlayerData::NowSelectLevel - 1));
    if (auto* right = image_right.get()) {
        right->sceneObject().setActive(waiting(PlayerData::NowSelectLevel + 1, PlayerData::LockLevelCount));
    }
    RefreshCost();
    slideIn_ = engine::tween::moveLocalX(copy.transform(), 0.0f, kBarSlideSeconds).onComplete([newBar] {
        if (newBar) newBar->DoInForRight();
    });
}

// Buttons ---------------------------------------------------------------------

void LobbyView::OnClickStartGame() {
    // Set once a start was answered; presses during the cover and the scene change must not start
    // a second fight.
    if (leaving_) return;
    GlabolData::CurMapKind = GlabolData::kChapterMap;
    // Not beyond the highest open chapter, even with a later one selected: 7 selected with 5 open
    // starts 5.
    const int level = std::min(PlayerData::NowSelectLevel, PlayerData::LockLevelCount);
    const int cost = EnergyCost(level);
    const engine::Ref<LobbyView> self(this);
    // Too little energy fetches the purchase data and opens the buy panel instead of starting. The
    // reply frees the guard first, so the button works again even if the panel is missing.
    if (PlayerData::Energy < cost) {
        if (!energyGuard_.Begin()) return;
        AccountManager::Instance().GetPurchaseEnergyData([self] {
            if (LobbyView* view = self.get()) view->energyGuard_.End();
            LobbyUIController* lobby = LobbyUIController::Instance();
            if (auto* buy = lobby ? lobby->BuyTipPanel.get() : nullptr) buy->OpenPanel(BuyTipPanel::kEnergy);
        });
        return;
    }
    if (!startGuard_.Begin()) return;
    AccountManager::Instance().StartGame(kChapterGame, level, [self, level, cost] {
        // Unlike the replies of the other buttons this one does nothing without the view, since
        // the scroll, the cover and the energy charge start from it.
        LobbyView* view = self.get();
        if (!view) return;
        view->startGuard_.End();
        view->leaving_ = true;
        view->CoverAndLoad(level, cost);
    });
}

void LobbyView::CoverAndLoad(int level, int cost) {
    // Captures just the level, so it can run even if the view is gone by the time the screen is
    // covered.
    const auto load = [level] {
        LoadingLevelMap::LoadSceneId = LoadingLevelMap::kBattleSceneIndex;
        engine::SceneManager::loadScene(kLoadingScene);
        GlabolData::CurMapID = level;
        PlayerData::NowSelectLevel = level;
    };
    const auto cover = [load] { LoadingInterludePanel::ScaleDown(load); };
    ScrollView* carousel = scrollView.get();
    // A cell index, hence one less than the chapter: with 5 open and 7 selected, `highest` is 4,
    // and the carousel scrolls there before the cover.
    const int highest = PlayerData::LockLevelCount - 1;
    // A chapter beyond the highest open one: back to that one first (a scroll that would not move
    // would drop its callback, so the screen is covered at once then).
    const bool back = PlayerData::LockLevelCount < PlayerData::NowSelectLevel && carousel &&
                      carousel->context().SelectedIndex != highest;
    // Taken once for both paths, by the cost OnClickStartGame checked before the request.
    PlayerData::Energy -= cost;
    if (back) {
        carousel->SelectCell(highest, cover);
    } else {
        cover();
    }
}

void LobbyView::OnClickChallengeGame() {
    if (!ChapterOpen(kChallengeRow)) {
        OpenUnLockTip(kChallengeRow);
        return;
    }
    // Begun only on the open path and ended in the reply, so a second press while the data is on
    // its way sends no second request.
    if (!challengeGuard_.Begin()) return;
    const engine::Ref<LobbyView> self(this);
    AccountManager::Instance().GetChallengeData([self] {
        if (LobbyView* view = self.get()) view->challengeGuard_.End();
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (!lobby) return;
        if (auto* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(false);
        lobby->OpenView(ViewType::Challenge);
    });
}

void LobbyView::OnClickPatrol() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (auto* panel = lobby ? lobby->PatrolPanel.get() : nullptr) panel->OpenPanel();
}

void LobbyView::OnClickDaily() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (auto* panel = lobby ? lobby->DailyRewardPanel.get() : nullptr) panel->OpenPanel();
}

void LobbyView::OnClickGrowthFund() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    if (auto* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(false);
    lobby->OpenView(ViewType::GrowthFund);
}

void LobbyView::OnClickMission() {
    if (!missionGuard_.Begin()) return;
    const engine::Ref<LobbyView> self(this);
    AccountManager::Instance().GetTaskData([self] {
        if (LobbyView* view = self.get()) view->missionGuard_.End();
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (auto* panel = lobby ? lobby->MissionPanel.get() : nullptr) panel->OpenPanel();
    });
}

void LobbyView::OnClickSetting() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (auto* panel = lobby ? lobby->SettingPanel.get() : nullptr) panel->OpenPanel();
}

void LobbyView::OnClickGoRole() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    if (auto* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(false);
    lobby->OpenView(ViewType::Role);
}

void LobbyView::OnClickEmail() {
    if (!mailGuard_.Begin()) return;
    const engine::Ref<LobbyView> self(this);
    AccountManager::Instance().GetMailData([self] {
        if (LobbyView* view = self.get()) view->mailGuard_.End();
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (auto* panel = lobby ? lobby->MailPanel.get() : nullptr) panel->OpenPanel();
    });
}

// The feature-locked tip --------------------------------------------------------

void LobbyView::OpenUnLockTip(int orderId) {
    engine::RectTransform* tip = trans_unLockTip.get();
    const static_system_unlock* row = UnlockRow(orderId);
    if (!tip || !row) return;
    // The row's text is looked up in the language table; without an entry the row's own UnlockTips
    // serves as the text.
    const static_language_list* language =
        static_language_list::GetTable(TabGet::Get_static_language_list_ORDERID(row->UnlockTips), false);
    std::string text = language ? language->En : row->UnlockTips;
    // Everything from the marker on is dropped and the number appended: "Reach level %s first"
    // with 5 becomes "Reach level 5". Without a marker the number just follows the text.
    if (const auto hole = text.find(kTipHole); hole != std::string::npos) text.resize(hole);
    text += std::to_string(row->Level != 0 ? row->Level : row->Chapter);
    if (engine::Transform* first = tip->child(0)) {
        if (auto* label = first->sceneObject().getComponent<engine::Text>()) label->setText(text);
    }
    tip->sceneObject().setActive(true);
    LobbyUIController::PopupAni(*tip);
    invoke("CloseUnLockTip", kUnLockTipSeconds, [this] { CloseUnLockTip(); });
}

void LobbyView::CloseUnLockTip() {
    if (auto* tip = trans_unLockTip.get()) tip->sceneObject().setActive(false);
}

}  // namespace game
