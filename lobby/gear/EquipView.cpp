/*
 * Runs the equipment screen: five slots with the worn cards, the hero's weapon, the attack and HP
 * totals, and the list of the other cards. AddEquipItem creates the cards from the inventory and
 * seats the worn ones; each time the view is enabled, Equiped seats them again from the data
 * before dots, values and order are worked out. ServiceDecks and ServiceDeckTras are parallel
 * lists, and the BindEquip of a deck decides both the upgrade dot and the empty-slot dot. Changed
 * totals are counted up or down by two tweens, whose values update() writes to the texts.
 */
#include "lobby/gear/EquipView.h"

#include <string>

#include "core/data/BattleTables.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/CardLook.h"
#include "lobby/gear/GearViewParts.h"
#include "lobby/gear/MergeRule.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleSkeletonAni.h"
#include "lobby/gear/RoleView.h"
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
// above 810, the tab bar y below -760).
constexpr engine::Vec2 kStagePosition{0, 470};
constexpr engine::Vec2 kStageSize{1040, 640};
constexpr engine::Vec2 kModelPosition{0, 480};
constexpr engine::Vec2 kModelsSize{400, 480};
constexpr engine::Vec2 kSlotSize{176, 176};
constexpr engine::Vec2 kSlotIconSize{84, 84};
constexpr engine::Vec2 kLineSize{236, 236};
constexpr engine::Color kSlotColor{0.16f, 0.20f, 0.30f, 1};
constexpr engine::Color kSlotIconColor{1, 1, 1, 0.25f};
constexpr engine::Color kLineColor{1.0f, 0.84f, 0.36f, 1};
constexpr engine::Vec2 kWeaponIconSize{136, 136};
constexpr engine::Vec2 kWeaponLevelPosition{0, -64};
constexpr engine::Vec2 kWeaponLevelSize{170, 44};
constexpr int kWeaponLevelFontSize = 32;
constexpr engine::Vec2 kWeaponPosition{-390, 660};
constexpr engine::Vec2 kChangeRolePosition{0, 205};
constexpr engine::Vec2 kChangeRoleSize{300, 76};
constexpr engine::Vec2 kStatsPosition{0, 100};
constexpr engine::Vec2 kStatsSize{1040, 84};
constexpr float kStatX = 250;
constexpr float kToolbarY = 6;
constexpr engine::Vec2 kListPosition{0, -390};
constexpr engine::Vec2 kListSize{1040, 720};

// One equipment slot: the type it takes and its place on the screen. Weapons have no entry, as the
// weapon button shows the hero's own.
struct Slot {
    EquipType type;
    engine::Vec2 position;
};
// Display order; the second slot's place is where a card taken off flies from.
constexpr Slot kSlots[] = {
    {EquipType::Necklace, {-390, 470}}, {EquipType::Gloves, {-390, 280}}, {EquipType::Cuirass, {390, 660}},
    {EquipType::Belt, {390, 470}},      {EquipType::Shoes, {390, 280}},
};

// The inventory status of a worn item; only entries with it are seated.
constexpr int kInUse = 2;
constexpr const char* kGuide = "guide_character";
// Links the invoke in onEnable to the cancelInvoke in onDisable, so both must use this name.
constexpr const char* kGuideTimer = "GuideStep";
constexpr int kGuideStep = 1;

engine::RectTransform& Rect(engine::SceneObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

// Adds one slot to the screen and to both deck lists. The two are pushed together because Seat
// uses one index for both.
void BuildSlot(EquipView& view, engine::Transform& root, const Slot& slot, int number) {
    engine::Image& deck = w::image("ServiceDeck" + std::to_string(number), root, slot.position, kSlotSize,
                                   kSlotColor, "Sprite/quality_bg_0");
    deck.setRaycastTarget(false);
    // Child 0: the light line that runs round the slot when an item goes in.
    engine::Image& line = w::image("line", deck.transform(), {}, kLineSize, kLineColor, "Sprite/deck_line");
    line.setRaycastTarget(false);
    line.sceneObject().setActive(false);
    // The faint picture of an empty slot, named after the number of its type. A seated card
    // becomes a later child of the deck.
    w::image("icon", deck.transform(), {}, kSlotIconSize, kSlotIconColor,
             "Sprite/slot_icon_" + std::to_string(static_cast<int>(slot.type)))
        .setRaycastTarget(false);
    view.ServiceDecks.push_back({slot.type, nullptr});
    view.ServiceDeckTras.emplace_back(&Rect(deck.sceneObject()));
}

// The weapon place is a button, not a deck: nothing is seated in it. The picture and the level
// stay empty until ShowWeapon fills them.
void BuildWeapon(EquipView& view, engine::Transform& root) {
    engine::Button& weapon = w::button("btn_weapon", root, kWeaponPosition, kSlotSize, kSlotColor);
    weapon.sceneObject().getComponent<engine::Image>()->setSprite("Sprite/quality_bg_4");
    engine::Image& icon =
        w::image("img_weaponIcon", weapon.transform(), {}, kWeaponIconSize, engine::Color::white());
    icon.setRaycastTarget(false);
    engine::Text& level = w::text("text_weaponLevel", weapon.transform(), kWeaponLevelPosition,
                                  kWeaponLevelSize, "", kWeaponLevelFontSize);
    level.setRaycastTarget(false);
    view.btn_weapon = &weapon;
    view.img_weaponIcon = &icon;
    view.text_weaponLevel = &level;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, EquipView::kRootName);
    // Hidden until the lobby opens it, so nothing runs before the cards exist.
    root.setActive(false);
    auto& view = root.addComponent<EquipView>();
    engine::Transform& tra = root.transform();

    w::image("Stage", tra, kStagePosition, kStageSize, Parts::kStageColor).setRaycastTarget(false);
    engine::SceneObject& models = w::object("rolesShownTra", tra, kModelPosition, kModelsSize);
    RoleSkeletonAni::BuildModels(models.transform());
    view.rolesShownTra = &models.transform();

    BuildWeapon(view, tra);
    // Object names count from 1 and deck indexes from 0: the cuirass is index 2 and is called
    // ServiceDeck3.
    for (int i = 0; i < static_cast<int>(std::size(kSlots)); ++i) BuildSlot(view, tra, kSlots[i], i + 1);

    engine::Button& changeRole =
        Parts::LabelButton("btn_changeRole", tra, kChangeRolePosition, kChangeRoleSize, Parts::kButtonColor,
                           LobbyText::Get("ui_heroes"));
    view.btn_changeRole = &changeRole;
    view.btn_changeRoleRedDot = &Parts::RedDot(changeRole.transform(), kChangeRoleSize);

    w::image("Stats", tra, kStatsPosition, kStatsSize, Parts::kStageColor).setRaycastTarget(false);
    view.text_atkValue = &Parts::StatLine("text_atkValue", tra, {kStatsPosition.x - kStatX, kStatsPosition.y},
                                          LobbyText::Get("ui_atk"), Parts::kAtkColor);
    view.text_hpValue = &Parts::StatLine("text_hpValue", tra, {kStatsPosition.x + kStatX, kStatsPosition.y},
                                         LobbyText::Get("ui_hp"), Parts::kHpColor);

    const SortAndMergeButtons toolbar = Parts::SortAndMerge(tra, kToolbarY);
    view.btn_sort = toolbar.sort;
    view.btn_synthetic = toolbar.merge;
    view.btn_syntheticRedDot = toolbar.mergeRedDot;

    view.equipsTra = &Parts::CardGrid(tra, "equipsTra", kListPosition, kListSize);
    return root;
}

// Null both for an empty reference and for a card that is not an EquipItem, so callers need one
// check only.
EquipItem* AsCard(const CardRef<IEquipCard>& card) {
    return dynamic_cast<EquipItem*>(card.get());
}

// Null when no hero is in use, or when the card in use is not a RoleItem.
const RoleItem* HeroInUse() {
    return dynamic_cast<const RoleItem*>(PlayerData::NowUseRoleItem.get());
}

bool HeroCanUpgrade() {
    const RoleItem* hero = HeroInUse();
    return hero && hero->CanUpgrade();
}

// Does nothing while there is no lobby or no tab bar.
void SetTabDot(bool shown) {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (DownBtns* bar = lobby ? lobby->DownBtns.get() : nullptr)
        bar->SetRedDotActive(ClickBtnType::Equip, shown);
}

}  // namespace

void EquipView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Connects the buttons once. The weapon and the hero button both lead to the hero screen.
void EquipView::start() {
    if (ServiceDeckTras.size() > 1) {
        if (engine::RectTransform* second = ServiceDeckTras[1].get())
            endPos = second->localPosition() + kEndPosOffset;
    }
    const auto toHeroes = [] { Parts::OpenWithoutTabBar(ViewType::Role); };
    if (auto* button = btn_changeRole.get()) button->onClick().addListener(toHeroes);
    if (auto* button = btn_weapon.get()) button->onClick().addListener(toHeroes);
    if (auto* button = btn_synthetic.get())
        button->onClick().addListener([] { Parts::OpenWithoutTabBar(ViewType::EquipSyn); });
    if (auto* button = btn_sort.get()) button->onClick().addListener([this] { OnSort(); });
}

// Creates one card for each inventory entry that is not a weapon. It does not look for cards made
// earlier, so a second run over the same inventory would add every item again. At the end it opens
// the battle view, even when there was no player or list to fill from.
void EquipView::AddEquipItem() {
    PlayerData* player = GameData::PlayerData.get();
    engine::RectTransform* list = equipsTra.get();
    if (player && list) {
        // Works on a copy, so a change to the player's inventory during the loop cannot invalidate
        // the iteration.
        const std::vector<BackpackItemData> inventory = player->backpackItemDatas;
        for (const BackpackItemData& data : inventory) {
            if (data.EquipType == EquipType::Weapon) continue;
            const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(equipItemPre, list);
            EquipItem* card = object ? object->getComponent<EquipItem>() : nullptr;
            if (!card) {
                engine::Log::error("equipment view: " + equipItemPre + " is not an equipment card");
                // One entry without a card is logged and skipped; the rest still get theirs.
                continue;
            }
            card->InitData(data.ItemId, data.NameId, data.Status == kInUse, data.Level,
                           static_cast<int>(data.QualityType), false);
            // The card is registered before it is seated, and seating takes it out of the list and
            // puts it into its slot.
            player->AllEquips.emplace_back(card);
            if (data.Status != kInUse) continue;
            engine::Log::info(kLogSeated + std::to_string(data.ItemId));
            for (std::size_t i = 0; i < ServiceDecks.size(); ++i) {
                if (ServiceDecks[i].EquipType == card->EquipType()) Seat(*card, i);
            }
        }
    }
    if (auto* lobby = LobbyUIController::Instance()) lobby->OpenView(ViewType::Battle);
}

// Seats the worn items again after changes made on other screens, finding each card by its item
// id. It only fills slots: a deck whose type has no worn entry keeps the card it was bound to.
void EquipView::Equiped() {
    const PlayerData* player = GameData::PlayerData.get();
    if (!player) return;
    const std::vector<BackpackItemData> inventory = player->backpackItemDatas;
    for (const BackpackItemData& data : inventory) {
        if (data.EquipType == EquipType::Weapon || data.Status != kInUse) continue;
        auto* card = dynamic_cast<EquipItem*>(player->GetEquipItem(data.ItemId));
        if (!card) {
            // An equipped entry whose card is gone: nothing to seat.
            engine::Log::error("equipment view: no card for equipped item " + std::to_string(data.ItemId));
            continue;
        }
        for (std::size_t i = 0; i < ServiceDecks.size(); ++i) {
            if (ServiceDecks[i].EquipType == card->EquipType()) Seat(*card, i);
        }
        engine::Log::info(kLogSeated + std::to_string(data.ItemId));
    }
}

// Puts the card into slot `index` and binds it there. An index past the end of either deck list is
// ignored, which covers the "not found" result of SlotOf.
void EquipView::Seat(EquipItem& card, std::size_t index) {
    engine::RectTransform* slot = index < ServiceDeckTras.size() ? ServiceDeckTras[index].get() : nullptr;
    if (!slot || index >= ServiceDecks.size()) return;
    card.transform().setParent(slot, false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&card.transform())) {
        // Centred anchors make the zero position below the middle of the slot, whatever anchors
        // the card had in the list.
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    card.transform().setLocalScale({kSeatedScale, kSeatedScale, kSeatedScale});
    card.transform().setLocalPosition({});
    card.ShowUpTip();
    // Bound before the attribute update, so that the update runs with the slot already filled.
    ServiceDecks[index].BindEquip = &card;
    PlayerData::UpdataAttributeData();
}

// Returns the number of decks when no slot takes this type; a weapon, for instance, has none.
std::size_t EquipView::SlotOf(EquipType type) const {
    for (std::size_t i = 0; i < ServiceDecks.size(); ++i) {
        if (ServiceDecks[i].EquipType == type) return i;
    }
    return ServiceDecks.size();
}

void EquipView::onEnable() {
    if (engine::Transform* models = rolesShownTra.get())
        RoleSkeletonAni::ShowOnly(*models, PlayerData::NowUseRoleCharId);
    // Has to come first: GetCanUp and CanEquip read the bound cards, and RefreshValue shows the
    // totals that Seat has had updated.
    Equiped();
    SetTabDot(EquipTabDot(true));
    // The tab dot may have stopped before the empty-slot rule: mark the cards in any case.
    CanEquip();
    CardLook::SetShown(btn_changeRoleRedDot.get(), HeroCanUpgrade());
    CardLook::SetShown(btn_syntheticRedDot.get(), CanSyn());
    ShowWeapon();
    RefreshValue();
    if (auto* lobby = LobbyUIController::Instance()) lobby->SortEquipOrRole(sortIndex, kEquipList);
    // The step points into this view: it runs once the view's widgets are
    // active too (this frame's timer pass), as they are not yet while it shows.
    invoke(kGuideTimer, 0, [] { GuideManager::GuideStepAction(kGuide, kGuideStep); });
}

// Drops a guide step that has not run yet, as it would point into a hidden view. The dots are
// worked out again because items may have changed while the view was open.
void EquipView::onDisable() {
    cancelInvoke(kGuideTimer);
    SetTabDot(EquipTabDot(true));
    CanEquip();
    RefreshButtonDots();
}

void EquipView::RefreshButtonDots() {
    CardLook::SetShown(btn_syntheticRedDot.get(), CanSyn());
    CardLook::SetShown(btn_changeRoleRedDot.get(), HeroCanUpgrade());
}

// While a count runs, copies the tweened numbers to the texts once a frame; the tweens themselves
// touch no widget.
void EquipView::update() {
    if (isChange) ShowValues(targetAtk, targetHp);
}

// Fits the grid again only when the number of cards in the list has changed. A new order or a
// one-for-one swap keeps the count and so the grid.
void EquipView::lateUpdate() {
    engine::RectTransform* list = equipsTra.get();
    if (!list || list->childCount() == listedCards_) return;
    listedCards_ = list->childCount();
    GearViewParts::FitGrid(*list);
}

// Shows the weapon of the hero in use; the level under it is the hero's. Without a hero the old
// picture and text remain.
void EquipView::ShowWeapon() {
    const RoleItem* hero = HeroInUse();
    if (!hero) return;
    const static_weapon_attribute* weapon = static_weapon_attribute::Find(hero->WeaponId());
    if (auto* icon = img_weaponIcon.get(); icon && weapon) icon->setSprite("Icons/" + weapon->WeaponId + "A");
    if (auto* level = text_weaponLevel.get()) level->setText(CardLook::LevelText(hero->Level()));
}

// Gathers all equipment cards, worn ones included, and leaves the decision to MergeRule. Without a
// player nothing can merge.
bool EquipView::CanSyn() const {
    const PlayerData* player = GameData::PlayerData.get();
    if (!player) return false;
    std::vector<MergeEntry> entries;
    entries.reserve(player->AllEquips.size());
    for (const auto& ref : player->AllEquips) {
        if (const EquipItem* card = AsCard(ref)) {
            entries.push_back({card->ItemId(), card->WeaponId(), static_cast<int>(card->EquipType()),
                               static_cast<int>(card->QualityType())});
        }
    }
    return MergeRule::AnyCanMerge(entries);
}

// Looks at seated cards only and stops at the first that can be upgraded now; an empty slot fails
// the cast and is passed over.
bool EquipView::GetCanUp() const {
    for (const ServiceDeck& deck : ServiceDecks) {
        if (const auto* card = dynamic_cast<const EquipItem*>(deck.BindEquip.get()); card && card->CanUpNow())
            return true;
    }
    return false;
}

// Answers whether some card fits an empty slot and, although const, sets the dots of the cards on
// the way. It does not stop at the first hit, because the remaining cards need their dots set or
// cleared too. With the belt slot empty and two belts owned, both get a dot and the result is
// true; necklaces lose theirs while a necklace is worn.
bool EquipView::CanEquip() const {
    const PlayerData* player = GameData::PlayerData.get();
    if (!player) return false;
    bool fits = false;
    for (const ServiceDeck& deck : ServiceDecks) {
        const bool empty = !deck.BindEquip;
        for (const auto& ref : player->AllEquips) {
            EquipItem* card = AsCard(ref);
            if (!card || card->EquipType() != deck.EquipType) continue;
            card->SetRedDotActive(empty, false, true);
            fits = fits || empty;
        }
    }
    return fits;
}

// Combines the reasons for a dot on the equipment tab. Evaluation stops at the first true one, so
// the call to CanEquip, which also marks the cards, may not happen; callers that need those marks
// call it themselves. Without a lobby only the hero's upgrade counts.
bool EquipView::EquipTabDot(bool withHeroMerge) {
    const LobbyUIController* lobby = LobbyUIController::Instance();
    const RoleView* roles = lobby ? lobby->RoleView.get() : nullptr;
    const EquipView* equips = lobby ? lobby->EquipView.get() : nullptr;
    return (withHeroMerge && roles && roles->CanSyn()) || (equips && equips->GetCanUp()) ||
           (equips && equips->CanSyn()) || (equips && equips->CanEquip()) || HeroCanUpgrade();
}

// Shows the totals at once the first time and counts to them afterwards. If 100 is shown and ATK
// is now 160, targetAtk runs from 100 to 160 within kCountSeconds.
void EquipView::RefreshValue() {
    if (isFrist) {
        isFrist = false;
        ShowValues(PlayerData::ATK, PlayerData::HP);
        return;
    }
    targetAtk = shownAtk_;
    targetHp = shownHp_;
    isChange = true;
    // A count still running gives way to the new one, from what is shown now.
    atkTween_.kill();
    // Both old tweens must be gone before new ones start, or two would write to the same target.
    hpTween_.kill();
    atkTween_ = engine::tween::to([this] { return targetAtk; }, [this](int v) { targetAtk = v; },
                                  PlayerData::ATK, kCountSeconds)
                    .setTarget(sceneObject());
    // Only this tween ends the count for both numbers, so the attack tween must not last longer
    // than this one.
    hpTween_ = engine::tween::to([this] { return targetHp; }, [this](int v) { targetHp = v; }, PlayerData::HP,
                                 kCountSeconds)
                   .setTarget(sceneObject())
                   .onComplete([this] {
                       isChange = false;
                       // The frame's update ran before this last step: show where the count ended.
                       ShowValues(targetAtk, targetHp);
                   });
}

// Remembers what is on screen as well as writing it, so an interrupted count goes on from the
// visible numbers without a jump.
void EquipView::ShowValues(int atk, int hp) {
    shownAtk_ = atk;
    shownHp_ = hp;
    if (auto* text = text_atkValue.get()) text->setText(std::to_string(atk));
    if (auto* text = text_hpValue.get()) text->setText(std::to_string(hp));
}

void EquipView::OnSort() {
    engine::Button* button = btn_sort.get();
    if (!button) return;
    // The callback runs after the click animation and holds a reference instead of `this`, as the
    // view may be gone by then. The order advances there, so the list and the label change
    // together.
    LobbyUIController::ClickAni(button->transform(), [self = engine::Ref<EquipView>(this)] {
        EquipView* view = self.get();
        if (!view) return;
        view->sortIndex = GearViewParts::NextSort(view->sortIndex, kBySlot);
        if (auto* lobby = LobbyUIController::Instance()) lobby->SortEquipOrRole(view->sortIndex, kEquipList);
        view->ShowSortLabel();
    });
}

// An index that is neither by level nor by quality gets the by-slot label.
void EquipView::ShowSortLabel() {
    const char* key = sortIndex == kByLevel     ? "ui_by_level"
                      : sortIndex == kByQuality ? "ui_by_quality"
                                                : "ui_by_slot";
    GearViewParts::SetLabel(btn_sort.get(), LobbyText::Get(key));
}

}  // namespace game
