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
    nlohmann::json store() { return game("getStoreData").body()["store"]; }
    Reply draw(int crate, int payType, int supplyType) {
        return game("purchaseSupplyCrate", {{"id", std::to_string(crate)},
                                            {"payType", std::to_string(payType)},
                                            {"supplyType", std::to_string(supplyType)}});
    }
    Reply buy(const char* operation, int id, int payType) {
        return game(operation, {{"id", std::to_string(id)}, {"payType", std::to_string(payType)}});
    }
};

TEST_F(Store, TheStoreListsEveryCrateGoldPackAndOneGoodPerSlot) {
    const auto s = store();
    ASSERT_EQ(s["supplyCrate"].size(), tables_.drawBoxes.size());
    EXPECT_EQ(s["supplyCrate"][0],
              nlohmann::json::parse(R"({"totallyFree":1,"watchAds":1,"currencyPay":999})"));
    ASSERT_EQ(s["goldPurchase"].size(), tables_.goldPacks.size());
    ASSERT_EQ(s["dailyGoods"].size(), static_cast<std::size_t>(kDailyGoodsSlots));
    for (int slot = 0; slot < kDailyGoodsSlots; ++slot) {
        EXPECT_EQ(tables_.product(s["dailyGoods"][slot]["productId"])->index, slot + 1);
    }
    EXPECT_TRUE(s["spree"].empty());
}

TEST_F(Store, AFreeDrawWaitsForItsIntervalAndDrawsOnlyHeroesOrGear) {
    const Reply first = draw(1, 1, 1);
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
    EXPECT_EQ(s["freeWhiteSheepBox"], kStartMs + tables_.drawBox(1)->freeIntervalMinutes * kMinuteMs);
    EXPECT_EQ(draw(1, 1, 1).code(), 12);
    advance(kDayMs);
    EXPECT_TRUE(draw(1, 1, 1).ok());
}

TEST_F(Store, KeyAndGemDrawsNeedTheirPrice) {
    EXPECT_EQ(draw(1, 3, 1).code(), 10);
    setAccount("white_key", 1);
    EXPECT_TRUE(draw(1, 3, 1).ok());
    EXPECT_EQ(account("white_key"), 0);
    EXPECT_EQ(draw(3, 3, 2).code(), 13);  // the ten-draw takes no key
    EXPECT_EQ(draw(3, 4, 1).code(), 13);  // nor single draws

    const DrawBoxRow& ten = *tables_.drawBox(3);
    setAccount("diamond", ten.tenCost - 1);
    const std::string before = snapshot();
    EXPECT_EQ(draw(3, 4, 2).code(), 10);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Store, TheTenDrawGivesTenAndTheGuaranteeKeepsItsCounterBelowTheThreshold) {
    const DrawBoxRow& ten = *tables_.drawBox(3);
    ASSERT_EQ(ten.guaranteeTimes, 10);
    setAccount("diamond", ten.tenCost);
    const Reply reply = draw(3, 4, 2);
    ASSERT_TRUE(reply.ok());
    const auto& backpack = reply.body()["reward"]["backpack"];
    ASSERT_EQ(backpack.size(), 10u);
    const RewardRow& guaranteed = *tables_.rewardGroup(ten.guaranteeReward).front();
    int guaranteedHits = 0;
    for (const auto& e : backpack) {
        EXPECT_TRUE(e["type"] == 1 || e["type"] == 2);
        if (e["itemId"] == guaranteed.itemId && e["quality"] == guaranteed.quality) ++guaranteedHits;
    }
    EXPECT_EQ(guaranteedHits, 1);
    EXPECT_EQ(reply.body()["supplyCrateGuarantee"], 0);
    EXPECT_EQ(account("diamond"), 0);
    EXPECT_EQ(store()["blackSheepGuarantee"], 0);
}

TEST_F(Store, ARefusedDrawAnswersTheTrueGuaranteeOfItsCrate) {
    setAccount("white_guarantee", 4);
    setAccount("black_guarantee", 7);
    setAccount("diamond", 0);
    struct Case {
        int crate, payType, supplyType;
        int guarantee;
    };
    for (const Case& c : {Case{1, 4, 1, 4}, Case{2, 4, 1, 7}, Case{3, 4, 2, 7}, Case{2, 3, 1, 7},
                          Case{3, 3, 2, 7}, Case{1, 4, 2, 4}}) {
        SCOPED_TRACE(c.crate * 100 + c.payType * 10 + c.supplyType);
        const Reply refused = draw(c.crate, c.payType, c.supplyType);
        EXPECT_NE(refused.code(), 0);
        EXPECT_EQ(refused.body()["supplyCrateGuarantee"], c.guarantee);
        EXPECT_TRUE(refused.body()["reward"]["backpack"].empty());
    }
    EXPECT_EQ(store()["whiteSheepGuarantee"], 4);
    EXPECT_EQ(store()["blackSheepGuarantee"], 7);
}

TEST_F(Store, GoldPacksPayHoursOfTheChaptersPatrolGold) {
    const Reply free = buy("purchaseGold", 1, 1);
    ASSERT_TRUE(free.ok());
    EXPECT_EQ(free.body()["reward"]["gold"],
              tables_.goldPack(1)->rewardHours * 60 * tables_.firstAward(1)->goldPerMin);
    EXPECT_EQ(buy("purchaseGold", 1, 1).code(), 12);
    EXPECT_EQ(buy("purchaseGold", 2, 4).code(), 10);
    setAccount("diamond", tables_.goldPack(2)->cost);
    ASSERT_TRUE(buy("purchaseGold", 2, 4).ok());
    EXPECT_EQ(account("diamond"), 0);
    EXPECT_EQ(buy("purchaseGold", 9, 4).code(), 13);
}

TEST_F(Store, DailyGoodsGiveTheirFirstRewardRowAndSellOutAfterOnePurchase) {
    ASSERT_TRUE(buy("purchaseDailyGoods", 1001, 1).ok());
    for (int i = 0; i < tables_.product(1001)->adsTimes; ++i) {
        const Reply video = buy("purchaseDailyGoods", 1001, 2);
        ASSERT_TRUE(video.ok());
        EXPECT_EQ(video.body()["reward"]["diamond"], 50);
    }
    EXPECT_EQ(buy("purchaseDailyGoods", 1001, 2).code(), 12);

    const ProductRow& drawings = *tables_.product(1002);  // paid in gold
    setAccount("gold", drawings.costNum - 1);
    EXPECT_EQ(buy("purchaseDailyGoods", 1002, 4).code(), 10);
    setAccount("gold", drawings.costNum);
    const Reply bought = buy("purchaseDailyGoods", 1002, 4);
    ASSERT_TRUE(bought.ok());
    EXPECT_EQ(bought.body()["reward"]["backpack"][0]["type"], 3);
    EXPECT_EQ(bought.body()["reward"]["backpack"][0]["amount"], 5);
    EXPECT_EQ(account("gold"), 0);
    EXPECT_EQ(buy("purchaseDailyGoods", 1002, 4).code(), 12);

    setAccount("diamond", 1000);
    EXPECT_EQ(buy("purchaseDailyGoods", 1003, 4).body()["reward"]["backpack"][0]["type"], 4);
    const auto card = buy("purchaseDailyGoods", 1004, 4).body()["reward"]["backpack"][0];
    EXPECT_EQ(card["itemId"], "G201");
    EXPECT_EQ(card["quality"], 20);
    EXPECT_EQ(buy("purchaseDailyGoods", 2001, 4).code(), 13);  // not on offer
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
        for (RewardRow& row : tables_.rewards) {
            if (row.rewardId == tables_.product(goods)->rewardId) row.itemId = c.item;
        }
        start();
        login(std::string("visitor-goods-") + c.item);
        setAccount("gold", tables_.product(goods)->costNum);
        const Reply bought = buy("purchaseDailyGoods", goods, 4);
        ASSERT_TRUE(bought.ok());
        const auto& backpack = bought.body()["reward"]["backpack"];
        ASSERT_EQ(backpack.size(), 1u);
        EXPECT_EQ(backpack[0]["type"], c.type);
        EXPECT_EQ(backpack[0]["amount"], 5);
        if (c.type == 3) {
            const int slot = backpack[0]["subtype"];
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
    const Reply gift = buy("purchaseSpree", 2001, 5);
    ASSERT_TRUE(gift.ok());
    EXPECT_EQ(gift.body()["reward"]["whiteSheepKey"], 1);
    EXPECT_EQ(store()["spree"], nlohmann::json::array({2001}));
    EXPECT_EQ(buy("purchaseSpree", 2001, 5).code(), 11);
    EXPECT_EQ(buy("purchaseSpree", 2001, 4).status, 400);

    EXPECT_EQ(buy("purchaseDiamond", 1, 5).body()["reward"]["diamond"], tables_.diamondPack(1)->diamonds);
    EXPECT_EQ(buy("purchaseDiamond", 7, 5).code(), 13);
}

}  // namespace
}  // namespace game::test
