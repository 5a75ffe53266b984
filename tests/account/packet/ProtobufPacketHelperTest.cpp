/*
 * Plays both ends of the packet protocol: the helper builds client packets, serverPacket builds
 * the server's, and HandlerPacketMessage sorts the latter by id, status and route. A positive id
 * goes to the callback of the request that carried it, an id of zero or below to the route's
 * handler, and a failure status to an error handler. Packets that cannot be read are logged and
 * dropped. Message ids come from a static counter shared by all helpers, so tests read the id from
 * the built packet instead of assuming one.
 */
#include "account/packet/BigEndian.h"
#include "account/packet/GZipUtils.h"
#include "account/packet/ProtobufPacketHelper.h"
#include "account/packet/TovrinPacketExtension.h"
#include "engine/base/Log.h"
#include "tests/account/packet/TestMessages.pb.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// A server packet; the declared data length is the body's own unless given.
Bytes serverPacket(std::int16_t id, const std::string& route, std::int16_t status, std::uint8_t flag,
                   const std::string& body, std::optional<std::int32_t> declaredLength = std::nullopt) {
    // Layout: id (2 bytes), route length (1), route, status (2), flag (1), data length (4), body,
    // with numbers high byte first. The route "chat" thus puts 14 bytes before the body. A route
    // must stay within 255 bytes, as its length is cut to one byte here.
    BigEndianWriter writer;
    writer.WriteInt16(id);
    writer.WriteByte(static_cast<std::uint8_t>(route.size()));
    writer.WriteBytes(route);
    writer.WriteInt16(status);
    writer.WriteByte(flag);
    // A given length replaces the true one, which lets a test send a packet that lies about its
    // body.
    writer.WriteInt32(declaredLength.value_or(static_cast<std::int32_t>(body.size())));
    writer.WriteBytes(body);
    return writer.Take();
}

test::ChatLine chat(const std::string& text, int count = 0) {
    test::ChatLine line;
    line.set_text(text);
    line.set_count(count);
    return line;
}

std::string gzipped(const std::string& text) {
    // Returned as a string because serverPacket takes its body as one; zero bytes survive, since
    // the range is copied as it is.
    const Bytes packed = GZipUtils::GZip(Bytes(text.begin(), text.end()));
    return std::string(packed.begin(), packed.end());
}

// The text of every ChatLine a callback sees.
struct Seen {
    std::vector<std::string> texts;
    // The callback keeps a pointer to this object, so the object must stay in place while a helper
    // can still call it. The cast holds only for messages read with chatParser.
    MessageCallback callback() {
        return [this](const google::protobuf::Message& m) {
            texts.push_back(static_cast<const test::ChatLine&>(m).text());
        };
    }
};

// The default instance lives as long as the program, so this pointer stays valid for each helper.
const MessageParser chatParser = &test::ChatLine::default_instance();

TEST(TovrinPacketExtension, MessageIdsRunFromOneToAThousandAndWrap) {
    std::int16_t id = ProtobufPacketHelper::createMessageId();
    // Earlier tests may have moved the counter, so this walks from wherever it stands up to the
    // maximum. The bound on i ends the loop even if the maximum never comes, and the assertion
    // after it then fails.
    for (int i = 0; i < TovrinPacketExtension::MaxMessageId && id != TovrinPacketExtension::MaxMessageId;
         ++i) {
        const std::int16_t next = ProtobufPacketHelper::createMessageId();
        EXPECT_EQ(next, id + 1);
        id = next;
    }
    ASSERT_EQ(id, 1000);
    EXPECT_EQ(ProtobufPacketHelper::createMessageId(), 1);
}

TEST(ProtobufPacketHelper, ClientPacketLayout) {
    ProtobufPacketHelper helper;
    // The text takes a tag, a length and 6 characters, the count a tag and one byte.
    test::ChatLine body = chat("123456", 2);  // 8 + 2 = 10 bytes serialized
    ASSERT_EQ(body.ByteSizeLong(), 10u);
    const auto packet = helper.CreatePacketMessage("abc", body);
    ASSERT_TRUE(packet);
    // 2 bytes of id, 1 of route length, 3 of route, 2 of body length and 10 of body make 18.
    // Unlike a server packet, this one has no status or flag and gives the body length only 2
    // bytes.
    ASSERT_EQ(packet->size(), 18u);
    const std::int16_t id = static_cast<std::int16_t>(((*packet)[0] << 8) | (*packet)[1]);
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 1000);
    EXPECT_EQ((*packet)[2], 3);
    EXPECT_EQ(std::string(packet->begin() + 3, packet->begin() + 6), "abc");
    // The body length 10, high byte first.
    EXPECT_EQ((*packet)[6], 0);
    EXPECT_EQ((*packet)[7], 10);
    test::ChatLine back;
    ASSERT_TRUE(back.ParseFromArray(packet->data() + 8, 10));
    EXPECT_EQ(back.text(), "123456");
}

TEST(ProtobufPacketHelper, RefusesPacketsItsLengthFieldsCannotHold) {
    ProtobufPacketHelper helper;
    LogCapture log;
    // The route length has one byte and must not be zero, so 255 characters pass while none or 256
    // are refused. The body length has two bytes, so 70000 exceeds its maximum of 65535.
    EXPECT_FALSE(helper.CreatePacketMessage("", chat("x")));
    EXPECT_FALSE(helper.CreatePacketMessage(std::string(256, 'r'), chat("x")));
    EXPECT_FALSE(helper.CreatePacketMessage("big", chat(std::string(70000, 'b'))));
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "does not fit"));
    EXPECT_TRUE(helper.CreatePacketMessage(std::string(255, 'r'), chat("x")));
}

// A request built by us, answered by the server with the same id and route.
TEST(ProtobufPacketHelper, ReplyReachesItsOneShotCallbackOnlyOnce) {
    ProtobufPacketHelper helper;
    Seen reply;
    Seen pushed;
    helper.RegisterEventHandler("chat", chatParser, pushed.callback());
    const auto request = helper.CreatePacketMessage("chat", chat("question"), chatParser, reply.callback());
    ASSERT_TRUE(request);
    // The id is read high byte first, so that the answer can carry the same one.
    const std::int16_t id = static_cast<std::int16_t>(((*request)[0] << 8) | (*request)[1]);

    const Bytes answer = serverPacket(id, "chat", 0, 0, chat("answer").SerializeAsString());
    LogCapture log;
    helper.HandlerPacketMessage(answer);
    // The first answer used up the callback. The second finds none waiting and is logged and
    // ignored.
    helper.HandlerPacketMessage(answer);
    EXPECT_EQ(reply.texts, (std::vector<std::string>{"answer"}));
    EXPECT_TRUE(pushed.texts.empty())
        << "a reply without a waiting callback must not reach the route's handler";
    EXPECT_TRUE(log.contains("忽略消息回包：chat"));
}

TEST(ProtobufPacketHelper, PushedMessagesGoToTheRouteHandlerAndCompressedBodiesArriveInflated) {
    ProtobufPacketHelper helper;
    Seen pushed;
    helper.RegisterEventHandler("chat", chatParser, pushed.callback());
    const std::string body = chat(std::string(300, 'z')).SerializeAsString();
    helper.HandlerPacketMessage(serverPacket(0, "chat", 0, 0, body));
    // A negative id counts as pushed just like 0, and status -1 is no failure here. Only flag 1
    // marks a compressed body; flag 7 in the next packet leaves it plain.
    helper.HandlerPacketMessage(serverPacket(-3, "chat", -1, 1, gzipped(body)));
    helper.HandlerPacketMessage(serverPacket(0, "chat", 0, 7, chat("flag 7 is plain").SerializeAsString()));
    EXPECT_EQ(pushed.texts,
              (std::vector<std::string>{std::string(300, 'z'), std::string(300, 'z'), "flag 7 is plain"}));
}

TEST(ProtobufPacketHelper, FailuresGoToTheirStatusHandlerElseTheDefault) {
    ProtobufPacketHelper helper;
    std::vector<std::pair<int, std::string>> handled;
    std::vector<int> defaulted;
    helper.RegisterErrorHandler(5, [&](std::int16_t code, const Bytes& body) {
        handled.emplace_back(code, std::string(body.begin(), body.end()));
    });
    helper.HandlerPacketMessage(serverPacket(9, "any", 5, 0, "why"));
    // Status 6 has no handler of its own, so this packet leaves no trace in either list. Once a
    // default is registered, the same status reaches it.
    helper.HandlerPacketMessage(serverPacket(9, "any", 6, 0, "why"));  // no default yet: nothing
    helper.RegisterDefaultErrorHandler([&](std::int16_t code) { defaulted.push_back(code); });
    helper.HandlerPacketMessage(serverPacket(9, "any", 6, 0, ""));
    // Status 5 has a handler, yet this call with a message text ends in the default one, which is
    // why the defaulted codes are 6 and then 5.
    helper.HandlerException("any", 5, {}, "with a message text");
    EXPECT_EQ(handled, (std::vector<std::pair<int, std::string>>{{5, "why"}}));
    EXPECT_EQ(defaulted, (std::vector<int>{6, 5}));
}

TEST(ProtobufPacketHelper, BadPacketsAreLoggedAndDropped) {
    ProtobufPacketHelper helper;
    Seen pushed;
    helper.RegisterEventHandler("chat", chatParser, pushed.callback());
    const std::string body = chat("ok").SerializeAsString();
    struct Case {
        const char* what;
        Bytes packet;
        const char* logged;
    };
    Bytes cutHeader = serverPacket(0, "chat", 0, 0, body);
    // Six bytes hold the id, the route length and only three of the four route characters.
    cutHeader.resize(6);
    // The declared length must match the body exactly, so too long, too short and negative ones
    // all fail. The huge one would overflow a 32-bit sum with an offset. In the last case each
    // 0xff byte says that another follows, so the first protobuf field tag never ends.
    const Case cases[] = {
        {"cut header", cutHeader, "服务器数据包解析错误!"},
        {"body shorter than declared", serverPacket(0, "chat", 0, 0, body, 4000), "服务器数据包解析错误!"},
        {"body longer than declared", serverPacket(0, "chat", 0, 0, body, 1), "服务器数据包解析错误!"},
        {"negative length", serverPacket(0, "chat", 0, 0, body, -1), "服务器数据包解析错误!"},
        {"huge length", serverPacket(0, "chat", 0, 0, body, 0x7fffffff), "服务器数据包解析错误!"},
        {"flagged but not gzip", serverPacket(0, "chat", 0, 1, body), "服务器数据包解析错误!"},
        {"unregistered route", serverPacket(0, "other", 0, 0, body), "未注册包类型: other"},
        {"unreadable body", serverPacket(0, "chat", 0, 0, "\xff\xff\xff"), "消息解析错误： chat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        helper.HandlerPacketMessage(c.packet);
        EXPECT_TRUE(log.contains(c.logged));
    }
    helper.HandlerPacketMessage({});
    // Not one of the bad packets, the empty one included, may have reached the handler.
    EXPECT_TRUE(pushed.texts.empty());
}

TEST(ProtobufPacketHelper, ThrowingCallbackIsLoggedAsAnError) {
    ProtobufPacketHelper helper;
    helper.RegisterEventHandler("chat", chatParser,
                                [](const google::protobuf::Message&) { throw std::runtime_error("boom"); });
    LogCapture log;
    // The exception must not leave this call; its text is logged together with the route.
    helper.HandlerPacketMessage(serverPacket(0, "chat", 0, 0, chat("x").SerializeAsString()));
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "业务回调有问题: chat, boom"));
}

TEST(ProtobufPacketHelper, ARequestWithoutAParserLeavesTheRouteOpenForALaterOne) {
    ProtobufPacketHelper helper;
    // This request names no parser for its route. It must not settle the route that way, or the
    // reply to the next request could not be read.
    ASSERT_TRUE(helper.CreatePacketMessage("score", chat("no parser")));
    Seen reply;
    const auto request = helper.CreatePacketMessage("score", chat("q"), chatParser, reply.callback());
    ASSERT_TRUE(request);
    const std::int16_t id = static_cast<std::int16_t>(((*request)[0] << 8) | (*request)[1]);
    helper.HandlerPacketMessage(serverPacket(id, "score", 0, 0, chat("a").SerializeAsString()));
    EXPECT_EQ(reply.texts, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace game
