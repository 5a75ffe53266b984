// The talent bonuses the lobby adds reach the hero a fight builds afterwards.

#include <gtest/gtest.h>

#include "battle/world/HeroManager.h"
#include "core/state/PlayerData.h"
#include "tests/battle/world/HeroFixture.h"

namespace game::testing {
namespace {

using TalentBonusFightTest = HeroFixture;

TEST_F(TalentBonusFightTest, TheHeroOfAFightStartsFromTheTotalsWithTheTalentBonuses) {
    // PlayerData is static and outlives this test, so both totals are saved here and put back at
    // the end.
    const int hp = PlayerData::HP;
    const int atk = PlayerData::ATK;
    PlayerData::AttackAdd = 5;
    PlayerData::HpAdd = 30;
    // Turns the bonuses into totals, default plus 5 and default plus 30, and has to run before
    // InsHero, whose hero is checked against those totals.
    PlayerData::UpdataAttributeData();
    EXPECT_EQ(PlayerData::ATK, PlayerData::kDefaultATK + 5);
    EXPECT_EQ(PlayerData::HP, PlayerData::kDefaultHP + 30);
    manager->InsHero(HeroManager::SavedHeroID());
    // Fatal on failure, because the next check dereferences the hero.
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->MaxHp(), PlayerData::kDefaultHP + 30);
    EXPECT_EQ(manager->Damage(), PlayerData::kDefaultATK + 5);
    PlayerData::AttackAdd = PlayerData::HpAdd = 0;
    PlayerData::HP = hp;
    PlayerData::ATK = atk;
}

}  // namespace
}  // namespace game::testing
