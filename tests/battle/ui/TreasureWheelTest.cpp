// The treasure wheel driven through taps: the fight held while it turns,
// the winners under the pointers, each raising its weapon, and the fight
// given back when the result page closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "battle/ui/RewardPanel.h"
#include "core/data/BattleTables.h"
#include "tests/battle/ui/PanelsFixture.h"

namespace game::testing {
namespace {

const std::string kSpin = kWheel + "/spinGO/btnGO/btnSpin";
const std::string kExit = kWheel + "/rewardGO/spinBtnGO";
// The stop angles are a few degrees off whole tenths of a turn: a slot rests within this of its pointer.
constexpr float kRestTolerance = 40;

// Card(0) is the card itself, and Card(0, "bg/Info") is the element below it at
// RewardItem0/bg/Info.
std::string Card(int i, const std::string& rest = "") {
    return kWheel + "/rewardGO/RewardItem" + std::to_string(i) + (rest.empty() ? "" : "/" + rest);
}

class TreasureWheelTest : public PanelsFixture {
protected:
    RewardPanel& Wheel() const { return *ui->rewardPanel->getComponent<RewardPanel>(); }
    // Gives the level of the hero's weapon, or 0 when the hero does not own it. The pool in
    // CanUseList is not looked at.
    int Owned(const std::string& id) const {
        for (const LvupItem& item : heroes->HeroWeapons)
            if (item.WeaponID == id) return item.Lv;
        return 0;
    }
};

TEST_F(TreasureWheelTest, TheWinnersAreThePointersSlotsTurnedByTheStop) {
    // At stop 0 the three pointers stand over slots 0, 3 and 7. Another stop adds its number to
    // each and wraps at ten: stop 5 gives 5, 8 and 12 - 10 = 2, and stop 3 gives 3, 6 and 10 - 10
    // = 0.
    const struct {
        int stop;
        std::array<int, 3> winners;
    } cases[] = {{0, {0, 3, 7}}, {5, {5, 8, 2}}, {3, {3, 6, 0}}};
    Panel().CanUseList = {LvupItem("W003", 0, 0), LvupItem("W001", 0, 0), LvupItem("W004", 0, 0)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        ui->OpenTreasure(3);
        // Calling Spin with a chosen stop replaces the tap on the button, so the winners can be
        // known beforehand.
        Wheel().Spin(c.stop);
        // The winners are settled as soon as Spin returns, before the wheel has turned. The
        // animation only has to end where they are.
        EXPECT_EQ(Wheel().rewardIndexs, c.winners);
        driver.advance(RewardPanel::kSpinSeconds + 0.1f);
        // The final angle is compared with kTurns still added, not brought back into a single
        // turn.
        EXPECT_FLOAT_EQ(Wheel().routTrans->localEulerAngles().z,
                        RewardPanel::angles[static_cast<std::size_t>(c.stop)] + RewardPanel::kTurns);
        // Each winner has come to rest under its pointer.
        for (int p = 0; p < 3; ++p) {
            const engine::Vec3 mark =
                driver.find(kWheel + "/spinGO/reward" + std::to_string(p)).transform().position();
            // The slots are children of the turning part while the pointers are not, so comparing
            // their positions checks the picture against the computed winners.
            const engine::Vec3 slot = driver
                                          .find(kWheel + "/spinGO/routTrans/Slot" +
                                                std::to_string(c.winners[static_cast<std::size_t>(p)]))
                                          .transform()
                                          .position();
            EXPECT_LT(engine::Vec2::distance({mark.x, mark.y}, {slot.x, slot.y}), kRestTolerance)
                << "pointer " << p;
        }
        // The result page with its exit button opens a while after the wheel stops. Closing it
        // leaves the wheel ready for the next case.
        driver.advance(1);
        ASSERT_TRUE(driver.tap(kExit));
    }
}

TEST_F(TreasureWheelTest, TheWheelFillsItsTenSlotsFromAnyPool) {
    const struct {
        const char* name;
        int candidates;
    } cases[] = {{"a full pool", 12}, {"nine", 9}, {"a short pool", 3}, {"one", 1}, {"none", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> pool;
        for (int i = 0; i < c.candidates; ++i) pool.push_back("W00" + std::to_string(i) + "A");
        const std::vector<std::string> slots = RewardPanel::FillSlots(pool);
        // Any pool that is not empty fills exactly ten slots, and an empty one gives no slots at
        // all.
        ASSERT_EQ(slots.size(), c.candidates == 0 ? 0u : 10u);
        for (const std::string& key : slots) EXPECT_NE(std::find(pool.begin(), pool.end(), key), pool.end());
        // With three candidates the ten slots must hold three different keys, so keys repeat but
        // none is left out. A pool of twelve cannot meet this, as ten slots have no room for all
        // of it.
        if (c.candidates > 0 && c.candidates < 9) {
            EXPECT_EQ(std::set<std::string>(slots.begin(), slots.end()).size(),
                      static_cast<std::size_t>(c.candidates))
                << "every candidate goes on the wheel";
        }
    }
    // Candidates: three "A" keys per weapon still in the pool, one "B" key at five stars; no buffs.
    Panel().CanUseList = {LvupItem("W003", 0, 0), LvupItem("F001", 0, 0), LvupItem("W001", 5, 0)};
    EXPECT_EQ(RewardPanel::Candidates(), (std::vector<std::string>{"W003A", "W003A", "W003A", "W001B"}));
    // The letter picks the row: W003 has its basic form in row 7 and its evolved form in row 8. A
    // key that is no weapon gives 0.
    EXPECT_EQ(RewardPanel::GetWeaponOrderId("W003A"), 7);
    EXPECT_EQ(RewardPanel::GetWeaponOrderId("W003B"), 8);
    EXPECT_EQ(RewardPanel::GetWeaponOrderId("F001A"), 0);

    // With no weapon left the chest gives nothing and the fight goes on.
    Panel().CanUseList = {LvupItem("F001", 0, 0)};
    // A speed other than 1 shows that the fight goes back to the player's chosen speed and not
    // simply to normal.
    GlabolData::GameTimeScale = 2;
    ui->OpenTreasure(2);
    EXPECT_FALSE(driver.isShown(kWheel));
    EXPECT_EQ(engine::Time::timeScale(), 2);
    EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
}

TEST_F(TreasureWheelTest, EachWinnerRaisesItsWeaponAndClosingGivesTheFightBack) {
    // The rows are dereferenced without a check, so the weapon table must be loaded and contain
    // these three ids.
    const auto& first = *static_weapon_attribute::Find(7);   // W003 at one star
    const auto& later = *static_weapon_attribute::Find(47);  // W003 at two stars and up
    const auto& evolved = *static_weapon_attribute::Find(8);
    // Wins are applied one after another. From level 2, three wins give 3, 4 and 5, so three cards
    // appear and the last has five stars. From level 4, the first win gives 5 and the second
    // evolves the weapon to 6; the third has nothing left to raise, so only two cards appear.
    const struct {
        const char* name;
        int owned;  // W003's level before; 0 not owned
        int count;
        int after;
        int cards;      // cards revealed
        int lastStars;  // stars of the last filled card; 6 evolved
        std::string lastInfo;
    } cases[] = {
        {"not owned, one reward", 0, 1, 1, 1, 1, first.Skill},
        {"raised three times", 2, 3, 5, 3, 5, later.SkillUpDesc},
        {"evolves on the second win, the third stops", 4, 3, 6, 2, 6, evolved.Skill},
    };
    GlabolData::GameTimeScale = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heroes->HeroWeapons = {LvupItem("J001", 1, 0)};
        // The level to raise comes from the hero's weapons. The pool entry below stays at level 0
        // in every case, even when the hero already owns the weapon.
        if (c.owned > 0) heroes->HeroWeapons.emplace_back("W003", c.owned, 0);
        // One weapon in the pool: every slot holds it, so every pointer wins it.
        Panel().CanUseList = {LvupItem("W003", 0, 0), LvupItem("F001", 0, 0)};
        // The case before ended with the fight running, but the speed is set again so that the
        // pause checked below has something to stop.
        engine::Time::setTimeScale(2);
        ui->OpenTreasure(c.count);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FLOAT_EQ(JoystickScale(), 0);
        EXPECT_EQ(LastMusic(), "Music/treasure");
        driver.advance(0.5f);
        ASSERT_TRUE(driver.tap(kSpin));
        EXPECT_FALSE(driver.isShown(kSpin));
        driver.advance(RewardPanel::kSpinSeconds + 0.1f);
        // All three pointers have a winning slot, but only as many are shown as the chest gives
        // rewards.
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(driver.isShown(kWheel + "/spinGO/reward" + std::to_string(p)), p < c.count);
        // One second passes before the result page opens, and 1.5 s more let its cards appear one
        // by one.
        driver.advance(1 + 1.5f);
        EXPECT_TRUE(driver.isShown(kWheel + "/rewardGO"));
        EXPECT_EQ(Owned("W003"), c.after);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(driver.isShown(Card(i)), i < c.cards) << i;
        // Cards are numbered from 0, so the two cards of the evolving case end at RewardItem1.
        const int last = c.cards - 1;
        EXPECT_EQ(driver.text(Card(last, "bg/Info")), c.lastInfo);
        if (c.lastStars == 6) {
            EXPECT_TRUE(driver.isShown(Card(last, "bg/SixStar")));
            EXPECT_TRUE(driver.isShown(Card(last, "bg/FX_Glow2")));
            EXPECT_EQ(driver.sprite(Card(last, "bg/icon")), "Icons/W003B");
            EXPECT_EQ(driver.sprite(Card(last, "bg")), "Sprite/BG2");
            // Checked by weapon id, so no entry of the weapon may remain, whatever its level.
            EXPECT_TRUE(std::none_of(Panel().CanUseList.begin(), Panel().CanUseList.end(),
                                     [](const LvupItem& item) { return item.WeaponID == "W003"; }))
                << "an evolved weapon leaves the pool";
        } else {
            EXPECT_TRUE(driver.isShown(Card(last, "bg/Stars/Star" + std::to_string(c.lastStars) + "/Fill")));
            // The next star must be empty, which proves the exact count. At five stars there is no
            // next one to look at, since the evolved form has its own SixStar element.
            if (c.lastStars < 5) {
                EXPECT_FALSE(
                    driver.isShown(Card(last, "bg/Stars/Star" + std::to_string(c.lastStars + 1) + "/Fill")));
            }
            EXPECT_EQ(driver.sprite(Card(last, "bg/icon")), "Icons/W003A");
        }
        EXPECT_EQ(engine::Time::timeScale(), 0);
        if (c.count == 3 && c.cards == 3) {
            std::filesystem::create_directories("/tmp/captures");
            EXPECT_TRUE(driver.capture("/tmp/captures/panels-wheel-result.png"));
        }
        // Until this tap the fight stays paused. Closing the page brings back speed, joystick and
        // battle music together.
        ASSERT_TRUE(driver.tap(kExit));
        EXPECT_FALSE(driver.isShown(kWheel));
        EXPECT_EQ(engine::Time::timeScale(), 2);
        EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
        EXPECT_EQ(LastMusic(), "Music/battle");
    }
}

// A chest and a level-up in one frame open the wheel over the card choice:
// closing the wheel leaves the fight held until the card is taken.
TEST_F(TreasureWheelTest, AWheelOverACardChoiceGivesTheFightBackOnlyWithTheCard) {
    GlabolData::GameTimeScale = 2;
    engine::Time::setTimeScale(2);
    Panel().CanUseList = {LvupItem("W003", 0, 0), LvupItem("F001", 0, 0), LvupItem("F002", 0, 0)};
    // This level-up opens the card choice first, so the wheel opened on the next line lies on top
    // of it.
    ui->AddExp(0, 30, 2, 20, true);
    ui->OpenTreasure(1);
    driver.advance(0.5f);
    ASSERT_TRUE(driver.tap(kSpin));
    driver.advance(RewardPanel::kSpinSeconds + 0.1f + 1 + 1.5f);
    ASSERT_TRUE(driver.tap(kExit));
    EXPECT_FALSE(driver.isShown(kWheel));
    // The two windows hold the fight independently. If closing the wheel simply restored the
    // speed, the fight would run on behind the open card choice.
    EXPECT_TRUE(ui->LevelUpOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the card choice still holds the fight";
    EXPECT_FLOAT_EQ(JoystickScale(), 0);

    // Taking the card removes the last hold, and only now do the speed of 2 and the joystick
    // return.
    Pick(0);
    EXPECT_FALSE(ui->LevelUpOpen());
    EXPECT_EQ(engine::Time::timeScale(), 2);
    EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
}

TEST_F(TreasureWheelTest, CaptureOfTheWheel) {
    Panel().CanUseList = {LvupItem("W001", 0, 0), LvupItem("W002", 0, 0), LvupItem("W003", 0, 0),
                          LvupItem("W004", 0, 0), LvupItem("W006", 0, 0)};
    ui->OpenTreasure(3);
    driver.advance(0.5f);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/panels-wheel.png"));
    // A fixed stop makes the picture come out with the same winners for the same slots.
    Wheel().Spin(2);
    // Taken 0.2 s after the turn, while the stopped wheel is still on show and before the result
    // page covers it.
    driver.advance(RewardPanel::kSpinSeconds + 0.2f);
    EXPECT_TRUE(driver.capture("/tmp/captures/panels-wheel-stopped.png"));
}

}  // namespace
}  // namespace game::testing
