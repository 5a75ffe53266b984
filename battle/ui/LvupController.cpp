/*
 * Keeps a pool of weapons and buffs, CanUseList, and offers a random few of them each time the
 * panel becomes active. InitList must fill the pool first, or no card is shown. onEnable then
 * draws the cards and plays the entry animation; HideSelf closes the panel around the picked card,
 * and FinishClosing resets the cards and lets the fight go on. RemoveWhenFull and RemoveFullLv
 * shrink the pool between showings, which affects the next draw and not the cards already on
 * screen. Animations and closing timers use real time because the fight is paused meanwhile.
 */
#include "battle/ui/LvupController.h"

#include <algorithm>

#include "battle/services/IBattleHeroManager.h"
#include "battle/ui/BattleTexts.h"
#include "battle/ui/PanelWidgets.h"
#include "battle/ui/UIManager.h"
#include "core/common/GameDebug.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/Prefabs.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

using namespace panels;
using Face = CardFace;

constexpr const char* kCardBackgrounds[] = {"Sprite/card_wide_0", "Sprite/card_wide_1", "Sprite/card_wide_2"};

// Entry animation, real time.
constexpr float kPanelOvershoot = 1.1f;
constexpr float kPanelUndershoot = 0.9f;
constexpr float kPanelGrowSeconds = 0.3f;
constexpr float kPanelDipSeconds = 0.1f;
constexpr float kPanelSettleSeconds = 0.1f;
constexpr float kArtSlideSeconds = 0.3f;
constexpr float kCardStepSeconds = 0.2f;

// The empty test comes first because front() on an empty string is undefined.
bool StartsWith(const std::string& id, char prefix) {
    return !id.empty() && id.front() == prefix;
}

bool Owns(const std::vector<LvupItem>& owned, const std::string& id) {
    return std::any_of(owned.begin(), owned.end(), [&](const LvupItem& item) { return item.WeaponID == id; });
}

// A null item means an empty slot: the picture is cleared and made transparent. The filled case
// must set white again, or a slot that was empty before would stay invisible.
void ShowSlot(engine::Image* slot, const LvupItem* item) {
    if (!slot) return;
    if (!item) {
        slot->setSprite(std::shared_ptr<const engine::Sprite>());
        slot->setColor(engine::Color::white().withAlpha(0));
        return;
    }
    slot->setSprite(CardItem::IconPath(item->WeaponID, item->Lv));
    slot->setColor(engine::Color::white());
}

// Layout of the panel, in canvas units (portrait 1080 x 1920, centre 0, 0).
constexpr int kPanelCanvasOrder = 10;  // over the HUD
constexpr engine::Color kSlotColor{0.12f, 0.15f, 0.24f, 0.9f};
constexpr engine::Color kCardMask{0, 0, 0, 0.62f};
constexpr engine::Color kBadgeColor{0.90f, 0.22f, 0.20f, 1};
constexpr engine::Color kOutline{1.0f, 0.80f, 0.25f, 0.85f};
constexpr engine::Vec2 kTitlePosition{0, 760};
constexpr int kTitleFont = 104;
constexpr engine::Vec2 kSubtitlePosition{0, 660};
constexpr int kSubtitleFont = 50;
constexpr engine::Vec2 kArtPosition{-360, 455};
constexpr engine::Vec2 kArtSize{240, 240};
constexpr float kSlotsLeft = -150;
// Slot centres run from -150 to 350; with slots 88 wide this leaves gaps of 12.
constexpr float kSlotStep = 100;
constexpr float kWeaponRowY = 515;
constexpr float kBuffRowY = 400;
constexpr engine::Vec2 kSlotSize{88, 88};
constexpr engine::Vec2 kCardSize = Face::kSize;
constexpr engine::Vec2 kOutlineGrow = Face::kGlowGrow;
constexpr float kCardTopY = 150;
constexpr float kCardStep = 360;
constexpr engine::Vec2 kSixStarSize{96, 96};
constexpr engine::Vec2 kBadgePosition{-400, 130};
constexpr engine::Vec2 kBadgeSize{150, 56};
constexpr int kBadgeFont = 36;
constexpr engine::Vec2 kFxSize{90, 90};
// The y is added to kCardTopY, giving 150 - 950 = -800. The lowest card ends at -735 and the
// hint's box starts at -755, so they do not overlap.
constexpr engine::Vec2 kGuidePosition{0, -950};
constexpr engine::Vec2 kGuideSize{700, 90};
constexpr int kGuideFont = 44;

namespace w = engine::widgets;

// Creates the objects of card k and stores references to them in its view, which CardItem works
// through later. The order of creation matters: the outline comes first to lie behind the
// background, and the mask last to cover everything else.
void BuildCard(LvupController& panel, int k, engine::Transform& cards) {
    CardItem& card = panel.cardItems[static_cast<std::size_t>(k)];
    CardView& view = card.view;
    // Centres are 150, -210 and -570 for k = 0, 1, 2; cards 330 high leave gaps of 30.
    const float y = kCardTopY - kCardStep * static_cast<float>(k);
    engine::SceneObject& root = w::object("Card" + std::to_string(k), cards, {0, y}, kCardSize);
    view.root = &root;
    engine::Transform& t = root.transform();
    // The outline is 24 larger than the card in each direction, so a 12-unit rim shows around the
    // background.
    view.fx_outLine = &Decor(w::image("fx_outLine", t, {}, kCardSize + kOutlineGrow, kOutline)).sceneObject();
    engine::Image& bg =
        w::image("bg", t, {}, kCardSize, engine::Color::white(), LvupController::CardBackground(0));
    view.bg = &bg;
    view.button = &bg.sceneObject().addComponent<engine::Button>();
    // The listener keeps a reference to the card, which is sound because cardItems is a fixed
    // array inside the panel: its elements never move and live as long as the panel does.
    view.button->onClick().addListener([&card] { card.OnClickCard(); });
    const CardFace face = CardFace::Build(t, "Desc");
    view.iconImage = face.icon;
    view.nameText = face.name;
    view.descText = face.desc;
    engine::SceneObject& stars =
        w::object("Stars", t, {0, Face::kStarsY}, {Face::kStarStep * CardView::kStars, Face::kStarSize.y});
    view.starGO = &stars;
    for (int i = 0; i < CardView::kStars; ++i) {
        const float x = Face::kStarsLeft + Face::kStarStep * static_cast<float>(i);
        engine::Image& starImage = Decor(w::image("Star" + std::to_string(i + 1), t, {x, Face::kStarsY},
                                                  Face::kStarSize, engine::Color::white()));
        // The star is placed in the card's coordinates, then moved under the group with its world
        // position kept. Creating it directly under the group would add the group's own offset to
        // it. Being a child, it is shown and hidden with the group.
        starImage.transform().setParent(&stars.transform(), true);
        view.starGOs[static_cast<std::size_t>(i)] = &starImage;
        engine::SceneObject& fx =
            Decor(w::image("FX_xing", starImage.transform(), {}, kFxSize, kGold.withAlpha(0.5f)))
                .sceneObject();
        fx.setActive(false);
        view.starFx[static_cast<std::size_t>(i)] = &fx;
    }
    // The single large star sits where the first small star does and starts hidden, as the two
    // displays share the same row.
    engine::SceneObject& six = w::object("SixStar", t, {Face::kStarsLeft, Face::kStarsY}, kSixStarSize);
    view.sixStarGO = &six;
    view.sixStar =
        &Decor(w::image("Star", six.transform(), {}, kSixStarSize, engine::Color::white(), "Sprite/star"));
    view.fx_sixStar =
        &Decor(w::image("FX_six", six.transform(), {}, kSixStarSize + kOutlineGrow, kGold.withAlpha(0.5f)))
             .sceneObject();
    view.fx_sixStar->setActive(false);
    six.setActive(false);
    engine::Image& badge = Decor(w::image("New", t, kBadgePosition, kBadgeSize, kBadgeColor));
    Label(w::text("Text", badge.transform(), {}, kBadgeSize, BattleTexts::Get("ui_new"), kBadgeFont));
    view.newGO = &badge.sceneObject();
    // Laid over the cards not picked while the panel closes.
    engine::Image& mask = w::image("mask", t, {}, kCardSize, kCardMask);
    mask.sceneObject().setActive(false);
    panel.maskImage[static_cast<std::size_t>(k)] = &mask;
}

void BuildSlotRow(std::array<engine::Ref<engine::Image>, LvupController::kSlots>& slots, const char* name,
                  engine::Transform& parent, float y) {
    engine::SceneObject& row =
        w::object(name, parent, {0, y}, {kSlotStep * LvupController::kSlots, kSlotSize.y});
    for (int i = 0; i < LvupController::kSlots; ++i) {
        const float x = kSlotsLeft + kSlotStep * static_cast<float>(i);
        engine::Image& frame =
            Decor(w::image("Slot" + std::to_string(i), parent, {x, y}, kSlotSize, kSlotColor));
        // As with the card stars, x and y are measured in the panel body, so the frame is created
        // there and moved into the row with its position kept.
        frame.transform().setParent(&row.transform(), true);
        slots[static_cast<std::size_t>(i)] =
            &Decor(w::image("icon", frame.transform(), {}, kSlotSize, engine::Color::white()));
    }
}

engine::SceneObject& BuildLvupPanel(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::fullScreen(LvupController::kRootName, *parent)
               : engine::SceneObject::create<engine::RectTransform>(LvupController::kRootName);
    engine::Canvas& canvas = root.addComponent<engine::Canvas>();
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(kPanelCanvasOrder);
    // The shade takes every tap: nothing of the fight can be used under the cards.
    engine::Image& shade = w::image("Shade", root.transform(), {}, {}, kShade);
    static_cast<engine::RectTransform&>(shade.transform()).stretchToParent();
    auto& panel = root.addComponent<LvupController>();
    engine::SceneObject& body = w::fullScreen("Root", root.transform());
    panel.root = &body.transform();
    engine::Transform& b = body.transform();
    Label(w::text("Title", b, kTitlePosition, {1000, 130}, BattleTexts::Get("ui_level_up"), kTitleFont,
                  engine::TextAnchor::MiddleCenter, kGold));
    Label(w::text("Subtitle", b, kSubtitlePosition, {1000, 70}, BattleTexts::Get("ui_choose_one"),
                  kSubtitleFont, engine::TextAnchor::MiddleCenter, kSoftWhite));
    const auto* hero = IBattleHeroManager::Instance();
    // The picture is chosen once, when the panel is built, so the hero must be known by then. With
    // no hero, or a hero id of 0, it falls back to Heroes/Hero1.
    const std::string art = "Heroes/Hero" + std::to_string(hero && hero->CurHeroID() ? hero->CurHeroID() : 1);
    panel.god = &Decor(w::image("god", b, kArtPosition, kArtSize, engine::Color::white(), art));
    panel.god->setPreserveAspect(true);
    BuildSlotRow(panel.leftImages, "Weapons", b, kWeaponRowY);
    BuildSlotRow(panel.rightImage, "Buffs", b, kBuffRowY);
    engine::SceneObject& cards = w::fullScreen("Cards", b);
    panel.trans_reward = &cards.transform();
    for (int k = 0; k < LvupController::kCards; ++k) BuildCard(panel, k, cards.transform());
    engine::Text& hand = Label(w::text(
        "guide", cards.transform(), {kGuidePosition.x, kCardTopY + kGuidePosition.y}, kGuideSize,
        "\u25B2 " + BattleTexts::Get("ui_choose_one"), kGuideFont, engine::TextAnchor::MiddleCenter, kGold));
    hand.sceneObject().setActive(false);
    panel.guide = &hand.sceneObject();
    return root;
}

}  // namespace

void LvupController::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, BuildLvupPanel);
}

std::string LvupController::CardBackground(int kind) {
    // Out-of-range kinds take the nearest background: -1 gives the first and 7 the last.
    const int index = std::clamp(kind, 0, static_cast<int>(std::size(kCardBackgrounds)) - 1);
    return kCardBackgrounds[index];
}

// Registers the panel for Instance() and hides it, so that showing it later is an activation,
// which is what runs onEnable and draws cards.
void LvupController::awake() {
    instance_ = this;
    if (auto* group = trans_reward.get()) group->sceneObject().setActive(false);
    sceneObject().setActive(false);
}

void LvupController::onDestroy() {
    for (CardItem& card : cardItems) card.StopBlink();
}

// Locks or unlocks all the card buttons together with the flag, so once a pick has been marked no
// other card can be tapped.
void LvupController::SetIsSelect(bool select) {
    isSelect_ = select;
    for (CardItem& card : cardItems) {
        if (auto* button = card.view.button.get()) button->setInteractable(!select);
    }
}

// Rebuilds the pool from the tables, dropping what an earlier call left. A table that is not
// loaded adds nothing. Ids are sorted by first letter: J and W are weapons, F are buffs.
void LvupController::InitList() {
    CanUseList.clear();
    const auto* hero = IBattleHeroManager::Instance();
    // Only the current hero's own J weapon joins the pool: hero 2 gives J002, and the other J rows
    // are passed over.
    const std::string heroWeapon = "J00" + std::to_string(hero ? hero->CurHeroID() : 0);
    if (static_weapon_attribute::Tables) {
        for (const auto& [key, row] : *static_weapon_attribute::Tables) {
            // Rows with another Star value are skipped, so a weapon listed once per star enters
            // the pool only once.
            if (row.Star != 1) continue;
            if (StartsWith(row.WeaponId, 'J') && row.WeaponId == heroWeapon)
                CanUseList.emplace_back(row.WeaponId, 1, 0);
            if (StartsWith(row.WeaponId, 'W')) CanUseList.emplace_back(row.WeaponId, 0, 0);
        }
    }
    if (static_buff_data::Tables) {
        for (const auto& [key, row] : *static_buff_data::Tables) {
            if (StartsWith(row.WeaponId, 'F')) CanUseList.emplace_back(row.WeaponId, 0, 0);
        }
    }
}

// Runs on each showing. Art and cards are hidden first because PlayEntry reveals them partway
// through its animation. SetIsSelect(false) undoes the lock left by the previous pick; without it
// the new cards could not be tapped.
void LvupController::onEnable() {
    ShowOwnedIcons();
    if (auto* art = god.get()) art->sceneObject().setActive(false);
    if (auto* group = trans_reward.get()) group->sceneObject().setActive(false);
    DrawCards();
    if (auto* ui = UIManager::Instance()) ui->ControlJoystickShow(false);
    PlayEntry();
    SetIsSelect(false);
    SetShown(guide, PlayerData::NoviceGuide[CardItem::kPickGuide] == 0);
}

// List positions map straight to slots: with two weapons, slots 0 and 1 are filled and 2 to 5
// cleared. Entries past the sixth are not shown.
void LvupController::ShowOwnedIcons() const {
    const auto* hero = IBattleHeroManager::Instance();
    for (int i = 0; i < kSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const LvupItem* weapon = hero && slot < hero->HeroWeapons.size() ? &hero->HeroWeapons[slot] : nullptr;
        const LvupItem* buff = hero && slot < hero->HeroBuffs.size() ? &hero->HeroBuffs[slot] : nullptr;
        ShowSlot(leftImages[slot].get(), weapon);
        ShowSlot(rightImage[slot].get(), buff);
    }
}

void LvupController::DrawCards() {
    const int poolSize = static_cast<int>(CanUseList.size());
    // A short pool (late in a long fight) offers what it has, never the same entry twice.
    offered_ = std::min(kCards, poolSize);
    // The bounds are inclusive, hence poolSize - 1. An empty pool skips the call, as its range
    // would be 0 to -1. With two entries, cards 0 and 1 are filled and card 2 is hidden.
    const std::vector<int> picks =
        offered_ > 0 ? VaskAlgo::GetRandom(0, poolSize - 1, offered_) : std::vector<int>{};
    for (int k = 0; k < kCards; ++k) {
        CardItem& card = cardItems[static_cast<std::size_t>(k)];
        const bool offered = k < offered_;
        SetShown(card.view.root, offered);
        if (!offered) continue;
        const LvupItem& entry = CanUseList[static_cast<std::size_t>(picks[static_cast<std::size_t>(k)])];
        card.Init(entry.WeaponID, entry.Lv, true);
    }
}

// Pops the body in from zero scale and, during its dip, slides the art in and pops the cards.
// Without a body there is no animation, and the art and cards stay hidden.
void LvupController::PlayEntry() {
    engine::Transform* body = root.get();
    if (!body) return;
    body->setLocalScale(engine::Vec3{});
    auto revealCards = [this] {
        if (auto* art = god.get()) {
            engine::SceneObject& artObject = art->sceneObject();
            artObject.setActive(true);
            // The resting place is read from the object before it is moved off to the left. The
            // slide ends exactly there, so the next showing finds the same value.
            const engine::Vec3 home = artObject.transform().localPosition();
            artObject.transform().setLocalPosition(
                {-static_cast<float>(engine::Screen::width()), home.y, home.z});
            engine::tween::moveLocalX(artObject.transform(), home.x, kArtSlideSeconds).setUnscaled();
        }
        if (auto* group = trans_reward.get()) {
            group->sceneObject().setActive(true);
            group->setLocalScale(engine::Vec3{});
            engine::tween::sequence()
                .append(engine::tween::scale(*group, kPanelOvershoot, kCardStepSeconds))
                .append(engine::tween::scale(*group, kPanelUndershoot, kCardStepSeconds))
                .append(engine::tween::scale(*group, 1.0f, kCardStepSeconds))
                .setUnscaled()
                .setTarget(*group);
        }
    };
    engine::tween::sequence()
        .append(engine::tween::scale(*body, kPanelOvershoot, kPanelGrowSeconds))
        .append(engine::tween::scale(*body, kPanelUndershoot, kPanelDipSeconds))
        .appendCallback(revealCards)
        .append(engine::tween::scale(*body, 1.0f, kPanelSettleSeconds))
        .setUnscaled()
        .setTarget(*body);
}

// Drops the entries of one kind that the hero does not own, leaving upgrades of owned ones and the
// whole other kind. It does not check that the slots are full: called too early, it would remove
// items that could still be gained. Any kind other than kBuff counts as weapons.
void LvupController::RemoveWhenFull(int kind) {
    const auto* hero = IBattleHeroManager::Instance();
    if (!hero) return;
    const bool buffs = kind == CardItem::kBuff;
    const std::vector<LvupItem>& owned = buffs ? hero->HeroBuffs : hero->HeroWeapons;
    std::erase_if(CanUseList, [&](const LvupItem& item) {
        const bool ofKind = buffs ? StartsWith(item.WeaponID, 'F')
                                  : StartsWith(item.WeaponID, 'W') || StartsWith(item.WeaponID, 'J');
        const bool leaves = ofKind && !Owns(owned, item.WeaponID);
        if (leaves) GameDebug::LogShowy("清理：" + item.WeaponID);
        return leaves;
    });
}

void LvupController::RemoveFullLv(const LvupItem& item) {
    GameDebug::LogShowy("移除满级道具" + item.WeaponID);
    const auto it = std::find_if(CanUseList.begin(), CanUseList.end(),
                                 [&](const LvupItem& entry) { return entry.WeaponID == item.WeaponID; });
    // An id not in the pool is ignored; the test is needed because erasing end() is undefined.
    // Only the first match goes, which is enough while InitList adds each id once.
    if (it != CanUseList.end()) CanUseList.erase(it);
}

// Starts the closing after a pick: blinking stops, the other cards are dimmed and the picked one
// grows to 1.2 in 0.2 s. The picked card is found by its item id, not by its position.
void LvupController::HideSelf(const std::string& itemID) {
    for (int k = 0; k < kCards; ++k) {
        CardItem& card = cardItems[static_cast<std::size_t>(k)];
        card.StopBlink();
        const bool picked = card.ItemID() == itemID;
        if (auto* mask = maskImage[static_cast<std::size_t>(k)].get()) mask->sceneObject().setActive(!picked);
        if (picked) {
            if (auto* cardRoot = card.view.root.get()) {
                engine::tween::scale(cardRoot->transform(), kPickedScale, kPickedGrowSeconds)
                    .setUnscaled()
                    .setTarget(cardRoot->transform());
            }
        }
    }
    // Timers go on while the panel is hidden, so the second step still runs.
    invokeRealtime("HidePanel", kHideAfter, [this] { sceneObject().setActive(false); });
    // Fires 0.5 + 0.5 = 1.0 s after the pick, half a second after the panel has vanished.
    // Resetting the cards then keeps their jump back to normal size out of sight.
    invokeRealtime("RestoreFight", kHideAfter + kRestoreAfter, [this] { FinishClosing(); });
}

// Undoes what HideSelf did to the cards. DrawCards does not reset masks or scale, so without this
// the next showing would start with dimmed cards and one enlarged.
void LvupController::FinishClosing() {
    for (int k = 0; k < kCards; ++k) {
        if (auto* mask = maskImage[static_cast<std::size_t>(k)].get()) mask->sceneObject().setActive(false);
        if (auto* cardRoot = cardItems[static_cast<std::size_t>(k)].view.root.get()) {
            cardRoot->transform().setLocalScale(engine::Vec3::one());
        }
    }
    // With a HUD, the rest of the closing is left to it. Without one, the fight's own speed is set
    // here, or a paused fight would stay stopped.
    if (auto* ui = UIManager::Instance()) {
        ui->LvupChoiceClosed();
    } else {
        engine::Time::setTimeScale(GlabolData::GameTimeScale);
    }
}

}  // namespace game
