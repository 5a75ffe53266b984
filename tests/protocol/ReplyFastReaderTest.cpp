// The fast reader must never take a text the JSON tree refuses, nor read a
// value differently from it; the server's own replies must go its way.

#include "protocol/ReplyFastReader.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "protocol/ReplyRecords.h"

namespace game {
namespace {

// What the JSON tree alone makes of a text.
template <class T>
T ReadThroughTree(const std::string& text) {
    // The parse throws on malformed text, and get uses the record's own conversion from the tree.
    // The fast reader has no part in it, so the result can serve as the reference for the
    // comparisons below.
    return nlohmann::json::parse(text).get<T>();
}

TEST(ReplyFastReader, MalformedTextIsNotJsonWhereverItSits) {
    // Each fault once where a member is read and once inside an unknown key's value.
    const std::string faults[] = {
        "01",
        "-",
        "+1",
        ".5",
        "1.",
        "1e",
        "1e999",
        "-1e999",
        std::string(400, '9'),
        "tru",
        "nul",
        "\"a",
        "\"\\x\"",
        "\"\\ud800\"",
        "\"a\tb\"",
        "\"a\nb\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xE4\xB8\"",
        "'a'",
        "[1,]",
        "{\"a\":1,}",
        "{a:1}",
        "{\"a\" 1}",
        "[1 2]",
        std::string("1\0", 2),
    };
    // The last fault is built with an explicit length so that its zero byte stays in the text. As
    // a plain literal it would end after the 1 and be valid JSON.
    for (const std::string& fault : faults) {
        // The fault 01 becomes {"body": {"energy": 01}} and {"body": {"extra": [01]}}. The record
        // has no use for extra, yet skipping it must still check it as strictly as a member that
        // is read.
        for (const std::string& text :
             {R"({"body": {"energy": )" + fault + "}}", R"({"body": {"extra": [)" + fault + "]}}"}) {
            try {
                ParseReply<RecoverEnergyData>(text);
                ADD_FAILURE() << "accepted " << text;
            } catch (const ReplyReadError& e) {
                EXPECT_EQ(e.what(), std::string("not JSON")) << text;
            }
        }
    }
    // This number is valid JSON, so the error has to name the member instead of calling the text
    // not JSON. Wrapped to 64 bits it would become 1, a believable energy value.
    try {
        ParseReply<RecoverEnergyData>(R"({"body": {"energy": 18446744073709551617}})");  // 2^64 + 1
        ADD_FAILURE() << "a number past 64 bits was taken";
    } catch (const ReplyReadError& e) {
        EXPECT_EQ(e.where(), ".body.energy");
    }
    // Here the fault lies in the document as a whole: nothing at all, an object left open, or
    // something after the closing brace. Only the kind of exception is checked.
    for (const char* text : {"", "{", R"({"body": {}} {})", R"({"body": {}},)", "{}x"}) {
        EXPECT_THROW(ParseReply<RecoverEnergyData>(text), ReplyReadError) << text;
    }
}

TEST(ReplyFastReader, UnusualButValidTextReadsAsTheTreeReadsIt) {
    const std::string texts[] = {
        // escapes and UTF-8 in texts, an escaped key
        R"({"body": {"user": {"nickName": "a\"b\\c\/d\b\f\n\r\t", "openId": "\u00e9\ud83d\ude00"}}})",
        "{\"body\": {\"user\": {\"nickName\": \"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\x7F\"}}}",
        R"({"body": {"gameData": {"\u006cv": 4, "exp": 2}}})",
        // a repeated key: the last one counts, a repeated record is not merged
        R"({"body": {"gameData": {"lv": 1, "lv": 2}}})",
        R"({"body": {"user": {"id": 7, "nickName": "a"}, "user": {"nickName": "b"}}})",
        // number edges
        R"({"body": {"user": {"id": -9223372036854775808}, "gameData": {"lv": -2147483648, "exp": 2147483647}}})",
        R"({"body": {"user": {"id": 9223372036854775807}, "gameData": {"lv": -0, "exp": 17.0, "level": 1e1}}})",
        // layout, unknown values of every kind, nulls, empties
        " \t\r\n{ \"body\" : { \"wallet\" : { \"curGold\" : 5 } , \"gameData\" : { \"backpack\" : [ ] } } } "
        "\n",
        "\xEF\xBB\xBF{\"body\": {\"wallet\": {\"curGold\": 5}}}",
        R"({"x": {"a": [1, -2, 3.5e-3, "s\"", true, false, null, {}, [], {"b": [[{"c": 1E+2}]]}]},
            "body": {"gameData": {"levelData": [null, {}, {"box": null}], "backpack": null}, "user": null}})",
        R"({"body": {"user": {"noviceGuide": ["a", null, ""]}}})",
        std::string(R"({"x": )") + std::string(100, '[') + std::string(100, ']') +
            R"(, "header": {"code": 3}})",
    };
    // The expected record is worked out by the tree at run time, so no value is written down by
    // hand. For the user given twice, the id 7 of the first must not survive beside the nickName
    // of the second.
    for (const std::string& text : texts) {
        EXPECT_EQ(ParseReply<LoginData>(text), ReadThroughTree<LoginData>(text)) << text;
    }
    // The three tiers cover a filled list, an empty one and null. The last two must not be read as
    // the same thing.
    const std::string fund =
        R"({"body": {"growthFund": {"firstAward": [1], "secondAward": [], "thirdAward": null}}})";
    EXPECT_EQ(ParseReply<GrowthFundData>(fund), ReadThroughTree<GrowthFundData>(fund));
    const std::string mail =
        R"({"body": {"mail": [{"id": 1, "reward": null}, {"id": 2, "reward": {"gold": 5}}]}})";
    EXPECT_EQ(ParseReply<MailData>(mail), ReadThroughTree<MailData>(mail));
}

// TryRead is called directly because its result tells whether the fast reader took the text. The
// comparisons above see only the finished record.
TEST(ReplyFastReader, TakesTheServersOwnReplies) {
    LoginData login;
    login.header = {200, "ok", "2024-01-01 00:00:00"};
    login.body.wallet = {1, 2, 3, 1700000000000};
    login.body.gameData.levelData = {{1, 1, 300, "[2,2,1]"}};
    login.body.gameData.backpack = {{11, "C002", 1, 1, 20, 4, 1, 2}, {12, "G101", 2, 3, 10, 1, 1, 1}};
    login.body.gameData.talent = {5, 241, 3};
    // The id is -2^32 - 5, so a reader that cut it to 32 bits would return -5.
    login.body.user = {-4294967301, "n\u00e9", "secret", "", {"guide_control"}};
    LoginData read;
    // The written text is a temporary that lasts until the end of this statement, so the reader is
    // made and used within it.
    EXPECT_TRUE(replyjson::ReplyFastReader(WriteReply(login)).TryRead(read));
    EXPECT_EQ(read, login);

    MailData mail;
    // One mail goes without a reward and the other gets one with a backpack entry, so both states
    // of the optional member are written and read.
    mail.body.mail = {Mail{}, Mail{}};
    mail.body.mail[1].reward = Reward{};
    mail.body.mail[1].reward->backpack = {Backpack{}};
    MailData readMail;
    EXPECT_TRUE(replyjson::ReplyFastReader(WriteReply(mail)).TryRead(readMail));
    EXPECT_EQ(readMail, mail);
}

}  // namespace
}  // namespace game
