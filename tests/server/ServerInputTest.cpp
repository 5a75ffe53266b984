// Bad input gets a clear refusal in a well-formed envelope, crashes nothing
// and writes nothing: unknown operations, missing or unknown uids, missing or
// non-numeric fields, oversized bodies.

#include "server/Operations.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

class ServerInput : public ServerTest {
protected:
    // The base SetUp has to run first, because login() posts to the server. It leaves uid_ set, so
    // a refusal in these tests comes from the bad input and not from a missing account.
    void SetUp() override {
        ServerTest::SetUp();
        login();
    }
};

TEST_F(ServerInput, UnknownOperationsAnswerAnEnvelopeWithTheReason) {
    const std::string before = snapshot();
    // Each path is sent with a valid uid, so the answer has to be 404 and not 401. The list covers
    // unknown names, a known name under the wrong prefix (startGame belongs to /game/,
    // visitorLogin to /user/), an unknown prefix and a path without an operation name.
    for (const char* path : {"/game/noSuchThing", "/game/login", "/game/logOffAccount", "/user/startGame",
                             "/game/visitorLogin", "/other/startGame", "/game"}) {
        const Reply reply = post(path, {}, uid_);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.code(), RefusalCode::UnknownOperation) << path;
        EXPECT_FALSE(reply.refusal.empty()) << path;
        EXPECT_TRUE(reply.json["header"]["msg"].is_string());
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ServerInput, EveryOperationButLoginNeedsTheUidOfAnAccount) {
    const std::string before = snapshot();
    for (const Operation& op : allOperations()) {
        if (op.name == kVisitorLogin) continue;
        const std::string path =
            std::string(op.prefix == PathPrefix::User ? "/user/" : "/game/") + std::string(op.name);
        // The database is fresh and holds one visitor, so 999 is well formed but belongs to
        // nobody. The empty, non-numeric and negative uids must get the same answer.
        for (const std::string& uid :
             {std::string(), std::string("999"), std::string("abc"), std::string("-1")}) {
            // The same three fields go to every operation whatever it needs. purchaseSupplyCrate,
            // for one, lacks its payType here and must still answer 401, so the account is judged
            // before the fields.
            const Reply reply = post(path, {{"id", "1"}, {"gameType", "1"}, {"level", "1"}}, uid);
            EXPECT_EQ(reply.status, 401) << path << " uid " << uid;
            EXPECT_EQ(reply.code(), RefusalCode::UnknownAccount) << path;
            EXPECT_TRUE(reply.body().is_object()) << path;
        }
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ServerInput, MissingOrNonNumericFieldsAreBadRequests) {
    struct Case {
        const char* operation;
        Fields fields;
    };
    // The cases cover an absent field, text that is no whole number ("one", "1.0", empty), and
    // whole numbers outside their range, such as gameType 7 or survivalTime -5.
    const Case cases[] = {
        {"startGame", {{"gameType", "1"}}},
        {"startGame", {{"gameType", "one"}, {"level", "1"}}},
        {"startGame", {{"gameType", "1"}, {"level", "1.0"}}},
        {"startGame", {{"gameType", "7"}, {"level", "1"}}},
        {"levelClearing",
         {{"gameType", "1"},
          {"level", "1"},
          {"result", "1"},
          {"survivalTime", "-5"},
          {"killMonster", "1"},
          {"killBoss", "0"}}},
        {"itemUpgrade", {{"id", "1"}}},
        {"complex", {{"complexType", "1"}}},
        {"receiveLevelAward", {{"level", "1"}, {"boxIndex", "4"}}},
        {"purchaseGold", {{"id", "1"}, {"payType", ""}}},
    };
    const std::string before = snapshot();
    for (const Case& c : cases) {
        const Reply reply = game(c.operation, c.fields);
        EXPECT_EQ(reply.status, 400) << c.operation;
        EXPECT_EQ(reply.code(), RefusalCode::BadRequest) << c.operation;
        EXPECT_NE(reply.refusal.find("field"), std::string::npos) << reply.refusal;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(post("/user/visitorLogin", {}).status, 400);
}

TEST_F(ServerInput, AnOversizedBodyIsRefusedUnread) {
    const std::string before = snapshot();
    // The padding alone is 65536 bytes, so the field names and other values push the body past 64
    // KiB. gameType and level are valid, which leaves the size as the only ground for refusal.
    const Reply reply =
        game("startGame", {{"gameType", "1"}, {"level", "1"}, {"pad", std::string(64 * 1024, 'x')}});
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(reply.code(), RefusalCode::BodyTooLarge);
    EXPECT_TRUE(reply.body().contains("energyTimer"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ServerInput, MultipartFormsAreReadLikeUrlEncodedOnes) {
    const Reply reply =
        post("/game/startGame", {{"gameType", "1"}, {"level", "1"}}, uid_, Encoding::Multipart);
    EXPECT_TRUE(reply.ok());
    // A new account starts with 30 energy. The drop by chapter 1's cost shows that the multipart
    // fields reached the game rule.
    EXPECT_EQ(account("energy"), 30 - tables_.chapter(1)->energyCost);
}

}  // namespace
}  // namespace game::test
