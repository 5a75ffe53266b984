// The merge screens and the merge-all result in the built lobby on the game's
// data set: the merge dots and merge-all button, choosing a main item and its
// materials, the filter, and where the result view leads. Writes the
// equipment merge screen to /tmp/captures/talents-merge.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/UIConst.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "lobby/gear/AniSyntheticView.h"
#include "lobby/gear/EquipSyntheticView.h"
#include "lobby/gear/GearViewParts.h"
#include "lobby/gear/RoleSyntheticView.h"
#include "lobby/gear/SyntheticViewBase.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "tests/lobby/gear/GearViewsFixture.h"

namespace game::testing {
namespace {

constexpr const char* kMerge = "Canvas/EquipSyntheticView";

class SyntheticViewTest : public GearViewsFixture {
protected:
    // The account manager is a singleton that outlives the lobby, so a merge reply stored by one
    // test has to be dropped here or the next test would start with it.
    void TearDown() override {
        AccountManager::Instance().ComplexData.reset();
        GearViewsFixture::TearDown();
    }
    // Adds an equipped hero 900 to the given gear, since OpenWith is told that 900 is the hero in
    // use. Tests number their gear from 1 upwards and so never clash with that id. The extra frame
    // lets the screen settle before cards are read.
    void OpenMerge(std::vector<BackpackItemData> inventory) {
        inventory.push_back(Hero(900, "C001", 1, QualityType::Q10, kEquipped));
        OpenWith(std::move(inventory), 900, "C001");
        GearViewParts::OpenWithoutTabBar(ViewType::EquipSyn);
        ui.step();
    }
    EquipSyntheticView& View() { return *Lobby().EquipSyntheticView; }
    // Finds a card by item id in allEquips, which also holds the cards a selection has moved out
    // of the list. An unknown id records a failure but returns the first card, so the test runs on
    // with the wrong card and later failures may only follow from this one. The view must hold at
    // least one card.
    EquipItem& Copy(int itemId) {
        for (const auto& ref : View().allEquips) {
            if (ref && ref->ItemId() == itemId) return *ref;
        }
        ADD_FAILURE() << "no copy " << itemId;
        return *View().allEquips.front();
    }
    // Invokes the click handler directly, so a locked card, or one that is out of sight, can be
    // pressed too. The default 0.6 seconds gives a card time to finish its flight into a slot
    // before the next check.
    void Press(EquipItem& card, float settle = 0.6f) {
        card.Btn_click->onClick().invoke();
        ui.advance(settle);
    }
    bool Locked(EquipItem& card) { return card.trans_lock->sceneObject().activeSelf(); }
    // Ids of the cards under the list root only. Cards parked under trans_pool are left out, which
    // is how the tests see the effect of a filter or a selection.
    std::vector<int> Listed() { return Shown<EquipItem>(View().trans_EquipRoot.get()); }
    // The character merge screen with the one hero `heroId` of quality `quality` chosen as its main item;
    // null when the screen does not list it alone.
    RoleItem* PreviewHero(const char* heroId, QualityType quality) {
        OpenWith({Hero(1, heroId, 1, quality, kEquipped)}, 1, heroId);
        GearViewParts::OpenWithoutTabBar(ViewType::RoleSyn);
        ui.step();
        const RoleSyntheticView& roles = *Lobby().RoleSyntheticView;
        // With exactly one card, front() can only be the requested hero. Callers must check for
        // null before they use the result.
        if (roles.allRoles.size() != 1) return nullptr;
        RoleItem* hero = roles.allRoles.front().get();
        hero->btn_click->onClick().invoke();
        ui.advance(0.6f);
        return hero;
    }
};

constexpr const char* kHeroTip = "Canvas/RoleSyntheticView/trans_SelectTip/";

TEST_F(SyntheticViewTest, MergeDotsAndMergeAllFollowTheFormulaOfEachQuality) {
    struct Case {
        const char* what;
        // Ids expected to carry a dot; a listed card whose id is absent must show none.
        std::vector<BackpackItemData> gear;
        std::vector<int> dotted;
        bool mergeAll;
    };
    // The main item is not part of the need: at quality 10 it takes two further copies, so three
    // copies dot all three and two copies dot none. In the fourth case each 41 can take the single
    // 40, but that 40 has no partner, because it needs another 40 as in the last case. Hence 1 and
    // 3 are dotted and 2 is not.
    const std::vector<Case> cases = {
        {"no equipment", {}, {}, false},
        {"three copies of one item, two needed",
         {Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q10),
          Gear(2, "NK01", EquipType::Necklace, 1, QualityType::Q10),
          Gear(3, "NK01", EquipType::Necklace, 1, QualityType::Q10)},
         {1, 2, 3},
         true},
        {"two copies are one short",
         {Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q10),
          Gear(2, "NK01", EquipType::Necklace, 1, QualityType::Q10)},
         {},
         false},
        {"a 41 eats a 40 of its slot, another 41 does not count",
         {Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q41),
          Gear(2, "NK02", EquipType::Necklace, 1, QualityType::Q40),
          Gear(3, "NK03", EquipType::Necklace, 1, QualityType::Q41)},
         {1, 3},
         false},
        {"two 40s dot each other but merge-all skips 40",
         {Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q40),
          Gear(2, "NK02", EquipType::Necklace, 1, QualityType::Q40)},
         {1, 2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMerge(c.gear);
        for (const auto& ref : View().allEquips) {
            const bool dotted = std::find(c.dotted.begin(), c.dotted.end(), ref->ItemId()) != c.dotted.end();
            EXPECT_EQ(DotShown(ref->img_redDot), dotted) << ref->ItemId();
            // The drawn dot and the rule behind it are checked apart, so a correct result with a
            // stale picture still fails.
            EXPECT_EQ(ref->IsCanSyn(), dotted);
        }
        EXPECT_EQ(View().canOnceSyn(), c.mergeAll);
        EXPECT_EQ(View().btn_syn->interactable(), c.mergeAll);
        // Leaves the lobby, so that the next case builds its cards from its own inventory and not
        // on top of this one.
        engine::SceneManager::loadScene(lobbytest::kElsewhere);
        ui.step();
    }
}

TEST_F(SyntheticViewTest, AMainItemListsItsSlotWithFittingBaseGradesFirstAndFillsTwoSlots) {
    // Card 1 becomes the main item, with 2 and 3 as its fitting copies at levels 1 and 2. Each of
    // the others differs in one respect that matters: 4 in item, 5 in slot, 6 in quality.
    OpenMerge({Gear(1, "NK01", EquipType::Necklace, 3, QualityType::Q10),
               Gear(2, "NK01", EquipType::Necklace, 1, QualityType::Q10),
               Gear(3, "NK01", EquipType::Necklace, 2, QualityType::Q10),
               Gear(4, "NK02", EquipType::Necklace, 1, QualityType::Q10),
               Gear(5, "GL01", EquipType::Gloves, 1, QualityType::Q10),
               Gear(6, "NK01", EquipType::Necklace, 1, QualityType::Q20)});
    EXPECT_TRUE(ui.isShown(std::string(kMerge) + "/text_nullSelectTip"));
    Press(Copy(1));
    // Compares addresses: the view keeps the listed card itself as its main item, not a duplicate
    // of it.
    EXPECT_EQ(View().SynItem.get(), &Copy(1));
    EXPECT_FALSE(View().IsOne);
    EXPECT_EQ(ui.text(std::string(kMerge) + "/trans_tipNeedRoot/text_tipNeedInfo"),
              "Need:2×Same quality same equipment");
    EXPECT_TRUE(ui.isShown(std::string(kMerge) + "/trans_SelectTip"));
    // The screen has two sets of material slots, and the need of 2 must bring up the pair and keep
    // the single slot hidden.
    EXPECT_TRUE(ui.isShown(std::string(kMerge) + "/EquipItem_2_1"));
    EXPECT_FALSE(ui.isShown(std::string(kMerge) + "/EquipItem_1_1"));
    // Only necklaces stay; the fitting copies lead the list, the rest are locked.
    const std::vector<int> listed = Listed();
    ASSERT_EQ(listed.size(), 5u);
    // Card 3 at level 2 is expected ahead of card 2 at level 1. Only these two places are pinned;
    // the order of the three cards behind them is left open.
    EXPECT_EQ(std::vector<int>(listed.begin(), listed.begin() + 2), (std::vector<int>{3, 2}));
    EXPECT_FALSE(Locked(Copy(2)));
    EXPECT_TRUE(Locked(Copy(4))) << "another item";
    EXPECT_TRUE(Locked(Copy(6))) << "another tier";
    EXPECT_FALSE(Locked(Copy(1)));
    // The gloves card is parked, not destroyed, so it can come back when the selection is dropped.
    EXPECT_EQ(Copy(5).transform().parent(), View().trans_pool.get());

    // A copy pressed twice while it flies fills one slot only.
    Copy(2).Btn_click->onClick().invoke();
    // Well short of the 0.6 seconds a press normally gets, so the second press arrives while the
    // first is still under way.
    ui.advance(0.15f);
    Copy(2).Btn_click->onClick().invoke();
    ui.advance(0.6f);
    EXPECT_EQ(View().SynPropItem1.get(), &Copy(2));
    // If the second press counted, one card could serve as both materials, or be taken straight
    // out again.
    EXPECT_EQ(View().SynPropItem2.get(), nullptr);
    EXPECT_EQ(View().EquipItem_2_1->ItemId(), 2);
    EXPECT_EQ(View().EquipItem_2_2->ItemId(), 0);
    // One material of two is not enough to offer the merge.
    EXPECT_FALSE(ui.isShown(std::string(kMerge) + "/btn_comp"));
    Press(Copy(3));
    EXPECT_EQ(View().SynPropItem2.get(), &Copy(3));
    EXPECT_EQ(View().EquipItem_2_2->ItemId(), 3);
    ui.step();
    EXPECT_TRUE(ui.isShown(std::string(kMerge) + "/btn_comp"));
    // The first-hero pick a fresh lobby may offer stays out of the picture.
    if (auto* pick = Lobby().OpenOneOfFivePanel.get()) pick->sceneObject().setActive(false);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/talents-merge.png"));

    // Pressing a placed material takes it out; the slot's press does the same.
    Press(Copy(2));
    EXPECT_EQ(View().SynPropItem1.get(), nullptr);
    // Slot 1 reads 0 and not 3: the material left in slot 2 does not move up into the free place.
    EXPECT_EQ(View().EquipItem_2_1->ItemId(), 0);
    EXPECT_FALSE(Copy(2).IsSelectToMat());
    Press(*View().EquipItem_2_2);
    EXPECT_EQ(View().SynPropItem2.get(), nullptr);
    ui.step();
    EXPECT_FALSE(ui.isShown(std::string(kMerge) + "/btn_comp"));

    // Dropping the selection lists every card again, highest quality first.
    Press(*View().EquipItem_select);
    EXPECT_EQ(View().SynItem.get(), nullptr);
    EXPECT_EQ(Listed().size(), 6u);
    // Card 6 is the only one of quality 20, so it must lead. The count of six shows that the
    // gloves card has returned from the pool.
    EXPECT_EQ(Listed().front(), 6);
    EXPECT_TRUE(ui.isShown(std::string(kMerge) + "/text_nullSelectTip"));
}

TEST_F(SyntheticViewTest, AOneMaterialMergeTakesAnyBaseGradeOfItsSlotAndShowsTheSlotIcon) {
    // Card 2 is another item than the main one, so its acceptance shows that a 41 asks only for
    // the slot and quality 40. Card 3 shares the slot but has quality 42 and must be refused.
    OpenMerge({Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q41),
               Gear(2, "NK02", EquipType::Necklace, 4, QualityType::Q40),
               Gear(3, "NK03", EquipType::Necklace, 1, QualityType::Q42)});
    Press(Copy(1));
    EXPECT_TRUE(View().IsOne);
    EXPECT_EQ(ui.text(std::string(kMerge) + "/trans_tipNeedRoot/text_tipNeedInfo"),
              "Need:1×same quality of the same parts");
    EXPECT_TRUE(ui.isShown(std::string(kMerge) + "/EquipItem_1_1"));
    // No material is placed yet, so the slot shows the icon of an equipment type and not of an
    // item.
    EXPECT_EQ(View().EquipItem_1_1->img_equipIcon->sprite(), UIConst::GetEquipTypeIconSprite(2));
    EXPECT_TRUE(Locked(Copy(3))) << "a sub-grade never feeds a merge";
    Press(Copy(2));
    EXPECT_EQ(View().EquipItem_1_1->ItemId(), 2);
    // The main item is level 1, so Lv.4 can only have come from the placed card.
    EXPECT_EQ(View().EquipItem_1_1->text_level->text(), "Lv.4");
    // While the one slot is taken another candidate does nothing.
    Press(Copy(3));
    // The press reaches the handler in spite of the lock, so the handler itself has to leave card
    // 2 in place.
    EXPECT_EQ(View().SynPropItem1.get(), &Copy(2));
    // The preview: the next quality's cap and value, and no skill for 41 -> 42.
    EXPECT_FALSE(ui.isShown(std::string(kMerge) + "/trans_SelectTip/text_upSkillInfo"));
    EXPECT_EQ(ui.text(std::string(kMerge) + "/trans_SelectTip/text_nowValue"),
              std::to_string(Copy(1).Value()));
}

TEST_F(SyntheticViewTest, ThePreviewNamesTheMainItemAndTheSkillItsNextQualityOpensOnBothScreens) {
    // The expected text comes from the skill table with its colour tags removed, as the label is
    // compared without them. A missing skill gives "?", so the comparison fails readably instead
    // of reading through null.
    const auto skillText = [](int skillId) {
        const static_gearskill_data* skill = static_gearskill_data::GetTable(skillId, false);
        return skill ? VaskAlgo::RemoveRichTextColor(skill->SkillShortDESC) : std::string("?");
    };
    const std::string tip = std::string(kMerge) + "/trans_SelectTip/";
    const struct {
        QualityType quality;
        bool skillLine;  // 20 -> 30 opens the blue skill; 10 -> 20 none
    } cases[] = {{QualityType::Q20, true}, {QualityType::Q10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        OpenMerge({Gear(1, "NK01", EquipType::Necklace, 1, c.quality)});
        Press(Copy(1));
        const static_gear_data* gear = Copy(1).Tab();
        ASSERT_NE(gear, nullptr);
        EXPECT_EQ(ui.text(tip + "text_selectName"), LobbyText::Get(gear->Name));
        // The cap of the present quality; the cap after the merge has a label of its own,
        // text_upMaxLevel.
        EXPECT_EQ(ui.text(tip + "text_nowMaxLevel"), std::to_string(Copy(1).Maxlevel()));
        EXPECT_EQ(ui.isShown(tip + "text_upSkillInfo"), c.skillLine);
        if (c.skillLine) {
            EXPECT_EQ(ui.text(tip + "text_upSkillInfo"), skillText(gear->BlueSkill));
            CaptureUncovered("equip-merge-preview");
        }
    }

    // The character screen fills its own tip from the hero table, so the name and the skill opened
    // by 20 -> 30 are checked there again.
    const RoleItem* hero = PreviewHero("C001", QualityType::Q20);
    ASSERT_NE(hero, nullptr);
    // kHeroTip is a plain char pointer, and a literal can be appended only once it is a
    // std::string.
    const std::string heroTip = kHeroTip;
    ASSERT_NE(hero->Tab(), nullptr);
    EXPECT_EQ(ui.text(heroTip + "text_selectName"), LobbyText::Get(hero->Tab()->Name));
    EXPECT_TRUE(ui.isShown(heroTip + "text_upSkillInfo"));
    EXPECT_EQ(ui.text(heroTip + "text_upSkillInfo"), skillText(hero->Tab()->BlueSkill));
    CaptureUncovered("role-merge-preview");
}

TEST_F(SyntheticViewTest, EveryHerosPreviewShowsTheCapAndStatsOfItsNextQuality) {
    // The heroes are previewed at quality 20, so the expected numbers come from the row for
    // quality 30. All three heroes are held to the same Weapon row, whichever weapon they carry.
    const int upKey = TabGet::Get_static_upgrade_data_ORDERID(static_cast<int>(EquipType::Weapon),
                                                              static_cast<int>(QualityType::Q30));
    const static_upgrade_data* up = static_upgrade_data::GetTable(upKey, false);
    ASSERT_NE(up, nullptr);
    const std::string tip = kHeroTip;
    for (const char* heroId : {"C001", "C002", "C006"}) {  // C001 alone has weapon row 1
        SCOPED_TRACE(heroId);
        const RoleItem* card = PreviewHero(heroId, QualityType::Q20);
        ASSERT_NE(card, nullptr);
        const static_character_attribute* hero = card->Tab();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(ui.text(tip + "text_upMaxLevel"), std::to_string(up->LevelCap));
        // Health after the merge is the hero's own base value plus the bonus of the upgrade row,
        // not the bonus alone.
        EXPECT_EQ(ui.text(tip + "text_upHpValue"), std::to_string(hero->Hp + up->EvolveHp));
        CaptureUncovered(std::string("role-merge-preview-") + heroId);
    }
}

TEST_F(SyntheticViewTest, AFilterKeepsOneSlotAndChoosingAMainItemUndoesIt) {
    OpenMerge({Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q10),
               Gear(2, "GL01", EquipType::Gloves, 1, QualityType::Q10),
               Gear(3, "GL02", EquipType::Gloves, 1, QualityType::Q20)});
    struct Case {
        int button;
        std::vector<int> kept;
    };
    // Button 1 keeps the two gloves, button 4 the necklace, and button 0 lifts the filter. Each
    // choice replaces the one before, so going from 1 to 4 does not end in an empty list.
    for (const Case& c : {Case{1, {3, 2}}, Case{4, {1}}, Case{0, {3, 1, 2}}}) {
        SCOPED_TRACE(c.button);
        View().btnFiltrateEvent();
        EXPECT_TRUE(View().isShowBtns);
        View().btnsortBtnsEvent(c.button);
        ui.advance(0.3f);
        EXPECT_FALSE(View().isShowBtns) << "the panel closes";
        std::vector<int> listed = Listed();
        std::vector<int> kept = c.kept;
        // Both sides are sorted because only membership matters here, not the order of the cards.
        std::sort(listed.begin(), listed.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(listed, kept);
        EXPECT_EQ(ui.isShown(std::string(kMerge) + "/btn_filtrate/trans_all"), c.button == 0);
    }
    View().btnFiltrateEvent();
    View().btnsortBtnsEvent(4);  // necklaces only
    ui.advance(0.3f);
    Press(Copy(1));
    Press(*View().EquipItem_select);
    // Before the main item was chosen the filter left one card. Three cards now mean that dropping
    // the selection did not bring the filter back.
    EXPECT_EQ(Listed().size(), 3u);
}

TEST_F(SyntheticViewTest, TheResultViewRemovesAndReturnsByTheReplysKindNotByItsDecoration) {
    OpenMerge({Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q10),
               Gear(2, "NK01", EquipType::Necklace, 1, QualityType::Q10)});
    struct Case {
        const char* what;
        std::vector<Backpack> backpack;
        bool equipment;
    };
    // One equipment entry is enough to make a reply an equipment result; the other case has no
    // entries at all.
    Backpack gear;
    gear.id = 1;
    gear.itemId = "NK01";
    gear.type = 2;
    gear.subtype = 2;
    gear.quality = 20;
    gear.lv = 1;
    gear.status = 1;
    const std::vector<Case> cases = {{"an empty result is a hero result", {}, false},
                                     {"an equipment entry", {gear}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComplexData reply;
        reply.body.complex.backpack = c.backpack;
        // Stored before the view opens, so the view finds this reply and not that of the previous
        // case.
        AccountManager::Instance().ComplexData = reply;
        Lobby().OpenView(ViewType::AniSyn);
        AniSyntheticView& result = *Lobby().AniSyntheticView;
        // Set to heroes in both cases. In the equipment case the decoration therefore contradicts
        // the reply, and the checks below show which of the two decides where the exit leads.
        result.SetItemType(AniSyntheticView::kHeroes);
        EXPECT_TRUE(result.roles.front()->sceneObject().activeSelf());
        EXPECT_FALSE(result.equips.front()->sceneObject().activeSelf());
        EXPECT_FALSE(ui.isShown("Canvas/AniSyntheticView/btn_exit"));
        // Goes 0.2 seconds past the end of the clip, as the exit button stays hidden while the
        // clip plays.
        ui.advance(AniSyntheticView::kClipSeconds + 0.2f);
        EXPECT_TRUE(ui.isShown("Canvas/AniSyntheticView/btn_exit"));
        EXPECT_EQ(result.isEquip, c.equipment);
        EXPECT_TRUE(ui.isShown("Canvas/RewardOnLobbyPanel"));
        ASSERT_TRUE(ui.press("Canvas/AniSyntheticView/btn_exit"));
        ui.step();
        EXPECT_EQ(ui.isShown("Canvas/EquipSyntheticView"), c.equipment);
        EXPECT_EQ(ui.isShown("Canvas/RoleSyntheticView"), !c.equipment);
        // Both cases share one lobby, so the reward panel is hidden by hand; otherwise the second
        // case would find it still open from the first.
        Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    }
}

TEST_F(SyntheticViewTest, TheCharacterScreenOffersTheSameHeroAndLeavesToTheCharacterView) {
    // Heroes 1, 2 and 4 are one main item with its two materials, and hero 3 is the outsider.
    OpenWith({Hero(1, "C001", 1, QualityType::Q10, kEquipped), Hero(2, "C001", 1, QualityType::Q10),
              Hero(3, "C004", 1, QualityType::Q10), Hero(4, "C001", 1, QualityType::Q10)},
             1, "C001");
    GearViewParts::OpenWithoutTabBar(ViewType::RoleSyn);
    ui.step();
    RoleSyntheticView& view = *Lobby().RoleSyntheticView;
    RoleItem* main = nullptr;
    RoleItem* same = nullptr;
    RoleItem* other = nullptr;
    for (const auto& ref : view.allRoles) {
        if (ref->ItemId() == 1) main = ref.get();
        if (ref->ItemId() == 2) same = ref.get();
        if (ref->ItemId() == 3) other = ref.get();
    }
    // Stops here if a card is missing, since the pointers are used unchecked from now on.
    ASSERT_TRUE(main && same && other);
    EXPECT_TRUE(main->img_redDot->sceneObject().activeSelf());
    EXPECT_FALSE(other->img_redDot->sceneObject().activeSelf()) << "a hero of another weapon";
    // A merge needs three copies counting the main item, and there are just three with hero 1. So
    // the hero in use has to count for merge-all.
    EXPECT_TRUE(view.canOnceSyn());
    // The hero in use can be the main item, and carries its mark.
    main->btn_click->onClick().invoke();
    ui.advance(0.6f);
    EXPECT_EQ(view.SynItem.get(), main);
    EXPECT_TRUE(main->trans_use->sceneObject().activeSelf());
    EXPECT_FALSE(same->trans_lock->sceneObject().activeSelf());
    EXPECT_TRUE(other->trans_lock->sceneObject().activeSelf());
    EXPECT_EQ(ui.text("Canvas/RoleSyntheticView/trans_tipNeedRoot/text_tipNeedInfo"),
              "Need:2×The same quality the same character");
    ASSERT_TRUE(ui.press("Canvas/RoleSyntheticView/btn_exit"));
    ui.advance(0.3f);
    EXPECT_TRUE(ui.isShown("Canvas/RoleView"));
    EXPECT_FALSE(ui.isShown("Canvas/DownBtns"));
}

}  // namespace
}  // namespace game::testing
