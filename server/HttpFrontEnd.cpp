/*
 * Serves HTTP connections with one poller thread and a pool of workers, so that idle or slow
 * clients do not occupy a worker. An accepted socket is handed to the poller, which collects bytes
 * until frameRequest() finds a whole request, then passes the connection to a worker. The worker
 * lets the HTTP library answer and hands the connection back through admit(), or closes it. A
 * connection belongs to one thread at a time, so its fields need no lock; only the handedIn_ list
 * is shared, under mutex_. Requests that are refused or late are answered by the poller itself.
 */
#include "server/HttpFrontEnd.h"

#include "engine/base/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace game {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// A connection gets at most one read of this size per poll round, so a 10000 byte request takes at
// least three rounds and other connections get their turn in between.
constexpr std::size_t kReadPiece = 4096;
// The poller looks at the time at least this often.
constexpr int kMaxPollWaitMs = 1000;
// After a refusal the connection is read and dropped this long before it is
// closed: closing with unread bytes would reset it, and the client could lose
// the answer.
constexpr std::chrono::milliseconds kLinger{1000};

// Accepted sockets go straight to the poller: the library's accept loop must
// never wait on a client.
class InlineQueue final : public httplib::TaskQueue {
public:
    // Runs the job on the accepting thread. That is cheap, because process_and_close_socket() only
    // registers the socket or refuses it.
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

const char* statusText(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

// send() may take only part of the bytes, so the rest is sent in further rounds. MSG_NOSIGNAL
// turns a write to a closed connection into an error return instead of a SIGPIPE that would end
// the process.
bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void peerOf(int fd, bool local, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    // Without a socket, as in answer(), or when the lookup fails, ip and port keep the values the
    // caller gave them.
    if (fd < 0 || (local ? getsockname(fd, raw, &length) : getpeername(fd, raw, &length)) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// One request already read whole, handed to the HTTP library; the answer goes
// to the socket, or into `written` without one.
class ReadStream final : public httplib::Stream {
public:
    // Only a view of the request is kept, so its text must outlive the stream.
    ReadStream(std::string_view request, int fd, std::string* written)
        : request_(request), fd_(fd), written_(written) {}

    bool is_readable() const override { return at_ < request_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        // Once all bytes are taken the count is 0, which the library sees as the end of the input.
        const std::size_t count = std::min(size, request_.size() - at_);
        std::copy_n(request_.data() + at_, count, ptr);
        at_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (written_) {
            written_->append(ptr, size);
            return static_cast<ssize_t>(size);
        }
        return sendAll(fd_, {ptr, size}) ? static_cast<ssize_t>(size) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { peerOf(fd_, false, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { peerOf(fd_, true, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    std::string_view request_;
    std::size_t at_ = 0;
    int fd_;
    std::string* written_;
};

}  // namespace

// Shared pointers keep this alive while it moves between the poller and the workers. An fd of -1
// marks it as closed, and served counts requests over the whole life of the connection.
struct HttpFrontEnd::Connection {
    int fd = -1;
    std::string buffer;  // read and not yet answered
    SteadyClock::time_point deadline;
    bool inRequest = false;  // some of a request was read: the request bound runs
    bool continueSent = false;
    bool closing = false;  // answered for the last time; what comes is dropped
    std::size_t served = 0;
};

HttpFrontEnd::HttpFrontEnd(FrontEndLimits limits, Refuser refuser)
    : limits_(limits), refuser_(std::move(refuser)) {
    new_task_queue = [] { return new InlineQueue; };
    // The pipe must exist before the poller starts, since the poller waits on it. Non-blocking
    // ends let the drain loop stop when the pipe is empty and keep wake() from waiting when it is
    // full.
    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot make the poller's pipe");
    // The pool is made before the poller thread, which may hand it a request at once. At least one
    // worker is made even if the limit is zero or negative.
    workers_ = std::make_unique<httplib::ThreadPool>(static_cast<std::size_t>(std::max(1, limits_.workers)));
    poller_ = std::thread([this] { pollLoop(); });
}

HttpFrontEnd::~HttpFrontEnd() {
    // The threads must have ended before the pipe is closed, because both the poller and admit()
    // use it.
    shutdown();
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

void HttpFrontEnd::shutdown() {
    stop();
    // Only the first call goes on; a later one, such as the destructor's after an explicit
    // shutdown, returns here.
    if (stopping_.exchange(true)) return;
    wake();
    // The poller is joined before the pool is shut down, since it is the one that queues work
    // there.
    if (poller_.joinable()) poller_.join();
    workers_->shutdown();
    // A worker may have handed a connection back after the poller ended.
    std::lock_guard lock(mutex_);
    for (const ConnectionPtr& c : handedIn_) close(c);
    handedIn_.clear();
}

bool HttpFrontEnd::process_and_close_socket(socket_t sock) {
    const int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto c = std::make_shared<Connection>();
    c->fd = sock;
    // A socket refused here was never counted in open_, so it is closed directly and not through
    // close(), which would lower the count.
    if (stopping_ || open_.load() >= limits_.maxConnections) {
        sendAll(sock, refusalText(503, {}, "too many connections"));
        ::close(sock);
        return false;
    }
    ++open_;
    // A new connection counts as idle until its first byte arrives; from then on the request
    // timeout applies.
    c->deadline = SteadyClock::now() + limits_.keepAliveTimeout;
    admit(c);
    return true;
}

void HttpFrontEnd::admit(const ConnectionPtr& c) {
    {
        std::lock_guard lock(mutex_);
        handedIn_.push_back(c);
    }
    // Without the wake-up, a new connection could sit unseen until the current poll times out, up
    // to a second later.
    wake();
}

void HttpFrontEnd::wake() {
    const char byte = 0;
    // A failed write to a full pipe does no harm: the bytes already in it wake the poller just as
    // well.
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe_[1], &byte, 1);
}

void HttpFrontEnd::pollLoop() {
    std::vector<ConnectionPtr> waiting;
    std::vector<pollfd> fds;
    while (!stopping_) {
        std::vector<ConnectionPtr> arrived;
        {
            std::lock_guard lock(mutex_);
            // Swapping the list out keeps the lock short, as framing below may send data or queue
            // work.
            arrived.swap(handedIn_);
        }
        for (const ConnectionPtr& c : arrived) {
            // Bytes that came with the last request may already hold the next one.
            if (c->buffer.empty() || frame(c)) waiting.push_back(c);
        }

        auto now = SteadyClock::now();
        auto wait = std::chrono::milliseconds(kMaxPollWaitMs);
        for (const ConnectionPtr& c : waiting) {
            // Rounding up avoids a busy loop: 0.4 ms left becomes a wait of 1 ms, where rounding
            // down would give 0 and poll again at once. A deadline already past gives 0.
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(
                                      std::max(c->deadline - now, SteadyClock::duration::zero())));
        }
        // The pipe takes entry 0, so waiting[i] is matched by fds[i + 1] below.
        fds.assign(1, pollfd{wakePipe_[0], POLLIN, 0});
        for (const ConnectionPtr& c : waiting) fds.push_back(pollfd{c->fd, POLLIN, 0});
        // After an interrupted or failed wait the loop carries on, so deadlines are still checked.
        if (::poll(fds.data(), fds.size(), static_cast<int>(wait.count())) < 0 && errno != EINTR) {
            engine::Log::error("server: waiting on connections failed: " + std::string(strerror(errno)));
        }
        if (fds[0].revents) {
            char drain[64];
            while (::read(wakePipe_[0], drain, sizeof drain) > 0) {
            }
        }

        // The time is taken again because the wait may have lasted up to a second.
        now = SteadyClock::now();
        std::vector<ConnectionPtr> still;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            const ConnectionPtr& c = waiting[i];
            // A client that keeps sending is still held to its bound.
            bool keep = (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) == 0 || readFrom(c);
            if (keep && now >= c->deadline) keep = expire(c);
            // A connection not kept has either been closed or now belongs to a worker, so it must
            // not be touched here again.
            if (keep) still.push_back(c);
        }
        waiting.swap(still);
    }
    for (const ConnectionPtr& c : waiting) close(c);
    std::lock_guard lock(mutex_);
    for (const ConnectionPtr& c : handedIn_) close(c);
    handedIn_.clear();
}

// Reads what the socket has; true while the connection waits for more.
bool HttpFrontEnd::readFrom(const ConnectionPtr& c) {
    // Enough for the largest request the framing takes, so it always decides.
    const std::size_t cap = limits_.framing.maxHeadBytes + limits_.framing.maxBodyBytes + kReadPiece;
    char piece[kReadPiece];
    // Input after the final answer is thrown away until the client closes, the read fails or the
    // linger deadline passes.
    if (c->closing) {
        const ssize_t dropped = ::recv(c->fd, piece, sizeof piece, MSG_DONTWAIT);
        if (dropped < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
        if (dropped > 0) return true;
        close(c);
        return false;
    }
    const ssize_t got =
        ::recv(c->fd, piece, std::min(sizeof piece, cap - std::min(cap, c->buffer.size())), MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    // Zero means the client ended its side; a request only partly received is dropped without an
    // answer.
    if (got <= 0) {
        close(c);
        return false;
    }
    // The deadline is set by the first bytes only. Renewing it on each read would let a client
    // hold the connection by sending one byte at a time.
    if (!c->inRequest) {
        c->inRequest = true;
        c->deadline = SteadyClock::now() + limits_.requestTimeout;
    }
    c->buffer.append(piece, static_cast<std::size_t>(got));
    return frame(c);
}

// Decides what the buffer holds; true while the connection waits for more.
bool HttpFrontEnd::frame(const ConnectionPtr& c) {
    FramedRequest framed = frameRequest(c->buffer, limits_.framing);
    switch (framed.state) {
        case FramedRequest::State::Incomplete:
            // A client that sent Expect: 100-continue may hold back its body until told to go on.
            // The flag keeps the interim answer to one per request, though framing runs after each
            // read.
            if (framed.expectsContinue && !c->continueSent) {
                c->continueSent = true;
                if (!sendAll(c->fd, kContinue)) {
                    close(c);
                    return false;
                }
            }
            return true;
        case FramedRequest::State::Refused:
            return answerLast(c, framed.status, framed.path, framed.reason);
        case FramedRequest::State::Complete:
            // Bytes past this request stay in the buffer as the start of the next one. They are
            // cut off before dispatch(), since a worker may own the connection from then on.
            c->buffer.erase(0, framed.length);
            dispatch(c, std::move(framed.request));
            return false;
    }
    return false;
}

void HttpFrontEnd::dispatch(const ConnectionPtr& c, std::string request) {
    // std::function needs a copyable callable; sharing the text means that copying the job does
    // not copy the request.
    auto shared = std::make_shared<const std::string>(std::move(request));
    workers_->enqueue([this, c, shared] { serve(c, *shared); });
}

void HttpFrontEnd::serve(const ConnectionPtr& c, const std::string& request) {
    // With a limit of 100, the hundredth request is still answered, but as the last one, and the
    // connection is closed after it.
    const bool last = ++c->served >= limits_.maxRequestsPerConnection || stopping_;
    bool closed = false;
    ReadStream stream(request, c->fd, nullptr);
    const bool answered = process_request(stream, last, closed, [](httplib::Request&) {});
    // stopping_ is checked again because shutdown may have begun while the request was being
    // answered.
    if (!answered || closed || last || stopping_) {
        close(c);
        return;
    }
    c->continueSent = false;
    // Leftover bytes mean the next request has already begun, so it gets the request timeout; an
    // empty buffer gets the keep-alive timeout.
    c->inRequest = !c->buffer.empty();
    c->deadline = SteadyClock::now() + (c->inRequest ? limits_.requestTimeout : limits_.keepAliveTimeout);
    // This must be the last step, because the poller may use the connection as soon as it is
    // handed in.
    admit(c);
}

// A request not read in time is answered so; an idle connection just ends.
// True while the connection stays in the poller.
bool HttpFrontEnd::expire(const ConnectionPtr& c) {
    if (c->closing || !c->inRequest) {
        close(c);
        return false;
    }
    engine::Log::info("server: a request was not read within " +
                      std::to_string(limits_.requestTimeout.count()) + " ms; its connection is closed");
    // Framing runs once more to get the path, which the refusal text is built from.
    const FramedRequest framed = frameRequest(c->buffer, limits_.framing);
    return answerLast(c, 408, framed.path, "request not read in time");
}

// Sends a refusal and ends the connection once the client has read it.
bool HttpFrontEnd::answerLast(const ConnectionPtr& c, int status, std::string_view path,
                              const std::string& why) {
    if (!sendAll(c->fd, refusalText(status, path, why))) {
        close(c);
        return false;
    }
    ::shutdown(c->fd, SHUT_WR);
    c->closing = true;
    c->buffer.clear();
    c->deadline = SteadyClock::now() + kLinger;
    // True keeps the connection in the poller, which drops further input until it closes the
    // socket.
    return true;
}

// Written by hand because a refused request never reaches the library. The accepting thread and
// the poller both come through here, so refuser_ must allow calls from several threads at once. An
// empty reasonHeader leaves that header out.
std::string HttpFrontEnd::refusalText(int status, std::string_view path, const std::string& why) const {
    const FrontEndRefusal refusal = refuser_(status, path, why);
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) + "\r\n";
    text += "Content-Type: " + refusal.contentType + "\r\n";
    if (!refusal.reasonHeader.empty()) text += refusal.reasonHeader + ": " + refusal.reason + "\r\n";
    text += "Content-Length: " + std::to_string(refusal.body.size()) + "\r\n";
    text += "Connection: close\r\n\r\n";
    text += refusal.body;
    return text;
}

void HttpFrontEnd::close(const ConnectionPtr& c) {
    // A repeated call does nothing, so open_ goes down once per connection.
    if (c->fd < 0) return;
    ::shutdown(c->fd, SHUT_RDWR);
    ::close(c->fd);
    c->fd = -1;
    --open_;
}

// Runs the same framing and handlers on the calling thread, without a socket, timeouts or a 100
// Continue. Several requests in a row give their answers joined in order; an unfinished one at the
// end adds nothing, so half a request alone returns an empty string.
std::string HttpFrontEnd::answer(std::string_view received) {
    std::string written;
    std::string buffer(received);
    for (std::size_t served = 1;; ++served) {
        FramedRequest framed = frameRequest(buffer, limits_.framing);
        if (framed.state == FramedRequest::State::Incomplete) break;
        if (framed.state == FramedRequest::State::Refused) {
            written += refusalText(framed.status, framed.path, framed.reason);
            break;
        }
        buffer.erase(0, framed.length);
        const bool last = served >= limits_.maxRequestsPerConnection;
        bool closed = false;
        ReadStream stream(framed.request, -1, &written);
        if (!process_request(stream, last, closed, [](httplib::Request&) {}) || closed || last) break;
    }
    return written;
}

}  // namespace game
