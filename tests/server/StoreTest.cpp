// The shop: the store's state, supply-crate draws with their guarantees, gold
// packs, daily goods, and the gem and gift packs. A purchase without its
// price or beyond its limit is refused.

#include "server/RuleConstants.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

class Store : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        login();
    }
    // Asks the server again on each call, so the result shows the effect of earlier steps. It is
    // returned by value because the Reply it comes from dies at the end of the statement.
    nlohmann::json store() { return game("getStoreData").body()["store"]; }
    // supplyType 1 asks for a single draw and 2 for the ten-draw. Nothing is asserted here, so
    // tests can use it for accepted and refused draws alike.
    Reply draw(int crate, PayType pay, int supplyType) {
        return game("purchaseSupplyCrate", {{"id", std::to_string(crate)},
                                            {"payType", field(pay)},
                                            {"supplyType", std::to_string(supplyType)}});
    }
    Reply buy(const char* operation, int id, PayType pay) {
        return game(operation, {{"id", std::to_string(id)}, {"payType", field(pay)}});
    }
};

TEST_F(Store, TheStoreListsEveryCrateGoldPackAndOneGoodPerSlot) {
    const auto s = store();
    ASSERT_EQ(s["supplyCrate"].size(), tables_.drawBoxes.size());
    // The whole object is compared, so an added or missing member fails too. 999 is the untouched
    // count; a single draw lowers it to 998 in the next test.
    EXPECT_EQ(s["supplyCrate"][0],
              nlohmann::json::parse(R"({"totallyFree":1,"watchAds":1,"currencyPay":999})"));
    ASSERT_EQ(s["goldPurchase"].size(), tables_.goldPacks.size());
    ASSERT_EQ(s["dailyGoods"].size(), static_cast<std::size_t>(kDailyGoodsSlots));
    for (int slot = 0; slot < kDailyGoodsSlots; ++slot) {
        // The reply's array counts from 0 and the table's index from 1, so entry 0 must hold a
        // product of index 1.
        EXPECT_EQ(tables_.product(s["dailyGoods"][slot]["productId"])->index, slot + 1);
    }
    EXPECT_TRUE(s["spree"].empty());
}

TEST_F(Store, AFreeDrawWaitsForItsIntervalAndDrawsOnlyHeroesOrGear) {
    const Reply first = draw(1, PayType::Free, 1);
    ASSERT_TRUE(first.ok());
    const auto& reward = first.body()["reward"];
    ASSERT_EQ(reward["backpack"].size(), 1u);
    const int type = reward["backpack"][0]["type"];
    EXPECT_TRUE(type == 1 || type == 2);
    EXPECT_EQ(reward["diamond"], 0);
    EXPECT_EQ(first.body()["supplyCrateGuarantee"], 1);

    const auto s = store();
    EXPECT_EQ(s["supplyCrate"][0]["totallyFree"], 0);
    EXPECT_EQ(s["supplyCrate"][0]["currencyPay"], 998);
    // The store reports the moment the next free draw opens, in milliseconds. The manual clock has
    // not moved since kStartMs, so the sum of start and interval can be compared exactly.
    EXPECT_EQ(s["freeWhiteSheepBox"], kStartMs + tables_.drawBox(1)->freeIntervalMinutes * kMinuteMs);
    EXPECT_EQ(draw(1, PayType::Free, 1).code(), RefusalCode::NotAvailable);
    // A whole day must cover the crate's free interval, or the draw below would still be refused.
    advance(kDayMs);
    EXPECT_TRUE(draw(1, PayType::Free, 1).ok());
}

TEST_F(Store, KeyAndGemDrawsNeedTheirPrice) {
    EXPECT_EQ(draw(1, PayType::Key, 1).code(), RefusalCode::NotEnough);
    setAccount("white_key", 1);
    EXPECT_TRUE(draw(1, PayType::Key, 1).ok());
    EXPECT_EQ(account("white_key"), 0);
    EXPECT_EQ(draw(3, PayType::Key, 2).code(), RefusalCode::NotAllowed);   // the ten-draw takes no key
    EXPECT_EQ(draw(3, PayType::Gems, 1).code(), RefusalCode::NotAllowed);  // nor single draws

    const DrawBoxRow& ten = *tables_.drawBox(3);
    // One gem short of the price is the closest refusal there is. The snapshot is taken after this
    // change, so any difference later comes from the refused draw itself.
    setAccount("diamond", ten.tenCost - 1);
    const std::string before = snapshot();
    EXPECT_EQ(draw(3, PayType::Gems, 2).code(), RefusalCode::NotEnough);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Store, TheTenDrawGivesTenAndTheGuaranteeKeepsItsCounterBelowTheThreshold) {
    const DrawBoxRow& ten = *tables_.drawBox(3);
    // The numbers below hold only for a threshold of 10. From a counter of 0, nine draws bring it
    // to 9 and the tenth gives the guaranteed reward and sets it back to 0, so the reply and the
    // store both show 0.
    ASSERT_EQ(ten.guaranteeTimes, 10);
    setAccount("diamond", ten.tenCost);
    const Reply reply = draw(3, PayType::Gems, 2);
    ASSERT_TRUE(reply.ok());
    const auto& backpack = reply.body()["reward"]["backpack"];
    ASSERT_EQ(backpack.size(), 10u);
    const RewardRow& guaranteed = *tables_.rewardGroup(ten.guaranteeReward).front();
    int guaranteedHits = 0;
    for (const auto& e : backpack) {
        EXPECT_TRUE(e["type"] == 1 || e["type"] == 2);
        // Item and quality must both match. Exactly one hit means that the guarantee fired once
        // and that none of the other nine draws gave the same item at that quality.
        if (e["itemId"] == guaranteed.itemId && e["quality"] == guaranteed.quality) ++guaranteedHits;
    }
    EXPECT_EQ(guaranteedHits, 1);
    EXPECT_EQ(reply.body()["supplyCrateGuarantee"], 0);
    EXPECT_EQ(account("diamond"), 0);
    EXPECT_EQ(store()["blackSheepGuarantee"], 0);
}

TEST_F(Store, ARefusedDrawAnswersTheTrueGuaranteeOfItsCrate) {
    // The two counters get different values so that an answer with the wrong crate's counter shows
    // up. Crate 1 uses the white one, and crates 2 and 3 share the black one.
    setAccount("white_guarantee", 4);
    setAccount("black_guarantee", 7);
    setAccount("diamond", 0);
    struct Case {
        int crate;
        PayType payType;
        int supplyType;
        int guarantee;
    };
    using enum PayType;
    // The refusals have different grounds: a missing price, as for crate 1 with gems, or a way of
    // paying the draw does not take, as for the ten-draw with a key. In both cases the reply must
    // carry the stored counter and not a default of 0.
    for (const Case& c : {Case{1, Gems, 1, 4}, Case{2, Gems, 1, 7}, Case{3, Gems, 2, 7}, Case{2, Key, 1, 7},
                          Case{3, Key, 2, 7}, Case{1, Gems, 2, 4}}) {
        // Packs the case into one number for the failure message: hundreds for the crate, tens for
        // the pay type, units for the supply type.
        SCOPED_TRACE(c.crate * 100 + static_cast<int>(c.payType) * 10 + c.supplyType);
        const Reply refused = draw(c.crate, c.payType, c.supplyType);
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.body()["supplyCrateGuarantee"], c.guarantee);
        EXPECT_TRUE(refused.body()["reward"]["backpack"].empty());
    }
    EXPECT_EQ(store()["whiteSheepGuarantee"], 4);
    EXPECT_EQ(store()["blackSheepGuarantee"], 7);
}

TEST_F(Store, GoldPacksPayHoursOfTheChaptersPatrolGold) {
    const Reply free = buy("purchaseGold", 1, PayType::Free);
    ASSERT_TRUE(free.ok());
    // Pays hours times 60 times the gold per minute of chapter 1, where a new account stands. A
    // pack of 2 hours at 10 gold a minute would pay 1200.
    EXPECT_EQ(free.body()["reward"]["gold"],
              tables_.goldPack(1)->rewardHours * 60 * tables_.firstAward(1)->goldPerMin);
    EXPECT_EQ(buy("purchaseGold", 1, PayType::Free).code(), RefusalCode::NotAvailable);
    // This has to come before the gems are set, since it relies on the new account being unable to
    // pay. The next step grants the exact cost, so the balance must end at 0.
    EXPECT_EQ(buy("purchaseGold", 2, PayType::Gems).code(), RefusalCode::NotEnough);
    setAccount("diamond", tables_.goldPack(2)->cost);
    ASSERT_TRUE(buy("purchaseGold", 2, PayType::Gems).ok());
    EXPECT_EQ(account("diamond"), 0);
    EXPECT_EQ(buy("purchaseGold", 9, PayType::Gems).code(), RefusalCode::NotAllowed);
}

TEST_F(Store, DailyGoodsGiveTheirFirstRewardRowAndSellOutAfterOnePurchase) {
    ASSERT_TRUE(buy("purchaseDailyGoods", 1001, PayType::Free).ok());
    // The free purchase does not use up a video: after it, all adsTimes videos are still accepted,
    // and only the one after them is refused.
    for (int i = 0; i < tables_.product(1001)->adsTimes; ++i) {
        const Reply video = buy("purchaseDailyGoods", 1001, PayType::Video);
        ASSERT_TRUE(video.ok());
        EXPECT_EQ(video.body()["reward"]["diamond"], 50);
    }
    EXPECT_EQ(buy("purchaseDailyGoods", 1001, PayType::Video).code(), RefusalCode::NotAvailable);

    const ProductRow& drawings = *tables_.product(1002);  // paid in gold
    setAccount("gold", drawings.costNum - 1);
    // PayType::Gems is sent although the price is in gold. The product's row decides which balance
    // pays, so the test sets and checks gold and leaves the gems alone.
    EXPECT_EQ(buy("purchaseDailyGoods", 1002, PayType::Gems).code(), RefusalCode::NotEnough);
    setAccount("gold", drawings.costNum);
    const Reply bought = buy("purchaseDailyGoods", 1002, PayType::Gems);
    ASSERT_TRUE(bought.ok());
    EXPECT_EQ(bought.body()["reward"]["backpack"][0]["type"], 3);
    EXPECT_EQ(bought.body()["reward"]["backpack"][0]["amount"], 5);
    EXPECT_EQ(account("gold"), 0);
    EXPECT_EQ(buy("purchaseDailyGoods", 1002, PayType::Gems).code(), RefusalCode::NotAvailable);

    setAccount("diamond", 1000);
    EXPECT_EQ(buy("purchaseDailyGoods", 1003, PayType::Gems).body()["reward"]["backpack"][0]["type"], 4);
    const auto card = buy("purchaseDailyGoods", 1004, PayType::Gems).body()["reward"]["backpack"][0];
    EXPECT_EQ(card["itemId"], "G201");
    EXPECT_EQ(card["quality"], 20);
    // 2001 is a gift pack, bought through purchaseSpree in the last test, so the daily goods must
    // turn it down although the id exists.
    EXPECT_EQ(buy("purchaseDailyGoods", 2001, PayType::Gems).code(),
              RefusalCode::NotAllowed);  // not on offer
}

// A materials good gives the item its row names, as any reward row would.
TEST_F(Store, AMaterialsGoodGivesTheItemItsRowNames) {
    struct Case {
        const char* item;
        int type;     // of the reply's total entry
        int subtype;  // 0: any gear slot
        const char* column;
    };
    const Case cases[] = {{"16", 3, 0, nullptr}, {"8", 3, 4, "drawing4"}, {"5", 4, 0, "exp_bottle"}};
    const int goods = 1002;  // the only good of its shop slot, sold for gold
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // tables_ is this test's own copy, so the edit does not reach the tables shared through
        // fixtureTables(). Every row of the reward group is changed, whichever one the purchase
        // reads.
        for (RewardRow& row : tables_.rewards) {
            if (row.rewardId == tables_.product(goods)->rewardId) row.itemId = c.item;
        }
        // The restart makes the server run with the edited tables. It keeps the database, and so
        // everything bought in earlier rounds.
        start();
        // A new visitor for each case: the good sells out after one purchase, and items left from
        // an earlier round would spoil the exact counts of 5.
        login(std::string("visitor-goods-") + c.item);
        setAccount("gold", tables_.product(goods)->costNum);
        const Reply bought = buy("purchaseDailyGoods", goods, PayType::Gems);
        ASSERT_TRUE(bought.ok());
        const auto& backpack = bought.body()["reward"]["backpack"];
        ASSERT_EQ(backpack.size(), 1u);
        EXPECT_EQ(backpack[0]["type"], c.type);
        EXPECT_EQ(backpack[0]["amount"], 5);
        if (c.type == 3) {
            const int slot = backpack[0]["subtype"];
            // Item "16" may land in any gear slot from 2 to 6, so only the range is checked; item
            // "8" must land in slot 4. The slot from the reply then names the column, so slot 4
            // has to have put 5 into drawing4.
            if (c.subtype) {
                EXPECT_EQ(slot, c.subtype);
            }
            EXPECT_GE(slot, 2);
            EXPECT_LE(slot, 6);
            EXPECT_EQ(account("drawing" + std::to_string(slot)), 5);
        } else {
            EXPECT_EQ(account(c.column), 5);
        }
        EXPECT_EQ(account("gold"), 0);
    }
}

TEST_F(Store, AGiftPackIsBoughtOnceAndGemPacksGiveTheirGems) {
    const Reply gift = buy("purchaseSpree", 2001, PayType::Store);
    ASSERT_TRUE(gift.ok());
    EXPECT_EQ(gift.body()["reward"]["whiteSheepKey"], 1);
    // The store lists the ids of bought gift packs. This list was empty for a new account in the
    // first test.
    EXPECT_EQ(store()["spree"], nlohmann::json::array({2001}));
    EXPECT_EQ(buy("purchaseSpree", 2001, PayType::Store).code(), RefusalCode::AlreadyDone);
    EXPECT_EQ(buy("purchaseSpree", 2001, PayType::Gems).status, 400);

    EXPECT_EQ(buy("purchaseDiamond", 1, PayType::Store).body()["reward"]["diamond"],
              tables_.diamondPack(1)->diamonds);
    EXPECT_EQ(buy("purchaseDiamond", 7, PayType::Store).code(), RefusalCode::NotAllowed);
}

}  // namespace
}  // namespace game::test
