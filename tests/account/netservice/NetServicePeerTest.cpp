/*
 * Runs NetService against real loopback sockets and follows connecting, retrying, losing and
 * replacing a session through event counters and captured log lines. A test aims the service at a
 * port, which also hooks up the events, then starts it and waits for the expected result. The
 * counters are atomic because events can arrive on other threads. Where a test must show that
 * nothing more happens, a fixed sleep gives an unwanted event time to appear.
 */
#include "account/netservice/NetService.h"
#include "engine/base/Log.h"
#include "tests/account/tcp/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace game {
namespace {

using namespace game::testing;

// Counts entries equal to the whole text; an entry that merely contains it does not count.
int countLines(const engine::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const auto& entry : log.entries()) count += entry.message == text ? 1 : 0;
    return count;
}

class NetServiceLoopback : public ::testing::Test {
protected:
    // Sets the handlers before StartConnect is called, so that even an immediate result is
    // counted.
    void aimAt(unsigned short port) {
        service.IPEndPoint = boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), port);
        service.EventConnected.set([this] { ++connected; });
        service.EventDisconnected.set([this] { ++disconnected; });
        service.EventConnectFailed.set([this] { ++gaveUp; });
    }

    // Serves only the first connection of a test, since it waits for a count of exactly 1. A
    // failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    void connectTo(LoopbackServer& server) {
        aimAt(server.port());
        service.StartConnect();
        ASSERT_TRUE(waitFor([&] { return connected.load() == 1; }));
    }

    // Declared before the service, so it is destroyed after it and outlasts its logging.
    engine::LogCapture log;
    NetService service;
    std::atomic<int> connected{0};
    std::atomic<int> disconnected{0};
    std::atomic<int> gaveUp{0};
};

TEST_F(NetServiceLoopback, RefusedStartGetsThreeRetriesThenGivesUpOnce) {
    // The port is bound but nobody listens on it, so each attempt is refused.
    LoopbackServer refusing(LoopbackServer::Start::BoundOnly);
    aimAt(refusing.port());
    service.ReconnectInterval = 20;
    service.StartConnect();
    EXPECT_TRUE(service.Active());
    ASSERT_TRUE(waitFor([&] { return gaveUp.load() == 1; }));
    // Five times the retry interval: a further attempt or a second give-up would show by now.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(gaveUp.load(), 1);
    EXPECT_FALSE(service.Active());
    // The first attempt plus three retries make four failures.
    EXPECT_EQ(countLines(log, "连接失败"), 4);
    EXPECT_TRUE(log.contains("尝试第 3 次连接"));
    EXPECT_FALSE(log.contains("尝试第 4 次连接"));
    EXPECT_EQ(connected.load(), 0);
}

TEST_F(NetServiceLoopback, RetryWaitsTheInterval) {
    LoopbackServer refusing(LoopbackServer::Start::BoundOnly);
    aimAt(refusing.port());
    service.ReconnectInterval = 100;
    const auto start = std::chrono::steady_clock::now();
    service.StartConnect();
    ASSERT_TRUE(waitFor([&] { return gaveUp.load() == 1; }));
    // Three retries, each after 100 ms, take at least 300 ms. There is no upper bound, as a busy
    // machine may be slower.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

TEST_F(NetServiceLoopback, SuccessOnASecondAttemptResetsTheCountForALaterLoss) {
    LoopbackServer server(LoopbackServer::Start::BoundOnly);
    aimAt(server.port());
    // Long enough for listen() to take effect before the retry connects, so that no second retry
    // is needed.
    service.ReconnectInterval = 300;
    service.StartConnect();
    ASSERT_TRUE(waitFor([&] { return log.contains("尝试第 1 次连接"); }));
    server.listen();
    ASSERT_TRUE(waitFor([&] { return connected.load() == 1; }));
    EXPECT_FALSE(log.contains("尝试第 2 次连接"));
    EXPECT_TRUE(service.Session());
    auto peer = server.connection();
    ASSERT_TRUE(peer);

    // Lose the connection with nobody listening: three fresh attempts, then give up.
    log.clear();
    service.ReconnectInterval = 20;
    // Listening stops before the peer closes; the other way round, a quick retry could still be
    // accepted.
    server.stopListening();
    peer->close();
    ASSERT_TRUE(waitFor([&] { return gaveUp.load() == 1; }));
    EXPECT_EQ(disconnected.load(), 1);
    EXPECT_TRUE(log.contains("连接已经断开"));
    EXPECT_TRUE(log.contains("尝试第 3 次连接"));
    EXPECT_FALSE(service.Active());
    EXPECT_FALSE(service.Session());
}

TEST_F(NetServiceLoopback, LostConnectionReconnects) {
    LoopbackServer server;
    service.ReconnectInterval = 20;
    ASSERT_NO_FATAL_FAILURE(connectTo(server));
    auto first = server.connection(0);
    ASSERT_TRUE(first);
    first->close();
    ASSERT_TRUE(waitFor([&] { return connected.load() == 2; }));
    EXPECT_EQ(disconnected.load(), 1);
    EXPECT_TRUE(service.Active());
    // Waited for separately, because the client may report its connection before the server has
    // counted it.
    EXPECT_TRUE(waitFor([&] { return server.connectionCount() == 2; }));
}

TEST_F(NetServiceLoopback, StartWhileConnectedKeepsTheConnectionAndDoesNotLoop) {
    LoopbackServer server;
    ASSERT_NO_FATAL_FAILURE(connectTo(server));
    const auto held = service.Session();

    service.StartConnect();
    ASSERT_TRUE(waitFor([&] { return log.contains("已有成功连接"); }));
    // Time for a loop of repeated connects to show itself in the counts below.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(server.connectionCount(), 1u);
    EXPECT_EQ(connected.load(), 1);
    EXPECT_EQ(disconnected.load(), 0);
    EXPECT_EQ(service.Session(), held);
    EXPECT_TRUE(held->IsConnect());
    EXPECT_TRUE(service.Active());
}

TEST_F(NetServiceLoopback, ANewSessionReplacesTheHeldOneWithoutAReconnection) {
    LoopbackServer server;
    ASSERT_NO_FATAL_FAILURE(connectTo(server));
    const auto held = service.Session();

    // A second session from another client, handed to the service directly.
    TcpClient other;
    // Written by the client's callback and read by the test, hence the mutex around each access.
    std::shared_ptr<ISession> replacement;
    std::mutex mutex;
    other.OnConnected.set([&](std::shared_ptr<ISession> s) {
        std::lock_guard lock(mutex);
        replacement = s;
    });
    other.Connect("127.0.0.1", server.port());
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(mutex);
        return replacement != nullptr;
    }));
    std::shared_ptr<ISession> next;
    {
        std::lock_guard lock(mutex);
        next = replacement;
    }
    service.OnConnected(next);

    // The old session closes, but as it is no longer the held one, its end must neither count as a
    // disconnection nor start a retry. Two server connections remain the total: the original and
    // the replacement.
    ASSERT_TRUE(waitFor([&] { return !held->IsConnect(); }));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(log.contains("旧 session 非空，关闭旧连接"));
    EXPECT_EQ(service.Session(), next);
    EXPECT_EQ(disconnected.load(), 0);
    EXPECT_EQ(server.connectionCount(), 2u);
    EXPECT_FALSE(log.contains("尝试第 1 次连接"));
}

}  // namespace
}  // namespace game
