// The shop's cards on the game's data set: what a product gives and how its
// discount reads, a pack's gold, the guarantee line, and the shop tab's dot
// when the shop is left.

#include <gtest/gtest.h>

#include <string>

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "lobby/shop/DrawCardItem.h"
#include "lobby/shop/ShopItem1.h"
#include "lobby/shop/ShopItem3.h"
#include "lobby/shop/ShopView.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace {

using game::ShopItem1;

// Checks the rules behind the shop's cards straight from the loaded tables, then the tab's red dot
// through an opened lobby. The first three tests call the cards' static helpers with chosen inputs
// and compare plain results. The last puts a hand-built store reply into the account singleton,
// sets the key count, opens the lobby, visits the shop and leaves it. That singleton outlives a
// test, so the reply is dropped at teardown.
class ShopCardsTest : public lobbytest::LobbyFixture {
protected:
    void TearDown() override {
        game::AccountManager::Instance().StoreData.reset();
        LobbyFixture::TearDown();
    }
    // A store with nothing to take for free, for a video or with a key.
    static game::StoreData EmptyStore() {
        game::StoreData data;
        game::Store& store = data.body.store;
        // The 999 paid draws stay, so the case with nothing left also shows that draws for gems
        // alone do not light the dot.
        store.supplyCrate.assign(3, {0, 0, 999});
        store.goldPurchase.assign(3, {0, 0});
        // Slots are numbered from 1, and each keeps one purchase but no free or video take.
        for (int slot = 0; slot < 6; ++slot) store.dailyGoods.push_back({slot + 1, 0, 0, 1});
        return data;
    }
};

TEST_F(ShopCardsTest, AProductGivesWhatItsKindAndFirstRewardLineSay) {
    const game::static_product_data hero = *game::static_product_data::Find(9);   // reward C002
    const game::static_product_data gear = *game::static_product_data::Find(12);  // reward NK02
    const game::static_product_data pills = *game::static_product_data::Find(2);  // reward key 5
    const game::static_product_data gems = *game::static_product_data::Find(1);
    struct Case {
        const char* name;
        game::static_product_data product;
        int type;  // of the one backpack entry; 0 for none
        int diamond;
    };
    // Takes the product by value, so the table's own row stays as loaded for the other tests.
    const auto with = [](game::static_product_data p, int index, std::string desc) {
        p.Index = index;
        p.ProductDESC = std::move(desc);
        return p;
    };
    // The reward line outweighs the kind: the hero's row stays type 1 even as kind 5. Kind 2 turns
    // on its description, where the bottles' own text gives type 4 and a text one character off
    // gives 3.
    const Case cases[] = {
        {"hero", hero, 1, 0},
        {"a hero card sold as kind 5", with(hero, 5, hero.ProductDESC), 1, 0},
        {"equipment", gear, 2, 0},
        {"experience bottles", pills, 4, 0},
        {"one character off the bottles' text", with(pills, 2, "经验药丸*1"), 3, 0},
        {"drawings", with(pills, 3, "项链图纸*5"), 3, 0},
        {"diamonds", gems, 0, 50},
        {"an unknown kind", with(gems, 9, ""), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::Reward reward = ShopItem1::ProductReward(c.product);
        EXPECT_EQ(reward.diamond, c.diamond);
        // Stops here on a wrong size, because the lines below read entry 0.
        ASSERT_EQ(reward.backpack.size(), c.type ? 1u : 0u);
        if (!c.type) continue;
        EXPECT_EQ(reward.backpack[0].type, c.type);
        if (c.type <= 2) {
            EXPECT_EQ(reward.backpack[0].lv, 1);
        }
    }
}

TEST_F(ShopCardsTest, TheDiscountReadsTheRebateAsAPercentOff) {
    // The rebate is the share still paid: 0.75 leaves 25 off. In double arithmetic (1 - 0.9) * 100
    // falls just under 10, so plain truncation would show 9. Text that is no number gives an empty
    // label.
    const struct {
        const char* rebate;
        const char* text;
    } cases[] = {{"0.75", "-25%"}, {"0.8", "-20%"}, {"0.9", "-10%"}, {"0.1", "-90%"}, {"", ""}, {"half", ""}};
    for (const auto& c : cases) EXPECT_EQ(ShopItem1::DiscountText(c.rebate), c.text) << c.rebate;
}

TEST_F(ShopCardsTest, APacksGoldFollowsTheChapterAndTheGuaranteeLineCountsDown) {
    // Pack 1 at chapter 1 comes to 3600 and pack 2 at chapter 3 to 24000. A chapter as far out as
    // 999 gives 0 instead of failing.
    const struct {
        int pack, chapter, gold;
    } packs[] = {{1, 1, 2 * 30 * 60}, {2, 3, 8 * 50 * 60}, {1, 999, 0}};
    for (const auto& p : packs)
        EXPECT_EQ(game::ShopItem3::PackGold(p.pack, p.chapter), p.gold) << p.pack << " at " << p.chapter;
    EXPECT_EQ(game::DrawCardItem::GuaranteeText("Epic guaranteed within %s draws", 7),
              "Epic guaranteed within 7 draws");
    EXPECT_EQ(game::DrawCardItem::GuaranteeText("%s", 10), "10");
}

TEST_F(ShopCardsTest, LeavingTheShopLightsItsTabForAnyTakeLeft) {
    struct Case {
        const char* name;
        void (*change)(game::Store&);
        int blackKeys;
        bool dot;
    };
    // The key case leaves the store alone, since the key count is kept in PlayerData and not in
    // the store reply.
    const Case cases[] = {
        {"nothing left", [](game::Store&) {}, 0, false},
        {"a free daily good", [](game::Store& s) { s.dailyGoods[0].totallyFree = 1; }, 0, true},
        {"a crate video", [](game::Store& s) { s.supplyCrate[1].watchAds = 1; }, 0, true},
        {"a black key", [](game::Store&) {}, 1, true},
        {"a free take on the second pack", [](game::Store& s) { s.goldPurchase[1].totallyFree = 1; }, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so one case's change does not light the dot in the next.
        game::StoreData data = EmptyStore();
        c.change(data.body.store);
        game::AccountManager::Instance().StoreData = data;
        // Written in every case, zero included, because this static count would otherwise carry
        // over.
        game::PlayerData::PropsData.BlackChestKey = c.blackKeys;
        OpenLobby();
        Lobby().OpenView(game::ViewType::Shop);
        ui.step();
        ASSERT_TRUE(Lobby().ShopView->isFit);
        // The dot is read only after this switch, as leaving the shop is what is under test.
        Lobby().OpenView(game::ViewType::Battle);
        EXPECT_EQ(ui.isShown("Canvas/DownBtns/Tabs/shopBtnBg/shopBtn/redDot"), c.dot);
    }
}

}  // namespace
