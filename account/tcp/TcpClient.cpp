/*
 * Opens outgoing connections and turns each into a session. Connect reserves a slot on the
 * caller's thread and posts the rest to the I/O thread, where StartConnect opens the socket and
 * ProcessConnect builds the session and starts receiving. A reserved slot is released once, by
 * FailConnect if no session came about or by Close when the session ends. Shutdown stops new
 * connects, aborts pending ones, closes the sessions and joins the thread.
 */
#include "account/tcp/TcpClient.h"

#include "account/tcp/BasePacker.h"
#include "account/tcp/TcpSession.h"
#include "engine/base/Log.h"

#include <boost/asio/post.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>

namespace game {
namespace {

constexpr unsigned MillisecondsPerSecond = 1000;

// Linux counts keep-alive times in whole seconds.
int wholeSeconds(unsigned milliseconds) {
    // Rounds up, with a minimum of 1: 1500 ms becomes 2499 / 1000 = 2 seconds, and 0 ms becomes 1.
    return static_cast<int>(std::max(1u, (milliseconds + MillisecondsPerSecond - 1) / MillisecondsPerSecond));
}

void setKeepAlive(boost::asio::ip::tcp::socket& socket, const SocketOptions& options) {
    boost::system::error_code ec;
    socket.set_option(boost::asio::socket_base::keep_alive(true), ec);
    const int idle = wholeSeconds(options.AliveCheckInterval);
    const int interval = wholeSeconds(options.AliveCheckSendInterval);
    const bool timesSet =
        ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) == 0 &&
        ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval) == 0;
    // A failure is only a warning; the connection goes on without the requested keep-alive
    // settings.
    if (ec || !timesSet) engine::Log::warning("TcpClient: keep-alive could not be set on a new socket");
}

}  // namespace

TcpClient::TcpClient(SocketOptions options) : TcpBase(std::move(options)) {
    PackerCreator = [] { return std::make_unique<BasePacker>(); };
}

TcpClient::~TcpClient() {
    // The I/O thread must stop here, while the members and overrides its handlers use still exist;
    // the base destructor would be too late.
    Shutdown();
}

void TcpClient::Connect(const std::string& ipAddress, unsigned short port) {
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(ipAddress, ec);
    if (ec) {
        engine::Log::error("TcpClient: unreadable address '" + ipAddress + "'");
        // Failure is reported from the I/O thread, so the handler does not run inside the caller's
        // Connect.
        RaiseConnectFailedLater();
        return;
    }
    Connect(address, port);
}

void TcpClient::Connect(const boost::asio::ip::address& address, unsigned short port) {
    Connect(boost::asio::ip::tcp::endpoint(address, port));
}

void TcpClient::Connect(const boost::asio::ip::tcp::endpoint& endpoint) {
    // After a shutdown the request is dropped without an event.
    if (_stopping.load()) return;
    if (!TryEnterSemaphore()) {
        engine::Log::error("TcpClient: all " + std::to_string(Options().MaxConnectionNum) +
                           " connections are in use");
        RaiseConnectFailedLater();
        return;
    }
    boost::asio::post(_io, [this, endpoint] { StartConnect(endpoint); });
}

// Must not be called from a callback, because StopIoThread ends the process when it runs on the
// I/O thread.
void TcpClient::Shutdown() {
    // Only the first call posts the cleanup. It is queued before the work guard is dropped, so the
    // thread runs it before it ends.
    if (!_stopping.exchange(true)) {
        boost::asio::post(_io, [this] {
            for (const auto& socket : _connecting) {
                boost::system::error_code ignored;
                // Closing makes the pending connect complete with operation_aborted. That handler
                // runs later, so _connecting does not change during this loop.
                socket->close(ignored);
            }
            CloseAllSessions();
        });
    }
    StopIoThread();
}

void TcpClient::StartConnect(const boost::asio::ip::tcp::endpoint& endpoint) {
    auto socket = std::make_shared<boost::asio::ip::tcp::socket>(_io);
    boost::system::error_code ec;
    // Opened explicitly so that keep-alive can be set before the connection is made.
    socket->open(endpoint.protocol(), ec);
    if (ec || _stopping.load()) {
        // An early failure takes the same path as a failed connect, which releases the slot.
        ProcessConnect(socket, ec ? ec : boost::asio::error::operation_aborted);
        return;
    }
    if (Options().KeepAlive) setKeepAlive(*socket, Options());
    _connecting.insert(socket);
    socket->async_connect(endpoint, [this, socket, endpoint](const boost::system::error_code& error) {
        _connecting.erase(socket);
        // An aborted connect comes from closing the socket and is not worth a warning.
        if (error && error != boost::asio::error::operation_aborted) {
            engine::Log::warning("TcpClient: connect to " + endpoint.address().to_string() + ":" +
                                 std::to_string(endpoint.port()) + " failed: " + error.message());
        }
        ProcessConnect(socket, error);
    });
}

void TcpClient::ProcessConnect(const std::shared_ptr<boost::asio::ip::tcp::socket>& socket,
                               const boost::system::error_code& error) {
    if (error || _stopping.load()) {
        FailConnect(socket);
        return;
    }
    IoOperation* receive = TakeOperation();
    if (receive == nullptr) {
        engine::Log::error("TcpClient: no free I/O operation for a new connection");
        FailConnect(socket);
        return;
    }
    receive->Socket = socket;
    auto sendPacker = MakePacker();
    // Each direction needs its own packer, since a packer holds the progress of one message and
    // sends and receives overlap.
    auto receivePacker = MakePacker();
    auto session = std::make_shared<TcpSession>(socket, std::move(sendPacker), std::move(receivePacker));
    session->EveSend = [this](std::shared_ptr<ISession> s) {
        // Send may be called on any thread; posting moves the socket work to the I/O thread.
        boost::asio::post(_io, [this, s] { PostSend(s); });
    };
    session->EveClose = [this](std::shared_ptr<ISession> s) {
        // The receive operation is looked up when the handler runs. After an earlier close it is
        // null and Close ignores it, so repeated requests do no harm.
        boost::asio::post(_io, [this, s] { Close(s->ReceiveEventArgs()); });
    };
    session->SetReceiveEventArgs(receive);
    receive->UserToken = session;
    Track(session);
    // Raised before the first receive is posted, so the handler can set the session's callbacks
    // without missing data. A Close made in the handler is only queued and takes effect after
    // PostReceive.
    OnConnected(session);
    PostReceive(*receive);
}

void TcpClient::FailConnect(const std::shared_ptr<boost::asio::ip::tcp::socket>& socket) {
    // Released before the event, so a handler that connects again finds the slot free.
    ReleaseSemaphore();
    boost::system::error_code ec;
    socket->close(ec);
    if (ec) engine::Log::error("ReleaseAcceptSocket error " + ec.message());
    if (!_stopping.load()) OnConnectFailed();
}

void TcpClient::RaiseConnectFailedLater() {
    boost::asio::post(_io, [this] {
        if (!_stopping.load()) OnConnectFailed();
    });
}

std::unique_ptr<IPacker> TcpClient::MakePacker() {
    // An unset creator, or one that returns null, falls back to unframed messages.
    auto packer = PackerCreator ? PackerCreator() : nullptr;
    return packer ? std::move(packer) : std::make_unique<BasePacker>();
}

}  // namespace game
