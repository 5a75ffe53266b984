/*
 * Gives socket tests a peer they can script from the test thread. One background thread runs the
 * io_context and does the socket work after setup; test calls post their work to it and wait, or
 * wait on a condition variable that its handlers notify. The server accepts in a loop and keeps
 * each connection in order of arrival, and each connection reads in a loop into a growing buffer.
 * Mutexes guard what both threads touch: the connection list, the received bytes and the closed
 * flag.
 */
#pragma once
// A TCP server on 127.0.0.1 for the socket tests: accepts connections on its own
// thread, records what each one receives, and writes or closes on request. Every
// wait is bounded.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "tests/account/tcp/WaitFor.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace game::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes toBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Has to be owned by a shared_ptr before start() is called: every posted or pending handler holds
// one through shared_from_this, which keeps the socket and buffer alive until it has run.
class LoopbackConnection : public std::enable_shared_from_this<LoopbackConnection> {
public:
    explicit LoopbackConnection(boost::asio::ip::tcp::socket socket) : socket_(std::move(socket)) {
        socket_.set_option(boost::asio::ip::tcp::no_delay(true));
    }

    void start() { read(); }

    // Counts everything received since the start, not just new bytes: after 4 bytes, waiting for 6
    // needs 2 more. Returns false when WaitLimit passes first.
    bool waitForBytes(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, WaitLimit, [&] { return received_.size() >= count; });
    }
    bool waitClosed() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, WaitLimit, [&] { return closed_; });
    }
    Bytes received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    bool closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

    // Writes on the server's thread and waits until the bytes are out.
    bool write(Bytes bytes) {
        // Shared with the posted handler, because this call may give up at WaitLimit while the
        // handler still has the bytes to send and the result to set.
        auto done = std::make_shared<std::promise<bool>>();
        auto future = done->get_future();
        auto data = std::make_shared<Bytes>(std::move(bytes));
        boost::asio::post(socket_.get_executor(), [self = shared_from_this(), data, done] {
            boost::system::error_code ec;
            boost::asio::write(self->socket_, boost::asio::buffer(*data), ec);
            done->set_value(!ec);
        });
        // get() is reached only when the result is ready, so a timeout returns false instead of
        // blocking.
        return future.wait_for(WaitLimit) == std::future_status::ready && future.get();
    }
    // Returns before the socket is closed. The pending read then ends with an error, which sets
    // closed_, so waitClosed() can be used to wait for it.
    void close() {
        boost::asio::post(socket_.get_executor(), [self = shared_from_this()] { self->closeNow(); });
    }
    // On the server's thread only.
    void closeNow() {
        boost::system::error_code ignored;
        socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

private:
    // One read is pending at a time, and the next starts only after the bytes are copied out of
    // buffer_. Starting it under the lock cannot deadlock, since async_read_some never runs its
    // handler inside the call.
    void read() {
        socket_.async_read_some(
            boost::asio::buffer(buffer_),
            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
                std::lock_guard lock(self->mutex_);
                // A close by the peer and a close on this side both arrive here as an error, and
                // either ends the loop.
                if (ec) {
                    self->closed_ = true;
                } else {
                    self->received_.insert(self->received_.end(), self->buffer_.begin(),
                                           self->buffer_.begin() + static_cast<long>(n));
                }
                self->changed_.notify_all();
                if (!ec) self->read();
            });
    }

    boost::asio::ip::tcp::socket socket_;
    std::array<std::uint8_t, 4096> buffer_{};
    std::mutex mutex_;
    std::condition_variable changed_;
    Bytes received_;
    bool closed_ = false;
};

class LoopbackServer {
public:
    enum class Start { Listening, BoundOnly };

    // Port 0 picks a free port. BoundOnly holds the port without listening, so
    // connections to it are refused until listen().
    explicit LoopbackServer(Start start = Start::Listening, unsigned short port = 0)
        : work_(boost::asio::make_work_guard(io_)), acceptor_(io_) {
        const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), port);
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(boost::asio::socket_base::reuse_address(true));
        acceptor_.bind(endpoint);
        // Asked back from the system, since a request for port 0 is bound to a port it picks.
        port_ = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { io_.run(); });
        if (start == Start::Listening) listen();
    }

    ~LoopbackServer() {
        // Done on the server's thread, so that closing does not overlap with a handler using the
        // same sockets.
        runOnServer([this] {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
            std::lock_guard lock(mutex_);
            for (auto& connection : connections_) connection->closeNow();
        });
        // Dropping the work guard and stopping the context let run() return, without which join()
        // would wait forever.
        work_.reset();
        io_.stop();
        thread_.join();
    }

    unsigned short port() const { return port_; }

    // Needs the acceptor still open, so it has to come before stopListening().
    void listen() {
        runOnServer([this] {
            acceptor_.listen();
            accept();
        });
    }
    // Connections already accepted stay open; only new ones are turned away.
    void stopListening() {
        runOnServer([this] {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
        });
    }

    std::size_t connectionCount() {
        std::lock_guard lock(mutex_);
        return connections_.size();
    }
    // The connection accepted as number `index` (from 0), once it is there.
    std::shared_ptr<LoopbackConnection> connection(std::size_t index = 0) {
        std::unique_lock lock(mutex_);
        // Index 1 needs two accepted connections. A null result means WaitLimit passed first.
        if (!accepted_.wait_for(lock, WaitLimit, [&] { return connections_.size() > index; })) return nullptr;
        return connections_[index];
    }

private:
    // Must not be called on the server's thread, which would wait for a task that only it can run.
    // On return the work is done unless WaitLimit passed.
    template <class F>
    void runOnServer(F f) {
        auto done = std::make_shared<std::promise<void>>();
        auto future = done->get_future();
        boost::asio::post(io_, [f, done] {
            f();
            done->set_value();
        });
        future.wait_for(WaitLimit);
    }

    void accept() {
        acceptor_.async_accept(
            [this](const boost::system::error_code& ec, boost::asio::ip::tcp::socket socket) {
                // Closing the acceptor ends the pending accept with an error, and the loop stops
                // by not starting another.
                if (ec) return;
                auto connection = std::make_shared<LoopbackConnection>(std::move(socket));
                connection->start();
                {
                    std::lock_guard lock(mutex_);
                    connections_.push_back(connection);
                }
                accepted_.notify_all();
                accept();
            });
    }

    // Declared first, because work_ and acceptor_ are built from it, and destroyed last for the
    // same reason.
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable accepted_;
    std::vector<std::shared_ptr<LoopbackConnection>> connections_;
};

}  // namespace game::testing
