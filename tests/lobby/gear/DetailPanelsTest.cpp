// What the detail panels and the reset dialog show, on the game's own tables:
// cost texts, skills by quality, the reset button, the refund preview.

#include <string>

#include "account/HttpServerManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/BackpackItemData.h"
#include "engine/base/Log.h"
#include "lobby/gear/DemotionPanel.h"
#include "lobby/gear/DetailPanelLook.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/gear/RoleItem.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace {

using game::DemotionPanel;
using game::DetailPanelLook;
using game::EquipType;
using game::PlayerData;

// Both prefixes end in a slash, so a child's name can be appended directly.
constexpr const char* kEquipPanel = "Canvas/EquipInfoPanel/Body/";
constexpr const char* kRolePanel = "Canvas/RoleInfoPanel/Body/";

// Runs against an opened lobby, so items and panels are reached through the same calls the lobby
// itself offers.
class DetailPanelsTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        OpenLobby();
    }
    // Creates the item through the lobby, which appends it to AllEquips, so the last entry is the
    // new card. Each call takes a fresh id, the first being 101, so cards made in one test never
    // share one.
    game::EquipItem& NewEquip(const std::string& weaponId, EquipType type, int quality, int level) {
        Lobby().CreateItem(game::BackpackItemData(++lastId_, weaponId, level, 1,
                                                  game::BackpackItemType::Equip, type,
                                                  static_cast<game::QualityType>(quality), 1));
        return *dynamic_cast<game::EquipItem*>(Player().AllEquips.back().get());
    }
    // Works as NewEquip does, but the card is taken from the end of AllRoles. The equipment type
    // is only there to fill the argument.
    game::RoleItem& NewRole(const std::string& charId, int quality, int level) {
        Lobby().CreateItem(game::BackpackItemData(++lastId_, charId, level, 1, game::BackpackItemType::Role,
                                                  EquipType::Weapon, static_cast<game::QualityType>(quality),
                                                  1));
        return *dynamic_cast<game::RoleItem*>(Player().AllRoles.back().get());
    }
    // Whether each skill row shows its text in full (false: greyed).
    std::vector<bool> EarnedRows(const char* panel) {
        std::vector<bool> earned;
        for (int k = 0; k < DetailPanelLook::kSkillSlots; ++k) {
            const std::string text = ui.text(std::string(panel) + "Skill" + std::to_string(k) + "/Text");
            // rfind with position 0 matches at the start only, so this asks whether the text lacks
            // the locked prefix. An empty text therefore counts as earned.
            earned.push_back(text.rfind(DetailPanelLook::kLockedSkillOpen, 0) != 0);
        }
        return earned;
    }

    int lastId_ = 100;
};

TEST_F(DetailPanelsTest, CostTextsShowTheHeldAmountShortAndRedWhenItDoesNotCover) {
    struct Case {
        int held;
        int need;
        bool coins;
        std::string shown;
    };
    // Equal amounts count as enough: 100 of 100 stays plain, 99 of 100 turns red. The coin flag
    // decides the short form, so 12345 becomes 12.3k as coins but keeps its digits as a material.
    // After a red amount a white tag colours the rest of the text.
    const Case cases[] = {
        {12345, 100, true, "12.3k/100"},
        {10000000, 5, true, "9999+/5"},
        {100, 100, true, "100/100"},
        {99, 100, true, "<color=#FF0000>99<color=#FFFFFF>/100"},
        {12345, 20000, false, "<color=#FF0000>12345<color=#FFFFFF>/20000"},
        {3, 3, false, "3/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(DetailPanelLook::CostText(c.held, c.need, c.coins), c.shown);
    }
}

TEST_F(DetailPanelsTest, SkillsAreShownInFullFromTheirQualityAndGreyedBelowIt) {
    struct Case {
        int quality;
        std::vector<bool> earned;
    };
    const Case equipCases[] = {{30, {true, true, false, false, false}},
                               {42, {true, true, true, false, false}}};
    for (const Case& c : equipCases) {
        SCOPED_TRACE("equipment of quality " + std::to_string(c.quality));
        // The same panel is opened again for each case without being closed, so every opening has
        // to refresh all the rows.
        Lobby().EquipInfoPanel->OpenPanel(NewEquip("NK01", EquipType::Necklace, c.quality, 1));
        EXPECT_EQ(EarnedRows(kEquipPanel), c.earned);
    }
    // Heroes earn on a different scale from equipment: quality 10 gives none of the five skills
    // and 20 gives the first.
    const Case heroCases[] = {{10, {false, false, false, false, false}},
                              {20, {true, false, false, false, false}}};
    for (const Case& c : heroCases) {
        SCOPED_TRACE("hero of quality " + std::to_string(c.quality));
        Lobby().RoleInfoPanel->OpenPanel(NewRole("C002", c.quality, 1));
        EXPECT_EQ(EarnedRows(kRolePanel), c.earned);
    }
    // A greyed row keeps its words, without their colour.
    const std::string greyed = ui.text(std::string(kRolePanel) + "Skill1/Text");
    // The greyed row starts with the locked prefix, so this also shows that the prefix is not
    // written as "<color=#". The closing tag checked next stays in the text.
    EXPECT_EQ(greyed.find("<color=#"), std::string::npos);
    EXPECT_NE(greyed.find("</color>"), std::string::npos);
}

TEST_F(DetailPanelsTest, TheResetButtonShowsForItemsAboveLevelOneAndThePriceIsRedWhenGemsAreShort) {
    // Level 1 is the lowest level and has nothing to give back, so 2 is the first level that shows
    // the button.
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Lobby().EquipInfoPanel->OpenPanel(NewEquip("GL01", EquipType::Gloves, 10, level));
        EXPECT_EQ(ui.isShown(std::string(kEquipPanel) + "btn_res"), level > 1);
        EXPECT_FALSE(ui.isShown(std::string(kEquipPanel) + "btn_buy"));
        Lobby().RoleInfoPanel->OpenPanel(NewRole("C002", 10, level));
        EXPECT_EQ(ui.isShown(std::string(kRolePanel) + "btn_res"), level > 1);
    }
    // The price is read from the product table, so the test holds when the table's price changes.
    const int price = game::static_product_data::GetTable(12)->CostNum;
    // The two sides of the limit: one gem too few turns the price red, the exact price leaves it
    // white.
    for (const int gems : {price - 1, price}) {
        SCOPED_TRACE(gems);
        PlayerData::Gem = gems;
        // The second argument is the product whose price was read above. Passing it opens the
        // panel as an offer, with the buy button; the openings above leave it out and show none.
        Lobby().EquipInfoPanel->OpenPanel(NewEquip("NK02", EquipType::Necklace, 10, 1), 12);
        EXPECT_EQ(ui.text(std::string(kEquipPanel) + "btn_buy/text_price"), std::to_string(price));
        EXPECT_EQ(ui.color(std::string(kEquipPanel) + "btn_buy/text_price"),
                  gems < price ? (engine::Color{1, 0, 0, 1}) : (engine::Color{1, 1, 1, 1}));
        // An item on offer is not owned yet, so none of the actions for owned items may show.
        for (const char* hidden : {"btn_use", "btn_upgrade", "btn_OCUpgrade", "btn_res"})
            EXPECT_FALSE(ui.isShown(std::string(kEquipPanel) + hidden)) << hidden;
    }
}

TEST_F(DetailPanelsTest, TheRefundIsTheSumOfTheCostRowsBelowTheLevel) {
    // Adds up the rows from and to inclusive. It takes any of the cost tables because they share
    // the Amount and Gold columns.
    auto rows = [](const auto& table, int from, int to) {
        DemotionPanel::Refund sum;
        for (int n = from; n <= to; ++n) {
            sum.material += table->find(n)->Amount;
            sum.coins += table->find(n)->Gold;
        }
        return sum;
    };
    // Row n is the cost of leaving level n, so a hero at 4 has paid rows 1, 2 and 3, and gear at 2
    // has paid row 1. At level 1 nothing has been paid and the refund is zero.
    const auto hero4 = rows(game::static_character_upgrade::Tables, 1, 3);
    const auto gear2 = rows(game::static_gear_paper::Tables, 1, 1);
    struct Case {
        const char* name;
        DemotionPanel::Refund got;
        DemotionPanel::Refund want;
    };
    const Case cases[] = {
        {"hero at 4", DemotionPanel::HeroRefund(4), hero4},
        {"gear at 2", DemotionPanel::EquipRefund(2), gear2},
        {"gear at 1", DemotionPanel::EquipRefund(1), {}},
        {"hero at 1", DemotionPanel::HeroRefund(1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.material, c.want.material);
        EXPECT_EQ(c.got.coins, c.want.coins);
    }
    // The keys follow the types from 6 to 10, except that the weapon shares 6 with the necklace.
    const std::pair<EquipType, int> drawings[] = {{EquipType::Necklace, 6}, {EquipType::Gloves, 7},
                                                  {EquipType::Cuirass, 8},  {EquipType::Belt, 9},
                                                  {EquipType::Shoes, 10},   {EquipType::Weapon, 6}};
    for (const auto& [type, key] : drawings) EXPECT_EQ(DemotionPanel::DrawingsItemId(type), key);
}

TEST_F(DetailPanelsTest, ClosingTheResetDialogLeavesNothingOfItsCardsAndIconsAndItsCardsTakeNoPress) {
    game::RoleItem& hero = NewRole("C002", 10, 4);
    DemotionPanel& reset = *Lobby().DemotionPanel;
    reset.OpenPanel(hero);
    ui.advance(0.5f);
    // These counts are asserted because the lines below index the children. The deck holds one
    // card; the root holds a card first and two more objects after it.
    ASSERT_EQ(reset.trans_deck->childCount(), 1);
    ASSERT_EQ(reset.trans_root->childCount(), 3);
    // Both cards in the dialog are for show, so their click buttons must be off.
    for (engine::Transform* card : {reset.trans_deck->child(0), reset.trans_root->child(0)}) {
        EXPECT_FALSE(card->getComponent<game::RoleItem>()->btn_click->interactable());
    }
    // The hero itself is at level 4; the card in the root previews it after the reset, at level 1.
    EXPECT_EQ(reset.trans_root->child(0)->getComponent<game::RoleItem>()->Level(), 1);
    ASSERT_TRUE(ui.press("Canvas/DemotionPanel/Body/btn_close"));
    // One frame runs after the press, before the closed dialog's children are counted.
    ui.step();
    EXPECT_FALSE(ui.isShown("Canvas/DemotionPanel"));
    EXPECT_EQ(reset.trans_deck->childCount(), 0);
    EXPECT_EQ(reset.trans_root->childCount(), 0);
    // The dialog must also let go of the hero it was opened for, not just clear its children.
    EXPECT_FALSE(reset.openRoleItem);
    EXPECT_EQ(Played(DemotionPanel::kCloseSound), 1);
}

TEST_F(DetailPanelsTest, AHeroUpgradeThatCannotBePaidSendsNothingAndLogsWhatIsShort) {
    game::RoleItem& hero = NewRole("C002", 10, 1);
    // The cost of going from level 1 to 2. The cases are built from this row and so follow the
    // table.
    const game::LevelCostRow& row1 = *game::static_character_upgrade::Tables->find(1);
    struct Case {
        const char* name;
        int coins;
        int bottles;
        bool coinsShort;
        bool bottlesShort;
    };
    // Being one unit short must be enough to refuse, and each shortage has its own log line. When
    // both are short both lines are expected, so the first check may not end the test of the
    // second.
    const Case cases[] = {
        {"one bottle short", row1.Gold, row1.Amount - 1, false, true},
        {"one coin short", row1.Gold - 1, row1.Amount, true, false},
        {"both short", 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The amounts are set before the panel opens, so the panel and the press see the same
        // state.
        PlayerData::Coin = c.coins;
        PlayerData::PropsData.ExpBottle = c.bottles;
        Lobby().RoleInfoPanel->OpenPanel(hero);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy or break
        // this one.
        engine::LogCapture log;
        ASSERT_TRUE(ui.press(std::string(kRolePanel) + "btn_upgrade"));
        ui.advance(0.2f);
        // Read after the short wait, so a request started a little after the press would be
        // counted as well.
        EXPECT_EQ(game::HttpServerManager::Instance().InFlight(), 0);
        EXPECT_EQ(log.contains(game::RoleInfoPanel::kCoinsShortLog), c.coinsShort);
        EXPECT_EQ(log.contains(game::RoleInfoPanel::kBottlesShortLog), c.bottlesShort);
        EXPECT_EQ(hero.Level(), 1);
    }
}

}  // namespace
