/*
 * Checks the text form of socket.io packets: decoding, encoding, refusal of malformed input,
 * filling in binary attachments and the limit on nesting. `Decode` gives a packet or nothing with
 * a reason. For a binary packet the caller then adds the received buffers and calls
 * `ReconstructBinary`, after which `Arguments` holds real bytes where the placeholders stood.
 */
#include "account/socketio/SocketIOPacket.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using nlohmann::json;

// Drops the reason, for tests that only need to know whether a packet came out.
std::optional<SocketIOPacket> decode(const std::string& text, int maxAttachments = 10) {
    std::string error;
    return SocketIOPacket::Decode(text, maxAttachments, error);
}

TEST(SocketIOPacket, DecodesAndReEncodesTheProtocolForms) {
    struct Case {
        std::string text;
        SocketIOPacketType type;
        std::string nsp;
        // Optional, because 0 is a real id: "30[\"ok\"]" has id 0, while "0" has none.
        std::optional<std::int64_t> id;
        // JSON null when the packet carries no data.
        json data;
        int attachments;
    };
    // The parts come in a fixed order: type digit, attachment count with "-", namespace with ",",
    // id, data. So "212[\"ask\"]" is type 2 with id 12, "2/chat,7[...]" is type 2 in /chat with id
    // 7, and "62-3[...]" is type 6 with two attachments and id 3.
    const Case cases[] = {
        {"0", SocketIOPacketType::Connect, "/", std::nullopt, nullptr, 0},
        {"0{\"sid\":\"abc\"}", SocketIOPacketType::Connect, "/", std::nullopt, {{"sid", "abc"}}, 0},
        {"0/admin,{\"sid\":\"x\"}", SocketIOPacketType::Connect, "/admin", std::nullopt, {{"sid", "x"}}, 0},
        {"1", SocketIOPacketType::Disconnect, "/", std::nullopt, nullptr, 0},
        {"2[\"res\",\"a\",1]", SocketIOPacketType::Event, "/", std::nullopt, json::array({"res", "a", 1}), 0},
        {"212[\"ask\"]", SocketIOPacketType::Event, "/", 12, json::array({"ask"}), 0},
        {"2/chat,7[\"x\",{}]", SocketIOPacketType::Event, "/chat", 7, json::array({"x", json::object()}), 0},
        {"30[\"ok\"]", SocketIOPacketType::Ack, "/", 0, json::array({"ok"}), 0},
        {"4{\"message\":\"no\"}",
         SocketIOPacketType::ConnectError,
         "/",
         std::nullopt,
         {{"message", "no"}},
         0},
        {"51-[\"bin\",{\"_placeholder\":true,\"num\":0}]", SocketIOPacketType::BinaryEvent, "/", std::nullopt,
         json::array({"bin", {{"_placeholder", true}, {"num", 0}}}), 1},
        {"62-3[{\"_placeholder\":true,\"num\":1}]", SocketIOPacketType::BinaryAck, "/", 3,
         json::array({{{"_placeholder", true}, {"num", 1}}}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto packet = decode(c.text);
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->Type, c.type);
        EXPECT_EQ(packet->Namespace, c.nsp);
        EXPECT_EQ(packet->Id, c.id);
        EXPECT_EQ(packet->Data, c.data);
        EXPECT_EQ(packet->Attachments, c.attachments);
        // The text must come back character for character. That holds only for inputs in the
        // encoder's own form: no spaces in the data, object keys in sorted order and the default
        // namespace left out. A new case has to be written that way too.
        EXPECT_EQ(packet->Encode(), c.text);
    }
}

TEST(SocketIOPacket, RefusesMalformedPackets) {
    // Most entries break a single rule. In "511-[\"x\"]", for example, the 5 is the type and the
    // 11 the attachment count, one more than the 10 passed to `Decode`.
    const std::string bad[] = {
        "",                             // nothing
        "7[\"x\"]",                     // no such type
        "x",                            // not a type
        "2",                            // an event without data
        "2{\"a\":1}",                   // event data must be an array
        "2[]",                          // and name the event
        "2[\"connect\"]",               // a reserved name
        "2[\"x\"",                      // not JSON
        "1{}",                          // a disconnect carries nothing
        "3{}",                          // ack data must be an array
        "5[\"x\"]",                     // binary without a count
        "5a-[\"x\"]",                   // a count that is not a number
        "511-[\"x\"]",                  // more attachments than allowed
        "21234567890123456789[\"x\"]",  // an id past 64 bits
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // New for each text, so a reason left by an earlier one cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(SocketIOPacket::Decode(text, 10, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SocketIOPacket, ArgumentsAndBinaryReconstruction) {
    auto event = decode("51-[\"bin\",{\"_placeholder\":true,\"num\":0},\"tail\"]");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->EventName(), "bin");
    // Placeholder number 0 stands for `Buffers[0]`, so the buffer has to be added before
    // reconstruction.
    event->Buffers.push_back({1, 2, 3});
    std::string error;
    ASSERT_TRUE(event->ReconstructBinary(error)) << error;
    const json args = event->Arguments();
    // The array has three elements, but the event name is not an argument.
    ASSERT_EQ(args.size(), 2u);
    ASSERT_TRUE(args[0].is_binary());
    EXPECT_EQ(args[0].get_binary(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(args[1], "tail");

    // Decoding accepts this, as the count and the form are right. Number 4 fails only at
    // reconstruction, where a single buffer is present.
    auto wrong = decode("51-[\"bin\",{\"_placeholder\":true,\"num\":4}]");
    ASSERT_TRUE(wrong);
    wrong->Buffers.push_back({9});
    EXPECT_FALSE(wrong->ReconstructBinary(error));

    // Data that is an object becomes the one element of the argument list. An ack has no event
    // name, so its whole array is the arguments.
    EXPECT_EQ(decode("4{\"message\":\"no\"}")->Arguments(), json::array({{{"message", "no"}}}));
    EXPECT_EQ(decode("30[1,2]")->Arguments(), json::array({1, 2}));
}

// Wraps `inner` in `depth` arrays: depth 2 around x gives [[x]].
std::string nested(int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(SocketIOPacket, RefusesDataNestedPastTheLimitBeforeReadingIt) {
    constexpr int limit = SocketIOPacket::MaxDataDepth;
    const std::string placeholder = R"({"_placeholder":true,"num":0})";
    // The last text is not even complete JSON, yet the expected reason is the depth, so the depth
    // has to be checked before the data is parsed.
    const std::string tooDeep[] = {
        "2[\"deep\"," + nested(100000, "") + "]",
        "51-[\"deep\"," + nested(30000, placeholder) + "]",
        "2[\"deep\"," + nested(limit, "") + "]",  // the event's own array is one level more
        "2[\"deep\"," + std::string(100000, '{') + "]",
    };
    for (const std::string& text : tooDeep) {
        // Shortened, since these texts run to many thousands of characters.
        SCOPED_TRACE(text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(SocketIOPacket::Decode(text, 10, error));
        EXPECT_EQ(error, "data nested deeper than " + std::to_string(limit) + " levels");
    }

    // At the limit it reads, copies and reconstructs; brackets in texts do not count.
    auto event =
        decode("51-[\"deep\"," + nested(limit - 2, placeholder) + ",\"" + std::string(200, '[') + "\\\"\"]");
    // The levels add up to exactly the limit: one for the event's array, limit - 2 for the nested
    // arrays and one for the placeholder object. The text beside them holds 200 brackets and an
    // escaped quote, which must neither count as levels nor end the text early.
    ASSERT_TRUE(event);
    event->Buffers.push_back({7});
    std::string error;
    ASSERT_TRUE(event->ReconstructBinary(error)) << error;
    const json args = event->Arguments();
    const json* inner = &args[0];
    // Walks down through the nested arrays to the place where the placeholder was replaced by the
    // buffer.
    for (int level = 0; level < limit - 2; ++level) inner = &(*inner)[0];
    EXPECT_EQ(inner->get_binary(), (std::vector<std::uint8_t>{7}));
    EXPECT_EQ(args[1], std::string(200, '[') + "\"");
}

}  // namespace
}  // namespace game
