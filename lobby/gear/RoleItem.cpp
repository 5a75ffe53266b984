/*
 * Keeps a hero's numbers and its card widget together. Init finds the hero's table rows from the
 * character id and quality, and ApplyLevel derives costs, health and attack from them;
 * UpGradeLevel repeats only that second step for a new level. The rows are kept as keys and looked
 * up on each use, with 0 meaning none. The remaining methods pass the widget's parts to CardLook,
 * move the card between the character list and the view's pool, or open the detail panel on a
 * press.
 */
#include "lobby/gear/RoleItem.h"

#include <algorithm>
#include <string>

#include "core/common/GameDebug.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lobby/gear/CardLook.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

constexpr int kFrameStyle = 1;

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = CardLook::BuildRoot(parent, RoleItem::kRootName);
    auto& item = root.addComponent<RoleItem>();
    item.btn_click = root.getComponent<engine::Button>();
    const CardParts parts =
        CardLook::BuildParts(root.transform(), "img_iconBg", "img_icon", "text_level", {});
    item.img_iconBg = parts.frame;
    item.img_icon = parts.icon;
    CardLook::KeepParts(item, parts);
    return root;
}

GradeSkillColumns SkillColumns(const static_character_attribute& row) {
    return {row.GreenSkill, row.BlueSkill, row.PurpleSkill, row.GoldSkill, row.RedSkill};
}

// The main weapon's attack, part of the hero's.
int WeaponDph(const static_character_attribute& row) {
    // A missing weapon row is logged and adds 0, so the hero keeps the rest of its attack.
    if (const auto* weapon = static_weapon_attribute::GetTable(row.Weapon, false)) return weapon->Dph;
    GameDebug::LogError("RoleItem: no static_weapon_attribute row " + std::to_string(row.Weapon));
    return 0;
}

}  // namespace

void RoleItem::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

const static_character_attribute* RoleItem::Tab() const {
    return tabKey_ != 0 ? static_character_attribute::GetTable(tabKey_, false) : nullptr;
}

const static_upgrade_data* RoleItem::TabUpgrade() const {
    return tabUpgradeKey_ != 0 ? static_upgrade_data::GetTable(tabUpgradeKey_, false) : nullptr;
}

// Can be called again on the same card: each value is set anew and the press listener replaced. A
// missing character row is logged and leaves zeros and empty texts instead of failing.
void RoleItem::Init(int itemId, const std::string& charId, int level, int qualityType) {
    itemId_ = itemId;
    tabKey_ = TabGet::Get_static_character_attribute_ORDERID(charId);
    const static_character_attribute* tab = Tab();
    if (!tab) GameDebug::LogError("RoleItem: no static_character_attribute row for " + charId);
    orderId_ = tab ? tab->OrderId : 0;
    charId_ = charId;
    qualityType_ = static_cast<::game::QualityType>(qualityType);
    tabUpgradeKey_ = TabGet::Get_static_upgrade_data_ORDERID(static_cast<int>(EquipType()), qualityType);
    const static_upgrade_data* stats = TabUpgrade();
    if (!stats)
        GameDebug::LogError("RoleItem: no static_upgrade_data row for quality " +
                            std::to_string(qualityType));
    // Without a quality row the cap is the current level, so the card counts as fully upgraded.
    maxLevel_ = stats ? stats->LevelCap : level;
    // Has to follow both keys, since it reads the rows through Tab() and TabUpgrade(). The level
    // isn't limited to the cap here, unlike in UpGradeLevel.
    ApplyLevel(level);
    weaponId_ = tab ? tab->Weapon : 0;
    skillId_ = tab ? tab->Skill : 0;
    const GradeSkillColumns columns = tab ? SkillColumns(*tab) : GradeSkillColumns{};
    greenSkillId_ = columns.Green;
    blueSkillId_ = columns.Blue;
    purpleSkillId_ = columns.Purple;
    goldSkillId_ = columns.Gold;
    redSkillId_ = columns.Red;
    cnName_ = tab ? tab->ChineseName : std::string();
    if (auto* frame = img_iconBg.get())
        frame->setSprite(UIConst::GetQualityTypeSpriteBg(kFrameStyle, qualityType));
    ChangeIcon(nullptr);
    CardLook::ShowGradeBadge(trans_quaImg.get(), text_quaUp.get(), qualityType);
    weaponSkills_ = CardLook::GradeSkills(columns, qualityType);
    if (auto* button = btn_click.get()) {
        // Without this a second Init would leave two listeners, and one tap would run OnClick
        // twice.
        button->onClick().removeAllListeners();
        button->onClick().addListener([this] { OnClick(); });
    }
}

// Recomputes everything from the rows instead of adding to the old values, so jumping several
// levels gives the same result as single steps.
void RoleItem::ApplyLevel(int level) {
    level_ = level;
    const LevelCostRow* cost =
        static_character_upgrade::Tables ? static_character_upgrade::Tables->find(level) : nullptr;
    if (!cost)
        GameDebug::LogError("RoleItem: no static_character_upgrade row for level " + std::to_string(level));
    needCoin_ = cost ? cost->Gold : 0;
    needExpBottle_ = cost ? cost->Amount : 0;
    const static_character_attribute* tab = Tab();
    const static_upgrade_data* stats = TabUpgrade();
    // Level 1 has the base values, so growth counts from there. At level 5, with base health 100,
    // 10 per level and 50 from the quality row, health is 100 + 10 * 4 + 50 = 190. Attack adds the
    // main weapon's on top: 20 + 3 * 4 + 15 + 10 = 57. If either row is missing, both are 0.
    const int levelsAbove1 = level - 1;
    hp_ = tab && stats ? tab->Hp + stats->UpgradeHp * levelsAbove1 + stats->EvolveHp : 0;
    dph_ =
        tab && stats ? tab->Dph + stats->UpgradeATK * levelsAbove1 + WeaponDph(*tab) + stats->EvolveATK : 0;
    if (auto* text = text_level.get()) text->setText(CardLook::LevelText(level));
}

void RoleItem::UpGradeLevel(int level) {
    tabUpgradeKey_ = TabGet::Get_static_upgrade_data_ORDERID(static_cast<int>(EquipType()),
                                                             static_cast<int>(qualityType_));
    // A level above the cap is cut to it: 35 with a cap of 30 becomes 30.
    ApplyLevel(std::min(level, maxLevel_));
}

// Compares with the costs ApplyLevel stored for the current level; exact amounts are enough.
bool RoleItem::CanUpgrade() const {
    return PlayerData::Coin >= needCoin_ && PlayerData::PropsData.ExpBottle >= needExpBottle_;
}

void RoleItem::SetRedDotActive(bool active) {
    CardLook::SetShown(img_redDot, active);
}

void RoleItem::setBtnClick(bool on) {
    btnClick_ = on;
    CardLook::SetPressable(btn_click.get(), on);
}

void RoleItem::setLevelTextActive(bool show, int level) {
    CardLook::ShowLevelText(text_level.get(), show, level != 0 ? level : level_);
}

void RoleItem::SetSynState(bool selected, bool locked) {
    isSelectToSyn_ = selected;
    // Compares item ids, not card objects, so a second card with the same id is marked as in use
    // too.
    const bool inUse = itemId_ == PlayerData::NowUseRoleItemId;
    CardLook::ShowSynState(sceneObject(), btn_click.get(), trans_select.get(), trans_lock.get(),
                           trans_use.get(), selected, locked, inUse);
}

void RoleItem::SetMaterialMASK(bool on) {
    CardLook::SetMask(sceneObject(), on);
}

void RoleItem::ChangeIcon(std::shared_ptr<const engine::Sprite> sprite) {
    // The character id is passed as the hero's own picture only when its row exists; otherwise the
    // name is empty.
    CardLook::ChangePicture(img_icon.get(), std::move(sprite), Tab() ? charId_ : std::string());
}

void RoleItem::CloseChackInPut() {
    engine::Button* button = btn_click.get();
    CardLook::CloseInput(img_iconBg.get(), img_icon.get(),
                         button ? button->getComponent<engine::Image>() : nullptr);
    // The card's own image is switched off separately, which also covers a card whose button
    // reference is empty.
    if (auto* own = getComponent<engine::Image>()) own->setRaycastTarget(false);
}

// Stays where it is when the lobby, the view or the pool is missing.
void RoleItem::SetInPool() {
    const LobbyUIController* lobby = LobbyUIController::Instance();
    const RoleView* view = lobby ? lobby->RoleView.get() : nullptr;
    if (engine::Transform* pool = view ? view->Pool.get() : nullptr) transform().setParent(pool, false);
}

void RoleItem::SetInBack() {
    const LobbyUIController* lobby = LobbyUIController::Instance();
    const RoleView* view = lobby ? lobby->RoleView.get() : nullptr;
    if (engine::RectTransform* list = view ? view->rolesTra.get() : nullptr) {
        transform().setParent(list, false);
        // The top is only a starting place; a later sort of the list can move the card.
        transform().setAsFirstSibling();
    }
}

void RoleItem::RefreshClickAddListener(std::function<void()> press) {
    CardLook::SetPressListener(btn_click.get(), transform(), std::move(press));
}

// Used until RefreshClickAddListener puts another press in its place. Without a detail panel
// nothing opens.
void RoleItem::OnClick() {
    CardLook::ClickThenOpen(*this, [this](LobbyUIController& lobby) {
        if (auto* panel = lobby.RoleInfoPanel.get()) panel->OpenPanel(*this);
    });
}

}  // namespace game
