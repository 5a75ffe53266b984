/*
 * Assembles the hero merge view and supplies the hero-specific steps of the flow in its base
 * class. Build creates the widgets through the shared layout, then adds the attack, health and
 * skill lines to the preview. The Init methods fill cards from another card or from a backpack
 * entry, and refreTipInfo works out what the chosen hero would be worth after a merge. Removals
 * are passed on to the lobby, and CloseView leads back to the hero screen.
 */
#include "lobby/gear/RoleSyntheticView.h"

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "lobby/gear/SyntheticViewLayout.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

using Layout = SyntheticViewLayout;

// One more row than the equipment preview, closer together, and the need
// line a little lower, so the raised need line clears the skill line.
constexpr float kAtkY = -20;
constexpr float kHpY = -60;
constexpr float kSkillY = -100;
constexpr float kNeedLower = 25;

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, RoleSyntheticView::kRootName);
    root.setActive(false);
    auto& view = root.addComponent<RoleSyntheticView>();
    view.cardPrefab = RoleItem::kPrefabPath;
    Layout::Build<RoleItem>(view, root.transform(), "RoleItem", "trans_RoleRoot", "ui_merge_pick_hero");
    // The shared layout has to run before this point: it sets trans_SelectTip and
    // trans_tipNeedRoot, which are dereferenced here and below without a check.
    engine::Transform& preview = *view.trans_SelectTip;
    const Layout::StatRow atk = Layout::Row(preview, kAtkY, LobbyText::Get("ui_atk"), "text_nowAtkValue",
                                            "text_upAtkValue", GearViewParts::kAtkColor);
    view.text_nowAtkValue = atk.now;
    view.text_upAtkValue = atk.up;
    const Layout::StatRow hp = Layout::Row(preview, kHpY, LobbyText::Get("ui_hp"), "text_nowHpValue",
                                           "text_upHpValue", GearViewParts::kHpColor);
    view.text_nowHpValue = hp.now;
    view.text_upHpValue = hp.up;
    view.text_upSkillInfo = &Layout::Line("text_upSkillInfo", preview, kSkillY, GearViewParts::kHpColor);
    // Only the height changes: the line keeps the layout's x and sits 25 units under its usual y.
    view.trans_tipNeedRoot->setLocalPosition(
        {Layout::kNeedPosition.x, Layout::kNeedPosition.y - kNeedLower, 0});
    return root;
}

}  // namespace

void RoleSyntheticView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void RoleSyntheticView::awake() {
    ListenButtons([this] { CloseView(); });
}

std::vector<RoleItem*> RoleSyntheticView::PlayerCards() const {
    const PlayerData* player = GameData::PlayerData.get();
    return player ? CardsOf(player->AllRoles) : std::vector<RoleItem*>{};
}

void RoleSyntheticView::InitCopy(RoleItem& copy, const RoleItem& source) {
    copy.Init(source.ItemId(), source.CharId(), source.Level(), static_cast<int>(source.QualityType()));
}

// The slot takes its hero and level from the main card but its item id and quality from the
// caller, so it can show a card that differs from main in just those two.
void RoleSyntheticView::InitLike(RoleItem& slot, const RoleItem& main, int itemId, int quality) {
    slot.Init(itemId, main.CharId(), main.Level(), quality);
}

// Init takes item id, character id, level and quality in that order, so the entry's id fills the
// first place and its itemId the second.
void RoleSyntheticView::InitFromEntry(RoleItem& card, const Backpack& entry) {
    card.Init(entry.id, entry.itemId, entry.lv, entry.quality);
}

std::string RoleSyntheticView::NeedText(int costType) const {
    return LobbyText::Get(costType == MergeRule::kSameItem ? "ui_need_same_character"
                                                           : "ui_need_same_quality_character");
}

// The picture is the same for every hero, so the main card is not consulted.
std::shared_ptr<const engine::Sprite> RoleSyntheticView::SlotIcon(const RoleItem&) const {
    return engine::Sprites::load(kAnyHeroIcon);
}

void RoleSyntheticView::refreTipInfo(const RoleItem* card) {
    const static_character_attribute* hero = card ? card->Tab() : nullptr;
    // A null card is passed on with a level cap of 0. The code below uses card unchecked and so
    // relies on a false answer for null.
    if (!showSelectTip(card, hero, card ? card->MaxLevel() : 0, SkillLine::OnEveryNewSkillStep)) return;
    const int next = MergeLadder::Next(static_cast<int>(card->QualityType()));
    if (auto* now = text_nowAtkValue.get()) now->setText(std::to_string(card->Dph()));
    if (auto* now = text_nowHpValue.get()) now->setText(std::to_string(card->HP()));
    // The current values are set by now. Without a hero row, or an upgrade row for the next
    // quality, the upgraded values keep their previous text.
    if (!hero) return;
    // Heroes are the Weapon kind of item: their rows are keyed by that kind, not by the hero's weapon.
    const static_upgrade_data* up = Parts::UpgradeRow(static_cast<int>(card->EquipType()), next);
    if (!up) return;
    // Level 1 has had no upgrades, hence the minus one. With base attack 100, level 5, UpgradeATK
    // 10, weapon 30 and EvolveATK 50 the preview reads 100 + 40 + 30 + 50 = 220. Health is summed
    // the same way but has no weapon part.
    const int steps = card->Level() - 1;
    const static_weapon_attribute* weapon = static_weapon_attribute::GetTable(hero->Weapon, false);
    const int weaponDph = weapon ? weapon->Dph : 0;
    if (auto* cap = text_upMaxLevel.get()) cap->setText(std::to_string(up->LevelCap));
    if (auto* atk = text_upAtkValue.get())
        atk->setText(std::to_string(hero->Dph + up->UpgradeATK * steps + weaponDph + up->EvolveATK));
    if (auto* hp = text_upHpValue.get())
        hp->setText(std::to_string(hero->Hp + up->UpgradeHp * steps + up->EvolveHp));
}

void RoleSyntheticView::RemoveFromLobby(const std::vector<int>& ids) {
    if (LobbyUIController* lobby = LobbyUIController::Instance()) lobby->RemoveRoles(ids);
}

void RoleSyntheticView::CloseView() {
    sceneObject().setActive(false);
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    // The hero screen is laid out for a hidden tab bar, so the bar goes before that view opens.
    if (DownBtns* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(false);
    lobby->OpenView(ViewType::Role);
}

}  // namespace game
