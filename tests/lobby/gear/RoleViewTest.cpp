// The character screen in the built lobby: the hero in use out of the list,
// its texts, the upgrade button, leaving, sorting, the hero merge rule, the
// models' animations; and captures of both gear views.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/state/UIConst.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/res/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/gear/RoleSkeletonAni.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/LobbyText.h"
#include "tests/lobby/gear/GearViewsFixture.h"

namespace game {
namespace {

using testing::Gear;
using testing::Hero;
using testing::kEquipped;

constexpr const char* kList = "Canvas/RoleView/rolesTraView/rolesTra";
constexpr int kHeroId = 100;

class RoleViewTest : public testing::GearViewsFixture {
protected:
    // Builds the inventory around one hero in use, at level 3 and quality 30, and opens the lobby
    // on it. The hero goes into the middle, so nothing can pass by taking the first or last item:
    // with three others it lands at index 1. Its item id and character id are also handed to
    // OpenWith, and both must match the inserted item.
    void Open(std::vector<BackpackItemData> others, const char* inUse = "C003") {
        others.insert(others.begin() + static_cast<std::ptrdiff_t>(others.size() / 2),
                      Hero(kHeroId, inUse, 3, QualityType::Q30, kEquipped));
        OpenWith(std::move(others), kHeroId, inUse);
    }
    // The extra frame lets the view update before its texts and marks are read.
    void ShowRoleView() {
        Lobby().OpenView(ViewType::Role);
        ui.step();
    }
    std::string Text(const std::string& path) const { return ui.text(std::string(kRoleView) + "/" + path); }
    // Both results are dereferenced unchecked, so the lobby must be open and the id must name a
    // child of rolesShownTra that has a skeleton animation.
    static engine::SkeletonAnimation& Model(const char* charId) {
        engine::Transform* model = Lobby().RoleView->rolesShownTra->find(charId);
        return *model->sceneObject().getComponent<engine::SkeletonAnimation>();
    }
};

TEST_F(RoleViewTest, TheHeroInUseLeavesTheListForThePool) {
    Open({Hero(101, "C001", 1, QualityType::Q10), Hero(102, "C002", 5, QualityType::Q20),
          Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q10)});
    // RoleCard searches AllRoles, not the list on screen, so it finds the card even after it has
    // gone to the pool.
    RoleItem* hero = RoleCard(kHeroId);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(PlayerData::NowUseRoleItem.get(), hero);
    EXPECT_EQ(hero->transform().parent(), Roles().Pool.get());
    // Two listed heroes and the one in use; the necklace does not count as a role.
    EXPECT_EQ(Player().AllRoles.size(), 3u);
    ShowRoleView();
    // The higher level comes first: 102 is level 5 and 101 is level 1.
    EXPECT_EQ(Shown<RoleItem>(&ui.find(kList).transform()), (std::vector<int>{102, 101}));
    EXPECT_FALSE(Roles().CanSyn());
}

TEST_F(RoleViewTest, ItShowsTheHeroInUseWithItsWeaponSkillAndQuality) {
    Open({});
    ShowRoleView();
    const RoleItem& hero = *RoleCard(kHeroId);
    const static_weapon_attribute* weapon = static_weapon_attribute::Find(hero.WeaponId());
    // The hero's skill id is looked up in the weapon table too, so one table supplies both skill
    // texts.
    const static_weapon_attribute* skill = static_weapon_attribute::Find(hero.SkillId());
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(Text("text_name"), LobbyText::Get(hero.Tab()->Name));
    EXPECT_EQ(Text("text_level"), "Lv.3");
    EXPECT_EQ(Text("text_atkLine/text_atk"), std::to_string(hero.Dph()));
    EXPECT_EQ(Text("text_hpLine/text_hp"), std::to_string(hero.HP()));
    EXPECT_EQ(Text("SkillBox/text_weaponSkillInfo"), weapon->Skill);
    EXPECT_EQ(Text("SkillBox/text_roleSkillInfo"), skill->Skill);
    EXPECT_EQ(ui.sprite(std::string(kRoleView) + "/SkillBox/img_weaponIcon"),
              "Icons/" + weapon->WeaponId + "A");
    EXPECT_EQ(Text("text_quality"), LobbyText::Get(hero.TabUpgrade()->QualityDesc));
    EXPECT_EQ(ui.color(std::string(kRoleView) + "/text_quality"), UIConst::GetQualityColor(30));
    for (const char* model : {"C001", "C003", "C005"}) {
        SCOPED_TRACE(model);
        EXPECT_EQ(ui.isShown(std::string(kRoleView) + "/rolesShownTra/" + model),
                  std::string(model) == "C003");
    }
}

TEST_F(RoleViewTest, TheUpgradeButtonIsThereExactlyWhileTheHeroCanLevelUp) {
    Open({});
    ShowRoleView();
    const std::string button = std::string(kRoleView) + "/btn_upgrade";
    struct Step {
        int coin, bottles;
        bool shown;
    };
    // Either resource alone is not enough. The last step repeats the second to show that the
    // button comes back after being hidden.
    const Step steps[] = {{12345, 0, false}, {12345, 100, true}, {0, 100, false}, {12345, 100, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.coin) + " coins, " + std::to_string(s.bottles) + " bottles");
        PlayerData::Coin = s.coin;
        PlayerData::PropsData.ExpBottle = s.bottles;
        // The amounts are written straight to the static fields with no notification, so the view
        // has to notice them by itself within one frame.
        ui.step();
        EXPECT_EQ(ui.isShown(button), s.shown);
        EXPECT_EQ(ui.isShown(button + "/redDot"), s.shown);
    }
}

TEST_F(RoleViewTest, LeavingReturnsToTheTabTheBarHoldsAndShowsTheBarAgain) {
    for (const bool fromBattle : {true, false}) {
        SCOPED_TRACE(fromBattle ? "battle tab" : "gear tab");
        // Each round opens a new lobby, so the tab and the hidden bar of the first round do not
        // carry over.
        Open({});
        DownBtns& bar = *Lobby().DownBtns;
        // The exit button takes its destination from this field, so setting it stands in for
        // pressing the tab.
        bar.nowClickBtnTra =
            static_cast<engine::RectTransform*>(&(fromBattle ? bar.battleBtn : bar.equipBtn)->transform());
        // Hidden beforehand, so that finding the bar shown at the end proves the exit brought it
        // back.
        bar.sceneObject().setActive(false);
        ShowRoleView();
        ASSERT_TRUE(ui.press(std::string(kRoleView) + "/btn_Exit"));
        EXPECT_EQ(ui.isShown("Canvas/LobbyView"), fromBattle);
        EXPECT_EQ(ui.isShown("Canvas/EquipView"), !fromBattle);
        EXPECT_FALSE(ui.isShown(kRoleView));
        EXPECT_TRUE(ui.isShown("Canvas/DownBtns"));
    }
}

TEST_F(RoleViewTest, TheSortButtonAlternatesQualityAndLevel) {
    // Level and quality run in opposite directions: 101 has the highest level and the lowest
    // quality. One order can therefore never be mistaken for the other.
    Open({Hero(101, "C001", 7, QualityType::Q10), Hero(102, "C002", 2, QualityType::Q40),
          Hero(103, "C004", 4, QualityType::Q20)});
    ShowRoleView();
    // The list opens sorted by level, 7, 4, 2, so the first press switches to quality, 40, 20, 10.
    // The label names the order now in force, not the one the next press would give.
    EXPECT_EQ(Shown<RoleItem>(&ui.find(kList).transform()), (std::vector<int>{101, 103, 102}));
    const char* labels[] = {"ui_by_quality", "ui_by_level", "ui_by_quality"};
    const std::vector<int> orders[] = {{102, 103, 101}, {101, 103, 102}, {102, 103, 101}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        PressAndSettle(std::string(kRoleView) + "/btn_sort");
        EXPECT_EQ(Text("btn_sort/Text"), LobbyText::Get(labels[i]));
        EXPECT_EQ(Shown<RoleItem>(&ui.find(kList).transform()), orders[i]);
    }
}

TEST_F(RoleViewTest, HeroesMergeByTheirWeaponAndQualityAndTheMergeDotFollows) {
    // Three copies match in hero and quality. Their levels are 1, 1 and 9, so a difference in
    // level does not prevent a merge.
    Open({Hero(101, "C002", 1, QualityType::Q10), Hero(102, "C002", 1, QualityType::Q10),
          Hero(103, "C002", 9, QualityType::Q10)});
    EXPECT_TRUE(Roles().CanSyn());
    ShowRoleView();
    EXPECT_TRUE(ui.isShown(std::string(kRoleView) + "/btn_synthetic/redDot"));

    // Each pair now differs in hero or quality: 101 and 102 share only the hero, 101 and 103 only
    // the quality.
    Open({Hero(101, "C002", 1, QualityType::Q10), Hero(102, "C002", 1, QualityType::Q20),
          Hero(103, "C001", 1, QualityType::Q10)});
    EXPECT_FALSE(Roles().CanSyn());
    ShowRoleView();
    EXPECT_FALSE(ui.isShown(std::string(kRoleView) + "/btn_synthetic/redDot"));
}

TEST_F(RoleViewTest, ModelsPlayTheirEntranceThenIdleAndOneKeepsItsEntrance) {
    struct Case {
        const char* hero;
        const char* after;
    };
    // C001 goes over to Idle after its entrance, while C002 goes on looping Show.
    const Case cases[] = {{"C001", "Idle"}, {"C002", "Show"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        Open({}, c.hero);
        ShowRoleView();
        engine::SkeletonAnimation& model = Model(c.hero);
        // Nothing plays until the show delay has passed.
        EXPECT_EQ(model.currentAnimation(0), "");
        // The small margin puts the check just past the delay, early in the entrance.
        ui.advance(RoleSkeletonAni::kShowDelay + 0.05f);
        EXPECT_EQ(model.currentAnimation(0), "Show");
        EXPECT_FALSE(model.current(0)->loop);
        // The fallback of -1 differs from the expected 0, so a property that was never set cannot
        // pass as one that was reset.
        EXPECT_EQ(model.material()->getFloat(RoleSkeletonAni::GlowLerp, -1), 0);
        EXPECT_EQ(model.material()->getFloat(RoleSkeletonAni::ShiHuaLerp, -1), 0);
        // The margin from the previous advance is still in hand, so this ends just after the
        // entrance, when the follow-up animation is already looping.
        ui.advance(RoleSkeletonAni::kShowSeconds);
        EXPECT_EQ(model.currentAnimation(0), c.after);
        EXPECT_TRUE(model.current(0)->loop);
        Lobby().OpenView(ViewType::Equip);
        EXPECT_FALSE(model.onComplete) << "no longer listening once hidden";
    }
}

// Captures of both views with the data set's art, /tmp/captures/views-*.png.
class GearViewsCaptureTest : public testing::GearViewsFixture {};

TEST_F(GearViewsCaptureTest, BothViewsWithAFullInventory) {
    PlayerData::PropsData.ExpBottle = 40;
    // Slots 2 to 6 are the five gear slots besides the weapon; each gets six drawings.
    for (int slot = 2; slot <= 6; ++slot) PlayerData::PropsData.changeDrawings(slot, 6);
    const QualityType qualities[] = {QualityType::Q10, QualityType::Q20, QualityType::Q30,
                                     QualityType::Q41, QualityType::Q50, QualityType::Q62};
    // The slot order repeats every five entries, so index i here belongs to slot i % 5 below.
    const char* gear[] = {"NK01", "GL02", "AR03", "BT04", "SH01", "NK03", "GL01", "AR02", "BT02", "SH04"};
    const EquipType slots[] = {EquipType::Necklace, EquipType::Gloves, EquipType::Cuirass, EquipType::Belt,
                               EquipType::Shoes};
    std::vector<BackpackItemData> inventory = {Hero(kHeroId, "C003", 12, QualityType::Q30, kEquipped)};
    // Ids 1 to 5 are worn, one per slot, at levels 8 to 12. The offset of 2 starts the qualities
    // at 30, so they run 30, 41, 50, 62, 10.
    for (int i = 0; i < 5; ++i)
        inventory.push_back(Gear(i + 1, gear[i], slots[i], 8 + i, qualities[(i + 2) % 6], kEquipped));
    // Ids 10 to 31 fill the bag. Gear and slot stay paired because both indices are shifted by
    // five: i = 7 gives gear[2], AR03, with slots[2], Cuirass, at level 1 + 49 % 15 = 5 and
    // quality 20.
    for (int i = 0; i < 22; ++i)
        inventory.push_back(
            Gear(10 + i, gear[(i + 5) % 10], slots[(i + 5) % 5], 1 + (i * 7) % 15, qualities[i % 6]));
    const char* heroes[] = {"C001", "C002", "C004", "C005", "C006", "C002", "C001"};
    // Ids from 200 up stay clear of the gear and of the hero in use at 100. Taking i % 5 leaves
    // out the sixth quality, 62.
    for (int i = 0; i < 7; ++i)
        inventory.push_back(Hero(200 + i, heroes[i], 1 + (i * 5) % 9, qualities[i % 5]));
    OpenWith(inventory, kHeroId, "C003");
    std::filesystem::create_directories("/tmp/captures");

    Lobby().OpenView(ViewType::Equip);
    ui.advance(1.5f);
    EXPECT_TRUE(ui.capture("/tmp/captures/views-equip.png"));
    // The character view is reached through the equipment view's own button, so the capture also
    // depends on that path working.
    ASSERT_TRUE(ui.press("Canvas/EquipView/btn_changeRole"));
    ui.advance(1.5f);
    EXPECT_TRUE(ui.capture("/tmp/captures/views-role.png"));
}

// The tutorial's steps on the two views, as the player meets them.
TEST_F(GearViewsCaptureTest, TheTutorialStepsOnBothViews) {
    // Keeps the guide steps written below in memory instead of the stored preferences; it has to
    // come before anything reads or writes them.
    engine::Preferences::instance().useMemory();
    PlayerData::PropsData.ExpBottle = 40;
    // Past the first hero pick (a step under it waits for it), whose hero the heroes' step points at.
    PlayerData::NoviceGuide["guide_1st5pick1"] = 1;
    OpenWith({Hero(kHeroId, "C001", 2, QualityType::Q10, kEquipped),
              Hero(kHeroId + 1, "C002", 1, QualityType::Q10),
              Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q20),
              Gear(2, "GL02", EquipType::Gloves, 1, QualityType::Q10)},
             kHeroId, "C001");
    GuideManager::Create();
    std::filesystem::create_directories("/tmp/captures");
    struct Step {
        int index;
        ViewType view;
        const char* capture;
    };
    const Step steps[] = {{1, ViewType::Equip, "views-guide-1.png"},
                          {4, ViewType::Equip, "views-guide-4.png"},
                          {5, ViewType::Role, "views-guide-5.png"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.capture);
        // Going back to the battle view makes the next OpenView a real change, even though steps 1
        // and 4 both use the equipment view.
        Lobby().OpenView(ViewType::Battle);
        // The saved step must be in place before the view opens, because opening the view is what
        // starts steps 1 and 5.
        engine::Preferences::instance().setInt("guide_character", s.index);
        // Opening the view is not relied on to start step 4, so it is triggered by hand once the
        // view is up.
        if (s.index == 4) {
            Lobby().OpenView(s.view);
            GuideManager::GuideStepAction("guide_character", s.index);
        } else {
            Lobby().OpenView(s.view);
        }
        // Waits for the mask's hole to finish moving, plus a little, so the capture shows it at
        // rest.
        ui.advance(GuideMask::kHoleSeconds + 0.3f);
        // The saved step has moved on by one although nothing was pressed: showing step 4 already
        // stores 5.
        EXPECT_EQ(GuideManager::SavedStep("guide_character"), s.index + 1);
        EXPECT_TRUE(ui.capture(std::string("/tmp/captures/") + s.capture));
    }
}

}  // namespace
}  // namespace game
