/*
 * Checks the records PlayerData keeps for mail, tasks, achievements and equipment, and the
 * PropsData counters. Some lists belong to a PlayerData instance and others are static, with the
 * Sort dictionaries of each instance pointing at the static ones. The lists refer to scene cells
 * they do not own, so several tests destroy cells and then check that lookups and clears cope. The
 * counter tests cover signed changes, the drawings event and what a copy takes along.
 */
#include "core/state/PlayerData.h"

#include <gtest/gtest.h>

#include "core/state/GameData.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/state/StateFakes.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

using testing::FakeAchievementCell;
using testing::FakeEquipCell;
using testing::FakeMailCell;
using testing::FakeMissionCell;
using testing::Spawn;

// The static lists refer to cells in the engine's scene, so they are emptied before the engine is
// torn down.
class PlayerRecordsTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerData::ResetStatics();
    }
    void TearDown() override {
        PlayerData::ResetStatics();
        EngineFixture::TearDown();
    }
};

TEST_F(PlayerRecordsTest, DefaultsBeforeStartUpAndAfterReset) {
    // Values, a guide flag and two lists are all dirtied first, so the checks below test the reset
    // and not merely a fresh start.
    PlayerData::HP = 1;
    PlayerData::ATK = 2;
    PlayerData::NoviceGuide["guide_shop"] = 1;
    PlayerData::AllLevelMap.push_back({{"1", "0", "0"}});
    auto& cell = Spawn<FakeMailCell>("mail");
    PlayerData::ReadMail.emplace_back(&cell);
    PlayerData::ResetStatics();

    EXPECT_EQ(PlayerData::HP, 250);
    EXPECT_EQ(PlayerData::ATK, 115);
    EXPECT_TRUE(PlayerData::AllLevelMap.empty());
    EXPECT_TRUE(PlayerData::ReadMail.empty());
    EXPECT_TRUE(PlayerData::IsFristInit);
    ASSERT_EQ(PlayerData::NoviceGuide.size(), 10u);
    for (const auto& key : PlayerData::NoviceGuideKeys())
        EXPECT_EQ(PlayerData::NoviceGuide.at(key), 0) << key;
    // First and last key pin the order of the key list, which a check by lookup alone would not
    // notice.
    EXPECT_EQ(PlayerData::NoviceGuideKeys().front(), "guide_control");
    EXPECT_EQ(PlayerData::NoviceGuideKeys().back(), "guide_2nd5pick1");
}

// The dictionaries hold addresses, not copies: filing a cell through one of them changes the
// static list that all instances share. The state is the key, with 0 for not done, 1 for done and
// 2 for rewarded in the daily, weekly and achievement maps.
TEST_F(PlayerRecordsTest, SortDictionariesNameTheStaticLists) {
    PlayerData player;
    EXPECT_EQ(player.SortMail.at(PlayerData::kNotDone), &PlayerData::UnReadMail);
    EXPECT_EQ(player.SortMail.at(PlayerData::kDone), &PlayerData::ReadMail);
    EXPECT_EQ(player.SortMail.at(PlayerData::kRewarded), &PlayerData::GotRewardMail);
    EXPECT_EQ(player.SortDaily.at(0), &PlayerData::UnDomeDaily);
    EXPECT_EQ(player.SortDaily.at(1), &PlayerData::DomeDaily);
    EXPECT_EQ(player.SortDaily.at(2), &PlayerData::GotDaily);
    EXPECT_EQ(player.SortWeekly.at(0), &PlayerData::UnDomeWeekly);
    EXPECT_EQ(player.SortWeekly.at(2), &PlayerData::GotWeekly);
    EXPECT_EQ(player.SortAch.at(0), &PlayerData::UnDomeAch);
    EXPECT_EQ(player.SortAch.at(1), &PlayerData::DomeAch);
    EXPECT_TRUE(player.AllEquips.empty() && player.AllTask.empty() && player.AllTalents.empty());
}

// Values up to 9999 are shown as they are. From 10000 they are divided by 1000 and rounded to one
// decimal with grouped thousands, so 12345 gives 12.3k, and 99999 rounds up to 100.0k. From
// 10000000 the text is capped at 9999+.
TEST(PlayerDataShowText, CountersAsButtonsShowThem) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0"},
        {-5, "-5"},
        {9999, "9999"},
        {10000, "10.0k"},
        {12345, "12.3k"},
        {99999, "100.0k"},
        {1234567, "1,234.6k"},
        {9999999, "10,000.0k"},
        {10000000, "9999+"},
        {2147483647, "9999+"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(PlayerData::GetValueShowText(value), text) << value;
}

TEST_F(PlayerRecordsTest, GetEquipItemFindsTheFirstLiveCard) {
    PlayerData player;
    auto& gone = Spawn<FakeEquipCell>("gone", 7);
    auto& first = Spawn<FakeEquipCell>("first", 7);
    auto& second = Spawn<FakeEquipCell>("second", 7);
    player.AllEquips = {&gone, &first, &second};
    // The destroyed cell has the same id and stands first in the list, so a search that did not
    // skip dead entries would stop at it.
    engine::destroy(gone.sceneObject());

    // The cell has two base classes, so the cast picks its IEquipCard part, which is the pointer
    // the lookup returns. Of the two live matches, the earlier one wins.
    EXPECT_EQ(player.GetEquipItem(7), static_cast<IEquipCard*>(&first));
    EXPECT_EQ(player.GetEquipItem(8), nullptr);
}

// Three clears with separate duties are run in turn on one player: ClearMail for mail, Clear for
// tasks and achievements, TalentClear for the talent bonuses. What each leaves alone is checked as
// well as what it empties.
TEST_F(PlayerRecordsTest, ClearsEmptyTheirListsAndKeepTheRest) {
    PlayerData player;
    auto& mail = Spawn<FakeMailCell>("mail");
    auto& task = Spawn<FakeMissionCell>("task");
    auto& ach = Spawn<FakeAchievementCell>("ach");
    player.AllMail = {&mail};
    PlayerData::UnReadMail = {&mail};
    PlayerData::ReadMail = {&mail};
    PlayerData::GotRewardMail = {&mail};
    player.AllTask = {&task};
    player.AllDaily = {&task};
    player.AllWeekly = {&task};
    // The same cell goes into each list, so a list that is forgotten by a clear stays non-empty
    // and fails its check.
    for (auto* list : {&PlayerData::DomeDaily, &PlayerData::UnDomeDaily, &PlayerData::GotDaily,
                       &PlayerData::DomeWeekly, &PlayerData::UnDomeWeekly, &PlayerData::GotWeekly}) {
        *list = {&task};
    }
    player.AllAch = {&ach};
    PlayerData::DomeAch = PlayerData::UnDomeAch = PlayerData::GotAch = {&ach};
    PlayerData::AttackAdd = PlayerData::HpAdd = PlayerData::BlockAdd = PlayerData::HealAdd = 3;

    player.ClearMail();
    EXPECT_TRUE(player.AllMail.empty() && PlayerData::UnReadMail.empty() && PlayerData::ReadMail.empty() &&
                PlayerData::GotRewardMail.empty());
    // ClearMail also empties the mail dictionary, so this instance can no longer reach the mail
    // lists by state. Clear, by contrast, keeps the daily and achievement dictionaries at three
    // entries.
    EXPECT_TRUE(player.SortMail.empty());

    player.Clear();
    EXPECT_TRUE(player.AllDaily.empty() && player.AllWeekly.empty() && player.AllAch.empty());
    for (auto* list : {&PlayerData::DomeDaily, &PlayerData::UnDomeDaily, &PlayerData::GotDaily,
                       &PlayerData::DomeWeekly, &PlayerData::UnDomeWeekly, &PlayerData::GotWeekly}) {
        EXPECT_TRUE(list->empty());
    }
    EXPECT_TRUE(PlayerData::DomeAch.empty() && PlayerData::UnDomeAch.empty() && PlayerData::GotAch.empty());
    // The live task stays in AllTask even though Clear has emptied the daily and weekly lists that
    // also held it.
    ASSERT_EQ(player.AllTask.size(), 1u);
    EXPECT_EQ(player.SortDaily.size(), 3u);
    EXPECT_EQ(player.SortAch.size(), 3u);
    // The talent bonuses must survive Clear; only TalentClear below sets them back to zero.
    EXPECT_EQ(PlayerData::AttackAdd, 3);

    player.TalentClear();
    EXPECT_EQ(PlayerData::AttackAdd + PlayerData::HpAdd + PlayerData::BlockAdd + PlayerData::HealAdd, 0);
}

TEST_F(PlayerRecordsTest, CellsDestroyedWithTheirSceneAreNeverTouched) {
    engine::SceneManager::registerScene("Lobby", [] { Spawn<FakeMissionCell>("task"); });
    engine::SceneManager::registerScene("Game", [] {});
    engine::SceneManager::loadScene("Lobby");
    // A frame is run after each load so that the scene change has taken effect before its objects
    // are looked up.
    runner.step();
    PlayerData player;
    // This plain pointer must not be followed once the Game scene has replaced the Lobby; the
    // later checks go through the lists' own references, which notice the loss.
    auto* task = engine::SceneManager::findObjectOfType<FakeMissionCell>();
    ASSERT_NE(task, nullptr);
    player.AllTask.emplace_back(task);
    PlayerData::UnDomeDaily.emplace_back(task);

    engine::SceneManager::loadScene("Game");
    runner.step();

    // The entry is still in the list but reads as empty, so code walking these lists has to test
    // each reference before using it.
    EXPECT_FALSE(player.AllTask.front());
    EXPECT_EQ(PlayerData::UnDomeDaily.front().get(), nullptr);
    player.Clear();
    // Here Clear does remove the entry from AllTask, because its cell is dead; a live one stayed
    // in the test above.
    EXPECT_TRUE(player.AllTask.empty());
}

TEST(PropsDataTest, ChangesAddTheirSignedArgument) {
    PropsData props;
    int raised = 0;
    const int token = props.AddActionUpdataDrawings([&raised] { ++raised; });

    props.changeDrawings(1, 5);  // a character slot has no drawings, but the event still fires
    EXPECT_EQ(raised, 1);
    for (int slot = 2; slot <= 6; ++slot) EXPECT_EQ(props.GetDrawingsNumber(slot), 0);

    props.changeDrawings(4, 3);
    props.changeDrawings(4, -1);
    // The argument is added with its sign: 3 - 1 = 2.
    EXPECT_EQ(props.CuirassDrawings, 2);
    EXPECT_EQ(props.GetDrawingsNumber(4), 2);
    // A slot past the last one reads as 0 rather than failing.
    EXPECT_EQ(props.GetDrawingsNumber(7), 0);
    // One event from slot 1 and two from slot 4; reading a counter raises none.
    EXPECT_EQ(raised, 3);

    props.changeExpBottle(-5);
    EXPECT_EQ(props.ExpBottle, -5);
    EXPECT_EQ(props.ChangeExpBottleValue, 5);

    props.RemoveActionUpdataDrawings(token);
    props.changeDrawings(2, 1);
    // After the listener is removed the counter still moves, but the event count stays at 3.
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(props.NecklaceDrawings, 1);
}

TEST(PropsDataTest, CopiesCarryEveryCounterAndNoListeners) {
    // Member pointers let one loop fill and compare all the counters. A counter added to PropsData
    // has to be added here too, or its copying goes untested.
    int PropsData::*const counters[] = {&PropsData::StarCoin,           &PropsData::Gene,
                                        &PropsData::ExpBottle,          &PropsData::ChangeExpBottleValue,
                                        &PropsData::ResurrectionCoin,   &PropsData::AriesChestKey,
                                        &PropsData::BlackChestKey,      &PropsData::NecklaceDrawings,
                                        &PropsData::GlovesDrawings,     &PropsData::CuirassDrawings,
                                        &PropsData::BeltDrawings,       &PropsData::ShoesDrawings,
                                        &PropsData::ChangeDrawingsValue};
    PropsData source;
    int sourceRaised = 0;
    source.AddActionUpdataDrawings([&sourceRaised] { ++sourceRaised; });
    // Each counter gets its own value, from 1 to 13, so two counters swapped during a copy would
    // be caught.
    for (std::size_t i = 0; i < std::size(counters); ++i) source.*counters[i] = static_cast<int>(i) + 1;

    PropsData copied(source);
    PropsData assigned;
    int assignedRaised = 0;
    assigned.AddActionUpdataDrawings([&assignedRaised] { ++assignedRaised; });
    assigned = source;
    for (std::size_t i = 0; i < std::size(counters); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copied.*counters[i], source.*counters[i]);
        EXPECT_EQ(assigned.*counters[i], source.*counters[i]);
    }

    // Both copies change their drawings, yet the source's listener stays silent, since neither
    // construction nor assignment took it over.
    copied.changeDrawings(2, 1);
    assigned.changeDrawings(2, 1);
    EXPECT_EQ(sourceRaised, 0);
    EXPECT_EQ(assignedRaised, 1);  // an assignment keeps the target's own listeners
}

}  // namespace
}  // namespace game
