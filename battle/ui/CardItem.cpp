/*
 * Turns an item id into a level-up offer and, once it is taken, records the new level and puts it
 * into effect. Init reads the hero's lists for the current level, settles the card's kind and
 * table row, and draws the card only when asked. Until the pick, curStar is the level already
 * held; OnClickCard and Lvup raise it by one, so Init has to come before either. The hero's lists
 * are shared state, and their sizes also decide when the panel's pool is trimmed.
 */
#include "battle/ui/CardItem.h"

#include <algorithm>
#include <vector>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/ISpawner.h"
#include "battle/ui/BattleTexts.h"
#include "battle/ui/LvupController.h"
#include "core/audio/SoundManager.h"
#include "core/common/GameDebug.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

constexpr const char* kIconFolder = "Icons/";
constexpr const char* kStarLit = "Sprite/star";
constexpr const char* kStarUnlit = "Sprite/star_empty";
constexpr char kBuffPrefix = 'F';

// The first letter alone decides, so "F003" is a buff and "W001" is not. The empty check must stay
// first, as front() on an empty string is undefined.
bool IsBuff(const std::string& id) {
    return !id.empty() && id.front() == kBuffPrefix;
}

std::vector<LvupItem>* OwnedList(int kind) {
    auto* hero = IBattleHeroManager::Instance();
    if (!hero) return nullptr;
    return kind == CardItem::kBuff ? &hero->HeroBuffs : &hero->HeroWeapons;
}

// The result points into the vector itself, so it must not be used after the list has grown. It is
// null when no entry has both the id and at least minLevel.
LvupItem* FindOwned(std::vector<LvupItem>& list, const std::string& id, int minLevel) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const LvupItem& item) {
        return item.WeaponID == id && item.Lv >= minLevel;
    });
    return it == list.end() ? nullptr : &*it;
}

// The loop does not stop at a match, so with several rows for the same id and star the last one in
// table order wins. Null means no match or no loaded table.
const static_weapon_attribute* LastWeaponRow(const std::string& id, int starValue) {
    const static_weapon_attribute* found = nullptr;
    if (!static_weapon_attribute::Tables) return nullptr;
    for (const auto& [key, row] : *static_weapon_attribute::Tables) {
        if (row.WeaponId == id && row.Star == starValue) found = &row;
    }
    return found;
}

const static_buff_data* LastBuffRow(const std::string& id) {
    const static_buff_data* found = nullptr;
    if (!static_buff_data::Tables) return nullptr;
    for (const auto& [key, row] : *static_buff_data::Tables) {
        if (row.WeaponId == id) found = &row;
    }
    return found;
}

void PlaySound(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(id);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

}  // namespace

// "W001" at level 6 gives "Icons/W001B" and at other levels "Icons/W001A"; a buff's path has no
// suffix, so its level is ignored.
std::string CardItem::IconPath(const std::string& itemID, int level) {
    if (IsBuff(itemID)) return kIconFolder + itemID;
    return kIconFolder + itemID + (level == kEvolvedLevel ? "B" : "A");
}

void CardItem::ApplyWeaponLevel(const std::string& itemID, int level) {
    static const char* const kMainWeapons[] = {"J001", "J002", "J003", "J005", "J006"};
    if (std::find(std::begin(kMainWeapons), std::end(kMainWeapons), itemID) != std::end(kMainWeapons)) {
        if (auto* hero = IBattleHeroManager::Instance()) hero->ChangeMainWeaponLv(level);
    } else if (itemID == "W001") {
        if (auto* spawner = ISpawner::Instance()) spawner->W001Skill(level);
    } else if (itemID == "W002") {
        if (auto* spawner = ISpawner::Instance()) spawner->InsW002(level);
    }
    // Other weapons read their level from the hero's list when they fire.
}

// The level passed in is the total reached, not a step: the fields are overwritten, so applying
// the same level twice changes nothing there. F002 and F0010 feed the same setting, and whichever
// is applied last supplies its level.
void CardItem::ApplyBuffLevel(const std::string& itemID, int level) {
    if (itemID == "F001") {
        GlabolData::BulletScale = level;
    } else if (itemID == "F002" || itemID == "F0010") {
        GlabolData::BulletCDLevel(level);
    } else if (itemID == "F003") {
        GlabolData::BulletSpdPlus = level;
    } else if (itemID == "F004") {
        GlabolData::ReductionDmg = level;
    } else if (itemID == "F005") {
        GlabolData::ExpPlus = level;
    } else if (itemID == "F006") {
        GlabolData::HpRegen = level;
    } else if (itemID == "F008") {
        GlabolData::MoveSpeedLv = level;
    } else if (itemID == "F009") {
        GlabolData::MoreAckSpdLv = level;
    }
}

void CardItem::Init(const std::string& id, int stars, bool uiC) {
    itemID = id;
    curStar = stars;
    bool isNew = false;
    auto* hero = IBattleHeroManager::Instance();
    if (IsBuff(id)) {
        if (hero) {
            // The owned level overrides the stars passed in, so a caller's outdated value cannot
            // lower what the hero already has.
            if (const LvupItem* owned = FindOwned(hero->HeroBuffs, id, 0)) curStar = owned->Lv;
        }
        kind = kBuff;
        isNew = curStar == 0;
    } else {
        if (hero) {
            if (const LvupItem* owned = FindOwned(hero->HeroWeapons, id, 0)) curStar = owned->Lv;
        }
        // A weapon owned at level 5 becomes an evolution card described by its star 6 row. At
        // other levels the card uses the star 1 row, since viewStar selects the row and not the
        // level the player holds.
        if (curStar == kTopStars) {
            kind = kEvolution;
            viewStar = kEvolvedLevel;
            isNew = true;
        } else {
            star = stars;
            kind = kUpgrade;
            viewStar = 1;
            isNew = curStar == 0;
        }
    }
    weaponTab = kind == kBuff ? nullptr : LastWeaponRow(id, viewStar);
    buffTab = kind == kBuff ? LastBuffRow(id) : nullptr;
    if (!weaponTab && !buffTab) GameDebug::LogError("level-up card: no table row for " + id);
    // Cards without widgets stop here, with level, kind and table row already set for Lvup.
    if (!uiC) return;
    if (auto* button = view.button.get()) button->setInteractable(true);
    SetShown(view.newGO, isNew);
    ShowLook();
}

void CardItem::ShowLook() {
    if (auto* bg = view.bg.get()) bg->setSprite(LvupController::CardBackground(kind));
    const bool evolving = curStar == kTopStars;
    SetShown(view.starGO, !evolving);
    SetShown(view.sixStarGO, evolving);
    SetShown(view.fx_outLine, evolving);
    SetShown(view.fx_sixStar, false);
    // The comparison includes curStar itself, so the star on offer is drawn lit too: at level 2
    // the stars 0, 1 and 2 are lit and star 2 blinks as the one to be gained.
    for (int i = 0; i < CardView::kStars; ++i) {
        SetShown(view.starFx[i], false);
        if (auto* starImage = view.starGOs[i].get())
            starImage->setSprite(i <= curStar ? kStarLit : kStarUnlit);
    }
    // curStar doubles as the index of the offered star, which only works below 5. At 5 the single
    // large star blinks instead, and beyond that there is no target.
    engine::Image* blinkTarget =
        evolving ? view.sixStar.get() : (curStar < CardView::kStars ? view.starGOs[curStar].get() : nullptr);
    if (blinkTarget) StartBlink(*blinkTarget);

    std::string name = itemID;
    std::string desc;
    if (buffTab) {
        name = buffTab->EnglishName;
        desc = buffTab->ChineseName;
    } else if (weaponTab) {
        name = weaponTab->EnglishName;
        const bool firstLook = kind == kEvolution || (curStar == 0 && star == 0);
        desc = firstLook ? weaponTab->Skill : weaponTab->SkillUpDesc;
    }
    if (auto* text = view.nameText.get()) text->setText(name);
    if (auto* text = view.descText.get()) text->setText(desc);
    if (auto* icon = view.iconImage.get())
        icon->setSprite(IconPath(itemID, evolving ? kEvolvedLevel : curStar));
}

void CardItem::StartBlink(engine::Image& target) {
    // An earlier blink is ended first, or two sequences would fade stars at once. One cycle fades
    // to 0.1 and back in 0.6 seconds, and unscaled time keeps it going while the game is paused.
    seq.kill();
    seq = engine::tween::sequence()
              .append(engine::tween::fade(target, kBlinkAlpha, kBlinkHalf))
              .append(engine::tween::fade(target, 1.0f, kBlinkHalf))
              .setLoops(-1)
              .setDelay(kBlinkDelay)
              .setUnscaled()
              .setTarget(target);
}

void CardItem::StopBlink() {
    // Killing the sequence can leave a star half faded, which is why the colours are reset
    // afterwards.
    seq.kill();
    SetShown(view.fx_outLine, false);
    for (const auto& starRef : view.starGOs) {
        if (auto* starImage = starRef.get()) starImage->setColor(engine::Color::white());
    }
    if (auto* six = view.sixStar.get()) six->setColor(engine::Color::white());
}

void CardItem::OnClickCard() {
    LvupController* panel = LvupController::Instance();
    if (panel) panel->SetIsSelect(true);
    PlaySound(kPickSound);
    // The sparkle is chosen before curStar goes up, because the old level is the index of the star
    // just gained: going from 2 to 3 lights starFx[2].
    if (curStar == kTopStars) {
        SetShown(view.fx_sixStar, true);
    } else if (curStar >= 0 && curStar < CardView::kStars) {
        SetShown(view.starFx[curStar], true);
    }
    curStar += 1;
    // The list is updated before PruneFullLists runs, since that counts its entries; a new item
    // that fills the last slot must already be in it.
    if (std::vector<LvupItem>* owned = OwnedList(kind)) {
        if (LvupItem* entry = FindOwned(*owned, itemID, 1)) {
            entry->Lv += 1;
        } else {
            owned->emplace_back(itemID, curStar, 0);
        }
    }
    if (kind == kBuff) {
        ApplyBuffLevel(itemID, curStar);
    } else {
        ApplyWeaponLevel(itemID, curStar);
    }
    PruneFullLists();
    // curStar is the raised level here, so an evolution reaches the top at 6 and a buff at 5. Such
    // an item has no further level to offer and leaves the pool.
    const bool top =
        (kind == kEvolution && curStar == kEvolvedLevel) || (kind == kBuff && curStar == kBuffTopLevel);
    if (top && panel) panel->RemoveFullLv(LvupItem(itemID, curStar, 0));
    if (PlayerData::NoviceGuide[kPickGuide] == 0 && panel) {
        // The tutorial manager of the lobby marks the step; without it the hand only hides.
        SetShown(panel->guide, false);
    }
    if (panel) panel->HideSelf(itemID);
}

// Once the slots of a kind are used up, the panel is told to trim that kind's offers. Weapons and
// buffs are counted separately, so one list can be full while the other still takes new items.
void CardItem::PruneFullLists() {
    LvupController* panel = LvupController::Instance();
    auto* hero = IBattleHeroManager::Instance();
    if (!panel || !hero) return;
    if (static_cast<int>(hero->HeroWeapons.size()) == LvupController::kSlots) panel->RemoveWhenFull(kUpgrade);
    if (static_cast<int>(hero->HeroBuffs.size()) == LvupController::kSlots) panel->RemoveWhenFull(kBuff);
}

void CardItem::Lvup() {
    curStar += 1;
    auto* hero = IBattleHeroManager::Instance();
    if (hero) {
        // Here a minimum level of 0 matches an entry of any ordinary level, where OnClickCard asks
        // for at least 1.
        if (LvupItem* entry = FindOwned(hero->HeroWeapons, itemID, 0)) {
            entry->Lv += 1;
        } else {
            hero->HeroWeapons.emplace_back(itemID, curStar, 0);
        }
    }
    ApplyWeaponLevel(itemID, curStar);
    LvupController* panel = LvupController::Instance();
    // The level has already been recorded and applied by now; the panel is needed only to keep its
    // pool in step.
    if (!panel || !hero) return;
    if (static_cast<int>(hero->HeroWeapons.size()) == LvupController::kSlots) panel->RemoveWhenFull(kUpgrade);
    if (kind == kEvolution && curStar == kEvolvedLevel) panel->RemoveFullLv(LvupItem(itemID, curStar, 0));
}

}  // namespace game
