/*
 * Builds and drives the equipment side of the merge screen. Build lays out the widgets on an
 * inactive root, awake() loads the two button pictures and connects the presses, and the short
 * overrides tell SyntheticViewBase how equipment cards are filled, compared and pictured. The
 * filter belongs to this class: a press on one of its buttons sorts the cards, moves them between
 * the list and the pool, and then flips the panel. The toggle, the filter buttons and the arrow
 * share isShowBtns, and the arrow has to be drawn before that flag is flipped.
 */
#include "lobby/gear/EquipSyntheticView.h"

#include <algorithm>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/SyntheticViewLayout.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Layout = SyntheticViewLayout;

// The entry status that InitFromEntry reads as worn; a card with another status is filled as not
// worn.
constexpr int kStatusWorn = 2;
constexpr float kValueY = -25;
constexpr float kSkillY = -75;
// The filter toggle beside the merge buttons and its panel of six above it.
constexpr engine::Vec2 kFilterPosition{380, -130};
constexpr engine::Vec2 kFilterSize{200, 72};
constexpr engine::Vec2 kFilterIconSize{48, 48};
constexpr engine::Vec2 kFilterIconPosition{-50, 0};
constexpr engine::Vec2 kFilterArrowPosition{60, 0};
constexpr engine::Vec2 kFilterArrowSize{40, 40};
// Distance between the panel's rows. The six buttons stand at 84, 168 and so on up to 504 above
// the toggle, which leaves 12 units between buttons 72 high.
constexpr float kPanelStep = 84;
// One picture per filter button, in the order of kFilterSlots: button 3 shows slot_icon_6 and
// keeps slot 6. Change the two orders together. Entry 0 is not read, as button 0 shows a text
// instead.
constexpr const char* kSlotIcons[] = {"",
                                      "Sprite/slot_icon_3",
                                      "Sprite/slot_icon_4",
                                      "Sprite/slot_icon_6",
                                      "Sprite/slot_icon_2",
                                      "Sprite/slot_icon_5"};

void BuildFilter(EquipSyntheticView& view, engine::Transform& tra) {
    engine::Button& toggle =
        w::button("btn_filtrate", tra, kFilterPosition, kFilterSize, engine::Color::white());
    toggle.getComponent<engine::Image>()->setSprite("Sprite/Filter_bg2");
    view.btn_filtrate = &toggle;
    engine::Text& all =
        w::text("trans_all", toggle.transform(), {-20, 0}, {120, 60}, LobbyText::Get("ui_filter_all"), 34);
    // The text and pictures on the toggle take no touches, so a press on them still reaches the
    // button.
    all.setRaycastTarget(false);
    view.trans_all = &all.transform();
    engine::Image& icon = w::image("img_selectIcon", toggle.transform(), kFilterIconPosition, kFilterIconSize,
                                   engine::Color::white());
    icon.setRaycastTarget(false);
    icon.sceneObject().setActive(false);
    view.img_selectIcon = &icon;
    engine::Text& arrow =
        w::text("img_arrow", toggle.transform(), kFilterArrowPosition, kFilterArrowSize, "▲", 30);
    arrow.setRaycastTarget(false);
    // A zero-sized child that only serves as a handle: ShowArrow goes from it to its parent, the
    // glyph, and scales that.
    engine::Image& arrowImage =
        w::image("img_arrowShape", arrow.transform(), {}, {0, 0}, engine::Color::white());
    arrowImage.setRaycastTarget(false);
    view.img_arrow = &arrowImage;
    // Stands exactly on the toggle, so the rows' offsets count from the toggle's centre. It starts
    // hidden to match isShowBtns, which starts false.
    engine::SceneObject& panel =
        w::object("trans_btnRoot", tra, {kFilterPosition.x, kFilterPosition.y}, kFilterSize);
    panel.setActive(false);
    view.trans_btnRoot = &panel.transform();
    for (int i = 0; i < EquipSyntheticView::kFilters; ++i) {
        engine::Button& button =
            w::button("btn_sortBtn" + std::to_string(i), panel.transform(),
                      {0, kPanelStep * static_cast<float>(i + 1)}, kFilterSize, engine::Color::white());
        button.getComponent<engine::Image>()->setSprite("Sprite/Filter_bg1");
        // Button 0 also gets an icon object, of no size, so that its children are made in the same
        // order as on the other five; refreshBtnsBG takes child 0 for the picture.
        if (i == 0) {
            w::image("icon", button.transform(), {}, {0, 0}, engine::Color::white()).setRaycastTarget(false);
            w::text("Text", button.transform(), {}, kFilterSize, LobbyText::Get("ui_filter_all"), 34)
                .setRaycastTarget(false);
        } else {
            w::image("icon", button.transform(), {}, kFilterIconSize, engine::Color::white(), kSlotIcons[i])
                .setRaycastTarget(false);
        }
        // The place in this list is the filter index that awake() passes to btnsortBtnsEvent.
        view.btn_sortBtns.emplace_back(&button);
    }
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, EquipSyntheticView::kRootName);
    root.setActive(false);
    auto& view = root.addComponent<EquipSyntheticView>();
    view.cardPrefab = EquipItem::kPrefabPath;
    engine::Transform& tra = root.transform();
    Layout::Build<EquipItem>(view, tra, "EquipItem", "trans_EquipRoot", "ui_merge_pick_gear");
    engine::Transform& preview = *view.trans_SelectTip;
    const Layout::StatRow value = Layout::Row(preview, kValueY, LobbyText::Get("ui_atk"), "text_nowValue",
                                              "text_upValue", GearViewParts::kAtkColor);
    // The label keeps a name and a reference because its text changes: refreTipInfo switches it
    // between attack and HP with the card shown.
    value.label->sceneObject().setName("text_upValueType");
    view.text_upValueType = value.label;
    view.text_nowValue = value.now;
    view.text_upValue = value.up;
    view.text_upSkillInfo = &Layout::Line("text_upSkillInfo", preview, kSkillY, GearViewParts::kHpColor);
    BuildFilter(view, tra);
    return root;
}

}  // namespace

void EquipSyntheticView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Runs after Build has filled the references. The two sprites are kept for refreshBtnsBG, which
// puts them on the buttons at each filter press.
void EquipSyntheticView::awake() {
    sprite_Filter_bg1 = engine::Sprites::load("Sprite/Filter_bg1");
    sprite_Filter_bg2 = engine::Sprites::load("Sprite/Filter_bg2");
    ListenButtons([this] { CloseView(); });
    if (engine::Button* toggle = btn_filtrate.get())
        toggle->onClick().addListener([this] { btnFiltrateEvent(); });
    for (std::size_t i = 0; i < btn_sortBtns.size(); ++i) {
        // The index is captured by value, so each button keeps its own number once the loop is
        // over.
        if (engine::Button* button = btn_sortBtns[i].get())
            button->onClick().addListener([this, i] { btnsortBtnsEvent(static_cast<int>(i)); });
    }
}

std::vector<EquipItem*> EquipSyntheticView::PlayerCards() const {
    const PlayerData* player = GameData::PlayerData.get();
    return player ? CardsOf(player->AllEquips) : std::vector<EquipItem*>{};
}

// Makes `copy` show the same item under the same id. Only the in-game flag is not taken over; it
// is set to false.
void EquipSyntheticView::InitCopy(EquipItem& copy, const EquipItem& source) {
    copy.InitData(source.ItemId(), source.WeaponId(), source.IsUse(), source.level(),
                  static_cast<int>(source.QualityType()), false);
}

// Repeats the main card's kind, worn mark and level, but under another id and quality.
void EquipSyntheticView::InitLike(EquipItem& slot, const EquipItem& main, int itemId, int quality) {
    slot.InitData(itemId, main.WeaponId(), main.IsUse(), main.level(), quality, false);
}

// The entry's own id becomes the card's item id and entry.itemId becomes its weapon id; the
// similar names are easy to swap.
void EquipSyntheticView::InitFromEntry(EquipItem& card, const Backpack& entry) {
    card.InitData(entry.id, entry.itemId, entry.status == kStatusWorn, entry.lv, entry.quality, false);
}

// Compares the kind alone: quality and level play no part here. It has to agree with SameKey,
// which is built on the same id.
bool EquipSyntheticView::SameForMaterial(const EquipItem& main, const EquipItem& other) const {
    return main.WeaponId() == other.WeaponId();
}

std::string EquipSyntheticView::NeedText(int costType) const {
    return LobbyText::Get(costType == MergeRule::kSameItem ? "ui_need_same_equipment" : "ui_need_same_parts");
}

std::shared_ptr<const engine::Sprite> EquipSyntheticView::SlotIcon(const EquipItem& main) const {
    return UIConst::GetEquipTypeIconSprite(static_cast<int>(main.EquipType()));
}

// Gives an empty path when the card has no row in the gear table.
std::string EquipSyntheticView::MaterialPicture(const EquipItem& material) const {
    const static_gear_data* row = material.Tab();
    return row ? "Icons/" + row->ImageId : std::string();
}

// Fills the preview with what the item would be one quality higher at its present level.
// showSelectTip has to return false for a null card, because the card is dereferenced right after
// it. With no upgrade row for the next quality, the cap and value texts stay as they are.
void EquipSyntheticView::refreTipInfo(const EquipItem* card) {
    if (!showSelectTip(card, card ? card->Tab() : nullptr, card ? card->Maxlevel() : 0,
                       SkillLine::WithSkillRow))
        return;
    const int next = MergeLadder::Next(static_cast<int>(card->QualityType()));
    const static_upgrade_data* up = Parts::UpgradeRow(static_cast<int>(card->EquipType()), next);
    if (!up) return;
    const bool atk = card->ValueType() == GearAttribute::kAttack;
    if (auto* cap = text_upMaxLevel.get()) cap->setText(std::to_string(up->LevelCap));
    if (auto* kind = text_upValueType.get()) kind->setText(LobbyText::Get(atk ? "ui_atk" : "ui_hp"));
    if (auto* now = text_nowValue.get()) now->setText(std::to_string(card->Value()));
    // Level 1 is the base, so only the levels above it add to the value. With base 100, evolve 20,
    // upgrade 5 and level 4, that is 3 steps and 100 + 20 + 5 * 3 = 135.
    const int steps = card->level() - 1;
    const int value = atk ? up->BaseAtk + up->EvolveATK + up->UpgradeATK * steps
                          : up->BaseHp + up->EvolveHp + up->UpgradeHp * steps;
    if (auto* upValue = text_upValue.get()) upValue->setText(std::to_string(value));
}

void EquipSyntheticView::RemoveFromLobby(const std::vector<int>& ids) {
    if (LobbyUIController* lobby = LobbyUIController::Instance()) lobby->RemoveEquips(ids);
}

// Hides the screen first, so it closes even without a lobby. The tab bar is shown again because
// EquipView opens this screen through OpenWithoutTabBar.
void EquipSyntheticView::CloseView() {
    sceneObject().setActive(false);
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    if (DownBtns* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(true);
    lobby->OpenView(ViewType::Equip);
}

// Draws the arrow for the state about to begin, so callers run it before they flip isShowBtns.
// With the flag still false the glyph is turned to point down for the opening panel; with it true
// it points up again for the closing one.
void EquipSyntheticView::ShowArrow() {
    if (engine::Image* arrow = img_arrow.get()) {
        engine::Transform* shape = arrow->transform().parent();
        if (shape) shape->setLocalScale(isShowBtns ? engine::Vec3{1, 1, 1} : engine::Vec3{1, -1, 1});
    }
}

void EquipSyntheticView::btnFiltrateEvent() {
    ShowArrow();
    isShowBtns = !isShowBtns;
    SyntheticViewParts::SetShown(trans_btnRoot.get(), isShowBtns);
}

// Lists the cards of one slot and parks the others in the pool. Parked cards stay in allItems, so
// a later filter can bring them back.
void EquipSyntheticView::btnsortBtnsEvent(int index) {
    if (index < 0 || index >= static_cast<int>(btn_sortBtns.size())) return;
    engine::Button* button = btn_sortBtns[static_cast<std::size_t>(index)].get();
    if (!button) return;
    SortByQuality();
    const int slot = kFilterSlots[static_cast<std::size_t>(index)];
    for (const auto& ref : allItems) {
        EquipItem* card = ref.get();
        if (!card) continue;
        const bool kept = slot == 0 || static_cast<int>(card->EquipType()) == slot;
        engine::Transform* holder = kept ? listRoot.get() : trans_pool.get();
        if (holder) card->transform().setParent(holder, false);
        // Each kept card goes to the end in turn, so the list shows the cards in the order of
        // allItems.
        if (kept) card->transform().setAsLastSibling();
    }
    refreshBtnsBG(*button);
    // The flag is flipped only in the callback, after refreshBtnsBG has drawn the arrow from the
    // old value.
    LobbyUIController::ClickAni(button->transform(), [this] {
        isShowBtns = !isShowBtns;
        SyntheticViewParts::SetShown(trans_btnRoot.get(), isShowBtns);
    });
}

// Puts the choice on the toggle: the "all" text for the first button, the pressed button's own
// picture for the others. The pressed button gets the second background and the rest the first.
void EquipSyntheticView::refreshBtnsBG(const engine::Button& button) {
    const bool first = !btn_sortBtns.empty() && btn_sortBtns.front().get() == &button;
    SyntheticViewParts::SetShown(trans_all.get(), first);
    if (engine::Image* icon = img_selectIcon.get()) {
        icon->sceneObject().setActive(!first);
        if (!first && button.transform().childCount() > 0) {
            if (auto* picture = button.transform().child(0)->sceneObject().getComponent<engine::Image>())
                icon->setSprite(picture->sprite());
        }
    }
    ShowArrow();
    for (const auto& other : btn_sortBtns) {
        if (engine::Button* b = other.get()) {
            if (auto* image = b->getComponent<engine::Image>())
                image->setSprite(b == &button ? sprite_Filter_bg2 : sprite_Filter_bg1);
        }
    }
}

}  // namespace game
