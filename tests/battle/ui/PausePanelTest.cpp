// The pause panel driven through taps: the fight held and given back, the
// owned slots, the damage shares, the sound switch and quitting as a defeat.

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/ui/PausePanel.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/SceneManager.h"
#include "tests/battle/ui/PanelsFixture.h"

namespace game::testing {
namespace {

// Every test sets up the hero and the owned items, opens the panel by tapping the pause button and
// reads what is drawn. The order matters, because the panel has to take the fight's state when it
// opens. The statistics and the quit question are panels within the pause panel, reached from its
// buttons. Most taps are followed by 0.3 s for an animation, which must run on real time because
// the fight is held at time scale 0.
const std::string kBody = kPause + "/bg";
const std::string kStats = kPause + "/statPanel/bg";

// Builds the path of one part of a statistics row, for example the dps text under Weapon0.
std::string Row(const std::string& row, const std::string& part) {
    return kStats + "/" + row + "/" + part;
}

class PausePanelTest : public PanelsFixture {
protected:
    // Leaves the panel fully grown, so the checks and taps that follow do not meet it halfway.
    void Pause() {
        ASSERT_TRUE(driver.tap(kPauseButton));
        driver.advance(0.3f);
    }
    void OpenStatistics() {
        ASSERT_TRUE(driver.tap(kBody + "/statBtn"));
        driver.advance(0.3f);
    }
};

TEST_F(PausePanelTest, PausingHoldsTheFightAndResumingGivesBackItsOwnSpeed) {
    // A speed other than 1, so that a resume which simply set the scale to 1 would fail at the
    // end.
    GlabolData::GameTimeScale = 2;
    // The levels are chosen for the two kinds of display: level 3 lights three stars and leaves
    // the fourth empty, while level 6 swaps the icon to the B form and the stars to the six-star
    // art.
    heroes->HeroWeapons = {LvupItem("J001", 3, 0), LvupItem("W003", 6, 0)};
    heroes->HeroBuffs = {LvupItem("F002", 2, 0)};
    Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(JoystickScale(), 0);
    EXPECT_EQ(driver.sprite(kBody + "/roleIcon"), "Icons/C001");
    EXPECT_EQ(driver.sprite(kBody + "/Weapon0/icon"), "Icons/J001A");
    EXPECT_EQ(driver.sprite(kBody + "/Weapon0/star/Star3"), "Sprite/star");
    EXPECT_EQ(driver.sprite(kBody + "/Weapon0/star/Star4"), "Sprite/star_empty");
    EXPECT_EQ(driver.sprite(kBody + "/Weapon1/icon"), "Icons/W003B");
    EXPECT_TRUE(driver.isShown(kBody + "/Weapon1/sixStar"));
    EXPECT_FALSE(driver.isShown(kBody + "/Weapon1/star"));
    EXPECT_EQ(driver.sprite(kBody + "/Buff0/icon"), "Icons/F002");
    // With two weapons owned, slot 2 is empty: no sprite and a transparent icon.
    EXPECT_EQ(driver.sprite(kBody + "/Weapon2/icon"), "");
    EXPECT_FLOAT_EQ(driver.color(kBody + "/Weapon2/icon").a, 0);

    ASSERT_TRUE(driver.tap(kBody + "/okBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 0) << "held while the panel shrinks";
    driver.advance(0.3f);
    EXPECT_FALSE(driver.isShown(kPause));
    EXPECT_EQ(engine::Time::timeScale(), 2);
    EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
}

TEST_F(PausePanelTest, TheHeroPictureIsTheHeroMadeAfterThePanel) {
    // SetUp has already built the panel by now, so an icon chosen at that time would still show
    // the earlier hero. It must be looked up when the panel opens.
    hero->id = 4;  // the battle scene builds its interface before the hero
    Pause();
    EXPECT_EQ(driver.sprite(kBody + "/roleIcon"), "Icons/C004");
}

TEST_F(PausePanelTest, TheStatisticsShowEachWeaponsShareOfTheDamage) {
    // Each share is the weapon's damage over the sum of all four. The first row totals 800: 120
    // gives 15.00%, 300 gives 37.50% and 80 gives 10.00%. With no damage the shares must read zero
    // instead of dividing by zero. In the last row the skill's 200 still counts in the total of
    // 400, though its row is hidden, so 100 gives 25.00%.
    const struct {
        const char* name;
        int hero;
        int j, w3, w1, skill;
        const char *mainShare, *w3Share, *w1Share, *skillShare;
        bool skillRow;
    } cases[] = {
        {"shared", 2, 120, 300, 300, 80, "15.00%", "37.50%", "37.50%", "10.00%", true},
        {"no damage yet", 2, 0, 0, 0, 0, "0.00%", "0.00%", "0.00%", "0.00%", true},
        {"hero without a skill row", 1, 100, 100, 0, 200, "25.00%", "25.00%", "0.00%", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hero->id = c.hero;
        const std::string main = "J00" + std::to_string(c.hero);
        // The main weapon fills the RoleWeapon row and the others move up by one, so W003 lands in
        // Weapon0 and W001 in Weapon1. Weapon2 to Weapon4 are left blank, as checked below.
        heroes->HeroWeapons = {LvupItem(main, 2, c.j), LvupItem("W003", 1, c.w3), LvupItem("W001", 4, c.w1)};
        heroes->SkillWeaponId = "S00" + std::to_string(c.hero);
        heroes->SkillTotalDmg = c.skill;
        Pause();
        OpenStatistics();
        EXPECT_EQ(driver.text(Row("RoleWeapon", "dps")), c.mainShare);
        EXPECT_EQ(driver.text(Row("Weapon0", "dps")), c.w3Share);
        EXPECT_EQ(driver.text(Row("Weapon0", "name")), "Flying Swords");
        EXPECT_EQ(driver.sprite(Row("Weapon0", "icon")), "Icons/W003A");
        EXPECT_EQ(driver.text(Row("Weapon1", "dps")), c.w1Share);
        EXPECT_EQ(driver.isShown(kStats + "/skillTrans"), c.skillRow);
        if (c.skillRow) {
            EXPECT_EQ(driver.text(Row("skillTrans", "dps")), c.skillShare);
        }
        for (const char* row : {"Weapon2", "Weapon3", "Weapon4"}) {
            EXPECT_EQ(driver.text(Row(row, "name")), "");
            EXPECT_FLOAT_EQ(driver.fill(Row(row, "barBg/bar")), 0);
            EXPECT_FLOAT_EQ(driver.color(Row(row, "icon")).a, 0);
        }
        const float total = static_cast<float>(c.j + c.w3 + c.w1 + c.skill);
        EXPECT_FLOAT_EQ(driver.fill(Row("Weapon0", "barBg/bar")), total > 0 ? c.w3 / total : 0);
        // Closes the statistics and then the pause panel, so the next row can pause again and show
        // its own figures.
        ASSERT_TRUE(driver.tap(kStats + "/closestatPanelBtn"));
        driver.advance(0.3f);
        EXPECT_FALSE(driver.isShown(kPause + "/statPanel"));
        ASSERT_TRUE(driver.tap(kBody + "/okBtn"));
        driver.advance(0.3f);
    }
    // Ties go to the later weapon: W001 has the yellow bar in the shared case.
    heroes->HeroWeapons = {LvupItem("J002", 2, 120), LvupItem("W003", 1, 300), LvupItem("W001", 4, 300)};
    heroes->SkillWeaponId = "S002";
    heroes->SkillTotalDmg = 80;
    hero->id = 2;
    Pause();
    OpenStatistics();
    EXPECT_EQ(driver.sprite(Row("Weapon1", "barBg/bar")), PausePanel::kYellowBar);
    EXPECT_EQ(driver.sprite(Row("Weapon0", "barBg/bar")), PausePanel::kGreenBar);
    EXPECT_EQ(driver.sprite(Row("RoleWeapon", "barBg/bar")), PausePanel::kGreenBar);
    EXPECT_EQ(driver.sprite(Row("skillTrans", "barBg/bar")), PausePanel::kGreenBar);
    EXPECT_EQ(driver.text(Row("skillTrans", "name")), "Battle Tank");
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/panels-pause-statistics.png"));
}

TEST_F(PausePanelTest, TheSoundSwitchMutesAndUnmutesTheCamerasEars) {
    Pause();
    const std::string mute = kBody + "/muteBtn";
    // Sound is on at first, so the first tap mutes and the second brings it back. The value is the
    // state expected after the tap.
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted);
        ASSERT_TRUE(driver.tap(mute));
        auto* listener = engine::SceneManager::find("Main Camera")->getComponent<engine::AudioListener>();
        ASSERT_NE(listener, nullptr);
        EXPECT_EQ(listener->enabled(), !muted);
        EXPECT_EQ(driver.sprite(mute + "/icon"), muted ? PausePanel::kSoundOff : PausePanel::kSoundOn);
    }
}

TEST_F(PausePanelTest, QuittingAsksFirstAndEndsTheFightAsADefeat) {
    // Several items at different levels, so the captured pictures show filled slots.
    heroes->HeroWeapons = {LvupItem("J001", 3, 0), LvupItem("W001", 2, 0), LvupItem("W002", 5, 0)};
    heroes->HeroBuffs = {LvupItem("F001", 1, 0), LvupItem("F005", 3, 0)};
    Pause();
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/panels-pause.png"));
    // Both ways out of the question must lead back to the pause panel with the fight still held,
    // not resume it.
    for (const char* close : {"/tipPanel/bg/closeTipBtn", "/tipPanel/bg/resumeBtn"}) {
        SCOPED_TRACE(close);
        ASSERT_TRUE(driver.tap(kBody + "/lobbyBtn"));
        driver.advance(0.3f);
        EXPECT_TRUE(driver.isShown(kPause + "/tipPanel"));
        ASSERT_TRUE(driver.tap(kPause + close));
        EXPECT_FALSE(driver.isShown(kPause + "/tipPanel"));
        EXPECT_TRUE(driver.isShown(kPause));
        EXPECT_EQ(engine::Time::timeScale(), 0);
    }
    ASSERT_TRUE(driver.tap(kBody + "/lobbyBtn"));
    driver.advance(0.3f);
    EXPECT_TRUE(driver.capture("/tmp/captures/panels-pause-quit.png"));
    ASSERT_TRUE(driver.tap(kPause + "/tipPanel/bg/quitBtn"));
    // Right after the tap the defeat screen must still be hidden; it appears once the panel has
    // had time to shrink. Unlike a resume, quitting leaves the time scale at 0.
    EXPECT_FALSE(DefeatShown());
    driver.advance(0.3f);
    EXPECT_FALSE(driver.isShown(kPause));
    EXPECT_TRUE(DefeatShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

}  // namespace
}  // namespace game::testing
