/*
 * Drives a real TCP client against a loopback server and checks both ends: the bytes the server's
 * side receives and the messages, disconnects and failures the client's callbacks report. The
 * fixture's callbacks record into shared members, which the tests poll with a time limit because
 * the network answers later than the call. A test makes the client first, then connects, then
 * talks through the session and its peer. Most limits are set to one connection or a small block,
 * so that a lost slot or a message cut into pieces shows at once.
 */
#include "account/tcp/LengthPacker.h"
#include "account/tcp/TcpClient.h"
#include "engine/base/Log.h"
#include "tests/account/tcp/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace game {
namespace {

using namespace game::testing;

Bytes frame(const std::string& body) {
    LengthPacker packer;
    packer.Reset(toBytes(body));
    return *packer.GetBuffer();
}

// Reads back the bodies of the frames in a byte stream; stops at a partial frame.
std::vector<std::string> unframe(const Bytes& stream) {
    std::vector<std::string> bodies;
    std::size_t position = 0;
    while (position + 4 <= stream.size()) {
        // The top byte is widened before its shift: as an int, a value of 0x80 or more would reach
        // the sign bit and could become a huge size.
        const std::size_t size = stream[position] | (stream[position + 1] << 8) |
                                 (stream[position + 2] << 16) |
                                 (static_cast<std::size_t>(stream[position + 3]) << 24);
        if (position + 4 + size > stream.size()) break;
        bodies.emplace_back(stream.begin() + static_cast<long>(position + 4),
                            stream.begin() + static_cast<long>(position + 4 + size));
        position += 4 + size;
    }
    return bodies;
}

// A client with one connection, recording everything its callbacks see.
class TcpClientLoopback : public ::testing::Test {
protected:
    void makeClient(bool framed, int maxConnections = 1, int blockSize = SocketOptions::DefaultBlockSize) {
        SocketOptions options;
        options.MaxConnectionNum = maxConnections;
        options.BlockSize = blockSize;
        client = std::make_unique<TcpClient>(options);
        if (framed) client->PackerCreator = [] { return std::make_unique<LengthPacker>(); };
        client->OnConnected.set([this](std::shared_ptr<ISession> s) {
            // The handlers are attached before the session is stored below. A test that sees a
            // session through current() can therefore let the peer write at once without losing
            // the first message or the disconnect.
            s->OnReceived().set([this](std::shared_ptr<ISession>, const Bytes& data) {
                std::lock_guard lock(mutex);
                messages.emplace_back(data.begin(), data.end());
            });
            s->OnDisconnected().set([this](std::shared_ptr<ISession>) { ++disconnects; });
            std::lock_guard lock(mutex);
            session = s;
        });
        client->OnConnectFailed.set([this] { ++connectFailures; });
    }

    std::shared_ptr<ISession> connect() {
        // Needs `session` to be empty: the wait below ends as soon as one is set, so a session
        // left from an earlier connection would be returned in place of the new one.
        client->Connect("127.0.0.1", server.port());
        EXPECT_TRUE(waitFor([&] { return current() != nullptr; }));
        if (current()) ++connects;
        return current();
    }

    // The client's session in `s` and the server's end in `peer`.
    void connectBoth() {
        // A failed ASSERT leaves just this method, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE before they use `s` or `peer`.
        s = connect();
        ASSERT_TRUE(s);
        peer = server.connection(connects - 1);
        ASSERT_TRUE(peer);
    }

    std::shared_ptr<ISession> current() {
        std::lock_guard lock(mutex);
        return session;
    }
    std::vector<std::string> received() {
        std::lock_guard lock(mutex);
        return messages;
    }

    LoopbackServer server;
    std::unique_ptr<TcpClient> client;
    std::shared_ptr<ISession> s;
    std::shared_ptr<LoopbackConnection> peer;
    std::size_t connects = 0;  // made to `server`, in the order it accepts them
    std::mutex mutex;
    std::shared_ptr<ISession> session;
    std::vector<std::string> messages;
    // Atomic because the callbacks count without taking the mutex while the test polls.
    std::atomic<int> disconnects{0};
    std::atomic<int> connectFailures{0};
};

TEST_F(TcpClientLoopback, UnframedRoundTrip) {
    makeClient(false);
    ASSERT_NO_FATAL_FAILURE(connectBoth());

    s->Send(toBytes("hello"));
    ASSERT_TRUE(peer->waitForBytes(5));
    EXPECT_EQ(peer->received(), toBytes("hello"));

    ASSERT_TRUE(peer->write(toBytes("world")));
    ASSERT_TRUE(waitFor([&] { return !received().empty(); }));
    EXPECT_EQ(received(), (std::vector<std::string>{"world"}));
}

TEST_F(TcpClientLoopback, FramedRoundTripWithTwoFramesInOneWriteAndAnEmptyOne) {
    makeClient(true);
    ASSERT_NO_FATAL_FAILURE(connectBoth());

    s->Send(toBytes("ping"));
    s->Send({});
    // "ping" takes 4 + 4 bytes and the empty message 4 + 0, since it still sends its prefix.
    ASSERT_TRUE(peer->waitForBytes(12));
    EXPECT_EQ(unframe(peer->received()), (std::vector<std::string>{"ping", ""}));

    Bytes burst = frame("first");
    const Bytes empty = frame("");
    const Bytes second = frame("second");
    burst.insert(burst.end(), empty.begin(), empty.end());
    burst.insert(burst.end(), second.begin(), second.end());
    ASSERT_TRUE(peer->write(burst));
    ASSERT_TRUE(waitFor([&] { return received().size() == 3; }));
    EXPECT_EQ(received(), (std::vector<std::string>{"first", "", "second"}));
}

TEST_F(TcpClientLoopback, FrameSplitAcrossManyReadsArrivesOnceWhole) {
    makeClient(true);
    ASSERT_NO_FATAL_FAILURE(connectBoth());

    Bytes stream = frame("split across reads");
    const Bytes next = frame("next");
    stream.insert(stream.end(), next.begin(), next.end());
    for (std::uint8_t byte : stream) {
        ASSERT_TRUE(peer->write({byte}));
        // The pause makes it likely that each byte arrives in a read of its own, so prefixes are
        // split as well as bodies.
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(waitFor([&] { return received().size() == 2; }));
    EXPECT_EQ(received(), (std::vector<std::string>{"split across reads", "next"}));
}

TEST_F(TcpClientLoopback, PeerClosingMidFrameEndsTheSessionOnceWithoutAMessage) {
    makeClient(true);
    ASSERT_NO_FATAL_FAILURE(connectBoth());

    Bytes partial = frame("never finished");
    // Seven bytes are the whole prefix and three bytes of the body.
    partial.resize(7);
    ASSERT_TRUE(peer->write(partial));
    peer->close();
    ASSERT_TRUE(waitFor([&] { return disconnects.load() == 1; }));
    // Leaves time for a second disconnect or a late message to show up before the checks.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(disconnects.load(), 1);
    EXPECT_TRUE(received().empty());
    EXPECT_FALSE(s->IsConnect());
    s->Send(toBytes("after the end"));  // dropped, no crash
    s->Close();
}

TEST_F(TcpClientLoopback, OversizedOrNegativeFrameLengthClosesTheSession) {
    const Bytes heads[] = {{0xff, 0xff, 0xff, 0x7f}, {0xfe, 0xff, 0xff, 0xff}};
    for (const Bytes& head : heads) {
        engine::LogCapture log;
        makeClient(true);
        disconnects = 0;
        {
            std::lock_guard lock(mutex);
            // The second round would otherwise get the first round's session back from connect().
            // `connects` is not reset, because the server still counts the earlier connection and
            // the new peer is at index 1.
            session.reset();
        }
        ASSERT_NO_FATAL_FAILURE(connectBoth());
        ASSERT_TRUE(peer->write(head));
        ASSERT_TRUE(waitFor([&] { return disconnects.load() == 1; }));
        EXPECT_TRUE(peer->waitClosed());
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "frame length"));
    }
}

TEST_F(TcpClientLoopback, MessageLongerThanABlockGoesOutWholeBeforeTheNext) {
    makeClient(true, 1, 64);
    ASSERT_NO_FATAL_FAILURE(connectBoth());

    std::string big(1000, '\0');
    // The running alphabet makes neighbouring blocks differ, so a block sent twice or out of turn
    // changes the text. With blocks of 64 bytes the 1004-byte frame needs at least 16 of them.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    s->Send(toBytes(big));
    s->Send(toBytes("tail"));
    ASSERT_TRUE(peer->waitForBytes(4 + 1000 + 4 + 4));
    EXPECT_EQ(unframe(peer->received()), (std::vector<std::string>{big, "tail"}));
}

TEST_F(TcpClientLoopback, SendsFromTwoThreadsEachArriveOnceWhole) {
    makeClient(true, 1, 32);
    ASSERT_NO_FATAL_FAILURE(connectBoth());

    constexpr int PerThread = 300;
    auto sender = [&](char tag) {
        for (int i = 0; i < PerThread; ++i)
            s->Send(toBytes(std::string(1, tag) + std::to_string(i) + "-payload"));
    };
    std::thread a(sender, 'a');
    std::thread b(sender, 'b');
    a.join();
    b.join();

    std::set<std::string> expected;
    std::size_t bytes = 0;
    for (char tag : {'a', 'b'}) {
        for (int i = 0; i < PerThread; ++i) {
            const std::string body = std::string(1, tag) + std::to_string(i) + "-payload";
            expected.insert(body);
            // "a0-payload" adds 4 + 10 bytes and "a299-payload" 4 + 12; all 600 frames come to
            // 9380.
            bytes += 4 + body.size();
        }
    }
    ASSERT_TRUE(peer->waitForBytes(bytes));
    const auto bodies = unframe(peer->received());
    // The threads may interleave in any order, so the bodies are compared as a set. A set hides
    // repeats, which is why the count is checked too.
    EXPECT_EQ(bodies.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(bodies.begin(), bodies.end()), expected);
}

TEST_F(TcpClientLoopback, CloseFromTheClientEndsTheConnectionAndFreesTheSlot) {
    makeClient(false);
    ASSERT_NO_FATAL_FAILURE(connectBoth());
    s->Close();
    s->Close();
    ASSERT_TRUE(peer->waitClosed());
    ASSERT_TRUE(waitFor([&] { return disconnects.load() == 1; }));

    {
        std::lock_guard lock(mutex);
        // Cleared so that connect() waits for a new session, which can come only if closing
        // released the single slot.
        session.reset();
    }
    EXPECT_TRUE(connect()) << "the one connection slot was not given back";
    EXPECT_EQ(disconnects.load(), 1);
}

TEST_F(TcpClientLoopback, RefusedConnectReportsFailureAndGivesTheSlotBack) {
    makeClient(false);
    LoopbackServer closed(LoopbackServer::Start::BoundOnly);
    client->Connect("127.0.0.1", closed.port());
    ASSERT_TRUE(waitFor([&] { return connectFailures.load() == 1; }));
    // Needs the slot that the failed attempt held, as the client allows one connection.
    EXPECT_TRUE(connect());
}

TEST_F(TcpClientLoopback, ConnectBeyondTheBoundFailsAtOnceInsteadOfBlocking) {
    makeClient(false);
    ASSERT_TRUE(connect());
    engine::LogCapture log;
    // Calls the client directly, since the fixture's connect() would find the first session and
    // return at once. The server's count of 1 then shows that this attempt never reached it.
    client->Connect("127.0.0.1", server.port());
    ASSERT_TRUE(waitFor([&] { return connectFailures.load() == 1; }));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "connections are in use"));
    EXPECT_EQ(server.connectionCount(), 1u);
}

TEST_F(TcpClientLoopback, UnreadableAddressReportsFailure) {
    makeClient(false);
    engine::LogCapture log;
    client->Connect("not an address", 1);
    ASSERT_TRUE(waitFor([&] { return connectFailures.load() == 1; }));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "unreadable address"));
}

TEST_F(TcpClientLoopback, DestroyingTheClientEndsItsSessionsQuietly) {
    makeClient(false);
    ASSERT_NO_FATAL_FAILURE(connectBoth());
    // `s` still holds the session after its client is gone, so it can be asked for its state.
    // Unlike a close by either side, this end is not reported through OnDisconnected.
    client.reset();
    EXPECT_TRUE(peer->waitClosed());
    EXPECT_FALSE(s->IsConnect());
    EXPECT_EQ(disconnects.load(), 0);
}

}  // namespace
}  // namespace game
