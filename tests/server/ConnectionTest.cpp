// The server's connections: requests framed by their Content-Length (none is
// an empty body, a bad one is refused with an envelope), bodies up to the one
// limit, and slow clients that hold no thread and are cut off at the request
// bound while others are answered.

#include "server/RequestFraming.h"
#include "tests/server/ServerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string_view>
#include <vector>

namespace game::test {
namespace {

using namespace std::chrono_literals;

// A plain TCP client, for requests no HTTP client would send.
class RawConnection {
public:
    // A failed connect does not throw but is kept in connected_, so a test has to ask connected()
    // itself. The receive timeout is set after connecting and bounds the reads, not the connect.
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const timeval wait{10, 0};  // a generous bound on every read
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawConnection() { ::close(fd_); }
    // The object owns its descriptor, and a copy would close the same one twice.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    // Without MSG_NOSIGNAL, writing to a connection the server has already closed would raise
    // SIGPIPE and end the whole test program. The result is dropped, so a failed send shows up in
    // the answers read later.
    void send(std::string_view bytes) const { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // What the server sends until it closes (or a read waits past the bound).
    std::string readToEnd() const {
        std::string text;
        char piece[4096];
        // Both 0 (closed by the server) and -1 (timeout or error) end the loop, so the text so far
        // is returned in either case.
        for (ssize_t got; (got = ::recv(fd_, piece, sizeof piece, 0)) > 0;)
            text.append(piece, static_cast<std::size_t>(got));
        return text;
    }
    // Reads until the text holds `marker`.
    std::string readUntil(std::string_view marker) const {
        std::string text;
        // Reading byte by byte stops exactly at the marker and leaves what follows in the socket
        // for a later readToEnd(). A close or timeout returns the text without the marker.
        char byte;
        while (text.find(marker) == std::string::npos && ::recv(fd_, &byte, 1, 0) == 1) text += byte;
        return text;
    }

private:
    int fd_;
    bool connected_ = false;
};

struct RawReply {
    int status = 0;
    std::string head;
    // Stays null when the answer has no Content-Length, as with an interim 100.
    nlohmann::json json;
};

// The answers in a stream, interim "100 Continue" ones included.
std::vector<RawReply> parseReplies(std::string_view text) {
    std::vector<RawReply> replies;
    // Takes one answer off the front per round. Leftover text that is no status line, or a head
    // without its blank line, ends the loop and is not counted.
    while (text.starts_with("HTTP/1.1 ")) {
        const std::size_t headEnd = text.find("\r\n\r\n");
        if (headEnd == std::string_view::npos) break;
        RawReply reply;
        reply.head = std::string(text.substr(0, headEnd));
        // "HTTP/1.1 " is nine characters long, so the three digits of the status start at position
        // 9.
        reply.status = std::stoi(reply.head.substr(9, 3));
        text.remove_prefix(headEnd + 4);
        const std::size_t at = reply.head.find("Content-Length: ");
        if (at != std::string::npos) {
            // The name with its colon and space takes 16 characters. The search respects case, so
            // the header has to be spelled this way.
            const std::size_t length = std::stoul(reply.head.substr(at + 16));
            // The last argument turns exceptions off: a body that is no JSON becomes a discarded
            // value, which then fails the callers' check for "header".
            reply.json = nlohmann::json::parse(text.substr(0, length), nullptr, false);
            // Removing more than the view holds is undefined, so a body cut short is taken up to
            // its end.
            text.remove_prefix(std::min(length, text.size()));
        }
        replies.push_back(std::move(reply));
    }
    return replies;
}

class Connections : public ServerTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp so that the server starts with this bound. One second
        // also stays well inside the ten seconds a RawConnection waits on a read.
        settings_.requestReadTimeout = 1000ms;
        ServerTest::SetUp();
        login();
    }
    // Leaves the head open, without the closing blank line, so that a case can add its own headers
    // or send none and stay incomplete.
    std::string mailHead() const {
        return "POST /game/getMailData HTTP/1.1\r\nHost: test\r\nuid: " + uid_ + "\r\n";
    }
};

TEST_F(Connections, RequestsAreFramedByTheirLengthAndBadFramingIsRefusedWithAnEnvelope) {
    struct Case {
        const char* what;
        std::string request;
        std::vector<int> statuses;
        int code;  // of the last answer
    };
    const std::string mail = mailHead();
    // The cases that succeed ask for "Connection: close", which lets readToEnd() finish at the end
    // of the stream. The refused ones do not ask, so the server has to end the connection by
    // itself.
    const Case cases[] = {
        {"no Content-Length is an empty body", mail + "Connection: close\r\n\r\n", {200}, 0},
        {"a negative Content-Length", mail + "Content-Length: -1\r\n\r\n", {400}, 1},
        {"a Content-Length that is no number", mail + "Content-Length: 1x\r\n\r\n", {400}, 1},
        {"two Content-Lengths that differ",
         mail + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab",
         {400},
         1},
        {"a lone line feed in the head", mail + "X-A: 1\nContent-Length: 5\r\n\r\n", {400}, 1},
        {"a chunked body", mail + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", {411}, 1},
        {"a body past the limit, refused unread", mail + "Content-Length: 1000000000\r\n\r\n", {413}, 4},
        {"a head past the limit", mail + "X-Pad: " + std::string(20000, 'a') + "\r\n\r\n", {431}, 1},
        {"pipelined requests",
         mail + "Content-Length: 0\r\n\r\n" + mail + "Connection: close\r\n\r\n",
         {200, 200},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(port());
        ASSERT_TRUE(connection.connected());
        connection.send(c.request);
        const std::vector<RawReply> replies = parseReplies(connection.readToEnd());
        // An exact count also shows that leftover bytes, such as the "ab" after two differing
        // lengths, are not answered as a request of their own, and that two pipelined requests get
        // two answers.
        ASSERT_EQ(replies.size(), c.statuses.size());
        for (std::size_t i = 0; i < replies.size(); ++i) {
            EXPECT_EQ(replies[i].status, c.statuses[i]);
            ASSERT_TRUE(replies[i].json.contains("header")) << replies[i].head;
        }
        EXPECT_EQ(replies.back().json["header"]["code"], c.code);
        EXPECT_TRUE(replies.back().json["body"].is_object());
        // Compares two truths, so the refusal header must be there when the code is non-zero and
        // absent when it is 0.
        EXPECT_EQ(replies.back().head.find("X-Game-Refusal: ") != std::string::npos, c.code != 0);
    }
}

TEST_F(Connections, ABodyThatWaitsFor100ContinueGetsIt) {
    RawConnection connection(port());
    // The head promises three bytes but holds them back. The server must answer before the body
    // comes, or readUntil() would run into its timeout and return no interim answer.
    connection.send(mailHead() +
                    "Expect: 100-continue\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                    "Content-Length: 3\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(connection.readUntil("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    connection.send("a=1");
    const std::vector<RawReply> replies = parseReplies(connection.readToEnd());
    // readUntil() has already consumed the interim answer, so just the final one is left.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 200);
}

TEST_F(Connections, UrlEncodedAndMultipartBodiesShareTheServersOneLimit) {
    struct Case {
        Encoding encoding;
        std::size_t pad;
        int status;
    };
    // The limit lies between 12 and 17 KiB of padding, and both encodings must fall on the same
    // side of it. The letter x needs no escaping, so url-encoding does not enlarge the body.
    const Case cases[] = {
        {Encoding::UrlEncoded, 12 * 1024, 200},
        {Encoding::Multipart, 12 * 1024, 200},
        {Encoding::UrlEncoded, 17 * 1024, 413},
        {Encoding::Multipart, 17 * 1024, 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pad) +
                     (c.encoding == Encoding::Multipart ? " multipart" : " url-encoded"));
        const Reply reply = post("/game/getMailData", {{"pad", std::string(c.pad, 'x')}}, uid_, c.encoding);
        EXPECT_EQ(reply.status, c.status);
    }
}

TEST_F(Connections, SlowClientsHoldNoThreadAndAreCutOffAtTheRequestBound) {
    // More clients than the server has threads, each sending a line now and then.
    constexpr int kSlowClients = 24;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kSlowClients; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port()));
        ASSERT_TRUE(slow.back()->connected());
        // The blank line is missing, so the request stays unfinished however many headers follow.
        slow.back()->send(mailHead());
    }
    // Written by the test and read by the trickle thread, hence atomic.
    std::atomic<bool> done{false};
    // A line every 50 ms keeps the connections from looking idle, so a limit on the gap between
    // reads would not catch them; a limit on the whole request does. The 200 rounds last about ten
    // seconds, far beyond the one-second bound.
    std::thread trickle([&] {
        for (int round = 0; round < 200 && !done; ++round) {
            for (const auto& connection : slow) connection->send("X-Slow: 1\r\n");
            std::this_thread::sleep_for(50ms);
        }
    });

    // Another client is answered while they hold their connections (the HTTP
    // client's own read bound is the wait).
    const Reply reply = game("getMailData");
    EXPECT_TRUE(reply.ok());

    // Though each kept sending, none is read past the request bound.
    for (const auto& connection : slow) {
        const std::vector<RawReply> replies = parseReplies(connection->readToEnd());
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].status, 408);
        EXPECT_EQ(replies[0].json["header"]["code"], 1);
    }
    // Set before the join, which would otherwise wait for the remaining rounds. The thread uses
    // the connections in slow, so it must end before they are destroyed.
    done = true;
    trickle.join();
}

TEST(RequestFraming, ARequestIsIncompleteUntilItsLastByte) {
    const std::string request =
        "POST /game/x HTTP/1.1\r\nExpect: 100-continue\r\ncontent-length: 5\r\nA: b\r\n\r\nhello";
    const FramingLimits limits;
    // Tries each proper prefix, from the empty text up to a body of "hell", so no cut inside a
    // header line or the blank line may pass as complete or as bad.
    for (std::size_t cut = 0; cut < request.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(frameRequest(std::string_view(request).substr(0, cut), limits).state,
                  FramedRequest::State::Incomplete);
    }
    const FramedRequest framed = frameRequest(request + "POST /next", limits);
    ASSERT_EQ(framed.state, FramedRequest::State::Complete);
    // The length counts the bytes as received, not as rewritten, so it marks where "POST /next"
    // begins in the stream.
    EXPECT_EQ(framed.length, request.size());
    // The framed text is rewritten: Expect is dropped, and the length is put last under its usual
    // spelling, whatever case it came in.
    EXPECT_EQ(framed.request, "POST /game/x HTTP/1.1\r\nA: b\r\nContent-Length: 5\r\n\r\nhello");
}

}  // namespace
}  // namespace game::test
