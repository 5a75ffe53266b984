// The detail panels and the level reset against the reference server: what
// the player sees after each press is what the server then holds, and the
// attack and health a fight starts with follow the change.

#include <string>

#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "engine/base/Log.h"
#include "lobby/gear/DemotionPanel.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/RwardItem.h"
#include "tests/lobby/gear/DetailsServerFixture.h"

namespace detailstest {
namespace {

using game::EquipType;

constexpr int kHero = 1;
constexpr int kGear = 2;
// Status values written into the inventory rows at set-up and compared afterwards with the rows of
// a fresh login reply, so one pair of constants serves both ends of a test.
constexpr int kFree = 1;
constexpr int kWorn = 2;
// Slot numbers. They go into the subtype column of a gear row, and kGloves is also the key under
// which the client counts the drawings that pay for glove upgrades.
constexpr int kNecklace = 2;
constexpr int kGloves = 3;

class DetailsServerTest : public DetailsServerFixture {
protected:
    // Opens the panel by a direct call, so a test starts at the panel and not at the card's own
    // press. The half second of frames runs before a button is read or pressed. Unlike Press,
    // nothing here waits for a reply.
    void OpenEquip(game::EquipItem& card) {
        Lobby().EquipInfoPanel->OpenPanel(card);
        ui.advance(0.5f);
    }
    void OpenRole(game::RoleItem& card) {
        Lobby().RoleInfoPanel->OpenPanel(card);
        ui.advance(0.5f);
    }
    // The client's counter, read at the moment of the call. It can differ from the server's while
    // a test sets counters by hand.
    static int GloveDrawings() { return PlayerData::PropsData.GetDrawingsNumber(kGloves); }
};

// One necklace slot goes through its three changes: empty to first, first to second, second to
// empty. After each change the card, the totals and the server's rows are compared, so a change
// made on one side alone fails.
TEST_F(DetailsServerTest, AnItemIsEquippedSwappedAndUnequippedAndTheFightTotalsFollow) {
    OpenLobbyAs(
        {.gold = 1000,
         .items = {{"NK01", kGear, kNecklace, 10, 1, kFree}, {"NK02", kGear, kNecklace, 10, 5, kFree}}});
    game::EquipItem& first = Equip("NK01");
    game::EquipItem& second = Equip("NK02");
    // Neither necklace is worn yet, so these totals contain neither of them. Each later
    // expectation is this base plus the value of one card at most.
    const int baseAtk = PlayerData::ATK;
    const int baseHp = PlayerData::HP;
    // A card adds its value to attack or to health, never to both, so the value goes to one side
    // of the pair and the other side stays at the base. A null card gives the bare base, which is
    // what taking the necklace off must restore.
    auto totalWith = [&](const game::EquipItem* card) {
        const bool attack = card && card->ValueType() == game::GearAttribute::kAttack;
        return std::pair{baseAtk + (card && attack ? card->Value() : 0),
                         baseHp + (card && !attack ? card->Value() : 0)};
    };

    OpenEquip(first);
    EXPECT_EQ(ui.text(std::string(kEquipPanel) + "btn_use/Text"), "Equip");
    Press(std::string(kEquipPanel) + "btn_use");
    EXPECT_EQ(Seated(EquipType::Necklace), &first);
    EXPECT_TRUE(first.IsUse());
    EXPECT_EQ((std::pair{PlayerData::ATK, PlayerData::HP}), totalWith(&first));
    EXPECT_EQ(ServerItem(first.ItemId()).status, kWorn);

    // The slot is occupied now, so this single press has to free the first necklace as well as
    // seat the second. The server must hold both changes, or the next login would show two worn
    // necklaces.
    OpenEquip(second);
    Press(std::string(kEquipPanel) + "btn_use");
    EXPECT_EQ(Seated(EquipType::Necklace), &second);
    EXPECT_FALSE(first.IsUse());
    // The replaced card must move back under the list of unworn equipment. Comparing the addresses
    // of the scene objects proves it is that very parent and not a similar one.
    EXPECT_EQ(&first.transform().parent()->sceneObject(), &Lobby().EquipView->equipsTra->sceneObject());
    EXPECT_EQ((std::pair{PlayerData::ATK, PlayerData::HP}), totalWith(&second));
    EXPECT_EQ(ServerItem(first.ItemId()).status, kFree);
    EXPECT_EQ(ServerItem(second.ItemId()).status, kWorn);

    // The same button takes the item off when the card is already worn, so its label is checked
    // before the press.
    OpenEquip(second);
    EXPECT_EQ(ui.text(std::string(kEquipPanel) + "btn_use/Text"), "Unequip");
    Press(std::string(kEquipPanel) + "btn_use");
    EXPECT_EQ(Seated(EquipType::Necklace), nullptr);
    EXPECT_EQ((std::pair{PlayerData::ATK, PlayerData::HP}), totalWith(nullptr));
    EXPECT_EQ(ServerItem(second.ItemId()).status, kFree);
}

TEST_F(DetailsServerTest, AWornItemIsUpgradedByOneLevelThenAtOnceAsTheServerDecides) {
    OpenLobbyAs({.gold = 200000, .drawings = 400, .items = {{"GL01", kGear, kGloves, 10, 1, kWorn}}});
    game::EquipItem& gloves = Equip("GL01");
    // The row was inserted as worn, and the fixture seats such cards before it computes the
    // totals. If the gloves were not seated, the rise in the totals expected below could not come
    // from them.
    ASSERT_EQ(Seated(EquipType::Gloves), &gloves);
    // Cost rows are looked up by the level being left: the step from 1 to 2 is paid from row 1.
    const game::LevelCostRow& row1 = *game::static_gear_paper::Tables->find(1);
    // Attack and health are added together because an item raises just one of them, and this test
    // does not depend on which.
    const int atkBefore = PlayerData::ATK + PlayerData::HP;

    OpenEquip(gloves);
    EXPECT_FALSE(ui.isShown(std::string(kEquipPanel) + "btn_res")) << "level 1 has nothing to reset";
    Press(std::string(kEquipPanel) + "btn_upgrade");
    EXPECT_EQ(gloves.level(), 2);
    // One press takes exactly one row's cost from both counters, starting from the 400 drawings
    // and 200000 coins of the set-up.
    EXPECT_EQ(GloveDrawings(), 400 - row1.Amount);
    EXPECT_EQ(PlayerData::Coin, 200000 - row1.Gold);
    EXPECT_GT(PlayerData::ATK + PlayerData::HP, atkBefore);
    EXPECT_EQ(ui.text(std::string(kEquipPanel) + "text_Level"),
              "Lv.<color=#55FF00>2<color=#FFFFFF>/" + std::to_string(gloves.Maxlevel()));
    CaptureDetails("equip");
    game::Backpack held = ServerItem(gloves.ItemId());
    EXPECT_EQ(held.lv, 2);
    // The client's coin counter is compared with the wallet of a new login reply, which shows that
    // both sides subtracted the same price.
    EXPECT_EQ(PlayerData::Coin, ServerState().body.wallet.curGold);

    // How many levels this button gains is the server's decision. The test therefore fixes no
    // target level; it asks for more than 2 and for agreement with the server's row.
    Press(std::string(kEquipPanel) + "btn_OCUpgrade");
    const game::Backpack* total = nullptr;
    // The upgrade reply lists the changed rows. The one of type 3 carries the drawings that
    // remain, not those spent, since the client's counter must equal its amount afterwards.
    for (const game::Backpack& entry : AccountManager::Instance().ItemUpgradeData->body.backpack)
        if (entry.type == 3) total = &entry;
    ASSERT_NE(total, nullptr);
    EXPECT_GT(gloves.level(), 2);
    EXPECT_EQ(gloves.level(), ServerItem(gloves.ItemId()).lv);
    EXPECT_EQ(GloveDrawings(), total->amount);
    EXPECT_EQ(PlayerData::Coin, ServerState().body.wallet.curGold);
}

TEST_F(DetailsServerTest, ARefusedUpgradeLeavesTheItemAndCountersAsTheServerHoldsThem) {
    // The server's wallet is empty, so it must refuse whatever the client sends. The drawings are
    // plentiful, which leaves the coins as the reason for the refusal.
    OpenLobbyAs({.gold = 0, .drawings = 400, .items = {{"GL01", kGear, kGloves, 10, 3, kFree}}});
    game::EquipItem& gloves = Equip("GL01");
    // The client believes it can pay; the server knows better.
    PlayerData::Coin = 1000000;
    // Both upgrade buttons go through the same refusal. The second round also shows that the first
    // one left the panel and the card usable.
    for (const char* button : {"btn_upgrade", "btn_OCUpgrade"}) {
        SCOPED_TRACE(button);
        OpenEquip(gloves);
        Press(std::string(kEquipPanel) + button);
        EXPECT_EQ(gloves.level(), 3);
        EXPECT_EQ(GloveDrawings(), 400);
        EXPECT_EQ(PlayerData::Coin, 1000000) << "a refusal moves no coins";
        // A button blocked while its request is out has to be released on a refusal too, otherwise
        // the player could not try again.
        EXPECT_TRUE(
            ui.find(std::string(kEquipPanel) + button).getComponent<engine::Button>()->interactable());
    }
    EXPECT_EQ(ServerItem(gloves.ItemId()).lv, 3);
}

TEST_F(DetailsServerTest, AHeroIsPutToUseAndUpgradedAndTheFightTotalsFollow) {
    OpenLobbyAs({.gold = 200000, .bottles = 300, .items = {{"C002", kHero, 1, 10, 1, kFree}}});
    game::RoleItem& hero = Role("C002");
    // Holds 0 when no hero was in use, which is why the check on the previous hero further down is
    // conditional.
    const int previousId = PlayerData::NowUseRoleItemId;
    // Were this hero in use already, the press below would change nothing and the checks after it
    // would prove nothing.
    ASSERT_NE(previousId, hero.ItemId());

    OpenRole(hero);
    ASSERT_TRUE(ui.isShown(std::string(kRolePanel) + "btn_use"));
    Press(std::string(kRolePanel) + "btn_use");
    EXPECT_EQ(PlayerData::NowUseRoleItemId, hero.ItemId());
    EXPECT_EQ(PlayerData::NowUseRoleCharId, "C002");
    // The stored preference is the hero's OrderId, not the id of the inventory row that the line
    // on NowUseRoleItemId compares.
    EXPECT_EQ(engine::Preferences::instance().getInt(game::RoleInfoPanel::kHeroPreference), hero.OrderId());
    // The account was set up without gear, so the fight totals are expected to be the hero's own
    // health and attack with nothing added.
    EXPECT_EQ(PlayerData::HP, hero.HP());
    EXPECT_EQ(PlayerData::ATK, hero.Dph());
    EXPECT_EQ(ServerItem(hero.ItemId()).status, kWorn);
    // ServerItem fails the test for an id the server does not hold, so an id of 0 must not be
    // looked up.
    if (previousId != 0) {
        EXPECT_EQ(ServerItem(previousId).status, kFree);
    }

    // The panel is opened again because the checks that follow need it drawn for a hero who is now
    // in use.
    OpenRole(hero);
    EXPECT_FALSE(ui.isShown(std::string(kRolePanel) + "btn_use")) << "the hero in use";
    const game::LevelCostRow& row1 = *game::static_character_upgrade::Tables->find(1);
    // Taken while the hero is in use. An upgrade of a hero who is not in use would not have to
    // move the totals.
    const int hpBefore = PlayerData::HP;
    Press(std::string(kRolePanel) + "btn_upgrade");
    EXPECT_EQ(hero.Level(), 2);
    EXPECT_EQ(PlayerData::PropsData.ExpBottle, 300 - row1.Amount);
    EXPECT_EQ(PlayerData::HP, hero.HP());
    EXPECT_GT(PlayerData::HP, hpBefore);
    EXPECT_EQ(ServerItem(hero.ItemId()).lv, 2);
    EXPECT_EQ(PlayerData::Coin, ServerState().body.wallet.curGold);
    CaptureDetails("role");
}

// The reset of an item and of a hero: the preview's refund, one request for
// two taps, the card at level 1 and the refund received.
TEST_F(DetailsServerTest, AnUpgradedItemOrHeroIsResetToLevelOneWithItsCostsRefunded) {
    OpenLobbyAs({.gold = 5000,
                 .drawings = 10,
                 .bottles = 10,
                 .items = {{"GL01", kGear, kGloves, 10, 5, kWorn}, {"C002", kHero, 1, 10, 4, kFree}}});
    // What differs between the two resets. The functions read live state when called, while the
    // refund is computed once from the starting level, so the 5 and the 4 passed to the refund
    // calls must match the lv values in the set-up rows.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<int()> level;
        game::DemotionPanel::Refund refund;
        // The item id the preview must show for the refunded material, 7 for the gloves and 5 for
        // the hero. The loop also uses it to tell which of the two panels the case belongs to.
        int materialKey;
        std::function<int()> material;
    };
    game::EquipItem& gloves = Equip("GL01");
    game::RoleItem& hero = Role("C002");
    const Case cases[] = {
        {"gloves", [&] { OpenEquip(gloves); }, [&] { return gloves.level(); },
         game::DemotionPanel::EquipRefund(5), 7, [] { return GloveDrawings(); }},
        {"hero", [&] { OpenRole(hero); }, [&] { return hero.Level(); }, game::DemotionPanel::HeroRefund(4), 5,
         [] { return PlayerData::PropsData.ExpBottle; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        const std::string panel = c.materialKey == 5 ? kRolePanel : kEquipPanel;
        ASSERT_TRUE(ui.isShown(panel + "btn_res"));
        Press(panel + "btn_res");
        ASSERT_TRUE(ui.isShown("Canvas/DemotionPanel"));
        engine::Transform& root = *Lobby().DemotionPanel->trans_root;
        ASSERT_EQ(root.childCount(), 3);  // the level-1 card and the two icons
        // The preview's children have a fixed order: the card first, then the material, then the
        // coins. The indexes 1 and 2 rely on it.
        const auto* material = root.child(1)->getComponent<game::RwardItem>();
        const auto* coins = root.child(2)->getComponent<game::RwardItem>();
        EXPECT_EQ(material->ItemId(), c.materialKey);
        EXPECT_EQ(material->Number(), c.refund.material);
        EXPECT_EQ(coins->ItemId(), game::LobbyUIController::kGoldKey);
        EXPECT_EQ(coins->Number(), c.refund.coins);
        if (c.materialKey == 7) CaptureDetails("reset");

        // Read anew in each round, because the second reset starts from a balance that already
        // contains the first refund.
        const int coinsBefore = PlayerData::Coin;
        const int materialBefore = c.material();
        {
            // The capture starts after the preview is open, so requests from earlier steps are not
            // counted. The inner block ends it before the server is asked for its state below.
            engine::LogCapture log;
            // The driver is called directly because Press would wait for the reply in between.
            // This way the second tap lands while the first request is still unanswered.
            ASSERT_TRUE(ui.press(std::string(kResetPanel) + "btn_down"));
            ASSERT_TRUE(ui.press(std::string(kResetPanel) + "btn_down"));
            Settle();
            int sent = 0;
            // Each comparison yields 0 or 1, so a log line adds one when it holds both texts. A
            // second request would also refund twice, which the coin check below would catch.
            for (const engine::LogEntry& line : log.entries())
                sent += line.message.find("BASEURL") != std::string::npos &&
                        line.message.find("/game/itemUpgrade") != std::string::npos;
            EXPECT_EQ(sent, 1) << "two taps, one request";
        }
        EXPECT_EQ(c.level(), 1);
        EXPECT_EQ(PlayerData::Coin, coinsBefore + c.refund.coins);
        EXPECT_EQ(c.material(), materialBefore + c.refund.material);
        EXPECT_FALSE(ui.isShown("Canvas/EquipInfoPanel"));
        EXPECT_FALSE(ui.isShown("Canvas/RoleInfoPanel"));
        EXPECT_FALSE(ui.isShown("Canvas/DemotionPanel"));
        // The preview must be emptied on closing. Left-over children would make the next round
        // find more than the three it expects and shift the indexes.
        EXPECT_EQ(root.childCount(), 0);
        EXPECT_EQ(PlayerData::Coin, ServerState().body.wallet.curGold);
        // The refund opens the reward panel. It is closed here so that the next case starts
        // without it over the screen.
        Lobby().RewardOnLobbyPanel->ClosePanel();
    }
    // Checked again after both rounds, so the hero's reset is shown not to have disturbed the
    // gloves' row.
    EXPECT_EQ(ServerItem(gloves.ItemId()).lv, 1);
    EXPECT_EQ(ServerItem(hero.ItemId()).lv, 1);
}

// Daily goods: gear and a hero bought with gems, and a shortage that opens
// the purchase dialog and sends nothing.
TEST_F(DetailsServerTest, DailyGoodsAreBoughtWithGemsAndAShortageOpensThePurchaseDialog) {
    OpenLobbyAs({.gold = 0, .diamond = 2000, .items = {{"NK01", kGear, kNecklace, 10, 1, kFree}}});
    const auto& goods = AccountManager::Instance().StoreData->body.store.dailyGoods;
    // Finds today's good at a given shelf position and returns its order id, or 0 when there is
    // none. The server chooses the goods, so the id cannot be written into the test. Products
    // without a table row are skipped.
    auto offer = [&](int index) {
        for (const auto& good : goods) {
            const int orderId = game::TabGet::Get_static_product_data_ORDERID(good.productId);
            const auto* row = game::static_product_data::GetTable(orderId, false);
            if (row && row->Index == index) return orderId;
        }
        return 0;
    };
    const int gearOffer = offer(5);
    const int heroOffer = offer(4);
    ASSERT_NE(gearOffer, 0);
    ASSERT_NE(heroOffer, 0);
    // The panel needs a card to draw even when it sells something, so an owned necklace is lent
    // for display. What is bought depends on the offer id passed next to it.
    game::EquipItem& display = Equip("NK01");

    auto& equipPanel = *Lobby().EquipInfoPanel;
    const std::size_t gearBefore = Player().AllEquips.size();
    // A running balance: each price is subtracted here as well, and the client's gems must match
    // it after both purchases.
    int gems = PlayerData::Gem;
    // Passing an offer id turns the same panel into a purchase view, with the buy button in place
    // of the upgrade button.
    equipPanel.OpenPanel(display, gearOffer);
    ASSERT_TRUE(ui.isShown(std::string(kEquipPanel) + "btn_buy"));
    EXPECT_FALSE(ui.isShown(std::string(kEquipPanel) + "btn_upgrade"));
    ui.advance(1.0f);
    CaptureDetails("equip-buy");
    Press(std::string(kEquipPanel) + "btn_buy");
    gems -= game::static_product_data::GetTable(gearOffer)->CostNum;
    EXPECT_EQ(PlayerData::Gem, gems);
    EXPECT_EQ(Player().AllEquips.size(), gearBefore + 1);
    EXPECT_TRUE(ui.isShown("Canvas/RewardOnLobbyPanel"));
    Lobby().RewardOnLobbyPanel->ClosePanel();

    const std::size_t heroesBefore = Player().AllRoles.size();
    // Again just a card for display. The set-up adds no hero, so this relies on the account
    // already having one; front() on an empty list would be undefined.
    game::RoleItem& anyHero = *dynamic_cast<game::RoleItem*>(Player().AllRoles.front().get());
    Lobby().RoleInfoPanel->OpenPanel(anyHero, heroOffer);
    Press(std::string(kRolePanel) + "btn_buy");
    gems -= game::static_product_data::GetTable(heroOffer)->CostNum;
    EXPECT_EQ(PlayerData::Gem, gems);
    EXPECT_EQ(Player().AllRoles.size(), heroesBefore + 1);
    EXPECT_EQ(PlayerData::Gem, ServerState().body.wallet.curDiamond);
    Lobby().RewardOnLobbyPanel->ClosePanel();

    // Short of gems: the dialog with the shortfall, and no request.
    PlayerData::Gem = 10;
    const int price = game::static_product_data::GetTable(gearOffer)->CostNum;
    // Only the client's counter was lowered; the server still holds enough gems. A request sent by
    // mistake would therefore succeed and show up as a changed gem count.
    equipPanel.OpenPanel(display, gearOffer);
    EXPECT_EQ(ui.color(std::string(kEquipPanel) + "btn_buy/text_price"), (engine::Color{1, 0, 0, 1}));
    // Pressed without Settle, so that the check on requests in flight comes shortly after the
    // press and not after a wait that would let one finish.
    ASSERT_TRUE(ui.press(std::string(kEquipPanel) + "btn_buy"));
    ui.advance(0.2f);
    EXPECT_EQ(game::HttpServerManager::Instance().InFlight(), 0);
    EXPECT_TRUE(ui.isShown("Canvas/BuyTipPanel"));
    EXPECT_FALSE(ui.isShown("Canvas/EquipInfoPanel"));
    EXPECT_EQ(game::BuyTipPanel::Instance()->TipType, game::BuyTipPanel::kShortage);
    EXPECT_EQ(PlayerData::Gem, 10);
    EXPECT_NE(price, 10);
}

}  // namespace
}  // namespace detailstest

namespace detailstest {
namespace {

// How many requests to `path` the log shows as sent.
int SentTo(const engine::LogCapture& log, std::string_view path) {
    int sent = 0;
    // A line counts when it holds both BASEURL and the path, so a line that mentions the path
    // alone is left out.
    for (const engine::LogEntry& line : log.entries())
        sent += line.message.find("BASEURL") != std::string::npos && line.message.find(path) != std::string::npos;
    return sent;
}

// The upgrade buttons send only what the counters pay for: exactly enough
// sends, one short or the level cap sends nothing.
TEST_F(DetailsServerTest, AnUpgradeIsSentWithExactlyEnoughAndNotWithOneShortOrAtTheCap) {
    OpenLobbyAs({.gold = 200000, .drawings = 400, .items = {{"GL01", kGear, kGloves, 10, 1, kFree}}});
    game::EquipItem& gloves = Equip("GL01");
    const game::LevelCostRow& row1 = *game::static_gear_paper::Tables->find(1);
    struct Case {
        const char* name;
        int coins;
        int drawings;
        bool sent;
    };
    // The order matters: the case that sends comes last because it raises the gloves to level 2,
    // after which row 1 would no longer be their price.
    const Case cases[] = {
        {"one coin short", row1.Gold - 1, row1.Amount, false},
        {"one drawing short", row1.Gold, row1.Amount - 1, false},
        {"exactly enough", row1.Gold, row1.Amount, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These are the client's counters alone. The server keeps its 200000 coins and 400
        // drawings, so the case with exactly enough is not refused there.
        PlayerData::Coin = c.coins;
        // changeDrawings adds to the counter, so the difference to the wanted number is passed.
        // Going from 400 to 3, for example, passes -397.
        PlayerData::PropsData.changeDrawings(kGloves, c.drawings - GloveDrawings());
        OpenEquip(gloves);
        engine::LogCapture log;
        ASSERT_TRUE(ui.press(std::string(kEquipPanel) + "btn_upgrade"));
        Settle();
        EXPECT_EQ(SentTo(log, "/game/itemUpgrade"), c.sent ? 1 : 0);
        EXPECT_EQ(gloves.level(), c.sent ? 2 : 1);
    }
    // Raises the client's card straight to its cap without a request. The server's row stays at
    // level 2, which does no harm because nothing may be sent from here on.
    gloves.Upgrade(gloves.Maxlevel());
    // Coins are made plentiful so that a lack of them cannot be what holds the press back.
    PlayerData::Coin = 1000000;
    for (const char* button : {"btn_upgrade", "btn_OCUpgrade"}) {
        SCOPED_TRACE(button);
        OpenEquip(gloves);
        engine::LogCapture log;
        // The press itself must still succeed at the cap: the button can be reached, and it is the
        // handler that sends nothing.
        ASSERT_TRUE(ui.press(std::string(kEquipPanel) + button));
        Settle();
        EXPECT_EQ(SentTo(log, "/game/itemUpgrade"), 0) << "at the cap";
    }
}

}  // namespace
}  // namespace detailstest

namespace detailstest {
namespace {

// Two quick taps of a button whose request is out send it once.
TEST_F(DetailsServerTest, EachButtonSendsOneRequestForTwoQuickTaps) {
    OpenLobbyAs(
        {.gold = 200000,
         .diamond = 5000,
         .drawings = 400,
         .items = {{"NK01", kGear, kNecklace, 10, 1, kFree}, {"GL01", kGear, kGloves, 10, 1, kFree}}});
    const auto& goods = AccountManager::Instance().StoreData->body.store.dailyGoods;
    int gearOffer = 0;
    for (const auto& good : goods) {
        const int orderId = game::TabGet::Get_static_product_data_ORDERID(good.productId);
        // Shelf position 5 is the piece of gear on offer. The null test comes first because a
        // product may have no table row.
        if (const auto* row = game::static_product_data::GetTable(orderId, false); row && row->Index == 5)
            gearOffer = orderId;
    }
    ASSERT_NE(gearOffer, 0);
    struct Case {
        const char* button;
        const char* operation;
        std::function<void()> open;
    };
    // The cases share one account, so the set-up has to pay for two upgrades and a purchase
    // together. The necklace serves the equip case alone, which keeps its final worn state free of
    // the other presses.
    const Case cases[] = {
        {"btn_use", "/game/updateGearStatus", [&] { OpenEquip(Equip("NK01")); }},
        {"btn_upgrade", "/game/itemUpgrade", [&] { OpenEquip(Equip("GL01")); }},
        {"btn_OCUpgrade", "/game/itemUpgrade", [&] { OpenEquip(Equip("GL01")); }},
        {"btn_buy", "/game/purchaseDailyGoods",
         [&] { Lobby().EquipInfoPanel->OpenPanel(Equip("GL01"), gearOffer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        c.open();
        engine::LogCapture log;
        // No frame runs between the two presses, so the second finds the first request still out.
        // For btn_use a second request would ask for the opposite change.
        ASSERT_TRUE(ui.press(std::string(kEquipPanel) + c.button));
        ASSERT_TRUE(ui.press(std::string(kEquipPanel) + c.button));
        Settle();
        int sent = 0;
        for (const engine::LogEntry& line : log.entries())
            sent += line.message.find("BASEURL") != std::string::npos &&
                    line.message.find(c.operation) != std::string::npos;
        EXPECT_EQ(sent, 1);
    }
    EXPECT_TRUE(Equip("NK01").IsUse()) << "the second tap did not take it off again";
}

}  // namespace
}  // namespace detailstest
