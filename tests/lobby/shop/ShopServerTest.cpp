// The shop against the reference server: the list it builds, the crate
// draws with their counters and guarantees, and the daily goods and gold
// packs within their counts. Writes /tmp/captures/shop-*.png.

#include <gtest/gtest.h>

#include <string>

#include "account/HttpServerManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/DrawCardItem.h"
#include "lobby/shop/ShopItem1.h"
#include "lobby/shop/ShopItem3.h"
#include "tests/lobby/shop/ShopServerFixture.h"

namespace {

using game::AccountManager;
using game::DrawCardItem;
using game::PlayerData;
using shoptest::AccountRow;

// Plays the shop through its own buttons: each test seeds an account row, logs in, opens the shop
// from the tab bar, then compares the cards, the client's state and the server's reply. Replies
// come over later frames, so a press is followed by a wait for a panel or a value. A draw opens
// the chest screen, which has to be closed before the next step. ServerStore and ServerWallet
// fetch anew and replace what the client kept, so checks on the kept data come before them.
constexpr const char* kBox = "Canvas/OpenBoxPanel";
constexpr std::int64_t k2300Ms = 1704322800000;  // that Wednesday, 23:00 UTC

class ShopServerTest : public shoptest::ShopServerFixture {
protected:
    // Crates are numbered from 1 and the list from 0, so crate 3 is entry 2; a number outside the
    // list throws.
    DrawCardItem& Crate(int orderId) { return *Shop().AllDraw.at(orderId - 1); }
    // Presses a draw button twice in one frame and waits for the chest-opening screen.
    void DrawTwiceAndOpen(engine::Button* button) {
        // A fatal failure only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_NE(button, nullptr);
        // The event file grows through the whole test, so the draw is judged by the increase and
        // not by the total.
        const auto before = Events("DrawBox").size();
        EXPECT_TRUE(button->click());
        // The result of the second click is left unchecked: the button may refuse it or accept and
        // ignore it, as long as one draw is logged.
        button->click();
        ASSERT_TRUE(RunUntil([this] { return ui.isShown(kBox); }, 8)) << "no draw came back";
        Frames(1.5f);  // a second draw would have come back by now
        EXPECT_EQ(Events("DrawBox").size(), before + 1) << "one draw per tap while one is out";
    }
    void CloseBox() {
        // A timeout here is no failure. If the close button has not come by then, the skip button
        // is pressed when it shows, and the next wait is the one that must succeed.
        RunUntil([this] { return ui.isShown(std::string(kBox) + "/button_close"); }, 6);
        if (ui.isShown(std::string(kBox) + "/button_skip")) ui.press(std::string(kBox) + "/button_skip");
        ASSERT_TRUE(RunUntil([this] { return ui.isShown(std::string(kBox) + "/button_close"); }, 6));
        ASSERT_TRUE(ui.press(std::string(kBox) + "/button_close"));
        Frames(0.1f);
    }
    // Draws left until the guarantee: the table's limit less the draws counted so far. The crate
    // must exist in the table, as the row is read without a null check.
    static int Left(int orderId, int counter) {
        return game::static_drawbox_data::Find(orderId)->GuaranteesTimes - counter;
    }
    // A missing text reads as "?", so a comparison fails with a message instead of crashing.
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : "?"; }
    // A null component counts as hidden, and so does one whose parent is inactive.
    static bool Shown(const engine::Component* c) { return c && c->sceneObject().activeInHierarchy(); }
    static bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(ShopServerTest, TheShopListsItsSectionsWithTheCountdownAndOpensAtARequestedPosition) {
    OpenLobbyAs({.gold = 20000, .diamond = 500, .whiteKey = 1});
    // Set before the shop is shown, because the countdown is worked out at that moment: 23:00 is
    // one hour before the UTC day turns, hence 1 H 0 M.
    clock->set(k2300Ms);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    game::ShopView& shop = Shop();
    const std::string timer = "Canvas/ShopView/scrollRect/trans_content/RandomShop/countdown";
    EXPECT_EQ(ui.text(timer), "Refresh Timer : 1 H 0 M");

    EXPECT_EQ(shop.AllRandomItem.size(), 6u);
    // The packs follow the table, so a new row there needs no change here.
    EXPECT_EQ(shop.AllGoldItem.size(), game::static_gold_purchase::Tables->size());
    ASSERT_EQ(shop.AllDraw.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shop.AllDraw[i]->orderId, i + 1);
        // The first two crates share one root, while the third, the ten-draw, sits under a parent
        // of its own.
        EXPECT_EQ(
            shop.AllDraw[i]->transform().parent(),
            i == 2 ? static_cast<engine::Transform*>(shop.shopDrawCard.get()) : shop.DrawCarditemRoot.get());
    }
    // OpenShopToSpecificPos takes a fraction of the scroll range, so what a given position brings
    // into view depends on this height.
    EXPECT_EQ(shop.trans_content->sizeDelta().y, 4242);
    const struct {
        const char* section;
        const char* title;
    } titles[] = {{"RandomShop", "Daily Shop"}, {"DrawCardShop", "Supply box"}, {"CoinShop", "Gold"}};
    for (const auto& t : titles) {
        const std::string section = std::string("Canvas/ShopView/scrollRect/trans_content/") + t.section;
        EXPECT_EQ(ui.find(section)
                      .transform()
                      .child(0)
                      ->find("Text")
                      ->sceneObject()
                      .getComponent<engine::Text>()
                      ->text(),
                  t.title);
    }
    // These sections are in the scene but must stay hidden.
    for (const char* hidden : {"NewShop", "DrawEquipShop", "GemShop"})
        EXPECT_FALSE(ui.isShown(std::string("Canvas/ShopView/scrollRect/trans_content/") + hidden)) << hidden;
    // Keys held over keys needed: the row gave one white key and a draw takes one.
    EXPECT_EQ(Text(Crate(1).text_keyValue), "x1/1");
    EXPECT_EQ(Text(Crate(3).text_gemValue),
              "x " + std::to_string(game::static_drawbox_data::Find(3)->TenCostNum));
    Capture("top");

    // The countdown is the time left when the view was shown, until it is shown again.
    Frames(61);
    EXPECT_EQ(ui.text(timer), "Refresh Timer : 1 H 0 M");
    Lobby().OpenView(game::ViewType::Battle);
    Lobby().OpenView(game::ViewType::Shop);
    // A little over 61 seconds past 23:00 leaves 58 whole minutes. The first 19 characters end
    // right after the 58; the rest depends on how many frames have run.
    EXPECT_EQ(ui.text(timer).substr(0, 19), "Refresh Timer : 58 ");

    const struct {
        float pos;
        const char* capture;
    } positions[] = {{0.38f, "crates"}, {0.0f, "gold"}};
    // Position 0 is the bottom of the list, where the gold packs are.
    for (const auto& p : positions) {
        SCOPED_TRACE(p.capture);
        shop.OpenShopToSpecificPos(p.pos);
        Frames(0.1f);
        EXPECT_NEAR(shop.scrollRect->verticalNormalizedPosition(), p.pos, 0.01f);
        Capture(p.capture);
    }
}

TEST_F(ShopServerTest, TheWhiteCrateIsDrawnFreeThenForAVideoAndTheServerKeepsItsGuarantee) {
    OpenLobbyAs({.diamond = 50});
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    DrawCardItem& white = Crate(1);
    // The two draws below use up exactly this one free and this one video draw, so other counts
    // would make the rest meaningless.
    ASSERT_EQ(white.Free, 1);
    ASSERT_EQ(white.Ads, 1);
    EXPECT_TRUE(Shown(white.button_Free.get()));
    EXPECT_TRUE(Shown(white.obj_RedPoint1.get()));
    EXPECT_EQ(white.sceneObject().name(), "NormalDraw");
    EXPECT_EQ(ui.color("Canvas/ShopView/scrollRect/trans_content/DrawCardShop/DrawCarditemRoot/NormalDraw/"
                       "trans_type1/Button_Gem/Value"),
              (engine::Color{1, 0, 0, 1}))
        << "50 gems do not pay a draw";

    ASSERT_NO_FATAL_FAILURE(DrawTwiceAndOpen(white.button_Free.get()));
    EXPECT_GE(ui.find(std::string(kBox) + "/rewardItemTrans").transform().childCount(), 1);
    Capture("draw");
    ASSERT_NO_FATAL_FAILURE(CloseBox());
    // The card is the same object as before the draw, so this shows it refreshed in place without
    // the shop being reopened.
    EXPECT_EQ(white.Free, 0);
    EXPECT_FALSE(Shown(white.button_Free.get()));
    EXPECT_TRUE(Shown(white.button_Ads.get()));
    EXPECT_TRUE(Shown(white.text_freeTime.get())) << "the time to the next free draw";
    EXPECT_FALSE(Text(white.text_freeTime).empty());

    ASSERT_NO_FATAL_FAILURE(DrawTwiceAndOpen(white.button_Ads.get()));
    ASSERT_NO_FATAL_FAILURE(CloseBox());
    EXPECT_EQ(white.Ads, 0);
    EXPECT_FALSE(Shown(white.button_Ads.get()));
    EXPECT_FALSE(Shown(white.obj_RedPoint1.get()));
    // Unlike the daily goods, whose videos are logged as VideoEvent, a crate's video shows up only
    // in its DrawBox event.
    EXPECT_EQ(Events("VideoEvent").size(), 0u) << "a crate's video sends no video event";

    // The reference points into the account's kept reply, so it must be read before another fetch
    // replaces that reply.
    const game::Store& store = ServerStore();
    EXPECT_EQ(store.supplyCrate.at(0).totallyFree, 0);
    EXPECT_EQ(store.supplyCrate.at(0).watchAds, 0);
    // Compared with the server's counter and not with a fixed number, so the test holds whatever
    // the two draws gave.
    EXPECT_EQ(white.whiteGuarantee, store.whiteSheepGuarantee);
    EXPECT_EQ(Text(white.text_guaranteed), "Outstanding guaranteed within " +
                                               std::to_string(Left(1, store.whiteSheepGuarantee)) + " draws");
    const auto draws = Events("DrawBox");
    ASSERT_EQ(draws.size(), 2u);
    // A crate's event repeats its earlier draws: the second one lists the free draw as DrawType_1
    // and then the video draw as DrawType_2, each name starting with the crate's number.
    EXPECT_EQ(draws[1], nlohmann::json::parse(R"([{"name":"1_Index_1","value":"DrawType_1"},
                                                  {"name":"1_Index_2","value":"DrawType_2"}])"));
}

TEST_F(ShopServerTest, BlackKeysAndTheTenDrawShareOneGuaranteeAndGemsCanPayExactly) {
    const int ten = game::static_drawbox_data::Find(3)->TenCostNum;
    // The diamonds equal the ten-draw's price to the unit, so a check that wanted more than the
    // price would refuse it.
    OpenLobbyAs({.diamond = ten, .blackKey = 2, .blackGuarantee = 3});
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    DrawCardItem& black = Crate(2);
    DrawCardItem& tenDraw = Crate(3);
    EXPECT_EQ(Text(black.text_keyValue), "x2/1");
    EXPECT_TRUE(Shown(black.obj_RedPoint2.get()));
    EXPECT_FALSE(Shown(tenDraw.button_Key.get())) << "the ten-draw takes gems only";
    EXPECT_EQ(Text(tenDraw.text_guaranteed),
              "Epic guaranteed within " + std::to_string(Left(3, 3)) + " draws");

    ASSERT_NO_FATAL_FAILURE(DrawTwiceAndOpen(black.button_Key.get()));
    ASSERT_NO_FATAL_FAILURE(CloseBox());
    EXPECT_EQ(Text(black.text_keyValue), "x1/1");
    EXPECT_EQ(PlayerData::PropsData.BlackChestKey, 1);
    // Only crate 2 was drawn, yet crate 3's line has to move with it.
    EXPECT_EQ(Text(tenDraw.text_guaranteed), Text(black.text_guaranteed)) << "one counter for crates 2 and 3";

    ASSERT_NO_FATAL_FAILURE(DrawTwiceAndOpen(tenDraw.button_Gem.get()));
    // Exactly ten rewards, where a single draw is only asked for at least one.
    EXPECT_EQ(ui.find(std::string(kBox) + "/rewardItemTrans").transform().childCount(), 10);
    ASSERT_NO_FATAL_FAILURE(CloseBox());
    EXPECT_EQ(PlayerData::Gem, 0);
    EXPECT_EQ(black.blackGuarantee, tenDraw.blackGuarantee);

    const game::Store& store = ServerStore();
    EXPECT_EQ(store.blackSheepKey, 1);
    EXPECT_EQ(tenDraw.blackGuarantee, store.blackSheepGuarantee);
    EXPECT_EQ(Text(black.text_guaranteed),
              "Epic guaranteed within " + std::to_string(Left(2, store.blackSheepGuarantee)) + " draws");
    // A ten-draw uses up one of the 999 paid draws, not ten.
    EXPECT_EQ(store.supplyCrate.at(2).currencyPay, 998);
    EXPECT_EQ(Text(tenDraw.text_chance), "998/999");
    EXPECT_EQ(ServerWallet().curDiamond, 0);
    const auto draws = Events("DrawBox");
    ASSERT_EQ(draws.size(), 2u);
    // Key and gem draws are both DrawType_3 and are told apart by their cost: 13 with 1 for the
    // key here, 2 with 10 for the gems below. Each crate numbers its draws from 1.
    EXPECT_EQ(draws[0],
              nlohmann::json::parse(R"([{"name":"2_Index_1","value":"DrawType_3_DrawCost_13_CostNum_1"}])"));
    EXPECT_EQ(draws[1],
              nlohmann::json::parse(R"([{"name":"3_Index_1","value":"DrawType_3_DrawCost_2_CostNum_10"}])"));

    // With one key left the white crate shows none, and a gem short opens the shortage and sends nothing.
    EXPECT_FALSE(Shown(Crate(1).button_Key.get()));
    ASSERT_TRUE(Crate(1).button_Gem->click());
    ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/BuyTipPanel"); }, 2));
    EXPECT_EQ(game::BuyTipPanel::Instance()->TipType, game::BuyTipPanel::kShortage);
    // With no gems left the price and the missing amount are the same number, so this does not
    // tell which of the two the tip shows.
    EXPECT_EQ(ui.text("Canvas/BuyTipPanel/Body/tipLine/TipValue"),
              std::to_string(game::static_drawbox_data::Find(1)->OneCostNum));
    // Time for a draw sent by mistake to be logged; the count must still be the two from before.
    Frames(0.5f);
    EXPECT_EQ(Events("DrawBox").size(), 2u);
}

TEST_F(ShopServerTest, FreeDiamondsAreTakenFreeThenForVideosUntilTheSlotIsCovered) {
    OpenLobbyAs({.gold = 100, .diamond = 10});
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    game::ShopItem1& gems = *Shop().AllRandomItem.at(0);
    ASSERT_EQ(game::static_product_data::Find(gems.ProductKey())->Index, game::ShopItem1::kDiamonds);
    ASSERT_EQ(gems.free, 1);
    ASSERT_EQ(gems.ads, 2);
    const int each = gems.reward.diamond;
    // With a reward of zero the gem checks below would pass even if nothing had been taken.
    ASSERT_GT(each, 0);
    EXPECT_TRUE(Shown(gems.text_free.get()));
    EXPECT_FALSE(Shown(gems.priceTrans.get()));

    // The first take uses the free one and leaves both videos; the next two use one video each.
    const int adsLeft[] = {2, 1, 0};
    for (int take = 1; take <= 3; ++take) {
        SCOPED_TRACE(take);
        ASSERT_TRUE(gems.button_select->click());
        gems.button_select->click();  // a second tap in the same frame
        ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/RewardOnLobbyPanel"); }, 6));
        Frames(2.5f);  // past the crates' refresh
        // The total grows by one reward a pass, so the third ends at 10 + 3 * each. A second take
        // from the double tap would overshoot it.
        EXPECT_EQ(PlayerData::Gem, 10 + take * each) << "one take per tap";
        EXPECT_EQ(gems.free, 0);
        EXPECT_EQ(gems.ads, adsLeft[take - 1]);
        EXPECT_EQ(Shown(gems.image_ads.get()), gems.ads != 0);
        // Hidden by hand, because a panel still showing would end the next pass's wait at once.
        Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    }
    EXPECT_TRUE(Shown(gems.image_mask.get()));
    EXPECT_FALSE(gems.button_select->interactable());
    // Three takes but two events, since the free one plays no video.
    EXPECT_EQ(Events("VideoEvent").size(), 2u);
    EXPECT_EQ(ServerWallet().curDiamond, 10 + 3 * each);
    // Both fetches are done by now, so this reference into the kept reply stays valid for the
    // check below.
    const game::DailyGoods& slot = ServerStore().dailyGoods.at(0);
    EXPECT_EQ(slot.totallyFree + slot.watchAds, 0);
}

TEST_F(ShopServerTest, MaterialsBoughtInTheDialogMarkTheirCardSoldOut) {
    OpenLobbyAs({.gold = 50000, .diamond = 500});
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    game::ShopItem1& materials = *Shop().AllRandomItem.at(1);
    const game::static_product_data* product = game::static_product_data::Find(materials.ProductKey());
    // Slot 1 may hold either kind of material, and both are bought through the dialog.
    ASSERT_TRUE(product->Index == 2 || product->Index == 3);
    EXPECT_TRUE(Shown(materials.priceTrans.get()));
    EXPECT_EQ(Text(materials.text_price), std::to_string(product->CostNum));
    ASSERT_TRUE(materials.button_select->click());
    ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/BuyTipPanel"); }, 2));
    // The same panel also serves shortages and gold packs, so its type shows that the purchase was
    // offered.
    EXPECT_EQ(game::BuyTipPanel::Instance()->TipType, game::BuyTipPanel::kProduct);
    Frames(0.5f);
    ASSERT_TRUE(ui.press("Canvas/BuyTipPanel/Body/button_buy"));
    ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/RewardOnLobbyPanel"); }, 6));
    EXPECT_EQ(materials.limit, 0);
    EXPECT_TRUE(Shown(materials.image_mask.get()));
    EXPECT_FALSE(materials.button_select->interactable());
    // Read before ServerStore, whose fetch would replace the kept reply and hide a stale count.
    EXPECT_EQ(AccountManager::Instance().StoreData->body.store.dailyGoods.at(1).currencyPay, 0)
        << "the kept store reply is sold out too";
    EXPECT_EQ(ServerStore().dailyGoods.at(1).currencyPay, 0);
}

TEST_F(ShopServerTest, HeroAndEquipmentGoodsAreBoughtInTheirDetailPanelAndSoldOut) {
    // Enough diamonds for both cards, as the two purchases are paid from the same balance.
    OpenLobbyAs({.gold = 100, .diamond = 5000});
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    for (const int slot : {3, 4}) {  // a hero card, then an equipment card
        SCOPED_TRACE(slot);
        game::ShopItem1& card = *Shop().AllRandomItem.at(slot);
        const game::static_product_data* product = game::static_product_data::Find(card.ProductKey());
        ASSERT_NE(product, nullptr);
        const bool hero = card.reward.backpack.at(0).type == 1;
        ASSERT_TRUE(card.button_select->click());
        Frames(0.3f);
        // The two panels are different classes, so both are cast to their shared base to give the
        // conditional one type.
        engine::Behaviour* panel = hero ? static_cast<engine::Behaviour*>(Lobby().RoleInfoPanel.get())
                                        : static_cast<engine::Behaviour*>(Lobby().EquipInfoPanel.get());
        ASSERT_TRUE(panel->sceneObject().activeInHierarchy());
        // The purchase is made from the panel and not from the card, so the panel has to hold the
        // right product.
        EXPECT_EQ(hero ? Lobby().RoleInfoPanel->shopItemOrderId : Lobby().EquipInfoPanel->shopItemOrderId,
                  product->OrderId);
        // Read again in each pass, because the first purchase has already lowered the balance.
        const int gems = PlayerData::Gem;
        engine::Button* buy =
            hero ? Lobby().RoleInfoPanel->btn_buy.get() : Lobby().EquipInfoPanel->btn_buy.get();
        ASSERT_TRUE(buy && buy->click());
        ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/RewardOnLobbyPanel"); }, 6));
        EXPECT_EQ(PlayerData::Gem, gems - product->CostNum);
        // The buy button belongs to the panel, so this shows that the result finds its way back to
        // the card.
        EXPECT_EQ(card.limit, 0);
        EXPECT_TRUE(Shown(card.image_mask.get()));
        EXPECT_FALSE(card.button_select->interactable());
        EXPECT_EQ(ServerStore().dailyGoods.at(slot).currencyPay, 0);
        Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    }
}

TEST_F(ShopServerTest, TheFirstGoldPackIsFreeThenForAVideoThenForGems) {
    OpenLobbyAs({.diamond = 100});
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    game::ShopItem3& pack = *Shop().AllGoldItem.at(0);
    ASSERT_EQ(pack.Free, 1);
    ASSERT_EQ(pack.Ads, 1);
    const int gold = pack.reward.gold;
    // The pack's size follows the chapter the player has reached.
    EXPECT_EQ(gold, game::ShopItem3::PackGold(1, PlayerData::LockLevelCount));
    EXPECT_EQ(Text(pack.text_num), PlayerData::GetValueShowText(gold));
    // Only the first two steps give gold, so the loop stops there. The third price is checked
    // after it, where a press opens the dialog instead.
    const struct {
        const char* price;
        bool adsIcon;
        bool gemIcon;
    } steps[] = {{"free", false, false}, {"ads", true, false}, {"30", false, true}};
    const int coins = PlayerData::Coin;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(steps[i].price);
        EXPECT_EQ(Text(pack.text_price), steps[i].price);
        EXPECT_EQ(Shown(pack.adsIcon.get()), steps[i].adsIcon);
        EXPECT_EQ(Shown(pack.gemIcon.get()), steps[i].gemIcon);
        ASSERT_TRUE(pack.button_select->click());
        ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/RewardOnLobbyPanel"); }, 4));
        // The coins may arrive after the panel does. Waiting for the exact sum, coins + gold and
        // then coins + 2 * gold, makes a wrong amount time out.
        ASSERT_TRUE(RunUntil([&] { return PlayerData::Coin == coins + (i + 1) * gold; }, 6));
        Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    }
    EXPECT_EQ(Text(pack.text_price), steps[2].price);
    EXPECT_TRUE(Shown(pack.gemIcon.get()));
    EXPECT_FALSE(Shown(pack.tipIcon.get()));
    ASSERT_TRUE(pack.button_select->click());
    ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/BuyTipPanel"); }, 2));
    EXPECT_EQ(game::BuyTipPanel::Instance()->TipType, game::BuyTipPanel::kGoldPack);
    // The dialog was opened but nothing was bought in it, so the server holds just the two packs
    // taken.
    EXPECT_EQ(ServerWallet().curGold, coins + 2 * gold);
    const game::GoldPurchase& first = ServerStore().goldPurchase.at(0);
    EXPECT_EQ(first.totallyFree + first.watchAds, 0);
}

TEST_F(ShopServerTest, WhatWasTakenStaysTakenInAShopBuiltAgainBeforeTheNextStoreFetch) {
    OpenLobbyAs({.diamond = 10, .blackKey = 1, .blackGuarantee = 3});
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    game::ShopItem1& gems = *Shop().AllRandomItem.at(0);
    game::ShopItem3& pack = *Shop().AllGoldItem.at(0);
    ASSERT_EQ(gems.free, 1);
    ASSERT_EQ(pack.Free, 1);
    ASSERT_TRUE(gems.button_select->click());
    ASSERT_TRUE(RunUntil([&] { return gems.free == 0; }, 6));
    Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    ASSERT_TRUE(pack.button_select->click());
    // SetUp clears this value, so once it is there it is the reply to this test's own purchase.
    ASSERT_TRUE(RunUntil([] { return AccountManager::Instance().BuyGoldData.has_value(); }, 6));
    Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    ASSERT_NO_FATAL_FAILURE(DrawTwiceAndOpen(Crate(2).button_Key.get()));
    ASSERT_NO_FATAL_FAILURE(CloseBox());
    // All replies have to be in before the lobby is rebuilt, so that the new cards start from the
    // finished state.
    ASSERT_TRUE(RunUntil([] { return game::HttpServerManager::Instance().InFlight() == 0; }, 6));

    // A battle's return builds the lobby again on the store reply kept since the login.
    ASSERT_NO_FATAL_FAILURE(BuildLobby());
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    // The cards are looked up again because the earlier references belong to the lobby that was
    // replaced. The rebuild itself does not fetch the store, so these counts come from what the
    // client kept.
    const game::ShopItem1& gemsAgain = *Shop().AllRandomItem.at(0);
    const game::ShopItem3& packAgain = *Shop().AllGoldItem.at(0);
    const int guarantee = Crate(2).blackGuarantee;
    EXPECT_EQ(gemsAgain.free, 0) << "the free diamonds were taken";
    EXPECT_EQ(gemsAgain.ads, 2);
    EXPECT_EQ(packAgain.Free, 0) << "the free gold was taken";
    EXPECT_EQ(packAgain.Ads, 1);
    EXPECT_EQ(Crate(3).blackGuarantee, guarantee);
    Capture("rebuilt");
    // Fetched only now, as an earlier fetch would have corrected a stale reply and hidden the
    // mistake.
    const game::Store& store = ServerStore();
    EXPECT_EQ(guarantee, store.blackSheepGuarantee);
    // The row started at 3, so an unchanged counter would mean that the draw was not kept.
    EXPECT_NE(guarantee, 3) << "the key draw counted";
    EXPECT_EQ(store.dailyGoods.at(0).totallyFree, gemsAgain.free);
    EXPECT_EQ(store.dailyGoods.at(0).watchAds, gemsAgain.ads);
    EXPECT_EQ(store.goldPurchase.at(0).totallyFree, packAgain.Free);
    EXPECT_EQ(store.goldPurchase.at(0).watchAds, packAgain.Ads);
}

TEST_F(ShopServerTest, WithNoVideoDrawLeftTheFreeButtonShowsExactlyWhileAFreeDrawIsReady) {
    OpenLobbyAs({});
    const struct {
        const char* what;
        int free;
    } cases[] = {{"free and video draws used", 0}, {"the free draw ready again", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Edits the reply the client keeps, not the server. The change lasts because neither
        // BuildLobby nor OpenShop fetches the store.
        game::SupplyCrate& entry = AccountManager::Instance().StoreData->body.store.supplyCrate.at(0);
        entry.totallyFree = c.free;
        entry.watchAds = 0;
        ASSERT_NO_FATAL_FAILURE(BuildLobby());
        ASSERT_NO_FATAL_FAILURE(OpenShop());
        // Each pass builds a new lobby, so the card is taken from the current one.
        const DrawCardItem& white = Crate(1);
        EXPECT_EQ(Shown(white.button_Free.get()), c.free != 0);
        EXPECT_FALSE(Shown(white.button_Ads.get()));
        // The button and the waiting time exclude each other: with 0 free draws only the time
        // shows, with 1 only the button.
        EXPECT_EQ(Shown(white.text_freeTime.get()), c.free == 0) << "the time to the next free draw instead";
    }
}

}  // namespace
