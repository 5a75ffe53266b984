/*
 * Exercises the socket, its standard event handlers and the JSON records without a network. Packet
 * texts are decoded and passed to `Dispatch` as if a server had sent them, while `RaiseLocal`
 * raises events that start on the client side. What the standard handlers did is read from the
 * captured log, and what a socket would send is read from a list filled by its sender function.
 */
#include "account/socketio/SocketIOEvents.h"
#include "account/socketio/SocketIOJsonDefine.h"
#include "account/socketio/SocketIOSocket.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

// A text that cannot be decoded fails the test with the decoder's reason, and an empty packet lets
// the caller carry on. The 10 is the highest attachment count accepted.
SocketIOPacket packetOf(const std::string& text) {
    std::string error;
    auto packet = SocketIOPacket::Decode(text, 10, error);
    EXPECT_TRUE(packet) << error;
    return packet.value_or(SocketIOPacket{});
}

// A socket whose emitted packets land in a list instead of a connection.
struct RecordingSocket {
    // The sender captures `this`, so a recorder has to stay where it was made; a copy would still
    // write to the first one's list.
    RecordingSocket() {
        socket.SetSender([this](std::string text) { sent.push_back(std::move(text)); });
    }
    SocketIOSocket socket;
    std::vector<std::string> sent;
};

// Compares whole messages, so a longer line that merely contains the text is not counted.
int linesWith(const LogCapture& log, const std::string& text) {
    int count = 0;
    for (const auto& entry : log.entries()) count += entry.message == text ? 1 : 0;
    return count;
}

TEST(SocketIOEvents, ConnectActionRunsOnlyForTheFirstConnect) {
    SocketIOSocket socket;
    SocketIOEvents events;
    int actions = 0;
    events.SetConnectAction([&] { ++actions; });
    events.Register(socket);
    LogCapture log;
    // The leading 0 marks a connect packet. The second one, with a new sid, is what a reconnection
    // looks like, and neither the action nor the log line may come again.
    socket.Dispatch(packetOf("0{\"sid\":\"a\"}"));
    socket.Dispatch(packetOf("0{\"sid\":\"b\"}"));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(linesWith(log, "OnSystemEvent_Connect"), 1);
}

TEST(SocketIOEvents, ErrorArgumentsAreEachLoggedAndAClosedStreamSaysItCannotConnect) {
    SocketIOSocket socket;
    SocketIOEvents events;
    events.Register(socket);
    LogCapture log;
    // Two arguments give two error lines, but only the one about the closed stream adds the line
    // that the server cannot be reached, so that line is expected once.
    socket.RaiseLocal(SocketIOEventType::Error,
                      json::array({"TCP Stream closed: Connection refused", "other"}));
    EXPECT_EQ(linesWith(log, "无法连接服务器"), 1);
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "无法连接服务器"));
    EXPECT_EQ(linesWith(log, "OnSystemEvent_Error：TCP Stream closed: Connection refused"), 1);
    EXPECT_EQ(linesWith(log, "OnSystemEvent_Error：other"), 1);

    // Emptied so that the next check cannot match the line logged above.
    log.clear();
    // Type 4 is a refusal sent by the server. It reaches the same error handler, but the server
    // did answer, so the cannot-connect line must be absent.
    socket.Dispatch(packetOf("4{\"message\":\"refused\"}"));
    EXPECT_FALSE(log.contains("无法连接服务器"));
    EXPECT_EQ(linesWith(log, "OnSystemEvent_Error：{\"message\":\"refused\"}"), 1);
}

TEST(SocketIOEvents, EachPacketTypeReachesItsHandler) {
    SocketIOSocket socket;
    SocketIOEvents events;
    events.Register(socket);
    LogCapture log;
    // Read from the left, "35[1]" is an ack (3) with id 5, "61-5[...]" a binary ack (6) with one
    // attachment and id 5, and "51-[...]" a binary event (5) with one attachment. No buffers are
    // supplied, as these checks look only at the log.
    socket.Dispatch(packetOf("2[\"res\",1]"));
    socket.Dispatch(packetOf("35[1]"));
    socket.Dispatch(packetOf("61-5[{\"_placeholder\":true,\"num\":0}]"));
    socket.Dispatch(packetOf("51-[\"b\",{\"_placeholder\":true,\"num\":0}]"));
    socket.RaiseLocal(SocketIOEventType::Disconnect, json::array({"transport close"}));
    // Raised a second time on purpose: the disconnect line is still expected once.
    socket.RaiseLocal(SocketIOEventType::Disconnect, json::array({"transport close"}));
    EXPECT_TRUE(log.contains("OnSystemEvent_Event 2[\"res\",1]"));
    EXPECT_EQ(linesWith(log, "OnSystemEvent_Ack"), 1);
    EXPECT_EQ(linesWith(log, "OnSystemEvent_BinaryAck"), 1);
    EXPECT_EQ(linesWith(log, "OnSystemEvent_BinaryEvent"), 1);
    EXPECT_EQ(linesWith(log, "OnSystemEvent_Disconnect"), 1);
}

TEST(SocketIOSocket, NamedHandlersOnceAndEveryTimeWithTheirArguments) {
    SocketIOSocket socket;
    std::vector<json> every;
    std::vector<json> once;
    socket.On("res",
              [&](SocketIOSocket&, const SocketIOPacket&, const json& args) { every.push_back(args); });
    socket.Once("res",
                [&](SocketIOSocket&, const SocketIOPacket&, const json& args) { once.push_back(args); });
    // The handlers get the arguments without the event name, so the second packet gives an empty
    // array. It reaches only the `On` handler, as the `Once` handler was used up by the first, and
    // "other" reaches neither.
    socket.Dispatch(packetOf("2[\"res\",\"a\",\"b\",\"c\"]"));
    socket.Dispatch(packetOf("2[\"res\"]"));
    socket.Dispatch(packetOf("2[\"other\",1]"));
    EXPECT_EQ(every, (std::vector<json>{json::array({"a", "b", "c"}), json::array()}));
    EXPECT_EQ(once, (std::vector<json>{json::array({"a", "b", "c"})}));
}

TEST(SocketIOSocket, EmitEncodesEventsAndMatchesAcksById) {
    RecordingSocket recorder;
    std::vector<json> acked;
    // Ids are given only to events that ask for an ack. "chat" has none, so its text starts with
    // "2["; the two echoes get 0 and 1, which follow the type digit as "20[" and "21[".
    recorder.socket.Emit("chat", json::array({"hi", 2}));
    recorder.socket.Emit("echo", json::array({"x"}), [&](const json& args) { acked.push_back(args); });
    recorder.socket.Emit("echo", json::array(), [&](const json& args) { acked.push_back(args); });
    EXPECT_EQ(recorder.sent,
              (std::vector<std::string>{"2[\"chat\",\"hi\",2]", "20[\"echo\",\"x\"]", "21[\"echo\"]"}));

    LogCapture log;
    // The answers come in reverse order, "31" being type 3 with id 1, so matching by order instead
    // of id would swap them. The second answer to id 0 finds no waiting callback and ends in a
    // warning.
    recorder.socket.Dispatch(packetOf("31[\"second\"]"));
    recorder.socket.Dispatch(packetOf("30[\"first\"]"));
    recorder.socket.Dispatch(packetOf("30[\"again\"]"));
    EXPECT_EQ(acked, (std::vector<json>{json::array({"second"}), json::array({"first"})}));
    EXPECT_TRUE(log.containsAt(LogLevel::Warning, "acknowledgement 0 was not asked for"));
}

TEST(SocketIOSocket, WithoutASenderEmitsAreDroppedWithAWarning) {
    // No sender is set, so the event has nowhere to go.
    SocketIOSocket socket;
    LogCapture log;
    socket.Emit("chat");
    EXPECT_TRUE(log.containsAt(LogLevel::Warning, "event dropped"));
}

TEST(SocketIOJsonDefine, RecordsKeepTheWireFieldNames) {
    const json wire =
        json::parse(R"({"systemEvent":"doll","data":{"dollList":[{"id":1,"score":20,"status":2}],
        "picList":[3,4],"speed":5,"bullet":6,"time":7}})");
    const auto doll = wire.get<SocketIOJsonDefine::EventDoll>();
    EXPECT_EQ(doll.systemEvent, "doll");
    ASSERT_EQ(doll.data.dollList.size(), 1u);
    EXPECT_EQ(doll.data.dollList[0].score, 20);
    EXPECT_EQ(doll.data.picList, (std::vector<int>{3, 4}));
    // Writing the record back must give the same JSON, which catches a field that is renamed or
    // lost in either direction.
    EXPECT_EQ(json(doll), wire);

    // The whole "data" object is absent, and the record falls back to its default values instead
    // of throwing.
    const auto partial = json::parse(R"({"systemEvent":"bonus"})").get<SocketIOJsonDefine::BonusResult>();
    EXPECT_EQ(partial.data.score, 0);
}

}  // namespace
}  // namespace game
