/*
 * Checks how reply text becomes typed records and how records become text again. ParseReply is
 * given literal replies, and the tests look at the members it fills or, for bad input, at the
 * ReplyReadError and the path it carries. One sample login reply is shared: it is first checked
 * member by member, then sent through WriteReply and ParseReply and compared with itself. The
 * tests share no changing state, so they can run in any order.
 */
#include "protocol/ReplyRecords.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Close neighbours hold different values, such as lv 3 and level 2, so reading one key into the
// other member would show. The box is a text that merely looks like a list and must stay a text.
constexpr const char* kLoginReply = R"({
  "header": {"code": 200, "msg": "ok", "time": "2024-01-01 00:00:00"},
  "body": {
    "wallet": {"curGold": 1200, "curDiamond": 35, "curEnergy": 28, "energyTimer": 1700000000123},
    "gameData": {
      "lv": 3, "exp": 40, "level": 2, "patrol": 0, "resurrection": 1,
      "levelData": [{"level": 1, "gameResult": 1, "survivalTime": 312, "box": "[1,0,0]"}],
      "backpack": [
        {"id": 11, "itemId": "C002", "type": 1, "subtype": 1, "quality": 20, "lv": 4, "amount": 1, "status": 2},
        {"id": 12, "itemId": "3", "type": 3, "subtype": 2, "quality": 10, "lv": 1, "amount": 7, "status": 1}
      ],
      "talent": {"general": 5, "core": 241, "gene": 3}
    },
    "user": {"id": 4294967301, "nickName": "n", "openId": "secret", "account": "a",
             "noviceGuide": ["guide_control", "guide_shop"]}
  }
})";

TEST(ReplyRecords, LoginReplyReadsEveryMemberByName) {
    const auto r = ParseReply<LoginData>(kLoginReply);
    EXPECT_EQ(r.header.code, 200);
    EXPECT_EQ(r.header.time, "2024-01-01 00:00:00");
    EXPECT_EQ(r.body.wallet.curGold, 1200);
    EXPECT_EQ(r.body.wallet.energyTimer, 1700000000123);
    EXPECT_EQ(r.body.gameData.lv, 3);
    EXPECT_EQ(r.body.gameData.level, 2);
    // This has to be an ASSERT, since indexing an empty list on the next line would be undefined.
    ASSERT_EQ(r.body.gameData.levelData.size(), 1u);
    EXPECT_EQ(r.body.gameData.levelData[0].box, "[1,0,0]");
    ASSERT_EQ(r.body.gameData.backpack.size(), 2u);
    // The values are given by position, so reordering the members of the record changes what this
    // line means.
    const Backpack expected{11, "C002", 1, 1, 20, 4, 1, 2};
    EXPECT_EQ(r.body.gameData.backpack[0], expected);
    EXPECT_EQ(r.body.gameData.talent.core, 241);
    EXPECT_EQ(r.body.user.id, 4294967301);  // above 2^31: all 64 bits kept
    EXPECT_EQ(r.body.user.noviceGuide, (std::vector<std::string>{"guide_control", "guide_shop"}));
}

TEST(ReplyRecords, UnknownKeysAreSkippedAndKeysMatchCaseExactly) {
    const auto r = ParseReply<RecoverEnergyData>(
        R"({"extra": [1, {"x": 2}], "body": {"Energy": 9, "energyTimer": 5, "more": "x"}})");
    // The reply spells the key with a capital E, so its 9 must not arrive here. The member keeps
    // its starting value while energyTimer, placed after it, is still read.
    EXPECT_EQ(r.body.energy, 0);
    EXPECT_EQ(r.body.energyTimer, 5);
}

// Null counts as absent for records, lists and texts. It does not for a plain number: the next
// test expects an error for a null energy.
TEST(ReplyRecords, NullAndAbsentLeaveMembersEmpty) {
    const auto r =
        ParseReply<LevelClearingData>(R"({"header": null, "body": {"reward": null, "levelData": null}})");
    EXPECT_EQ(r.body.reward, Reward{});
    EXPECT_TRUE(r.body.levelData.empty());
    EXPECT_EQ(ParseReply<NoviceGuideData>(R"({"header": {"code": 1}})").body, NoviceGuideBody{});
    EXPECT_EQ(ParseReply<LoginData>(R"({"body": {"user": {"nickName": null}}})").body.user.nickName, "");
}

TEST(ReplyRecords, WrongKindsAreReadErrorsThatSayWhere) {
    struct Case {
        const char* text;
        const char* where;
    };
    // A path has a dot and a key for each step down. It is empty when the outermost value is of
    // the wrong kind, as with [1, 2], and when the text is not JSON at all. 2147483648 is 2^31,
    // one more than an int can hold.
    const Case cases[] = {
        {R"({"body": {"energy": "9"}})", ".body.energy"},
        {R"({"body": {"energy": 1.5}})", ".body.energy"},
        {R"({"body": {"energy": null}})", ".body.energy"},
        {R"({"body": {"energy": 2147483648}})", ".body.energy"},
        {R"({"body": {"energyTimer": true}})", ".body.energyTimer"},
        {R"({"body": 3})", ".body"},
        {R"([1, 2])", ""},
        {R"(<html>502 Bad Gateway</html>)", ""},
        {R"({"body": {"energy": 1})", ""},
    };
    for (const auto& c : cases) {
        try {
            ParseReply<RecoverEnergyData>(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ReplyReadError& e) {
            EXPECT_EQ(e.where(), c.where) << c.text;
        }
    }
    try {
        // List positions count from 0. The first entry is good and the second has a text for lv,
        // so the path must say backpack[1].
        ParseReply<LoginData>(R"({"body": {"gameData": {"backpack": [{"id": 1}, {"lv": "x"}]}}})");
        ADD_FAILURE();
    } catch (const ReplyReadError& e) {
        EXPECT_EQ(e.where(), ".body.gameData.backpack[1].lv");
    }
    EXPECT_THROW(ParseReply<SignInData>(R"({"body": {"signInToday": 1}})"), ReplyReadError);
    EXPECT_THROW(ParseReply<LoginData>(R"({"body": {"user": {"openId": 5}}})"), ReplyReadError);
}

// The value decides and not the way it is written: 17.0 is whole and becomes 17, while the 1.5 in
// the cases above is refused.
TEST(ReplyRecords, WholeNumbersWrittenWithAPointAreAccepted) {
    EXPECT_EQ(ParseReply<RecoverEnergyData>(R"({"body": {"energy": 17.0}})").body.energy, 17);
}

TEST(ReplyRecords, GrowthFundTiersTellAbsentFromEmpty) {
    const auto fund = [](const char* text) { return ParseReply<GrowthFundData>(text).body.growthFund; };
    const auto bought = fund(R"({"body": {"growthFund": {"firstAward": [1, 2], "secondAward": []}}})");
    // Checked with ASSERT because the next line reads through the optional.
    ASSERT_TRUE(bought.secondAward.has_value());
    EXPECT_TRUE(bought.secondAward->empty());
    EXPECT_FALSE(bought.thirdAward.has_value());
    EXPECT_FALSE(fund(R"({"body": {"growthFund": {"secondAward": null}}})").secondAward.has_value());
}

TEST(ReplyRecords, ChallengeLevelsUseTheCapitalKey) {
    const auto r = ParseReply<ChallengeData>(
        R"({"body": {"goldLevel": 2, "levelData": [{"level": 9}], "LevelData": [{"level": 1, "gameResult": 1}, {"level": 2}]}})");
    EXPECT_EQ(r.body.goldLevel, 2);
    // The lowercase list has one entry and the capital one has two, so a size of 2 shows which key
    // was read.
    ASSERT_EQ(r.body.LevelData.size(), 2u);
    EXPECT_EQ(r.body.LevelData[0].gameResult, 1);
}

TEST(ReplyRecords, OptionalRewardsStayAbsent) {
    const auto mail =
        ParseReply<MailData>(R"({"body": {"mail": [{"id": 1}, {"id": 2, "reward": {"gold": 5}}]}})");
    ASSERT_EQ(mail.body.mail.size(), 2u);
    EXPECT_FALSE(mail.body.mail[0].reward.has_value());
    EXPECT_EQ(mail.body.mail[1].reward->gold, 5);
    // The reward of this reply is optional too and stays without a value even though other parts
    // of the body are present.
    EXPECT_FALSE(
        ParseReply<GetTaskAwardData>(R"({"body": {"dailyTask": {"active": 3}}})").body.reward.has_value());
}

TEST(ReplyRecords, WrittenRecordsReadBackTheSame) {
    const auto login = ParseReply<LoginData>(kLoginReply);
    EXPECT_EQ(ParseReply<LoginData>(WriteReply(login)), login);

    // Each tier is in a different state: filled, present but empty, and never set.
    GrowthFundData fund;
    fund.body.growthFund.firstAward = {2, 1};
    fund.body.growthFund.secondAward = std::vector<int>{};
    const std::string text = WriteReply(fund);
    // The key must be left out altogether. Comparing the records would not reveal a written null,
    // because null also reads back as no value.
    EXPECT_EQ(text.find("thirdAward"), std::string::npos);
    EXPECT_EQ(ParseReply<GrowthFundData>(text), fund);

    ChallengeData challenge;
    challenge.body.LevelData = {LevelData{3, 1, 60, ""}};
    // The search text pins both the capital L and the compact layout, with no space between the
    // colon and the bracket.
    EXPECT_NE(WriteReply(challenge).find(R"("LevelData":[)"), std::string::npos);
}

}  // namespace
}  // namespace game
