// Gear and heroes: wearing, the hero in use, upgrades and resets with their
// refunds, and merges that take only valid materials.

#include "server/Inventory.h"
#include "server/RuleConstants.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

// Puts items straight into the account with addItem() and then wears, upgrades, resets or merges
// them through requests. Results are checked twice where it matters: in the reply, which tells the
// client what changed, and in the stored data, read by logging in again. Costs and refunds are
// summed from the level cost rows, where true asks for heroes and false for gear. Gold in a reply
// is a change, while materials are given as new totals.
constexpr int kCharacter = 1;
constexpr int kEquipment = 2;
// Also the subtype of the drawings this gear uses, which are stored as drawing2.
constexpr int kSlot = 2;  // the slot of gear G201

class Gear : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        login();
    }

    // Reads the stored items through a new login as visitor-1, so it does not show another
    // player's items after a login under a different id.
    nlohmann::json backpack() {
        return post("/user/visitorLogin", {{"openId", "visitor-1"}}).body()["gameData"]["backpack"];
    }

    // Gives JSON null when the item is gone, which is how the merge test sees that a material was
    // used up.
    nlohmann::json entry(std::int64_t id) {
        for (const auto& e : backpack()) {
            if (e["id"] == id) return e;
        }
        return nullptr;
    }

    // Type 1 buys one level, type 2 buys levels until something runs out, and type 3 resets to
    // level 1 with a refund.
    Reply upgrade(std::int64_t id, int type) {
        return game("itemUpgrade", {{"id", std::to_string(id)}, {"upgradeType", std::to_string(type)}});
    }

    Reply merge(const std::string& ids) { return game("complex", {{"complexType", "1"}, {"ids", ids}}); }
    // Builds text such as "[12,34]" without spaces, because the server's parser takes a space as
    // malformed. A size above 1 means that an id already follows the bracket, so a comma is due.
    static std::string ids(std::initializer_list<std::int64_t> list) {
        std::string text = "[";
        for (const std::int64_t id : list) text += (text.size() > 1 ? "," : "") + std::to_string(id);
        return text + "]";
    }
};

TEST_F(Gear, OneHeroIsInUseAndOnePiecePerSlotIsWorn) {
    const std::int64_t hero = addItem("C001", kCharacter, 1, 10);
    const std::int64_t first = addItem("G201", kEquipment, kSlot, 10);
    const std::int64_t second = addItem("G201", kEquipment, kSlot, 10);
    ASSERT_TRUE(game("changeCharacter", {{"id", std::to_string(hero)}}).ok());
    // The starting hero is in the backpack too, so the count proves that it was released when the
    // new one was taken.
    int inUse = 0;
    for (const auto& e : backpack()) {
        if (e["type"] == kCharacter && e["status"] == kStatusInUse) ++inUse;
    }
    EXPECT_EQ(inUse, 1);
    EXPECT_EQ(entry(hero)["status"], kStatusInUse);

    // gearStatus 2 wears a piece and 1 takes it off. Both pieces belong to the same slot, so
    // wearing the second must free the first without a request of its own.
    ASSERT_TRUE(game("updateGearStatus", {{"id", std::to_string(first)}, {"gearStatus", "2"}}).ok());
    ASSERT_TRUE(game("updateGearStatus", {{"id", std::to_string(second)}, {"gearStatus", "2"}}).ok());
    EXPECT_EQ(entry(first)["status"], kStatusFree);
    EXPECT_EQ(entry(second)["status"], kStatusInUse);
    ASSERT_TRUE(game("updateGearStatus", {{"id", std::to_string(second)}, {"gearStatus", "1"}}).ok());
    EXPECT_EQ(entry(second)["status"], kStatusFree);

    // The two requests do not mix: a hero cannot be worn as gear, and gear cannot become the hero
    // in use.
    EXPECT_EQ(game("updateGearStatus", {{"id", std::to_string(hero)}, {"gearStatus", "2"}}).code(),
              RefusalCode::NotAllowed);
    EXPECT_EQ(game("changeCharacter", {{"id", std::to_string(first)}}).code(), RefusalCode::NotAllowed);
}

TEST_F(Gear, AnotherPlayersItemIsNeverTouched) {
    const std::int64_t mine = addItem("G201", kEquipment, kSlot, 10);
    login("visitor-2");
    // The second player gets ample gold and drawings, so ownership is the one thing left to refuse
    // the upgrade for.
    setAccount("gold", 100000);
    setAccount("drawing2", 100);
    const std::string before = snapshot();
    EXPECT_EQ(upgrade(mine, 1).code(), RefusalCode::NotAllowed);
    EXPECT_EQ(game("updateGearStatus", {{"id", std::to_string(mine)}, {"gearStatus", "2"}}).code(),
              RefusalCode::NotAllowed);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Gear, OneLevelCostsItsRowAndAnswersTheItemAlone) {
    const std::int64_t piece = addItem("G201", kEquipment, kSlot, 10);
    // The row is that of the level being left: row 1 pays for going from level 1 to 2.
    const LevelCost& cost = *tables_.levelCost(false, 1);
    // The exact price, so both accounts must end at 0 and the next level fails for lack of means.
    setAccount("gold", cost.gold);
    setAccount("drawing2", cost.amount);
    const Reply reply = upgrade(piece, 1);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body()["gold"], -cost.gold);
    ASSERT_EQ(reply.body()["backpack"].size(), 1u);
    EXPECT_EQ(reply.body()["backpack"][0]["lv"], 2);
    EXPECT_EQ(account("gold"), 0);
    EXPECT_EQ(account("drawing2"), 0);
    EXPECT_EQ(upgrade(piece, 1).code(), RefusalCode::NotEnough);

    // A piece already at the cap of its quality, with plenty to spend, so the refusal comes from
    // the cap and not from the price.
    const std::int64_t capped = addItem("G201", kEquipment, kSlot, 10, tables_.levelCap(kSlot, 10));
    setAccount("gold", 1000000);
    setAccount("drawing2", 1000);
    EXPECT_EQ(upgrade(capped, 1).code(), RefusalCode::NotAvailable);
}

TEST_F(Gear, TheOneClickUpgradeAnswersExactlyTheItemAndTheNewTotal) {
    const std::int64_t hero = 1;  // the starting hero
    // Bottles for levels 1 to 4 exactly, and gold to spare.
    int bottles = 0, gold = 0;
    // Four rows take the hero from level 1 to level 5.
    for (int level = 1; level <= 4; ++level) {
        bottles += tables_.levelCost(true, level)->amount;
        gold += tables_.levelCost(true, level)->gold;
    }
    setAccount("exp_bottle", bottles);
    // One gold is left over, so the upgrade is stopped by the bottles.
    setAccount("gold", gold + 1);
    const Reply reply = upgrade(hero, 2);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body()["gold"], -gold);
    const auto& backpack = reply.body()["backpack"];
    // The item comes first and the material second. The material is listed even when its new total
    // is 0, so that the client can clear its count.
    ASSERT_EQ(backpack.size(), 2u);
    EXPECT_EQ(backpack[0]["id"], hero);
    EXPECT_EQ(backpack[0]["lv"], 5);
    EXPECT_EQ(backpack[1]["type"], 4);
    EXPECT_EQ(backpack[1]["amount"], 0);
}

TEST_F(Gear, AResetRefundsWhatTheLevelsCostAsThePreviewAddsItUp) {
    const std::int64_t piece = addItem("G201", kEquipment, kSlot, 20, 4);
    int gold = 0, drawings = 0;
    // A piece at level 4 has paid rows 1, 2 and 3, and those three come back.
    for (int level = 3; level >= 1; --level) {
        gold += tables_.levelCost(false, level)->gold;
        drawings += tables_.levelCost(false, level)->amount;
    }
    // With 7 already held, the reply must show 7 plus the refund, which tells a total from a mere
    // change.
    setAccount("drawing2", 7);
    const Reply reply = upgrade(piece, 3);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body()["gold"], gold);
    ASSERT_EQ(reply.body()["backpack"].size(), 2u);
    EXPECT_EQ(reply.body()["backpack"][0]["lv"], 1);
    EXPECT_EQ(reply.body()["backpack"][1]["subtype"], kSlot);
    EXPECT_EQ(reply.body()["backpack"][1]["amount"], 7 + drawings);
    EXPECT_EQ(account("gold"), gold);

    // Resetting a piece at level 1 is not refused; it simply refunds 0.
    const Reply again = upgrade(piece, 3);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.body()["gold"], 0);
}

TEST_F(Gear, AMergeMovesTheMainUpTheLadderAndUsesUpItsMaterials) {
    // The main's level 3 must survive the merge, while the two materials are at level 1 and bring
    // no refund.
    const std::int64_t main = addItem("G201", kEquipment, kSlot, 10, 3);
    const std::int64_t a = addItem("G201", kEquipment, kSlot, 10);
    const std::int64_t b = addItem("G201", kEquipment, kSlot, 10);
    const Reply reply = merge(ids({main, a, b}));
    ASSERT_TRUE(reply.ok());
    const auto& complex = reply.body()["complex"];
    EXPECT_EQ(complex["gold"], 0);
    ASSERT_EQ(complex["backpack"].size(), 1u);
    EXPECT_EQ(complex["backpack"][0]["quality"], 20);
    EXPECT_EQ(complex["backpack"][0]["lv"], 3);
    // Lists the materials in the order they were sent, without the main.
    EXPECT_EQ(complex["consumeItem"], nlohmann::json::array({a, b}));
    EXPECT_TRUE(entry(a).is_null());

    // The same request again names items that no longer exist. The refused reply still carries its
    // lists, empty, so the client removes and adds nothing.
    const Reply consumed = merge(ids({main, a, b}));
    EXPECT_EQ(consumed.code(), RefusalCode::NotAllowed);
    EXPECT_TRUE(consumed.body()["complex"]["consumeItem"].empty());
    EXPECT_TRUE(consumed.body()["complex"]["backpack"].empty());
}

TEST_F(Gear, MergesRefuseMaterialsThatDoNotFitOrAreInUse) {
    const std::int64_t main = addItem("G201", kEquipment, kSlot, 10);
    const std::int64_t plain = addItem("G201", kEquipment, kSlot, 10);
    const std::int64_t worn = addItem("G201", kEquipment, kSlot, 10, 1, kStatusInUse);
    const std::int64_t other = addItem("G301", kEquipment, 3, 10);
    const std::int64_t better = addItem("G201", kEquipment, kSlot, 20);
    const std::int64_t top = addItem("G201", kEquipment, kSlot, 62);
    const std::int64_t heroInUse = 1;
    const std::string before = snapshot();
    // Each request breaks one rule: a worn material, a different item, a higher quality, one
    // material too few, a main at the top of the ladder, and a hero among gear.
    for (const std::string& request :
         {ids({main, plain, worn}), ids({main, plain, other}), ids({main, plain, better}), ids({main, plain}),
          ids({top, plain}), ids({main, plain, heroInUse})}) {
        EXPECT_EQ(merge(request).code(), RefusalCode::NotAllowed) << request;
    }
    // A list of one id is malformed rather than against the rules, so it is answered with a 400.
    EXPECT_EQ(merge("[1]").status, 400);
    EXPECT_EQ(snapshot(), before);
}

// A piece at 41 takes one material of plain quality 40 to reach 42, where quality 10 needs two.
// Another 41 is refused even though its quality equals the main's, and that refusal leaves the
// main usable for the second merge.
TEST_F(Gear, SubGradesAreFedByPlainItemsOfTheirTier) {
    const std::int64_t main = addItem("G201", kEquipment, kSlot, 41);
    const std::int64_t sameTier = addItem("G201", kEquipment, kSlot, 40);
    const std::int64_t subGrade = addItem("G201", kEquipment, kSlot, 41);
    EXPECT_EQ(merge(ids({main, subGrade})).code(), RefusalCode::NotAllowed);
    const Reply reply = merge(ids({main, sameTier}));
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body()["complex"]["backpack"][0]["quality"], 42);
}

TEST_F(Gear, MergeAllMergesBaseGradesOfOneKindUntilNoneIsLeft) {
    std::vector<std::int64_t> pieces;
    for (int i = 0; i < 9; ++i) pieces.push_back(addItem("G201", kEquipment, kSlot, 10));
    // A single piece of another item, which has no partner and must come out unchanged.
    const std::int64_t alone = addItem("G301", kEquipment, 3, 10);
    const std::int64_t hero = addItem("C005", kCharacter, 1, 10);
    // Type 3 merges gear and leaves heroes alone; type 2, used further down, does the reverse.
    const Reply reply = game("complex", {{"complexType", "3"}});
    ASSERT_TRUE(reply.ok());
    const auto& complex = reply.body()["complex"];
    // Nine base pieces: three merges to 20, then those three into one 30.
    ASSERT_EQ(complex["backpack"].size(), 1u);
    EXPECT_EQ(complex["backpack"][0]["quality"], 30);
    // Eight of the nine are gone. That includes pieces which had become main in the first round
    // and were eaten in the second, and these do not appear in the backpack list either.
    EXPECT_EQ(complex["consumeItem"].size(), 8u);
    EXPECT_EQ(entry(alone)["quality"], 10);
    EXPECT_EQ(entry(hero)["quality"], 10);  // another kind
}

// Merge-all keeps the highest-level copy as the main; levels a material
// still carries come back as a reset would give them, and the reply says so.
TEST_F(Gear, MergeAllKeepsTheHighestLevelAsTheMainAndRefundsLevelsItEats) {
    struct Piece {
        const char* itemId;
        int quality;
        int lv;
    };
    struct Case {
        const char* name;
        int complexType;
        std::vector<Piece> pieces;
        std::size_t main;  // position in pieces
        int quality, lv;
        // Left empty when no eaten copy is above level 1, in which case neither gold nor material
        // may come back.
        std::vector<int> refundedLevels;  // levels of the materials eaten with levels
    };
    // In "two levelled copies" the level 6 piece stays and the level 4 piece is eaten, so rows 1
    // to 3 are refunded. In "merged up before a lower main" the level 8 piece first eats two
    // copies to reach 20, then the two 20s to reach 30, keeping level 8 throughout.
    const std::vector<Case> cases{
        {"levelled copy last", 3, {{"G201", 10, 1}, {"G201", 10, 1}, {"G201", 10, 5}}, 2, 20, 5, {}},
        {"two levelled copies", 3, {{"G201", 10, 4}, {"G201", 10, 6}, {"G201", 10, 1}}, 1, 20, 6, {4}},
        // The 10 merges up first; the 20 visited after it must not eat it.
        {"merged up before a lower main",
         3,
         {{"G201", 10, 8}, {"G201", 10, 1}, {"G201", 10, 1}, {"G201", 20, 1}, {"G201", 20, 1}},
         0,
         30,
         8,
         {}},
        {"heroes", 2, {{"C001", 10, 2}, {"C001", 10, 3}, {"C001", 10, 1}}, 1, 20, 3, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A player of its own for each case, since pieces left by an earlier case would join the
        // next merge-all.
        const std::string visitor = std::string("visitor-") + c.name;
        login(visitor);
        const bool heroes = c.complexType == 2;
        std::vector<std::int64_t> ids;
        for (const Piece& p : c.pieces)
            ids.push_back(
                addItem(p.itemId, heroes ? kCharacter : kEquipment, heroes ? 1 : kSlot, p.quality, p.lv));
        int gold = 0, material = 0;
        for (const int lv : c.refundedLevels) {
            // Stops below lv, because a level 4 piece has paid for leaving levels 1, 2 and 3.
            for (int level = 1; level < lv; ++level) {
                gold += tables_.levelCost(heroes, level)->gold;
                material += tables_.levelCost(heroes, level)->amount;
            }
        }
        const Reply reply = game("complex", {{"complexType", std::to_string(c.complexType)}});
        ASSERT_TRUE(reply.ok());
        const auto& complex = reply.body()["complex"];
        EXPECT_EQ(complex["gold"], gold);
        // Everything but the main must be used up in each case, across one round or two.
        EXPECT_EQ(complex["consumeItem"].size(), c.pieces.size() - 1);
        // The material entry is present just when something was refunded, so its absence is
        // checked too.
        ASSERT_EQ(complex["backpack"].size(), material ? 2u : 1u);
        EXPECT_EQ(complex["backpack"][0]["id"], ids[c.main]);
        EXPECT_EQ(complex["backpack"][0]["quality"], c.quality);
        EXPECT_EQ(complex["backpack"][0]["lv"], c.lv);
        // The merged item is looked up in a login as this case's visitor, because entry() would
        // read visitor-1. It shows that the saved item matches the reply.
        nlohmann::json stored;
        const Reply again = post("/user/visitorLogin", {{"openId", visitor}});
        for (const auto& e : again.body()["gameData"]["backpack"]) {
            if (e["id"] == ids[c.main]) stored = e;
        }
        EXPECT_EQ(stored["quality"], c.quality);
        EXPECT_EQ(stored["lv"], c.lv);
        if (material) {
            EXPECT_EQ(complex["backpack"][1]["type"], heroes ? 4 : 3);
            EXPECT_EQ(complex["backpack"][1]["amount"], material);
            // A new player held none before, so the total equals the refund.
            EXPECT_EQ(account(heroes ? "exp_bottle" : "drawing2"), material);
        }
        EXPECT_EQ(account("gold"), gold);
    }
}

TEST_F(Gear, AMergeGivesBackTheLevelsOfALevelledMaterial) {
    const std::int64_t main = addItem("G201", kEquipment, kSlot, 10, 2);
    // This material has a higher level than the main. In a merge by ids the first id stays the
    // main regardless, so the result keeps level 2 and the material's levels are paid back
    // instead.
    const std::int64_t a = addItem("G201", kEquipment, kSlot, 10, 3);
    const std::int64_t b = addItem("G201", kEquipment, kSlot, 10);
    const Reply reply = merge(ids({main, a, b}));
    ASSERT_TRUE(reply.ok());
    const auto& complex = reply.body()["complex"];
    // Level 3 was reached by paying rows 1 and 2; the other material is at level 1 and adds
    // nothing.
    const int gold = tables_.levelCost(false, 1)->gold + tables_.levelCost(false, 2)->gold;
    const int drawings = tables_.levelCost(false, 1)->amount + tables_.levelCost(false, 2)->amount;
    EXPECT_EQ(complex["gold"], gold);
    ASSERT_EQ(complex["backpack"].size(), 2u);
    EXPECT_EQ(complex["backpack"][0]["lv"], 2);
    // The refund comes as drawings for the slot of the eaten gear, in a second entry after the
    // main.
    EXPECT_EQ(complex["backpack"][1]["subtype"], kSlot);
    EXPECT_EQ(complex["backpack"][1]["amount"], drawings);
    EXPECT_EQ(account("gold"), gold);
}

}  // namespace
}  // namespace game::test
