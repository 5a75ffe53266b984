/*
 * Turns the hero's list entry at the slot's index into a picture and a star row. InitData stores
 * the index and list choice, then refreshes; RefreshView rereads the hero's lists on each call.
 */
#include "battle/ui/DisplayItem.h"

#include "battle/services/IBattleHeroManager.h"
#include "battle/ui/CardItem.h"

namespace game {
namespace {

constexpr const char* kStarLit = "Sprite/star";
constexpr const char* kStarUnlit = "Sprite/star_empty";

}  // namespace

void DisplayItem::InitData(int itemId, int type) {
    ItemId = itemId;
    Type = type;
    RefreshView();
}

void DisplayItem::RefreshView() {
    curStar = 0;
    const auto* hero = IBattleHeroManager::Instance();
    const std::vector<LvupItem>* owned =
        hero ? (Type == kWeapons ? &hero->HeroWeapons : &hero->HeroBuffs) : nullptr;
    // A negative ItemId becomes a huge unsigned index, fails the bounds check below and shows as
    // an empty slot.
    const auto index = static_cast<std::size_t>(ItemId);
    if (auto* image = icon.get()) {
        if (owned && index < owned->size()) {
            const LvupItem& entry = (*owned)[index];
            image->setSprite(CardItem::IconPath(entry.WeaponID, entry.Lv));
            image->setColor(engine::Color::white());
            curStar = entry.Lv;
        } else {
            image->setSprite(std::shared_ptr<const engine::Sprite>());
            image->setColor(engine::Color::white().withAlpha(0));
        }
    }
    // The evolved level swaps the five-star group for the single sixStar object. Below it, level 3
    // lights stars 0 to 2 and leaves 3 and 4 unlit.
    const bool evolved = curStar == CardItem::kEvolvedLevel;
    if (auto* group = star.get()) group->setActive(!evolved);
    if (auto* six = sixStar.get()) six->setActive(evolved);
    for (int i = 0; i < kStars; ++i) {
        if (auto* image = stars[static_cast<std::size_t>(i)].get())
            image->setSprite(i < curStar ? kStarLit : kStarUnlit);
    }
}

}  // namespace game
