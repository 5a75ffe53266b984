/*
 * Runs one equipment card: builds its object, fills it from the tables and keeps its level, value
 * and hints current. InitData comes first; it stores the table keys from which Tab and TabUpgrade
 * look the rows up, and passes the level to Upgrade, which works out the value. Each update then
 * checks whether the next level can be paid and shows or hides the arrow. Much of the drawing is
 * left to CardLook, and a press opens the detail panel with this card.
 */
#include "lobby/gear/EquipItem.h"

#include <string>

#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/CardLook.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;

// The slot-kind icon over the top-left corner.
constexpr engine::Vec2 kTypeBgSize{42, 42};
// Leaves 5 units of the 42 wide plate free on each side.
constexpr engine::Vec2 kTypeIconSize{32, 32};

constexpr int kFrameStyle = 1;
constexpr int kTypeBgStyle = 2;

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = CardLook::BuildRoot(parent, EquipItem::kRootName);
    auto& item = root.addComponent<EquipItem>();
    item.Btn_click = root.getComponent<engine::Button>();
    const CardParts parts = CardLook::BuildParts(
        root.transform(), "img_equipIconBg", "img_equipIcon", "text_level", [&item](engine::Transform& card) {
            engine::Image& typeBg = w::image("img_equipTypeBg", card, CardLook::kCornerIconPosition,
                                             kTypeBgSize, engine::Color::white());
            typeBg.setRaycastTarget(false);
            item.img_equipTypeBg = &typeBg;
            item.img_equipTypeIcon =
                &w::image("img_equipTypeIcon", typeBg.transform(), {}, kTypeIconSize, engine::Color::white());
            item.img_equipTypeIcon->setRaycastTarget(false);
        });
    item.img_equipIconBg = parts.frame;
    item.img_equipIcon = parts.icon;
    CardLook::KeepParts(item, parts);
    item.img_redDotForEquip = &CardLook::RedDot("img_redDotForEquip", root.transform());
    return root;
}

// Filled by position, so the order green, blue, purple, gold, red has to match the fields of
// GradeSkillColumns.
GradeSkillColumns SkillColumns(const static_gear_data& row) {
    return {row.GreenSkill, row.BlueSkill, row.PurpleSkill, row.GoldSkill, row.RedSkill};
}

bool UnderBareParent(const engine::Transform& card) {
    const engine::Transform* parent = card.parent();
    return parent && parent->sceneObject().name() == EquipItem::kBareParentName;
}

}  // namespace

void EquipItem::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Key 0 means no row. The row is looked up on each call and can be null, so callers check it.
const static_gear_data* EquipItem::Tab() const {
    return tabKey_ != 0 ? static_gear_data::GetTable(tabKey_, false) : nullptr;
}

const static_upgrade_data* EquipItem::TabUpgrade() const {
    return tabUpgradeKey_ != 0 ? static_upgrade_data::GetTable(tabUpgradeKey_, false) : nullptr;
}

// The order matters: the gear row gives the slot kind, slot kind and quality give the stat row,
// and Upgrade reads the value from that row. A missing row is logged and the rest still runs. It
// may run again on the same card, as the old press listener is removed before OnClick is added.
void EquipItem::InitData(int itemId, const std::string& weaponId, bool isUse, int level, int qualityType,
                         bool inGameScene) {
    weaponId_ = weaponId;
    inGameScene_ = inGameScene;
    itemId_ = itemId;
    isUse_ = isUse;
    tabKey_ = TabGet::Get_static_gear_data_ORDERID(weaponId);
    const static_gear_data* tab = Tab();
    if (tab) {
        equipType_ = static_cast<::game::EquipType>(tab->Type);
    } else {
        GameDebug::LogError("EquipItem: no static_gear_data row for " + weaponId);
    }
    qualityType_ = static_cast<::game::QualityType>(qualityType);
    tabUpgradeKey_ = TabGet::Get_static_upgrade_data_ORDERID(static_cast<int>(equipType_), qualityType);
    if (!TabUpgrade()) {
        GameDebug::LogError("EquipItem: no static_upgrade_data row for slot " +
                            std::to_string(static_cast<int>(equipType_)) + " quality " +
                            std::to_string(qualityType));
    }
    ShowPictures();
    const static_upgrade_data* stats = TabUpgrade();
    maxLevel_ = stats ? stats->LevelCap : level;  // without a stat row the card never offers an upgrade
    Upgrade(level);
    weaponSkills_ = tab ? CardLook::GradeSkills(SkillColumns(*tab), qualityType) : std::vector<int>{};
    if (auto* button = Btn_click.get()) {
        button->onClick().removeAllListeners();
        button->onClick().addListener([this] { OnClick(); });
    }
}

void EquipItem::ShowPictures() {
    const int quality = static_cast<int>(qualityType_);
    if (auto* frame = img_equipIconBg.get())
        frame->setSprite(UIConst::GetQualityTypeSpriteBg(kFrameStyle, quality));
    ChangeIcon(nullptr);
    if (auto* typeBg = img_equipTypeBg.get())
        typeBg->setSprite(UIConst::GetQualityTypeSpriteBg(kTypeBgStyle, quality));
    if (auto* typeIcon = img_equipTypeIcon.get())
        typeIcon->setSprite(UIConst::GetEquipTypeIconSprite(static_cast<int>(equipType_)));
    CardLook::ShowGradeBadge(trans_quaImg.get(), text_quaUp.get(), quality);
}

void EquipItem::ShowLevel(int level) {
    if (auto* text = text_level.get()) text->setText(CardLook::LevelText(level));
}

// Sets the level and works out the value for it; it spends nothing, sends nothing and does not
// test the cap. Without a stat row the value is 0 and its type attack.
void EquipItem::Upgrade(int level) {
    level_ = level;
    if (const static_upgrade_data* stats = TabUpgrade()) {
        const GearAttribute attribute = gearAttributeAt(*stats, level);
        valueType_ = attribute.ValueType;
        value_ = attribute.Value;
    } else {
        valueType_ = GearAttribute::kAttack;
        value_ = 0;
    }
    ShowLevel(level);
}

// Checked on each update, so the hint follows coins and drawings without a listener.
void EquipItem::update() {
    ShowUpTip();
}

// A missing price row counts as no. At level 4, row 4 must be covered by the coins and by the
// drawings of the card's slot, and the cap must be 5 or more.
bool EquipItem::CanUpNow() const {
    if (inGameScene_) return false;
    // The cost of the next level is the row keyed by the current one.
    const LevelCostRow* cost = static_gear_paper::Tables ? static_gear_paper::Tables->find(level_) : nullptr;
    return cost && PlayerData::Coin >= cost->Gold &&
           PlayerData::PropsData.GetDrawingsNumber(static_cast<int>(equipType_)) >= cost->Amount &&
           level_ < maxLevel_;
}

void EquipItem::ShowUpTip() {
    if (inGameScene_) return;
    // Evaluated while hidden too: the Equip tab's dot reads it before the view is first shown.
    isCandUp_ = CanUpNow();
    if (!sceneObject().activeInHierarchy()) return;
    const bool bare = UnderBareParent(transform());
    // The arrow needs a worn card, a payable level, a parent not named kBareParentName and the
    // imgUp_ switch.
    ShowArrow(isUse_ && isCandUp_ && !bare && imgUp_);
    if (auto* text = text_level.get()) CardLook::SetShown(&text->transform(), !bare);
}

// Called on each update while the card is visible, so isShowUp_ makes sure the endless bounce is
// started once and not stacked. Stopping can catch the arrow halfway, so its y goes back to the
// resting height while x and z are kept.
void EquipItem::ShowArrow(bool shown) {
    engine::Image* arrow = img_up.get();
    if (!arrow) return;
    CardLook::SetShown(&arrow->transform(), shown);
    if (shown && !isShowUp_) {
        isShowUp_ = true;
        upBounce_ = engine::tween::moveLocalY(arrow->transform(), kUpBounceY, kUpBounceSeconds)
                        .setLoops(-1, engine::LoopType::Yoyo);
    } else if (!shown && isShowUp_) {
        isShowUp_ = false;
        upBounce_.kill();
        const engine::Vec3 at = arrow->transform().localPosition();
        arrow->transform().setLocalPosition({at.x, CardLook::kUpPosition.y, at.z});
    }
}

// isCanSyn_ follows active only when setCanSyn asks for it; otherwise just the dot changes.
// equipDot picks which of the two dots.
void EquipItem::SetRedDotActive(bool active, bool setCanSyn, bool equipDot) {
    if (setCanSyn) isCanSyn_ = active;
    CardLook::SetShown(equipDot ? img_redDotForEquip : img_redDot, active);
}

void EquipItem::setBtnClick(bool on) {
    btnClick_ = on;
    CardLook::SetPressable(Btn_click.get(), on);
}

// Only stores the switch; the arrow follows at the next ShowUpTip.
void EquipItem::setImgUpActive(bool on) {
    imgUp_ = on;
}

// Level 0 stands for the card's own: on a level 7 card 0 shows 7 and 3 shows 3, while level_ stays
// 7.
void EquipItem::setLevelTextActive(bool show, int level) {
    CardLook::ShowLevelText(text_level.get(), show, level != 0 ? level : level_);
}

void EquipItem::SetSynState(bool selected, bool locked) {
    isSelectToSyn_ = selected;
    CardLook::ShowSynState(sceneObject(), Btn_click.get(), trans_select.get(), trans_lock.get(),
                           trans_use.get(), selected, locked, isUse_);
}

void EquipItem::SetMaterialMASK(bool on) {
    CardLook::SetMask(sceneObject(), on);
}

void EquipItem::ChangeIcon(std::shared_ptr<const engine::Sprite> sprite) {
    const static_gear_data* tab = Tab();
    CardLook::ChangePicture(img_equipIcon.get(), std::move(sprite), tab ? tab->ImageId : std::string());
}

void EquipItem::CloseChackInPut() {
    engine::Button* button = Btn_click.get();
    CardLook::CloseInput(getComponent<engine::Image>(), img_equipIcon.get(),
                         button ? button->getComponent<engine::Image>() : nullptr);
    if (auto* frame = img_equipIconBg.get()) frame->setRaycastTarget(false);
}

// InitData clears the press listeners and sets OnClick again, so a press of the caller's own has
// to be set after it.
void EquipItem::RefreshClickAddListener(std::function<void()> press) {
    CardLook::SetPressListener(Btn_click.get(), transform(), std::move(press));
}

void EquipItem::OnClick() {
    CardLook::ClickThenOpen(*this, [this](LobbyUIController& lobby) {
        if (auto* panel = lobby.EquipInfoPanel.get()) panel->OpenPanel(*this);
    });
}

}  // namespace game
