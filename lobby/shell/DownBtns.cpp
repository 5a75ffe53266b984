/*
 * Builds the lobby's bottom tab bar and turns a tap on a tab into a change of the main view. Build
 * makes the objects and binds the five buttons, start hooks their clicks, and each click ends in
 * Press, which tests the unlock row, runs the tutorial hooks, opens the view, clears the red dot
 * and starts the animation. nowClickBtnTra is the state these steps share: start points it at the
 * battle tab, and Animate moves it once the old tab has shrunk. The coin and gem add buttons and
 * the go buttons of task rows go through the same press, so locks and tutorials apply to them too.
 */
#include "lobby/shell/DownBtns.h"

#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shell/UnLockTipPanel.h"
#include "lobby/shop/AchievementItem.h"
#include "lobby/shop/DailyRewardPanel.h"
#include "lobby/shop/MissionItem.h"
#include "lobby/shop/MissionPanel.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the bar, in canvas units.
constexpr engine::Vec2 kBarSize{1080, 250};
constexpr float kBarY = -835;
constexpr engine::Color kBarColor{0.07f, 0.09f, 0.14f, 0.95f};
constexpr engine::Vec2 kIconSize{80, 80};
constexpr float kIconY = 24;
constexpr engine::Vec2 kNameSize{170, 40};
constexpr float kNameY = -54;
constexpr int kNameFontSize = 24;
constexpr engine::Vec2 kDotSize{30, 30};
constexpr engine::Vec2 kLockSize{48, 48};
constexpr const char* kUnselectSprite = "Sprite/tab_unselect";
constexpr const char* kSelectSprite = "Sprite/tab_select";

// Where the shop's page scrolls for its gold and gem goods.
constexpr float kShopGoldPos = 0;
constexpr float kShopGemPos = 0.1f;

constexpr const char* kGuideCharacter = "guide_character";
constexpr const char* kGuidePatrol = "guide_patrol";
constexpr const char* kGuideShop = "guide_shop";
constexpr const char* kGuideTalent = "guide_talent";
// The steps are compared with the saved counter and with the index in the step file; a number that
// matches neither shows no step.
constexpr int kCharacterBarStep = 9;
constexpr int kShopBarStep = 2;
constexpr int kTalentStep = 0;

struct TabSpec {
    const char* name;
    const char* titleKey;
    const char* icon;
    // Decides whether MakeTab adds a Lock child. RefreshBtn goes through its own list of tabs, so
    // a tab has to be in both for its lock to show.
    bool lockable;
};
// Left to right; the fields are bound in the same order.
constexpr TabSpec kTabs[] = {
    {"shopBtn", "ui_tab_shop", "Sprite/shop", true},
    {"equipBtn", "ui_tab_gear", "Sprite/tab_gear", false},
    {"battleBtn", "ui_tab_battle", "Sprite/tab_battle", false},
    {"baseBtn", "ui_tab_base", "Sprite/base", true},
    {"functionBtn", "ui_tab_talent", "Sprite/function icon", true},
};

// A tutorial with no entry counts as not done, and looking it up with find adds none.
bool GuideDone(const char* name) {
    const auto flag = PlayerData::NoviceGuide.find(name);
    return flag != PlayerData::NoviceGuide.end() && flag->second != 0;
}

// A missing row gives level 0, so a test of PlayerLevel < 0 fails for any level from 0 up and the
// tab counts as open.
int UnlockLevel(int row) {
    const static_system_unlock* unlock = static_system_unlock::Find(row);
    return unlock ? unlock->Level : 0;
}

int UnlockChapter(int row) {
    const static_system_unlock* unlock = static_system_unlock::Find(row);
    return unlock ? unlock->Chapter : 0;
}

// The count has to pass the chapter, not just reach it: if the row said chapter 3, a count of 3
// would still be locked and 4 would open the tab.
bool TalentLocked() {
    return UnlockChapter(DownBtns::kTalentUnlock) >= PlayerData::LockLevelCount;
}

// Finds the label, dot or lock by the name MakeTab gave it. The result is null where the tab has
// no such child, so callers test it.
engine::SceneObject* Child(engine::Button& tab, const char* name) {
    engine::Transform* child = tab.transform().find(name);
    return child ? &child->sceneObject() : nullptr;
}

// The tab's background is the image on its button's parent.
engine::Image* Background(engine::Button& tab) {
    // Because the button sits inside its background, scaling the button leaves the background's
    // size alone; Animate has to resize that separately.
    engine::Transform* parent = tab.transform().parent();
    return parent ? parent->sceneObject().getComponent<engine::Image>() : nullptr;
}

// The label, dot and lock are children of the button, so they grow and shrink with it.
engine::Button& MakeTab(engine::Transform& row, const TabSpec& spec) {
    engine::Image& bg = w::image(std::string(spec.name) + "Bg", row, {}, DownBtns::kUnselectedSize,
                                 engine::Color::white(), kUnselectSprite);
    // The background is larger than the 80 by 80 icon and would widen the area that takes touches;
    // the dot and the lock are kept out of hit tests in the same way.
    bg.setRaycastTarget(false);
    engine::Button& button =
        w::button(spec.name, bg.transform(), {0, kIconY}, kIconSize, engine::Color::white());
    if (auto* icon = button.sceneObject().getComponent<engine::Image>()) icon->setSprite(spec.icon);
    engine::Text& name = w::text(DownBtns::kNameName, button.transform(), {0, kNameY}, kNameSize,
                                 LobbyText::Get(spec.titleKey), kNameFontSize);
    // Labels start hidden; ShowSelected shows the battle tab's, and Animate passes the label on
    // from tab to tab.
    name.sceneObject().setActive(false);
    // The offset is 80 / 2 - 8 = 32 on both axes, 8 units short of the icon's corner.
    engine::Image& dot =
        w::image(DownBtns::kRedDotName, button.transform(), {kIconSize.x / 2 - 8, kIconSize.y / 2 - 8},
                 kDotSize, engine::Color::white(), "Sprite/red_dot");
    dot.setRaycastTarget(false);
    dot.sceneObject().setActive(false);
    if (spec.lockable) {
        engine::Image& lock = w::image(DownBtns::kLockName, button.transform(), {0, 0}, kLockSize,
                                       engine::Color::white(), "Sprite/lock");
        lock.setRaycastTarget(false);
        lock.sceneObject().setActive(false);
    }
    return button;
}

// The battle tab starts selected: its background, its label and its scale.
void ShowSelected(DownBtns& bar, engine::Button& tab) {
    if (engine::Image* bg = Background(tab)) {
        bg->setSprite(bar.sprite_select);
        static_cast<engine::RectTransform&>(bg->transform()).setSizeDelta(DownBtns::kSelectedSize);
    }
    if (engine::SceneObject* name = Child(tab, DownBtns::kNameName)) name->setActive(true);
    // The same scale at which Animate leaves a pressed tab, so the first selection looks like the
    // later ones.
    tab.transform().setLocalScale(engine::Vec3{bar.aniScale, bar.aniScale, 1});
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = parent
                                    ? w::object(DownBtns::kRootName, *parent, {0, kBarY}, kBarSize)
                                    : engine::SceneObject::create<engine::RectTransform>(DownBtns::kRootName);
    root.addComponent<engine::Image>().setColor(kBarColor);
    // Child 0: the row of tabs, laid out again every frame as the tabs grow and shrink.
    engine::SceneObject& row = w::object("Tabs", root.transform(), {}, kBarSize);
    auto& layout = row.addComponent<engine::HorizontalLayoutGroup>();
    // Aligned at the bottom, the selected background (238 high) rises 6 units above the others
    // (232 high) while their lower edges stay in line.
    layout.childAlignment = engine::TextAnchor::LowerCenter;
    auto& bar = root.addComponent<DownBtns>();
    bar.sprite_unSelect = engine::Sprites::load(kUnselectSprite);
    bar.sprite_select = engine::Sprites::load(kSelectSprite);
    // Entry i is bound to row i of kTabs, so both lists must keep one order. A further tab needs a
    // row there, an entry here and a higher loop count.
    engine::Ref<engine::Button>* fields[] = {&bar.shopBtn, &bar.equipBtn, &bar.battleBtn, &bar.baseBtn,
                                             &bar.functionBtn};
    for (int i = 0; i < 5; ++i) *fields[i] = &MakeTab(row.transform(), kTabs[i]);
    // Needs battleBtn bound and sprite_select loaded, and comes before the layout so that the
    // selected background's larger size is counted.
    ShowSelected(bar, *bar.battleBtn.get());
    // Placed at once, so whatever looks for a tab before the first frame finds it where it shows.
    layout.layoutNow();
    return root;
}

}  // namespace

void DownBtns::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void DownBtns::start() {
    // These buttons are hooked once, here: if the lobby or its top bar is not there yet, they stay
    // without a listener from this bar.
    if (auto* lobby = LobbyUIController::Instance()) {
        if (auto* top = lobby->TopInfos.get()) {
            if (auto* add = top->btn_addCoin.get())
                add->onClick().addListener([this] { PressShopAndScroll(kShopGoldPos); });
            if (auto* add = top->btn_addGem.get())
                add->onClick().addListener([this] { PressShopAndScroll(kShopGemPos); });
        }
    }
    if (auto* tab = battleBtn.get()) tab->onClick().addListener([this] { BtnBattleEvent(); });
    if (auto* tab = shopBtn.get()) tab->onClick().addListener([this] { BtnShopEvent(); });
    if (auto* tab = equipBtn.get()) tab->onClick().addListener([this] { BtnEquipEvent(); });
    if (auto* tab = baseBtn.get()) tab->onClick().addListener([this] { BtnBaseEvent(); });
    if (auto* tab = functionBtn.get()) tab->onClick().addListener([this] { BtnFunctionEvent(); });
    // Matches what ShowSelected drew. It also gives the first press of another tab an old tab to
    // shrink, which Animate needs to move the selection.
    if (auto* tab = battleBtn.get()) {
        nowClickBtnTra = static_cast<engine::RectTransform*>(&tab->transform());
    }
    RefreshBtn();
    update();
}

// Asked again each time the bar is enabled; GuideStepAction itself drops out for a tutorial that
// is done. The shop tutorial waits for the patrol one, as it does in RunTutorialHooks.
void DownBtns::onEnable() {
    GuideManager::GuideStepAction(kGuideCharacter, kCharacterBarStep);
    if (GuideDone(kGuidePatrol)) GuideManager::GuideStepAction(kGuideShop, kShopBarStep);
}

void DownBtns::update() {
    // The row is taken by index, so it has to stay the root's first child or the tabs lose this
    // layout pass.
    if (engine::Transform* row = transform().child(0)) {
        if (auto* layout = row->sceneObject().getComponent<engine::HorizontalLayoutGroup>())
            layout->layoutNow();
    }
}

// Battle has no case of its own and shares the default with values outside the enum. The result is
// null when the field is not bound, so callers test it.
engine::Button* DownBtns::Tab(ClickBtnType type) const {
    switch (type) {
        case ClickBtnType::Shop:
            return shopBtn.get();
        case ClickBtnType::Equip:
            return equipBtn.get();
        case ClickBtnType::Base:
            return baseBtn.get();
        case ClickBtnType::Talent:
            return functionBtn.get();
        default:
            return battleBtn.get();
    }
}

void DownBtns::SetRedDotActive(ClickBtnType type, bool active) {
    engine::Button* tab = Tab(type);
    if (!tab) return;
    if (engine::SceneObject* dot = Child(*tab, kRedDotName)) dot->setActive(active);
}

// Works from the player state at the time of the call. It has to be called again after a level or
// chapter change, or the old looks stay.
void DownBtns::RefreshBtn() {
    const struct {
        engine::Button* tab;
        bool locked;
    } looks[] = {
        {shopBtn.get(), PlayerData::PlayerLevel < UnlockLevel(kShopUnlock)},
        {baseBtn.get(), PlayerData::PlayerLevel < kBaseLookLevel},
        {functionBtn.get(), TalentLocked()},
    };
    for (const auto& look : looks) {
        if (!look.tab) continue;
        // Look and lock are written in both states, so a later call also takes them off a tab that
        // has opened.
        if (auto* image = look.tab->sceneObject().getComponent<engine::Image>())
            image->setLook(look.locked ? LobbyUIController::LOCK_material : engine::ImageLook::Normal);
        if (engine::SceneObject* lock = Child(*look.tab, kLockName)) lock->setActive(look.locked);
    }
}

// Tests the player state afresh instead of the lock shown, so a press follows a new level even
// before RefreshBtn has run again. Battle and Equip are never refused.
std::optional<int> DownBtns::PressRefusedBy(ClickBtnType type) const {
    switch (type) {
        case ClickBtnType::Shop:
            if (PlayerData::PlayerLevel < UnlockLevel(kShopUnlock)) return kShopUnlock;
            break;
        case ClickBtnType::Base:
            if (PlayerData::PlayerLevel < UnlockLevel(kBaseUnlock)) return kBaseUnlock;
            break;
        case ClickBtnType::Talent:
            if (TalentLocked()) return kTalentUnlock;
            break;
        default:
            break;
    }
    return std::nullopt;
}

void DownBtns::BtnBattleEvent() {
    Press(ClickBtnType::Battle, ViewType::Battle);
}
void DownBtns::BtnShopEvent() {
    Press(ClickBtnType::Shop, ViewType::Shop);
}
void DownBtns::BtnEquipEvent() {
    Press(ClickBtnType::Equip, ViewType::Equip);
}
void DownBtns::BtnBaseEvent() {
    Press(ClickBtnType::Base, ViewType::Base);
}
void DownBtns::BtnFunctionEvent() {
    // The talent tab's view goes by another name, Function.
    Press(ClickBtnType::Talent, ViewType::Function);
}

void DownBtns::Press(ClickBtnType type, ViewType view) {
    engine::Button* tab = Tab(type);
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!tab || !lobby) return;
    // The refusal comes first, so a locked tab finishes no tutorial, opens no view and keeps its
    // red dot.
    if (const std::optional<int> row = PressRefusedBy(type)) {
        if (auto* main = lobby->LobbyView.get()) main->OpenUnLockTip(*row);
        return;
    }
    // The tab is already selected: the tap gets its click animation, but the view is not opened
    // again and the red dot is left as it is.
    if (nowClickBtnTra.get() == &tab->transform()) {
        LobbyUIController::ClickAni(tab->transform());
        return;
    }
    RunTutorialHooks(type);
    // nowClickBtnTra still names the old tab while the animation runs, so a second tap on the new
    // one would pass the test above and start everything again. Animate turns the button back on.
    tab->setInteractable(false);
    lobby->OpenView(view);
    SetRedDotActive(type, false);
    Animate(*tab, type);
}

// Runs before the view opens, because CompleteGuide takes the current step off the screen and
// closes the mask.
void DownBtns::RunTutorialHooks(ClickBtnType type) {
    if (type == ClickBtnType::Battle) {
        if (!GuideDone(kGuideCharacter)) {
            // At the default times the 0.5 s delay outlasts the 0.2 s tab animation, so the tip
            // opens over a settled bar.
            invoke("OpenUnLockTip", kUnlockTipDelay, [this] { OpenUnLockTip(); });
            GuideManager::CompleteGuide(kGuideCharacter);
        }
        // The shop tutorial ends on a press of the battle tab. The daily rewards open at once,
        // without waiting for the server's reply that marks the tutorial done.
        if (GuideDone(kGuidePatrol) && !GuideDone(kGuideShop)) {
            GuideManager::CompleteGuide(kGuideShop);
            if (auto* lobby = LobbyUIController::Instance()) {
                if (auto* daily = lobby->DailyRewardPanel.get()) daily->OpenPanel();
            }
        }
    } else if (type == ClickBtnType::Talent && !GuideDone(kGuideTalent)) {
        GuideManager::CompleteGuide(kGuideTalent);
    }
}

// Runs two animations side by side, each aniTime long. The old tab's shrink carries the change of
// backgrounds, the hiding of its label and the move of the selection; the new tab's sequence
// carries its own label and its return to taking taps.
void DownBtns::Animate(engine::Button& tab, ClickBtnType type) {
    const bool talent = type == ClickBtnType::Talent;
    // The callbacks run in later frames, when a tab may be gone, so they hold Refs and test them
    // before use.
    const engine::Ref<engine::Button> pressed = &tab;
    // With aniTime at 0.2, the tab takes 0.1 s to reach scale 1.7 and 0.1 s to settle at 1.6.
    const float half = aniTime / 2;
    // The old tab shrinks; the backgrounds swap as it starts and resize on game time.
    if (engine::RectTransform* old = nowClickBtnTra.get()) {
        // A copy is captured because nowClickBtnTra itself changes to the new tab in onComplete,
        // while the callbacks still need the old one.
        const engine::Ref<engine::RectTransform> oldTab = old;
        engine::tween::scale(*old, engine::Vec3{1, 1, 1}, aniTime)
            .setUnscaled()
            .onStart([this, oldTab, pressed] {
                auto* oldButton = oldTab ? oldTab->sceneObject().getComponent<engine::Button>() : nullptr;
                if (engine::Image* bg = pressed ? Background(*pressed.get()) : nullptr) {
                    bg->setSprite(sprite_select);
                    engine::tween::size(static_cast<engine::RectTransform&>(bg->transform()), kSelectedSize,
                                        aniTime);
                }
                if (engine::Image* bg = oldButton ? Background(*oldButton) : nullptr) {
                    bg->setSprite(sprite_unSelect);
                    engine::tween::size(static_cast<engine::RectTransform&>(bg->transform()), kUnselectedSize,
                                        aniTime);
                }
            })
            .onComplete([this, oldTab, pressed, talent] {
                if (auto* oldButton =
                        oldTab ? oldTab->sceneObject().getComponent<engine::Button>() : nullptr) {
                    if (engine::SceneObject* name = Child(*oldButton, kNameName)) name->setActive(false);
                }
                // From here on a tap on the new tab counts as a tap on the selected one.
                if (pressed) nowClickBtnTra = static_cast<engine::RectTransform*>(&pressed->transform());
                if (talent) GuideManager::GuideStepAction(kGuideTalent, kTalentStep);
            });
    }
    // The new tab overshoots, shows its label and settles; then it takes taps again.
    const auto enable = [pressed] {
        if (pressed) pressed.get()->setInteractable(true);
    };
    engine::Sequence grow = engine::tween::sequence();
    grow.append(engine::tween::scale(tab.transform(), engine::Vec3{aniScaleMax, aniScaleMax, 1}, half));
    grow.appendCallback([pressed, talent, enable] {
        if (engine::SceneObject* name = pressed ? Child(*pressed.get(), kNameName) : nullptr)
            name->setActive(true);
        // The talent tab takes taps from the peak of the growth, half of aniTime before the
        // others; onComplete then just enables it a second time.
        if (talent) enable();
    });
    grow.append(engine::tween::scale(tab.transform(), engine::Vec3{aniScale, aniScale, 1}, half));
    grow.setTarget(tab.transform()).setUnscaled().onComplete(enable);
}

void DownBtns::OpenUnLockTip() {
    if (auto* lobby = LobbyUIController::Instance()) {
        if (auto* tip = lobby->UnLockTipPanel.get()) tip->OpenPanel(UnLockTipPanel::kByLevel);
    }
}

// The press comes first so that the shop view is asked to open before its page moves. When the
// shop is already selected, the press plays the click animation and the page still scrolls.
void DownBtns::PressShopAndScroll(float pos) {
    BtnShopEvent();
    if (auto* lobby = LobbyUIController::Instance()) {
        if (auto* shop = lobby->ShopView.get()) shop->OpenShopToSpecificPos(pos);
    }
}

std::optional<DownBtns::TaskJump> DownBtns::TaskJumpOf(bool achievement, const std::string& goTo,
                                                       int targetType) {
    struct Row {
        bool achievement;
        const char* goTo;
        int targetType;  // 0: any
        TaskJump jump;
    };
    static const Row kJumps[] = {
        {false, "3", 4, {ClickBtnType::Shop, 0.75f}}, {false, "3", 6, {ClickBtnType::Shop, 0.41f}},
        {false, "3", 10, {ClickBtnType::Shop, 0.1f}}, {false, "4", 0, {ClickBtnType::Equip, {}}},
        {false, "6", 0, {ClickBtnType::Talent, {}}},  {true, "3", 19, {ClickBtnType::Shop, 0.41f}},
        {true, "3", 24, {ClickBtnType::Shop, 0.1f}},  {true, "4", 0, {ClickBtnType::Equip, {}}},
        {true, "6", 0, {ClickBtnType::Talent, {}}},
    };
    // The first matching row wins. A mission with Goto "3" and TargetType 6 gives the shop at
    // 0.41, while an achievement with the same pair matches no row and gives nullopt.
    for (const Row& row : kJumps) {
        // goTo is a std::string, so this compares the text and not the pointers.
        if (row.achievement == achievement && goTo == row.goTo &&
            (row.targetType == 0 || row.targetType == targetType))
            return row.jump;
    }
    return std::nullopt;
}

void DownBtns::RunTaskJump(const TaskJump& jump) {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    if (auto* missions = lobby->MissionPanel.get()) missions->ClosePanel();
    // kJumps holds shop, equipment and talent rows only, so a jump to another tab just closes the
    // missions panel.
    switch (jump.tab) {
        case ClickBtnType::Shop:
            BtnShopEvent();
            break;
        case ClickBtnType::Equip:
            BtnEquipEvent();
            break;
        case ClickBtnType::Talent:
            BtnFunctionEvent();
            break;
        default:
            break;
    }
    // The equipment and talent rows carry no position, so their jumps end with the press.
    if (jump.shopPos) {
        if (auto* shop = lobby->ShopView.get()) shop->OpenShopToSpecificPos(*jump.shopPos);
    }
}

// Has to run after the rows are filled, and again after each new fill, because filling a row drops
// the listener added here.
void DownBtns::InitTaskBtn() {
    PlayerData* player = GameData::PlayerData.get();
    if (!player) return;
    // The listeners belong to the rows' buttons and not to the bar, so they hold a Ref and do
    // nothing once the bar is gone.
    const engine::Ref<DownBtns> self = this;
    const auto bind = [&self](engine::Button* go, int orderId, bool achievement) {
        const static_mission_data* data = static_mission_data::Find(orderId);
        if (!go || !data) return;
        const std::optional<TaskJump> jump = TaskJumpOf(achievement, data->Goto, data->TargetType);
        if (!jump) return;
        go->onClick().addListener([self, jump = *jump] {
            if (self) self->RunTaskJump(jump);
        });
    };
    // Each fill of a row cleared its go button's bindings, so one more is never a second.
    for (const auto& cell : player->AllTask) {
        // A cell of another type casts to null and is skipped. The last argument picks the mission
        // or the achievement rows of kJumps.
        if (auto* row = dynamic_cast<MissionItem*>(cell.get()))
            bind(row->row.buttonGo.get(), row->OrderId, false);
    }
    for (const auto& cell : player->AllAch) {
        if (auto* row = dynamic_cast<AchievementItem*>(cell.get()))
            bind(row->row.buttonGo.get(), row->OrderId, true);
    }
}

}  // namespace game
