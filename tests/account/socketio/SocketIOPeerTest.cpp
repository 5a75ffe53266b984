/*
 * Runs the socket.io manager against a real Node server on loopback, or against an address where
 * no connection can be made. The fixture starts the peer, and `connect` points the manager at it
 * and waits for the server's "welcome" event, so a growing welcome count tells of a new
 * connection. Replies arrive while the test waits, so handlers store them in `Seen` recorders, and
 * the tests poll these and the log with `waitFor`. The peer and the client are given the same
 * token, which must not appear in the log.
 */
#include "account/socketio/SocketIOManager.h"
#include "account/socketio/SocketIOTest.h"
#include "engine/base/Log.h"
#include "tests/account/socketio/NodePeer.h"
#include "tests/account/tcp/WaitFor.h"
#include "tests/engine/app/EngineFixture.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace game {
namespace {

using namespace game::testing;
using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

// Handed to the peer through its environment and to the manager on connecting; the peer's welcome
// says whether the two agree.
constexpr const char* Token = "tok-7f3a9c-secret";
constexpr const char* GameKind = "idle";
constexpr auto ReconnectLimit = 10s;  // covers the first reconnection delays

// Needs the whole message to match. Some tests look for lines as short as "3", which would turn up
// inside many others.
int linesWith(const LogCapture& log, const std::string& text) {
    int count = 0;
    for (const auto& entry : log.entries()) count += entry.message == text ? 1 : 0;
    return count;
}

// Arguments seen by a handler, readable from the test thread.
class Seen {
public:
    // Both this and `ack` feed the same list, so `at(i)` follows the order of arrival. They
    // capture `this`, so the recorder has to outlive the calls.
    SocketIOCallback handler() {
        return [this](SocketIOSocket&, const SocketIOPacket&, const json& args) { add(args); };
    }
    SocketIOAckCallback ack() {
        return [this](const json& args) { add(args); };
    }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }
    // Returns a copy made under the lock, so the caller can use it while more arguments are added.
    // An index not yet filled throws, so wait for `count()` first.
    json at(std::size_t i) {
        std::lock_guard lock(mutex_);
        return seen_.at(i);
    }

private:
    void add(const json& args) {
        std::lock_guard lock(mutex_);
        seen_.push_back(args);
    }
    std::mutex mutex_;
    std::vector<json> seen_;
};

// Port 0 lets the system choose. The acceptor closes on return, which leaves a port where nobody
// listens.
unsigned short freePort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::address_v4::loopback(), 0});
    return acceptor.local_endpoint().port();
}

// A clean engine per test; the log is checked for the token once the
// connections are gone.
class SocketIOFixture : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        // The base goes first, so that lines logged during shutdown are searched as well.
        EngineFixture::TearDown();
        EXPECT_FALSE(log.contains(Token)) << "the token reached the log";
    }

    LogCapture log;
};

class SocketIOPeer : public SocketIOFixture {
protected:
    void SetUp() override {
        SocketIOFixture::SetUp();
        // The skip returns from `SetUp`, so no peer is started and the test body does not run.
        if (NodePeer::FindNode().empty())
            GTEST_SKIP() << "node is not on PATH: the socket.io peer tests need Node.js";
        startPeer(0);
    }

    void startPeer(unsigned short port) {
        std::string error;
        ASSERT_TRUE(peer.Start(port, {{"PEER_TOKEN", Token}}, error)) << error;
    }

    // A manager with the standard handlers, connected, and a "welcome" recorder.
    void connect() {
        manager = &SocketIOManager::Instance();
        // The address and the connect action are set before `InitSocketIO`, which starts
        // connecting.
        manager->ServerAddress = peer.Url();
        manager->GetSocketIOEvents().SetConnectAction([this] { ++connectActions; });
        manager->InitSocketIO({"test server", Token, GameKind});
        manager->GetSocket()->On("welcome", welcome.handler());
        ASSERT_TRUE(waitFor([&] { return welcome.count() == 1; })) << "no welcome from the server";
        ASSERT_TRUE(manager->GetSocketManager()->IsConnected());
    }

    // Its destructor stops the child after `TearDown`, also when a test has failed.
    NodePeer peer;
    SocketIOManager* manager = nullptr;
    // Atomic, because the action may run on a different thread from the one that reads the count.
    std::atomic<int> connectActions{0};
    Seen welcome;
};

TEST_F(SocketIOPeer, ConnectEmitAckAndEventRoundTrip) {
    connect();
    EXPECT_EQ(connectActions.load(), 1);
    EXPECT_EQ(welcome.at(0), json::array({{{"game", GameKind}, {"tokenOk", true}}}));
    EXPECT_EQ(linesWith(log, "OnSystemEvent_Connect"), 1);

    Seen answer;
    // The server answers with an event of the same name, "ask", which is why one call both sends
    // and sets the handler.
    manager->SendMsg("ask", answer.handler(), json::array({42}));
    ASSERT_TRUE(waitFor([&] { return answer.count() == 1; }));
    EXPECT_EQ(answer.at(0), json::array({{{"answer", 42}}}));

    Seen ack;
    // Here the reply is an ack for this one call, and it carries the sent arguments back.
    manager->GetSocket()->Emit("echo", json::array({"a", 1, json::object({{"k", "v"}})}), ack.ack());
    ASSERT_TRUE(waitFor([&] { return ack.count() == 1; }));
    EXPECT_EQ(ack.at(0), json::array({"a", 1, {{"k", "v"}}}));
    // The log line may be written after the callback has run, so it is waited for too.
    EXPECT_TRUE(waitFor([&] { return log.contains("OnSystemEvent_Ack"); }));

    Seen binary;
    // Set before the request goes out, so the reply cannot come before its handler.
    manager->GetSocket()->On("binary", binary.handler());
    manager->GetSocket()->Emit("binary");
    ASSERT_TRUE(waitFor([&] { return binary.count() == 1; }));
    // The handler sees the bytes themselves, so the placeholder was filled in before the event was
    // handed on.
    ASSERT_TRUE(binary.at(0)[0].is_binary());
    EXPECT_EQ(binary.at(0)[0].get_binary(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(binary.at(0)[1], "tail");
    EXPECT_TRUE(log.contains("OnSystemEvent_BinaryEvent"));
    EXPECT_TRUE(log.contains("OnSystemEvent_Event 2[\"ask\",{\"answer\":42}]"));
}

TEST_F(SocketIOPeer, ReconnectsAfterTheServerRestarts) {
    connect();
    // The peer must come back on this same port, since the manager keeps trying the address it was
    // given. Port 0 would most likely yield a different one.
    const unsigned short port = peer.Port();
    peer.Stop();
    ASSERT_TRUE(waitFor([&] { return log.contains("OnSystemEvent_Disconnect"); }));
    EXPECT_FALSE(manager->GetSocketManager()->IsConnected());

    startPeer(port);
    // The same recorder gets the second welcome, so handlers set before the loss still work
    // afterwards. The longer limit leaves time for the reconnection delays.
    ASSERT_TRUE(waitFor([&] { return welcome.count() == 2; }, ReconnectLimit)) << "no reconnection";
    EXPECT_EQ(welcome.at(1), json::array({{{"game", GameKind}, {"tokenOk", true}}}));
    EXPECT_EQ(connectActions.load(), 1) << "the connect action is for the first connection only";
    // Attempts that fail while the server is down must not log further disconnects.
    EXPECT_EQ(linesWith(log, "OnSystemEvent_Disconnect"), 1);

    Seen answer;
    manager->SendMsg("ask", answer.handler(), json::array({"again"}));
    ASSERT_TRUE(waitFor([&] { return answer.count() == 1; }));
    EXPECT_EQ(answer.at(0), json::array({{{"answer", "again"}}}));
}

TEST_F(SocketIOPeer, OversizedFrameIsRefusedAndTheConnectionRecovers) {
    connect();
    manager->GetSocket()->Emit("huge", json::array({2000000}));
    // The error shows that the frame was refused; the second welcome then shows a new connection.
    ASSERT_TRUE(waitFor([&] { return log.containsAt(LogLevel::Error, "exceeds"); }));
    ASSERT_TRUE(waitFor([&] { return welcome.count() == 2; }, ReconnectLimit));
}

TEST_F(SocketIOPeer, DeeplyNestedPacketsAreRefusedAndTheConnectionGoesOn) {
    connect();
    Seen deep;
    manager->GetSocket()->On("deep", deep.handler());
    manager->GetSocket()->Emit("deep", json::array({100000, false}));
    manager->GetSocket()->Emit("deep", json::array({30000, true}));
    Seen answer;
    // Sent last on the same connection, so its answer serves as the sign that both deep replies
    // have been dealt with.
    manager->SendMsg("ask", answer.handler(), json::array({"after"}));
    ASSERT_TRUE(waitFor([&] { return answer.count() == 1; }));
    EXPECT_EQ(answer.at(0), json::array({{{"answer", "after"}}}));
    // One line for each refused packet. The handler set above must have seen neither, and the
    // welcome count of 1 shows that the connection was kept.
    EXPECT_EQ(linesWith(log, "SocketIO: unreadable packet from the server (data nested deeper than " +
                                 std::to_string(SocketIOPacket::MaxDataDepth) + " levels)"),
              2);
    EXPECT_EQ(deep.count(), 0u);
    EXPECT_EQ(welcome.count(), 1u) << "the connection was lost";
    EXPECT_TRUE(manager->GetSocketManager()->IsConnected());
}

TEST_F(SocketIOPeer, ServerDisconnectEndsWithoutReconnecting) {
    connect();
    manager->GetSocket()->Emit("kick");
    ASSERT_TRUE(waitFor([&] { return log.contains("OnSystemEvent_Disconnect"); }));
    // That nothing happens cannot be polled for, so the test waits a fixed time, longer than the
    // first delay of 1000 ms.
    std::this_thread::sleep_for(1500ms);  // past the first reconnection delay
    EXPECT_EQ(welcome.count(), 1u);
    EXPECT_FALSE(log.contains("reconnecting"));
}

TEST_F(SocketIOPeer, ReConnectServerMovesTheHandlersToTheNewConnection) {
    connect();
    const auto first = manager->GetSocket();
    manager->ReConnectServer();
    EXPECT_NE(manager->GetSocket(), first);
    // Unlike an automatic reconnection, which leaves the count at 1, this new connection runs the
    // connect action again.
    ASSERT_TRUE(waitFor([&] { return connectActions.load() == 2; }));

    Seen answer;
    manager->SendMsg("ask", answer.handler(), json::array({1}));
    ASSERT_TRUE(waitFor([&] { return answer.count() == 1; }));
    // Exactly one line: zero would mean the standard handlers were left behind, two that they were
    // registered twice.
    EXPECT_TRUE(
        waitFor([&] { return linesWith(log, "OnSystemEvent_Event 2[\"ask\",{\"answer\":1}]") == 1; }));
}

TEST_F(SocketIOPeer, TestBehaviourSendsChatAndLogsEachReplyArgument) {
    SocketIOTest& test = engine::SceneObject::create("socket.io test").addComponent<SocketIOTest>();
    // Set before the first step, because the component connects only once a frame runs; the check
    // below confirms that nothing has happened yet.
    test.host = peer.Url();
    EXPECT_FALSE(log.contains("连接上"));
    runner.step();
    ASSERT_TRUE(waitFor([&] { return log.contains("连接上"); }));
    // Reply arguments are logged on separate lines, so "got" and "3" are each found as a whole
    // message.
    ASSERT_TRUE(waitFor([&] { return linesWith(log, "3") == 1; }));
    EXPECT_EQ(linesWith(log, "got"), 1);
    EXPECT_EQ(linesWith(log, SocketIOTest::ChatMessage), 1);
}

using SocketIOConnect = SocketIOFixture;

// This fixture starts no peer, so these tests also run where Node is not installed.
TEST_F(SocketIOConnect, RefusedConnectionSaysItCannotConnectAndKeepsTrying) {
    const std::string address = "http://127.0.0.1:" + std::to_string(freePort());
    engine::Settings::instance().set(SocketIOManager::ServerAddressSetting, address);
    SocketIOManager& manager = SocketIOManager::Instance();
    // The setting is removed right after the manager is made. The address must still be there, so
    // it was taken over at that moment and not looked up later.
    engine::Settings::instance().clear();
    EXPECT_EQ(manager.ServerAddress, address);
    manager.InitSocketIO({"nobody", Token, GameKind});
    ASSERT_TRUE(waitFor([&] { return log.containsAt(LogLevel::Error, "无法连接服务器"); }));
    EXPECT_TRUE(log.contains("OnSystemEvent_Error：TCP Stream closed"));
    // The first retry is announced with a delay of 1000 ms, which shows that a refusal does not
    // end the attempts.
    EXPECT_TRUE(waitFor([&] { return log.contains("reconnecting in 1000 ms"); }));
    EXPECT_FALSE(manager.GetSocketManager()->IsConnected());
}

TEST_F(SocketIOConnect, UnusableAddressIsReported) {
    SocketIOManager& manager = SocketIOManager::Instance();
    // Replaces the address before connecting. The wss scheme is refused with its own message, and
    // the general cannot-connect line must follow as it does for a refused connection.
    manager.ServerAddress = "wss://127.0.0.1:1";
    manager.InitSocketIO({"nobody", Token, GameKind});
    ASSERT_TRUE(waitFor([&] { return log.containsAt(LogLevel::Error, "not an http:// or ws:// address"); }));
    EXPECT_TRUE(waitFor([&] { return log.contains("无法连接服务器"); }));
}

}  // namespace
}  // namespace game
