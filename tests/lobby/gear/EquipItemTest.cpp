/*
 * Checks the equipment card against small hand-made tables, with no server involved. Tests fill a
 * card with InitData and read back its value, skills, texts, pictures and marks; expected numbers
 * come from the rows added in the set-up, which must exist before a card is filled. Where coins or
 * drawings matter, a test changes the static PlayerData counters and then steps the runner,
 * because the card compares them during a frame. Further tests cover how a pressed card fills the
 * merge slots, how a press opens the detail panel, and how a text follows a drawing counter.
 */
#include "lobby/gear/EquipItem.h"

#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/CardLook.h"
#include "lobby/gear/DrawingItem.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/shell/LobbyUIController.h"
#include "tests/lobby/gear/CardFixture.h"

namespace game::testing {
namespace {

// The slots split the two kinds of item: the rows for gloves give attack and those for the cuirass
// give health.
constexpr int kGloves = 3;
constexpr int kCuirass = 4;

class EquipItemTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        EquipItem::RegisterPrefab();
        // The skill columns mix real ids with 0 and -1, so that the tier test can show which
        // values count as no skill.
        AddRow(1, Gear("AT01", "GL01", kGloves, {1, 0, 3, -1, 5}));
        AddRow(2, Gear("HP01", "AR01", kCuirass, {}));
        // The key runs on through both slots. Eight qualities with two rows each use the keys 1 to
        // 16, so no row replaces another.
        int key = 1;
        for (const int quality : {10, 20, 30, 40, 41, 42, 50, 60}) {
            // Attack row: 50 at the base, 7 for each level gained, 30 from evolving, and a cap of
            // level 10. The same numbers for every quality keep the expected values independent of
            // the grade.
            AddRow(key++, Stats(kGloves, quality, 50, 7, 30, false, 10));
            // A health row: its attack columns must not count.
            static_upgrade_data health = Stats(kCuirass, quality, 200, 11, 40, true, 10);
            // Large enough to be noticed: if an attack column leaked into a health item, its value
            // would be off by hundreds.
            health.BaseAtk = 999;
            health.UpgradeATK = 999;
            AddRow(key++, health);
        }
        LevelCosts<static_gear_paper>(10);
    }

    // Builds a gear row. Its type, together with the quality given to the card, selects the stat
    // row, so the type must be a slot that the set-up has stats for.
    static static_gear_data Gear(const char* id, const char* image, int type, GradeSkillColumns skills) {
        static_gear_data row;
        row.WeaponId = id;
        row.Type = type;
        row.ImageId = image;
        row.GreenSkill = skills.Green;
        row.BlueSkill = skills.Blue;
        row.PurpleSkill = skills.Purple;
        row.GoldSkill = skills.Gold;
        row.RedSkill = skills.Red;
        return row;
    }

    // Looks at the object's own switch and ignores hidden parents, so a mark can be judged
    // wherever the card hangs.
    static bool Shown(const engine::Ref<engine::Image>& image) { return image->sceneObject().activeSelf(); }
    static bool Shown(const engine::Ref<engine::Transform>& mark) { return mark->sceneObject().activeSelf(); }
};

// The value is base plus evolve plus one step for each level above the first. Gloves at level 4
// give 50 + 3 * 7 + 30 = 101, and the cuirass at level 10 gives 200 + 9 * 11 + 40 = 339.
TEST_F(EquipItemTest, ValueKindAndValueFollowTheStatRowAndLevel) {
    struct Case {
        const char* id;
        int level;
        int valueType;
        int value;
        const char* picture;
    };
    const Case cases[] = {
        {"AT01", 1, 1, 50 + 30, "Icons/GL01"},  // level 1: base and evolve only
        {"AT01", 4, 1, 50 + 3 * 7 + 30, "Icons/GL01"},
        {"HP01", 1, 2, 200 + 40, "Icons/AR01"},  // any base health makes a health item
        {"HP01", 10, 2, 200 + 9 * 11 + 40, "Icons/AR01"},
    };
    // One card is filled again for each case, so a value or picture left over from the previous
    // item would show up as a failure.
    EquipItem& card = NewCard<EquipItem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
        card.InitData(7, c.id, false, c.level, 40, false);
        EXPECT_EQ(card.ValueType(), c.valueType);
        EXPECT_EQ(card.Value(), c.value);
        EXPECT_EQ(card.Maxlevel(), 10);
        EXPECT_EQ(card.text_level->text(), "Lv." + std::to_string(c.level));
        EXPECT_EQ(card.img_equipIcon->spritePath(), c.picture);
    }
    // The card still holds the last case, the cuirass at quality 40. The number in its slot icon
    // is the slot, while both backgrounds carry the number for the quality.
    EXPECT_EQ(card.EquipType(), EquipType::Cuirass);
    EXPECT_EQ(card.img_equipIconBg->spritePath(), "Sprite/quality_bg_3");
    EXPECT_EQ(card.img_equipTypeIcon->spritePath(), "Sprite/slot_icon_4");
    EXPECT_EQ(card.img_equipTypeBg->spritePath(), "Sprite/slot_bg_3");
}

TEST_F(EquipItemTest, UpgradeMovesTheValueAndKeepsCapAndSkillsEvenBeyondTheCap) {
    EquipItem& card = NewCard<EquipItem>();
    card.InitData(7, "AT01", true, 2, 42, false);
    // A copy, so that the comparison after each upgrade is with the skills as they were and not
    // with the card's current list.
    const std::vector<int> skills = card.weaponSkills();
    // Level 12 lies beyond the cap of 10 and is taken as given: the value becomes 50 + 11 * 7 + 30
    // = 157 while the cap stays 10.
    for (const int level : {3, 10, 12}) {
        SCOPED_TRACE(level);
        card.Upgrade(level);
        EXPECT_EQ(card.level(), level);
        EXPECT_EQ(card.Value(), 50 + (level - 1) * 7 + 30);
        EXPECT_EQ(card.text_level->text(), "Lv." + std::to_string(level));
        EXPECT_EQ(card.Maxlevel(), 10);
        EXPECT_EQ(card.weaponSkills(), skills);
    }
}

// Skills add up as the tiers rise, and a column with 0 or -1 adds nothing. Quality 30 therefore
// shows the same list as 20, and 50 the same as 40. Qualities 41 and 42 keep the skills of 40 and
// differ by the badge.
TEST_F(EquipItemTest, SkillsOpenByTierAndTheBadgeShowsTheSubGrade) {
    struct Case {
        int quality;
        std::vector<int> skills;
        const char* badge;  // nullptr: hidden
    };
    // Columns green 1, blue 0, purple 3, gold -1, red 5.
    const Case cases[] = {
        {10, {}, nullptr}, {20, {1}, nullptr}, {30, {1}, nullptr},    {40, {1, 3}, nullptr},
        {41, {1, 3}, "Ⅰ"}, {42, {1, 3}, "Ⅱ"},  {50, {1, 3}, nullptr}, {60, {1, 3, 5}, nullptr},
    };
    EquipItem& card = NewCard<EquipItem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        card.InitData(7, "AT01", false, 1, c.quality, false);
        EXPECT_EQ(card.weaponSkills(), c.skills);
        EXPECT_EQ(Shown(card.trans_quaImg), c.badge != nullptr);
        // With the badge hidden its text is not checked, since nobody sees what it holds.
        if (c.badge) {
            EXPECT_EQ(card.text_quaUp->text(), c.badge);
        }
    }
}

// Two results are kept apart. Whether the card can go up depends on coins, drawings and the cap;
// the arrow also needs the item to be equipped, allowed to show it and not placed under the bare
// parent.
TEST_F(EquipItemTest, TheArrowShowsOnlyForAnEquippedAffordableItemBelowItsCap) {
    struct Case {
        const char* what;
        bool isUse;
        int level;
        int coin;
        int drawings;
        bool underRoot;
        bool arrowAllowed;
        bool canUp;
        bool arrow;
    };
    // Level 3 costs 300 coins and 3 drawings; the cap is 10.
    const Case cases[] = {
        {"equipped, just affordable", true, 3, 300, 3, false, true, true, true},
        {"one coin short", true, 3, 299, 3, false, true, false, false},
        {"one drawing short", true, 3, 300, 2, false, true, false, false},
        {"at the cap, rich", true, 10, 100000, 100, false, true, false, false},
        {"not equipped", false, 3, 300, 3, false, true, true, false},
        {"under Root", true, 3, 300, 3, true, true, true, false},
        {"arrow forbidden", true, 3, 300, 3, false, false, true, false},
    };
    engine::Transform& canvas = engine::SceneObject::create<engine::RectTransform>("Canvas").transform();
    // The card recognises this parent by its name, so the name has to come from the constant. The
    // list next to it is an ordinary parent for comparison.
    engine::SceneObject& root = engine::widgets::object(EquipItem::kBareParentName, canvas);
    engine::SceneObject& list = engine::widgets::object("List", canvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData::Coin = c.coin;
        // The counters are cleared first because changeDrawings adds to them; without this the
        // drawings of earlier cases would pile up and pay for the later ones.
        PlayerData::PropsData = {};
        PlayerData::PropsData.changeDrawings(kGloves, c.drawings);
        // A new card for each case, since the parent is given when the card is made.
        EquipItem& card = NewCard<EquipItem>(c.underRoot ? &root.transform() : &list.transform());
        card.InitData(7, "AT01", c.isUse, c.level, 40, false);
        card.setImgUpActive(c.arrowAllowed);
        runner.step();
        EXPECT_EQ(card.IsCandUp(), c.canUp);
        EXPECT_EQ(Shown(card.img_up), c.arrow);
        // Under the bare parent the level text is hidden along with the arrow.
        EXPECT_EQ(card.text_level->sceneObject().activeSelf(), !c.underRoot);
    }
}

TEST_F(EquipItemTest, ACardInTheBattleSceneRunsNoUpgradeCheck) {
    PlayerData::Coin = 100000;
    PlayerData::PropsData.changeDrawings(kGloves, 100);
    EquipItem& card = NewCard<EquipItem>();
    // The last argument marks the battle scene. The card is worn, at level 1 and easily
    // affordable, so nothing but this flag can keep the arrow away.
    card.InitData(7, "AT01", true, 1, 40, true);
    runner.step();
    EXPECT_FALSE(card.IsCandUp());
    EXPECT_FALSE(Shown(card.img_up));
}

TEST_F(EquipItemTest, TheArrowBouncesOnceHoweverOftenItIsHiddenAndShown) {
    PlayerData::Coin = 100000;
    PlayerData::PropsData.changeDrawings(kGloves, 100);
    EquipItem& card = NewCard<EquipItem>();
    card.InitData(7, "AT01", true, 1, 40, false);
    runner.step();
    ASSERT_TRUE(Shown(card.img_up));
    // After one bounce time the arrow should be at the far end of its movement, which shows that
    // the tween is running before the repeated hiding begins.
    runner.advance(EquipItem::kUpBounceSeconds);
    EXPECT_NEAR(card.img_up->transform().localPosition().y, EquipItem::kUpBounceY, 1.0f);

    // Dropping the coins to 0 hides the arrow and restoring them shows it, three times over, to
    // give a repeated start the chance to add tweens.
    for (int round = 0; round < 3; ++round) {
        PlayerData::Coin = 0;
        runner.step();
        EXPECT_FALSE(Shown(card.img_up));
        PlayerData::Coin = 100000;
        runner.step();
        EXPECT_TRUE(Shown(card.img_up));
    }
    // killTarget returns how many tweens it stopped. One means that showing the arrow again
    // started no second bounce to pull at the same position.
    EXPECT_EQ(engine::TweenManager::instance().killTarget(card.img_up->transform()), 1);
}

TEST_F(EquipItemTest, MergeMarksMaskTheCardAndALockedCardCannotBePressed) {
    EquipItem& card = NewCard<EquipItem>();
    card.InitData(7, "AT01", true, 1, 41, false);
    struct Case {
        bool selected;
        bool locked;
    };
    // The last case sets both marks to false, so it also proves that the masks and the press block
    // of the earlier cases are taken back.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.selected) + std::to_string(c.locked));
        card.SetSynState(c.selected, c.locked);
        EXPECT_EQ(card.IsSelectToSyn(), c.selected);
        EXPECT_EQ(Shown(card.trans_select), c.selected);
        EXPECT_EQ(Shown(card.trans_lock), c.locked);
        EXPECT_TRUE(Shown(card.trans_use)) << "the item is equipped";
        EXPECT_EQ(card.Btn_click->interactable(), !c.locked);
        // Either mark is enough to mask the card, but only the lock stops the press, so a selected
        // material can still be pressed.
        const auto masked = (c.selected || c.locked) ? engine::ImageLook::Mask : engine::ImageLook::Normal;
        for (engine::Image* image : card.getComponentsInChildren<engine::Image>()) {
            const std::string& name = image->sceneObject().name();
            // These three images stay unmasked, so the marks remain readable on top of the
            // darkened card.
            const bool kept = name == "img_select" || name == "img_lock" || name == "img_tipBg";
            EXPECT_EQ(image->look(), kept ? engine::ImageLook::Normal : masked) << name;
        }
    }
}

TEST_F(EquipItemTest, RedDotsPictureAndInputOfDisplayCopies) {
    EquipItem& card = NewCard<EquipItem>();
    card.InitData(7, "AT01", false, 1, 40, false);
    card.SetRedDotActive(true, true, false);
    EXPECT_TRUE(card.IsCanSyn());
    EXPECT_TRUE(Shown(card.img_redDot));
    EXPECT_FALSE(Shown(card.img_redDotForEquip));
    // The second argument is false here and in the next call, yet the card stays marked as able to
    // merge: that mark is set on request and is not cleared along with the dots.
    card.SetRedDotActive(true, false, true);
    EXPECT_TRUE(Shown(card.img_redDotForEquip));
    card.SetRedDotActive(false, false, false);
    EXPECT_TRUE(card.IsCanSyn()) << "kept unless asked";
    EXPECT_FALSE(Shown(card.img_redDot));

    card.ChangeIcon(engine::Sprites::load("Sprite/gear_random"));
    EXPECT_EQ(card.img_equipIcon->spritePath(), "Sprite/gear_random");
    // A null sprite is the way back: the card loads the picture of its own gear row again.
    card.ChangeIcon(nullptr);
    EXPECT_EQ(card.img_equipIcon->spritePath(), "Icons/GL01");

    // Both the card's own image and the icon must stop catching rays; if one of them still did, a
    // display copy would keep taking presses.
    card.CloseChackInPut();
    EXPECT_FALSE(card.getComponent<engine::Image>()->raycastTarget());
    EXPECT_FALSE(card.img_equipIcon->raycastTarget());
}

// An id without a gear row must leave a usable card: no value and no skills, but the level text is
// still written.
TEST_F(EquipItemTest, AnUnknownItemIsLoggedAndDrawsAnEmptyCard) {
    EquipItem& card = NewCard<EquipItem>();
    card.InitData(7, "NOPE", false, 3, 40, false);
    EXPECT_EQ(card.Tab(), nullptr);
    EXPECT_EQ(card.Value(), 0);
    EXPECT_TRUE(card.weaponSkills().empty());
    EXPECT_EQ(card.text_level->text(), "Lv.3");
    // The upgrade check runs in this frame and has to cope with the absent row.
    runner.step();
    EXPECT_FALSE(card.IsCandUp());
}

TEST_F(EquipItemTest, AMaterialPressFillsTheFirstFreeSlotTheMergeAllows) {
    EquipItem& card = NewCard<EquipItem>();
    card.InitData(7, "AT01", false, 1, 40, false);
    // A separate card with the same item id, so the slot check must compare ids; comparing the
    // card objects would let one item be used twice.
    EquipItem& sameItem = NewCard<EquipItem>();
    sameItem.InitData(7, "AT01", false, 1, 40, false);
    EquipItem& other = NewCard<EquipItem>();
    // The same kind of gear under another item id, which is a valid second material.
    other.InitData(8, "AT01", false, 1, 40, false);
    struct Case {
        const char* what;
        EquipItem* first;
        EquipItem* second;
        bool isOne;
        EquipItem* firstAfter;
        EquipItem* secondAfter;
    };
    // The first slot is preferred when it is free. The second is used if the first holds a
    // different item and more than one material is wanted. An item already in either slot is not
    // placed again, and full slots stay as they are.
    const Case cases[] = {
        {"both empty", nullptr, nullptr, false, &card, nullptr},
        {"the second holds the same item", nullptr, &sameItem, false, nullptr, &sameItem},
        {"the second holds another", nullptr, &other, false, &card, &other},
        {"only the second free", &other, nullptr, false, &other, &card},
        {"one material only", &other, nullptr, true, &other, nullptr},
        {"both filled", &other, &sameItem, false, &other, &sameItem},
        {"the first holds the same item", &sameItem, nullptr, false, &sameItem, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh references for each case, because the call writes into them; shared ones would
        // carry a filled slot into the next case.
        engine::Ref<EquipItem> first = c.first;
        engine::Ref<EquipItem> second = c.second;
        CardLook::FillMaterialSlot(first, second, card, c.isOne);
        EXPECT_EQ(first.get(), c.firstAfter);
        EXPECT_EQ(second.get(), c.secondAfter);
    }
}

TEST_F(EquipItemTest, ThePressOpensTheDetailPanelUnlessTheMergeScreenReplacedIt) {
    LobbyUIController& lobby = engine::SceneObject::create("Lobby").addComponent<LobbyUIController>();
    engine::SceneObject& panelObject = engine::SceneObject::create("EquipInfoPanel");
    // Hidden at the start, so that being active later can only come from the press.
    panelObject.setActive(false);
    lobby.EquipInfoPanel = &panelObject.addComponent<EquipInfoPanel>();
    EquipItem& card = NewCard<EquipItem>();
    card.InitData(7, "AT01", false, 1, 40, false);

    int presses = 0;
    // This listener takes the place of the default press, so the detail panel has to stay closed
    // while the counter goes up.
    card.RefreshClickAddListener([&presses] { ++presses; });
    card.Btn_click->onClick().invoke();
    EXPECT_EQ(presses, 0) << "not before the punch ends";
    // The press first plays its punch and calls the listener when that is over; half a second is
    // long enough for it.
    runner.advance(0.5f);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(panelObject.activeSelf());

    card.InitData(7, "AT01", false, 1, 40, false);  // a re-init restores the default press
    card.Btn_click->onClick().invoke();
    runner.advance(0.5f);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(panelObject.activeSelf());
    EXPECT_EQ(lobby.EquipInfoPanel->OpenEquip.get(), &card);
}

TEST_F(EquipItemTest, ADrawingCounterFollowsItsSlotsDrawingsUntilItIsGone) {
    engine::SceneObject& counter = engine::SceneObject::create<engine::RectTransform>("Drawing");
    // The counter looks for its text by the child's name, so the name comes from the component's
    // own constant.
    engine::Text& number =
        engine::widgets::text(DrawingItem::kNumberName, counter.transform(), {}, {100, 40}, "", 20);
    counter.addComponent<DrawingItem>().EquipType = EquipType::Gloves;
    PlayerData::PropsData.changeDrawings(kGloves, 4);
    runner.step();
    EXPECT_EQ(number.text(), "x 4");
    // No frame runs between this change and the check, so the text must follow the change at once:
    // 4 + 3 gives 7. The 9 drawings of the other slot must not reach it.
    PlayerData::PropsData.changeDrawings(kGloves, 3);
    PlayerData::PropsData.changeDrawings(kCuirass, 9);
    EXPECT_EQ(number.text(), "x 7");
    // The step after this lets the destruction take effect. The last change then passes if it no
    // longer reaches the destroyed text; there is no value left to compare.
    engine::destroy(counter);
    runner.step();
    PlayerData::PropsData.changeDrawings(kGloves, 1);  // nothing left to write to
}

}  // namespace
}  // namespace game::testing
