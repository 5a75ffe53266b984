/*
 * Builds and runs the hero screen. Build lays out the widgets while the view is hidden, and
 * AddRoleItem then makes a card per owned hero and sets NowUseRoleItem, which the info texts, the
 * upgrade button and the upgrade panel read through HeroInUse. Opening the view refreshes the
 * model, the sort order and the merge dot, while the texts change only through RefreshRoleInfos.
 * Each frame the upgrade button follows the hero's state, and the grid is refitted when the number
 * of cards changes. The cards themselves are shared through the player's AllRoles list.
 */
#include "lobby/gear/RoleView.h"

#include <string>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/base/Log.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/CardLook.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/GearViewParts.h"
#include "lobby/gear/MergeRule.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/gear/RoleSkeletonAni.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Parts = GearViewParts;

// Layout, in canvas units from the screen's centre (the top bar covers y
// above 810; the tab bar is hidden while this view shows).
constexpr engine::Vec2 kExitPosition{-420, 740};
constexpr engine::Vec2 kExitSize{180, 76};
constexpr engine::Vec2 kStagePosition{0, 450};
constexpr engine::Vec2 kStageSize{1040, 680};
constexpr engine::Vec2 kNamePosition{0, 740};
constexpr engine::Vec2 kNameSize{560, 70};
constexpr int kNameFontSize = 56;
constexpr engine::Vec2 kQualityPosition{0, 682};
constexpr engine::Vec2 kLevelPosition{0, 636};
constexpr engine::Vec2 kSmallTextSize{500, 50};
constexpr int kSmallFontSize = 36;
constexpr engine::Vec2 kModelPosition{0, 410};
constexpr engine::Vec2 kModelsSize{400, 420};
constexpr float kStatsY = 160;
constexpr float kStatX = 250;
constexpr engine::Vec2 kUpgradePosition{370, 260};
constexpr engine::Vec2 kUpgradeSize{250, 84};
// The icon, captions and skill texts are children of this box and placed relative to it, so moving
// the box moves them all.
constexpr engine::Vec2 kSkillBoxPosition{0, 0};
constexpr engine::Vec2 kSkillBoxSize{1040, 220};
constexpr engine::Vec2 kWeaponIconPosition{-430, 0};
constexpr engine::Vec2 kWeaponIconSize{140, 140};
constexpr float kSkillTextX = 80;
constexpr engine::Vec2 kCaptionSize{820, 40};
constexpr engine::Vec2 kSkillTextSize{820, 64};
constexpr int kCaptionFontSize = 28;
constexpr int kSkillFontSize = 30;
constexpr float kWeaponCaptionY = 82;
constexpr float kWeaponTextY = 40;
constexpr float kSkillCaptionY = -20;
constexpr float kSkillTextY = -62;
constexpr float kToolbarY = -170;
constexpr engine::Vec2 kListPosition{0, -580};
constexpr engine::Vec2 kListSize{1040, 700};
constexpr engine::Color kFxColor{1.0f, 0.84f, 0.36f, 1};
constexpr float kFxRadius = 220;

constexpr const char* kGuide = "guide_character";
// onEnable starts the timer under this name and onDisable cancels it by the same name.
constexpr const char* kGuideTimer = "GuideStep";
constexpr int kGuideStep = 5;

engine::Text& SmallText(const char* name, engine::Transform& parent, engine::Vec2 position) {
    return w::text(name, parent, position, kSmallTextSize, "", kSmallFontSize);
}

// Skill descriptions can be longer than a line, so the text wraps and starts at the upper left of
// its area.
engine::Text& SkillText(const char* name, engine::Transform& box, float y) {
    engine::Text& text = w::text(name, box, {kSkillTextX, y}, kSkillTextSize, "", kSkillFontSize,
                                 engine::TextAnchor::UpperLeft);
    text.setWrap(true);
    return text;
}

// The key serves twice: "ui_skill" names the object Caption_ui_skill and selects the text. The
// text is looked up once, while building.
void Caption(engine::Transform& box, float y, const char* key) {
    w::text(std::string("Caption_") + key, box, {kSkillTextX, y}, kCaptionSize, LobbyText::Get(key),
            kCaptionFontSize, engine::TextAnchor::MiddleLeft, Parts::kSoftText);
}

void BuildInfo(RoleView& view, engine::Transform& tra) {
    w::image("Stage", tra, kStagePosition, kStageSize, Parts::kStageColor).setRaycastTarget(false);
    view.text_name = &w::text("text_name", tra, kNamePosition, kNameSize, "", kNameFontSize);
    view.text_quality = &SmallText("text_quality", tra, kQualityPosition);
    view.text_level = &SmallText("text_level", tra, kLevelPosition);
    engine::SceneObject& models = w::object("rolesShownTra", tra, kModelPosition, kModelsSize);
    // The models must exist before RefreshShowRole can pick one, as ShowOnly merely switches
    // existing children.
    RoleSkeletonAni::BuildModels(models.transform());
    view.rolesShownTra = &models.transform();
    engine::SceneObject& fx = w::object("Fx_use", tra, kModelPosition);
    auto& effect = fx.addComponent<engine::ParticleEffect>();
    // The effect starts only when PlayFxs asks for it. Its object stays inactive until then, so
    // PlayFxs has to activate it as well as play it.
    effect.setPlayOnAwake(false);
    effect.setColor(kFxColor);
    effect.setRadius(kFxRadius);
    fx.setActive(false);
    view.Fxs.emplace_back(&effect);
    view.text_atk =
        &Parts::StatLine("text_atk", tra, {-kStatX, kStatsY}, LobbyText::Get("ui_atk"), Parts::kAtkColor);
    view.text_hp =
        &Parts::StatLine("text_hp", tra, {kStatX, kStatsY}, LobbyText::Get("ui_hp"), Parts::kHpColor);

    engine::Image& box = w::image("SkillBox", tra, kSkillBoxPosition, kSkillBoxSize, Parts::kStageColor);
    box.setRaycastTarget(false);
    engine::Image& icon = w::image("img_weaponIcon", box.transform(), kWeaponIconPosition, kWeaponIconSize,
                                   engine::Color::white());
    icon.setRaycastTarget(false);
    view.img_weaponIcon = &icon;
    Caption(box.transform(), kWeaponCaptionY, "ui_main_weapon");
    view.text_weaponSkillInfo = &SkillText("text_weaponSkillInfo", box.transform(), kWeaponTextY);
    Caption(box.transform(), kSkillCaptionY, "ui_skill");
    view.text_roleSkillInfo = &SkillText("text_roleSkillInfo", box.transform(), kSkillTextY);
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, RoleView::kRootName);
    // Hidden until the lobby opens it, so nothing runs before the cards exist.
    root.setActive(false);
    auto& view = root.addComponent<RoleView>();
    engine::Transform& tra = root.transform();
    BuildInfo(view, tra);

    view.btn_Exit = &Parts::LabelButton("btn_Exit", tra, kExitPosition, kExitSize, Parts::kButtonColor,
                                        LobbyText::Get("ui_close"));
    engine::Button& upgrade = Parts::LabelButton("btn_upgrade", tra, kUpgradePosition, kUpgradeSize,
                                                 Parts::kAccentColor, LobbyText::Get("ui_upgrade"));
    view.btn_upgrade = &upgrade;
    // The dot is a child of the button, so it disappears along with it when no upgrade is
    // possible.
    view.btn_upgradeRedDot = &Parts::RedDot(upgrade.transform(), kUpgradeSize);
    const SortAndMergeButtons toolbar = Parts::SortAndMerge(tra, kToolbarY);
    view.btn_sort = toolbar.sort;
    view.btn_synthetic = toolbar.merge;
    view.btn_syntheticRedDot = toolbar.mergeRedDot;

    view.rolesTra = &Parts::CardGrid(tra, "rolesTra", kListPosition, kListSize);
    // Out of sight: the hero in use is shown on the stage, not in the list.
    engine::SceneObject& pool = w::object("Pool", tra);
    // The pool is inactive, so a card parented to it is not displayed.
    pool.setActive(false);
    view.Pool = &pool.transform();
    return root;
}

// Gives null when no hero is set or when the item is not a RoleItem. Callers have to check, since
// the reference is empty until AddRoleItem has found the hero.
RoleItem* HeroInUse() {
    return dynamic_cast<RoleItem*>(PlayerData::NowUseRoleItem.get());
}

// A text that is not connected is skipped, which lets RefreshRoleInfos fill whatever widgets there
// are.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

}  // namespace

void RoleView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Connects the buttons and fills the texts for the first time. onEnable does not write the texts,
// so code that changes the hero later has to call RefreshRoleInfos itself.
void RoleView::start() {
    if (auto* button = btn_upgrade.get()) button->onClick().addListener([this] { OnUpgrade(); });
    if (auto* button = btn_Exit.get()) button->onClick().addListener([this] { OnExit(); });
    if (auto* button = btn_synthetic.get())
        button->onClick().addListener([] { Parts::OpenWithoutTabBar(ViewType::RoleSyn); });
    if (auto* button = btn_sort.get()) button->onClick().addListener([this] { OnSort(); });
    RefreshRoleInfos();
}

// Cards are appended to the player's AllRoles and nothing is cleared first, so a second call over
// the same inventory would list every hero twice. Without a player or a list nothing is built.
void RoleView::AddRoleItem() {
    PlayerData* player = GameData::PlayerData.get();
    engine::RectTransform* list = rolesTra.get();
    if (!player || !list) return;
    for (const BackpackItemData& data : player->backpackItemDatas) {
        // Heroes are stored in the inventory as items of the Weapon kind; other kinds are not
        // shown here.
        if (data.EquipType != EquipType::Weapon) continue;
        const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(roleItemPre, list);
        RoleItem* card = object ? object->getComponent<RoleItem>() : nullptr;
        // A template that fails to load or lacks the RoleItem component costs only this entry: it
        // is logged and the loop goes on.
        if (!card) {
            engine::Log::error("character view: " + roleItemPre + " is not a character card");
            continue;
        }
        // NameId goes in the place of the character id, the value that RoleItem::CharId stands for
        // elsewhere.
        card->Init(data.ItemId, data.NameId, data.Level, static_cast<int>(data.QualityType));
        player->AllRoles.emplace_back(card);
        // Every card joins AllRoles, the one in use included, so merge checks see it too. Only
        // that one goes on to become NowUseRoleItem and leave the list.
        if (data.ItemId != PlayerData::NowUseRoleItemId) continue;
        PlayerData::NowUseRoleItem = card;
        card->SetInPool();
    }
    // With no hero in use the screen still opens, but RefreshRoleInfos writes nothing and the
    // upgrade button stays hidden.
    if (!PlayerData::NowUseRoleItem) {
        engine::Log::error("character view: the hero in use (" +
                           std::to_string(PlayerData::NowUseRoleItemId) + ") is not in the inventory");
    }
}

// Without a hero the texts keep what they last showed. Weapon and hero skill are both rows of
// static_weapon_attribute, found by different ids, and either may be missing.
void RoleView::RefreshRoleInfos() {
    const RoleItem* hero = HeroInUse();
    if (!hero) return;
    const static_weapon_attribute* weapon = static_weapon_attribute::Find(hero->WeaponId());
    const static_weapon_attribute* skill = static_weapon_attribute::Find(hero->SkillId());
    // A WeaponId of "W1" would load Icons/W1A. Without a weapon row the previous icon stays,
    // whereas the skill texts below are emptied.
    if (auto* icon = img_weaponIcon.get(); icon && weapon) icon->setSprite("Icons/" + weapon->WeaponId + "A");
    if (const static_character_attribute* row = hero->Tab()) SetText(text_name, LobbyText::Get(row->Name));
    SetText(text_level, CardLook::LevelText(hero->Level()));
    SetText(text_atk, std::to_string(hero->Dph()));
    SetText(text_hp, std::to_string(hero->HP()));
    SetText(text_weaponSkillInfo, weapon ? weapon->Skill : std::string());
    SetText(text_roleSkillInfo, skill ? skill->Skill : std::string());
    if (engine::Text* quality = text_quality.get()) {
        const static_upgrade_data* stats = hero->TabUpgrade();
        quality->setText(stats ? LobbyText::Get(stats->QualityDesc) : std::string());
        // The colour comes from the card's own quality, so it is set even when the upgrade row
        // that holds the description is missing.
        quality->setColor(UIConst::GetQualityColor(static_cast<int>(hero->QualityType())));
    }
}

// Goes by the character id in PlayerData, not by the card, so it works even when no card is in
// use. An id that matches no model hides them all.
void RoleView::RefreshShowRole() {
    if (engine::Transform* models = rolesShownTra.get())
        RoleSkeletonAni::ShowOnly(*models, PlayerData::NowUseRoleCharId);
}

void RoleView::PlayFxs() {
    for (const auto& fx : Fxs) {
        if (engine::ParticleEffect* effect = fx.get()) {
            // StopFxs deactivates the object, so it has to be active again before the effect is
            // played.
            effect->sceneObject().setActive(true);
            effect->play();
        }
    }
}

void RoleView::StopFxs() {
    for (const auto& fx : Fxs) {
        if (engine::ParticleEffect* effect = fx.get()) effect->sceneObject().setActive(false);
    }
}

// Works from the player's cards, not from the widgets, so the answer does not depend on what the
// list shows. Without a player it is false.
bool RoleView::CanSyn() const {
    const PlayerData* player = GameData::PlayerData.get();
    if (!player) return false;
    std::vector<MergeEntry> entries;
    entries.reserve(player->AllRoles.size());
    for (const auto& ref : player->AllRoles) {
        // The cast also drops references that are empty or hold another kind of item, so the
        // reserved size is an upper bound.
        if (const auto* card = dynamic_cast<const RoleItem*>(ref.get())) {
            // The weapon id as text is the grouping key, the same one RoleSyntheticView::SameKey
            // returns.
            entries.push_back({card->ItemId(), std::to_string(card->WeaponId()),
                               static_cast<int>(card->EquipType()), static_cast<int>(card->QualityType())});
        }
    }
    return MergeRule::AnyCanMerge(entries);
}

void RoleView::onEnable() {
    RefreshShowRole();
    // An effect left active by the previous visit would otherwise still be there when the view is
    // shown again.
    StopFxs();
    // sortIndex outlives closing the view, so the list comes back in the order the player last
    // chose.
    if (auto* lobby = LobbyUIController::Instance()) lobby->SortEquipOrRole(sortIndex, kRoleList);
    // The step points into this view: it runs once the view's widgets are
    // active too (this frame's timer pass), as they are not yet while it shows.
    invoke(kGuideTimer, 0, [] { GuideManager::GuideStepAction(kGuide, kGuideStep); });
    CardLook::SetShown(btn_syntheticRedDot.get(), CanSyn());
}

void RoleView::onDisable() {
    // If the view closes before the timer has run, the guide step would point at hidden widgets.
    cancelInvoke(kGuideTimer);
    CardLook::SetShown(btn_syntheticRedDot.get(), CanSyn());
    LobbyUIController* lobby = LobbyUIController::Instance();
    // The equipment tab's dot is worked out again on leaving. The lobby or its bar may be absent,
    // in which case this is skipped.
    if (DownBtns* bar = lobby ? lobby->DownBtns.get() : nullptr)
        bar->SetRedDotActive(ClickBtnType::Equip, EquipView::EquipTabDot(false));
}

// The upgrade state is polled every frame, so neither an upgrade nor a change of hero has to
// notify the button. It is hidden, not greyed out, when no upgrade is possible.
void RoleView::update() {
    const RoleItem* hero = HeroInUse();
    const bool canUpgrade = hero && hero->CanUpgrade();
    if (engine::Button* button = btn_upgrade.get()) CardLook::SetShown(&button->transform(), canUpgrade);
    CardLook::SetShown(btn_upgradeRedDot.get(), canUpgrade);
}

void RoleView::lateUpdate() {
    engine::RectTransform* list = rolesTra.get();
    // The grid is refitted only when the count differs from the last one seen. listedCards_ starts
    // at -1, which no child count equals, so the first pass fits even an empty list. Swapping one
    // card for another leaves the count alone and causes no refit.
    if (!list || list->childCount() == listedCards_) return;
    listedCards_ = list->childCount();
    GearViewParts::FitGrid(*list);
}

void RoleView::OnUpgrade() {
    engine::Button* button = btn_upgrade.get();
    if (!button) return;
    // The callback captures nothing and looks up lobby, hero and panel when it is called, so it
    // opens the panel for the hero in use at that moment and does nothing if one of them is gone.
    LobbyUIController::ClickAni(button->transform(), [] {
        LobbyUIController* lobby = LobbyUIController::Instance();
        RoleItem* hero = HeroInUse();
        RoleInfoPanel* panel = lobby ? lobby->RoleInfoPanel.get() : nullptr;
        if (hero && panel) panel->OpenPanel(*hero);
    });
}

void RoleView::OnExit() {
    // No callback is passed here: the view changes at once and does not wait for the click
    // animation.
    if (engine::Button* button = btn_Exit.get()) LobbyUIController::ClickAni(button->transform());
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    DownBtns* bar = lobby->DownBtns.get();
    const engine::Button* battle = bar ? bar->battleBtn.get() : nullptr;
    // Tells where the player came from by comparing the tab bar's current button with the battle
    // button. This is read before OpenView, which might change it. If the bar or the battle button
    // is missing, the answer is false and the exit leads to the equipment view.
    const bool fromBattle = bar && battle && bar->nowClickBtnTra.get() == &battle->transform();
    lobby->OpenView(fromBattle ? ViewType::Battle : ViewType::Equip);
    // The bar was hidden while this view was open, and both destinations get it back.
    if (bar) bar->sceneObject().setActive(true);
}

void RoleView::OnSort() {
    engine::Button* button = btn_sort.get();
    if (!button) return;
    // The callback may run after the view has been destroyed, so it holds an engine::Ref and gives
    // up when that is empty, in place of capturing this.
    LobbyUIController::ClickAni(button->transform(), [self = engine::Ref<RoleView>(this)] {
        RoleView* view = self.get();
        if (!view) return;
        // The new order is stored first because the sort and the label both read it. When it
        // becomes 2, the list is sorted with 2 and the label reads ui_by_quality, so the label
        // names the order now in force and not the next one.
        view->sortIndex = GearViewParts::NextSort(view->sortIndex, kByQuality);
        if (auto* lobby = LobbyUIController::Instance()) lobby->SortEquipOrRole(view->sortIndex, kRoleList);
        GearViewParts::SetLabel(
            view->btn_sort.get(),
            LobbyText::Get(view->sortIndex == kByLevel ? "ui_by_level" : "ui_by_quality"));
    });
}

}  // namespace game
