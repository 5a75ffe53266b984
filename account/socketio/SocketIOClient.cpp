/*
 * Keeps one Socket.IO session over a WebSocket and reconnects after losses. A single thread runs
 * the io_context; public calls and outgoing packets are posted to it, so the connection state
 * needs no lock. An attempt goes from name lookup through TCP and WebSocket to the Engine.IO
 * handshake, then asks to join the namespace; the server's Connect packet makes it usable and
 * releases buffered events. conn names the current connection, and handlers that hold another one
 * do nothing to the session. Detach cuts that tie, while Abort closes the socket.
 */
#include "account/socketio/SocketIOClient.h"

#include "engine/base/Log.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <cctype>
#include <deque>
#include <optional>
#include <set>
#include <thread>

namespace game {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using engine::Log;
using nlohmann::json;

constexpr const char* EngineIOVersion = "4";
// Stands in when the server's handshake gives no usable interval.
constexpr std::chrono::milliseconds DefaultPingInterval{25000};
constexpr std::chrono::milliseconds DefaultPingTimeout{20000};

// Engine.IO packet types, the first character of each text frame.
constexpr char EngineOpen = '0';
constexpr char EngineClose = '1';
constexpr char EnginePing = '2';
constexpr char EnginePong = '3';
constexpr char EngineMessage = '4';
constexpr char EngineNoop = '6';

// Texts the handlers receive for the ends the client notices itself.
constexpr const char* StreamClosed = "TCP Stream closed: ";
constexpr const char* TransportClose = "transport close";
constexpr const char* ServerDisconnect = "io server disconnect";
constexpr const char* ClientDisconnect = "io client disconnect";

struct ServerUrl {
    std::string host;
    std::string port;
};

std::optional<ServerUrl> parseUrl(std::string url) {
    for (const std::string_view scheme : {"http://", "ws://"}) {
        if (url.rfind(scheme, 0) == 0) {
            url.erase(0, scheme.size());
            break;
        }
    }
    if (url.find("://") != std::string::npos) return std::nullopt;  // a scheme we do not speak
    // The address's own path is cut off; the request path comes from the options.
    const std::string hostPort = url.substr(0, url.find('/'));
    ServerUrl parsed{hostPort, "80"};
    std::size_t colon = std::string::npos;
    if (!hostPort.empty() && hostPort[0] == '[') {
        const std::size_t close = hostPort.find(']');
        if (close == std::string::npos) return std::nullopt;
        parsed.host = hostPort.substr(1, close - 1);
        if (close + 1 < hostPort.size()) colon = hostPort[close + 1] == ':' ? close + 1 : std::string::npos;
    } else {
        // With no colon, rfind gives npos and the substr below keeps the whole text as host.
        colon = hostPort.rfind(':');
        parsed.host = hostPort.substr(0, colon);
    }
    if (colon != std::string::npos) parsed.port = hostPort.substr(colon + 1);
    // A colon with nothing after it, as in "host:", leaves an empty port and is rejected; the
    // default 80 applies only without a colon.
    const bool portIsNumber =
        !parsed.port.empty() && parsed.port.find_first_not_of("0123456789") == std::string::npos;
    if (parsed.host.empty() || !portIsNumber) return std::nullopt;
    return parsed;
}

std::string percentEncode(const std::string& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // Works on bytes, so a space becomes "%20" and a UTF-8 "é" becomes "%C3%A9". The unsigned type
    // matters: a negative char would be invalid for isalnum and would give a negative index into
    // Hex.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0f];
        }
    }
    return out;
}

std::chrono::milliseconds millisecondsField(const json& object, const char* name,
                                            std::chrono::milliseconds fallback) {
    const auto it = object.find(name);
    // A missing, negative, fractional or text value gives the fallback, so a bad handshake field
    // can't raise a type error.
    return it != object.end() && it->is_number_unsigned() ? std::chrono::milliseconds(it->get<std::int64_t>())
                                                          : fallback;
}

// A close request waits in the same queue as frames, so frames queued before it are sent first.
struct Outgoing {
    std::string data;
    bool close = false;  // a closing handshake instead of a frame
};

// Pending handlers hold a shared_ptr to this, which keeps the stream and its buffers alive until
// the last of them has run, even after the client has moved on.
struct Connection {
    explicit Connection(asio::io_context& io) : ws(io) {}
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    // The front entry is the one being sent and must stay in place until its write ends. Appending
    // to a deque doesn't move existing elements.
    std::deque<Outgoing> writes;
    bool writing = false;
};

using ConnectionPtr = std::shared_ptr<Connection>;

}  // namespace

// Everything below runs on the I/O thread unless it says otherwise.
struct SocketIOClient::Impl {
    // Open means the Engine.IO handshake is done but the namespace isn't joined yet; only
    // Connected lets packets out directly. Waiting is the pause before a retry. Open() starts an
    // attempt only from Idle or Closed.
    enum class State { Idle, Connecting, Open, Connected, Waiting, Closed };

    Impl(std::string url, SocketIOClientOptions opts);

    void Open();
    void Close();
    void Shutdown();  // any thread but the I/O thread

    void StartAttempt();
    // A completion handler for one step of an attempt: nothing once the attempt
    // is stale, the attempt's end on an error, else `next` with the results.
    template <class... Results, class Next>
    auto Step(const ConnectionPtr& c, Next next) {
        return [this, c, next](const boost::system::error_code& ec, Results... results) {
            // The captured c keeps the old connection allocated, so a newer one can't share its
            // address and this comparison is reliable.
            if (c != conn) return;
            if (ec) {
                Lost(c, ec.message());
                return;
            }
            next(results...);
        };
    }
    void OnTransportReady(const ConnectionPtr& c);
    void Read(const ConnectionPtr& c);
    void OnText(const ConnectionPtr& c, const std::string& text);
    void OnBinary(const ConnectionPtr& c, const std::string& data);
    void OnHandshake(const ConnectionPtr& c, const std::string& payload);
    void OnSocketIOText(const ConnectionPtr& c, const std::string& text);
    void OnPacket(const ConnectionPtr& c, const SocketIOPacket& packet);
    void Lost(const ConnectionPtr& c, const std::string& reason);
    void ScheduleReconnect();
    void Detach();
    void SendPacket(std::string text);
    void Write(const ConnectionPtr& c, Outgoing outgoing);
    void WriteNext(const ConnectionPtr& c);
    void Abort(const ConnectionPtr& c);
    void ArmHeartbeat(const ConnectionPtr& c);

    SocketIOClientOptions options;
    std::optional<ServerUrl> server;
    std::string target;      // path and query: holds the query's secrets, never logged
    std::string displayUrl;  // what the log shows: no query

    // Declared ahead of the resolver and timers, which are built from it; members are constructed
    // in declaration order.
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    tcp::resolver resolver;
    asio::steady_timer reconnectTimer;
    asio::steady_timer handshakeTimer;
    asio::steady_timer heartbeatTimer;
    std::shared_ptr<SocketIOSocket> socket;

    State state = State::Idle;
    // Null between attempts and after Detach.
    ConnectionPtr conn;
    std::set<ConnectionPtr> live;  // the current one and any still closing
    // A packet whose binary attachments are still arriving.
    std::optional<SocketIOPacket> pendingBinary;
    // Encoded packets without the Engine.IO prefix, kept across failed attempts until a session is
    // connected.
    std::deque<std::string> buffered;
    // Retries scheduled since the last successful connection; sets the length of the next delay.
    int attempts = 0;
    bool userClosed = false;
    bool shuttingDown = false;
    std::chrono::milliseconds pingInterval = DefaultPingInterval;
    std::chrono::milliseconds pingTimeout = DefaultPingTimeout;
    // Atomic because IsConnected reads it from other threads; the fields above belong to the I/O
    // thread.
    std::atomic<bool> connected{false};
    // Started in the constructor's body, when the other members exist, and joined by Shutdown,
    // since destroying a joinable std::thread ends the program.
    std::thread thread;
};

SocketIOClient::Impl::Impl(std::string url, SocketIOClientOptions opts)
    : options(std::move(opts)),
      server(parseUrl(url)),
      work(asio::make_work_guard(io)),
      resolver(io),
      reconnectTimer(io),
      handshakeTimer(io),
      heartbeatTimer(io),
      socket(std::make_shared<SocketIOSocket>()) {
    // With a Path of "/socket.io/" this begins "/socket.io/?EIO=4&transport=websocket"; the
    // additional parameters follow, with names and values encoded.
    target = options.Path + "?EIO=" + EngineIOVersion + "&transport=websocket";
    for (const auto& [name, value] : options.AdditionalQueryParams) {
        target += "&" + percentEncode(name) + "=" + percentEncode(value);
    }
    if (server) displayUrl = "ws://" + server->host + ":" + server->port + options.Path;
    socket->SetSender([this](std::string text) {
        // Callers on other threads only hand over the text; the state is looked at in SendPacket,
        // on the I/O thread.
        asio::post(io, [this, text = std::move(text)]() mutable { SendPacket(std::move(text)); });
    });
    thread = std::thread([this] {
        // An exception from a handler leaves io.run but doesn't stop the context, so running it
        // again continues with the remaining handlers. A normal return means no work is left and
        // ends the thread.
        for (;;) {
            try {
                io.run();
                return;
            } catch (const std::exception& e) {
                Log::error(std::string("SocketIO: a handler failed: ") + e.what());
            }
        }
    });
}

void SocketIOClient::Impl::Open() {
    if (shuttingDown) return;
    userClosed = false;
    // In other states an attempt, a session or a retry is already under way, so a second Open
    // starts nothing.
    if (state == State::Idle || state == State::Closed) {
        attempts = 0;
        StartAttempt();
    }
}

void SocketIOClient::Impl::StartAttempt() {
    // No retry is scheduled, because the same address would fail in the same way.
    if (!server) {
        Log::error("SocketIO: the server address is not an http:// or ws:// address");
        state = State::Closed;
        socket->RaiseLocal(SocketIOEventType::Error,
                           json::array({std::string(StreamClosed) + "bad address"}));
        return;
    }
    state = State::Connecting;
    auto c = std::make_shared<Connection>(io);
    conn = c;
    live.insert(c);
    Log::info("SocketIO: connecting to " + displayUrl);

    // One limit for the whole attempt, from lookup to the server's Connect packet, which cancels
    // it. Without it, a server that accepts the socket and then stays silent would hold the
    // attempt open.
    handshakeTimer.expires_after(options.Timeout);
    handshakeTimer.async_wait([this, c](const boost::system::error_code& ec) {
        if (!ec) Lost(c, "timed out");
    });
    // A lookup that finishes after the timeout is harmless: by then conn has changed, and Step
    // drops the result.
    resolver.async_resolve(
        server->host, server->port,
        Step<const tcp::resolver::results_type&>(c, [this, c](const tcp::resolver::results_type& results) {
            auto& stream = beast::get_lowest_layer(c->ws);
            stream.expires_after(options.Timeout);
            stream.async_connect(results, Step<const tcp::endpoint&>(
                                              c, [this, c](const tcp::endpoint&) { OnTransportReady(c); }));
        }));
}

void SocketIOClient::Impl::OnTransportReady(const ConnectionPtr& c) {
    beast::get_lowest_layer(c->ws).expires_never();  // the websocket keeps its own time limits
    // The WebSocket's handshake has a limit, but its idle timeout and own pings are off, because
    // ArmHeartbeat watches for silence by means of Engine.IO pings.
    c->ws.set_option(websocket::stream_base::timeout{options.Timeout, websocket::stream_base::none(), false});
    c->ws.read_message_max(options.MaxMessageSize);
    // parseUrl removed the brackets of an IPv6 address, but the Host header needs them: "::1"
    // becomes "[::1]" before the port is added.
    const std::string host =
        server->host.find(':') != std::string::npos ? "[" + server->host + "]" : server->host;
    c->ws.async_handshake(host + ":" + server->port, target, Step(c, [this, c] { Read(c); }));
}

// Keeps one read outstanding and starts the next from its completion, so frames are handled one at
// a time and in order.
void SocketIOClient::Impl::Read(const ConnectionPtr& c) {
    c->ws.async_read(c->buffer, [this, c](const boost::system::error_code& ec, std::size_t) {
        if (c != conn) return;
        if (ec) {
            if (ec == websocket::error::message_too_big) {
                Log::error("SocketIO: a frame from the server exceeds " +
                           std::to_string(options.MaxMessageSize) + " bytes; refused");
            }
            Lost(c, ec.message());
            return;
        }
        // Copied out before the buffer is emptied. Reads append to the buffer, so without consume
        // the next message would follow this one's bytes.
        const std::string data = beast::buffers_to_string(c->buffer.data());
        c->buffer.consume(c->buffer.size());
        if (c->ws.got_text()) {
            OnText(c, data);
        } else {
            OnBinary(c, data);
        }
        // The packet just handled may have ended this connection, in which case reading stops.
        if (c == conn) Read(c);
    });
}

void SocketIOClient::Impl::OnText(const ConnectionPtr& c, const std::string& text) {
    if (text.empty()) {
        Log::warning("SocketIO: empty frame from the server");
        return;
    }
    switch (text[0]) {
        case EngineOpen:
            OnHandshake(c, text.substr(1));
            break;
        case EnginePing:
            Write(c, {std::string(1, EnginePong)});
            // Only a ping from the server extends the deadline; other frames don't.
            ArmHeartbeat(c);
            break;
        case EnginePong:
        case EngineNoop:
            break;
        case EngineClose:
            Lost(c, "the server closed the transport");
            break;
        case EngineMessage:
            OnSocketIOText(c, text.substr(1));
            break;
        default:
            Log::warning("SocketIO: unknown transport packet '" + text.substr(0, 1) + "'");
    }
}

void SocketIOClient::Impl::OnHandshake(const ConnectionPtr& c, const std::string& payload) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches along with valid JSON that isn't an object.
    const json handshake = json::parse(payload, nullptr, false);
    if (handshake.is_discarded() || !handshake.is_object()) {
        Log::error("SocketIO: unreadable handshake from the server");
        Lost(c, "unreadable handshake");
        return;
    }
    pingInterval = millisecondsField(handshake, "pingInterval", DefaultPingInterval);
    pingTimeout = millisecondsField(handshake, "pingTimeout", DefaultPingTimeout);
    // SendPacket still buffers in this state, and handshakeTimer keeps running until the server
    // accepts the namespace.
    state = State::Open;
    ArmHeartbeat(c);
    SocketIOPacket join;
    join.Type = SocketIOPacketType::Connect;
    join.Namespace = socket->Namespace();
    Write(c, {EngineMessage + join.Encode()});
}

void SocketIOClient::Impl::ArmHeartbeat(const ConnectionPtr& c) {
    // With 25000 and 20000 ms the server may stay silent for 45 s. Setting a new expiry cancels
    // the earlier wait, whose handler then gets an error and does nothing.
    heartbeatTimer.expires_after(pingInterval + pingTimeout);
    heartbeatTimer.async_wait([this, c](const boost::system::error_code& ec) {
        if (!ec) Lost(c, "ping timeout");
    });
}

void SocketIOClient::Impl::OnSocketIOText(const ConnectionPtr& c, const std::string& text) {
    if (pendingBinary) {
        Log::error("SocketIO: a packet came before the attachments of the one before; that one is dropped");
        pendingBinary.reset();
    }
    std::string error;
    auto packet = SocketIOPacket::Decode(text, options.MaxAttachments, error);
    if (!packet) {
        Log::error("SocketIO: unreadable packet from the server (" + error + ")");
        // One unreadable packet is dropped; the connection stays up.
        return;
    }
    if (packet->Namespace != socket->Namespace()) return;
    // The text holds only placeholders for the binary parts, so dispatch waits until OnBinary has
    // collected them.
    if (packet->Attachments > 0) {
        pendingBinary = std::move(*packet);
        return;
    }
    OnPacket(c, *packet);
}

void SocketIOClient::Impl::OnBinary(const ConnectionPtr& c, const std::string& data) {
    if (!pendingBinary) {
        Log::warning("SocketIO: a binary frame without a packet; dropped");
        return;
    }
    pendingBinary->Buffers.emplace_back(data.begin(), data.end());
    // With 2 attachments, the first frame makes the size 1 and returns; the second completes the
    // packet.
    if (static_cast<int>(pendingBinary->Buffers.size()) < pendingBinary->Attachments) return;
    SocketIOPacket packet = std::move(*pendingBinary);
    // Moving the value out leaves the optional engaged, so without this reset the next text frame
    // would look like an interruption.
    pendingBinary.reset();
    std::string error;
    if (!packet.ReconstructBinary(error)) {
        Log::error("SocketIO: unreadable binary packet (" + error + ")");
        return;
    }
    OnPacket(c, packet);
}

void SocketIOClient::Impl::OnPacket(const ConnectionPtr& c, const SocketIOPacket& packet) {
    switch (packet.Type) {
        case SocketIOPacketType::Connect:
            handshakeTimer.cancel();
            state = State::Connected;
            connected = true;
            // The next loss starts again from the shortest delay.
            attempts = 0;
            Log::info("SocketIO: connected");
            // Events that waited for the connection go out in their original order, ahead of what
            // a connect handler sends.
            for (auto& text : buffered) Write(c, {EngineMessage + text});
            buffered.clear();
            socket->Dispatch(packet);
            return;
        case SocketIOPacketType::Disconnect:
            Log::info("SocketIO: the server ended the session");
            // Comes before the close, so the read error that closing causes is stale and doesn't
            // start a reconnect. The connection stays in live, which lets the queued close go out.
            Detach();
            Write(c, {{}, true});
            state = State::Closed;
            socket->RaiseLocal(SocketIOEventType::Disconnect, json::array({ServerDisconnect}));
            return;
        case SocketIOPacketType::ConnectError:
            // The server refused us; trying again would be refused again.
            Log::warning("SocketIO: the server refused the connection");
            Detach();
            Abort(c);
            state = State::Closed;
            socket->Dispatch(packet);
            return;
        default:
            socket->Dispatch(packet);
    }
}

// Forgets the current connection without closing it.
void SocketIOClient::Impl::Detach() {
    handshakeTimer.cancel();
    heartbeatTimer.cancel();
    // From here on, handlers that hold the old connection count as stale; it remains in live until
    // Abort.
    conn.reset();
    pendingBinary.reset();
    connected = false;
    socket->DropPendingAcks();
}

void SocketIOClient::Impl::Lost(const ConnectionPtr& c, const std::string& reason) {
    // A timer, a read and a write can all report the same failure. The first one detaches the
    // connection, and the rest end here.
    if (c != conn) return;
    const bool wasConnected = state == State::Connected;
    Detach();
    Abort(c);
    if (shuttingDown) return;
    // A session that was up ends with a Disconnect event; an attempt that never got that far
    // raises Error.
    if (wasConnected) {
        Log::warning("SocketIO: connection lost (" + reason + ")");
        socket->RaiseLocal(SocketIOEventType::Disconnect, json::array({TransportClose}));
    } else {
        Log::warning("SocketIO: could not connect (" + reason + ")");
        socket->RaiseLocal(SocketIOEventType::Error, json::array({StreamClosed + reason}));
    }
    if (userClosed || !options.Reconnection) {
        state = State::Closed;
        return;
    }
    ScheduleReconnect();
}

void SocketIOClient::Impl::ScheduleReconnect() {
    state = State::Waiting;
    auto delay = options.ReconnectionDelay;
    // With a delay of 1000 ms and a maximum of 5000, the waits are 1000, 2000, 4000 and then 5000.
    // The loop stops at the maximum, so a long run of failures can't overflow the value.
    for (int i = 0; i < attempts && delay < options.ReconnectionDelayMax; ++i) delay *= 2;
    delay = std::min(delay, options.ReconnectionDelayMax);
    ++attempts;
    Log::info("SocketIO: reconnecting in " + std::to_string(delay.count()) + " ms (attempt " +
              std::to_string(attempts) + ")");
    reconnectTimer.expires_after(delay);
    reconnectTimer.async_wait([this](const boost::system::error_code& ec) {
        // A cancelled wait arrives here with an error and must not start an attempt.
        if (ec || userClosed || shuttingDown) return;
        StartAttempt();
    });
}

void SocketIOClient::Impl::Close() {
    userClosed = true;
    reconnectTimer.cancel();
    const auto c = conn;
    // Read before the state is overwritten, since it decides between a goodbye and a plain abort.
    const bool wasConnected = state == State::Connected;
    state = State::Closed;
    if (!c) return;
    // Detached before the goodbye is written, so the end of the stream isn't reported as a lost
    // connection.
    Detach();
    // Without a joined namespace there is nothing to leave, so the socket is just closed and no
    // Disconnect event is raised.
    if (!wasConnected) {
        Abort(c);
        return;
    }
    SocketIOPacket leave;
    leave.Type = SocketIOPacketType::Disconnect;
    leave.Namespace = socket->Namespace();
    Write(c, {EngineMessage + leave.Encode()});
    Write(c, {{}, true});
    socket->RaiseLocal(SocketIOEventType::Disconnect, json::array({ClientDisconnect}));
}

void SocketIOClient::Impl::SendPacket(std::string text) {
    if (shuttingDown) return;
    if (state == State::Connected && conn) {
        Write(conn, {EngineMessage + text});
        return;
    }
    // When the buffer is full the new event is dropped and the older ones keep their places.
    if (buffered.size() >= options.MaxBufferedPackets) {
        Log::warning("SocketIO: not connected and " + std::to_string(buffered.size()) +
                     " events already wait; event dropped");
        return;
    }
    buffered.push_back(std::move(text));
}

void SocketIOClient::Impl::Write(const ConnectionPtr& c, Outgoing outgoing) {
    c->writes.push_back(std::move(outgoing));
    // Beast allows one write at a time on a stream. While one is running, the entry only waits,
    // and the completion handler picks it up.
    if (!c->writing) WriteNext(c);
}

void SocketIOClient::Impl::WriteNext(const ConnectionPtr& c) {
    // Also reached when the connection was aborted in the meantime; what is still queued is then
    // thrown away.
    if (c->writes.empty() || !live.contains(c)) {
        c->writing = false;
        c->writes.clear();
        return;
    }
    c->writing = true;
    const Outgoing& next = c->writes.front();
    if (next.close) {
        // The socket is released whether the closing handshake succeeds or not. The entry isn't
        // popped and writing stays true, so nothing is sent after a close.
        c->ws.async_close(websocket::close_code::normal,
                          [this, c](const boost::system::error_code&) { Abort(c); });
        return;
    }
    c->ws.text(true);
    c->ws.async_write(asio::buffer(next.data), [this, c](const boost::system::error_code& ec, std::size_t) {
        // Removed only now, because the write was using this string's memory.
        c->writes.pop_front();
        if (ec) {
            c->writing = false;
            c->writes.clear();
            Lost(c, ec.message());
            // Lost ignores a connection that is already detached, such as one saying goodbye, so
            // it is aborted here. For the current one Lost has done this, and the second call does
            // nothing.
            Abort(c);
            return;
        }
        WriteNext(c);
    });
}

void SocketIOClient::Impl::Abort(const ConnectionPtr& c) {
    // Makes repeated calls harmless: only the first finds the connection. Closing the socket then
    // makes its outstanding operations finish with an error, which releases their references.
    if (live.erase(c) == 0) return;
    boost::system::error_code ignored;
    beast::get_lowest_layer(c->ws).socket().close(ignored);
}

// Posts the teardown to the I/O thread, then waits for that thread to end. Handlers capture a
// plain this, so the Impl may be destroyed only after the join.
void SocketIOClient::Impl::Shutdown() {
    asio::post(io, [this] {
        shuttingDown = true;
        userClosed = true;
        // Callers may hold the socket longer than the client; its sender captures this and must go
        // first.
        socket->SetSender(nullptr);
        reconnectTimer.cancel();
        resolver.cancel();
        Detach();
        // Iterates over a copy because Abort erases from live.
        const auto connections = live;
        for (const auto& c : connections) Abort(c);
    });
    // Without the guard, io.run returns once the remaining handlers are finished.
    work.reset();
    // A thread can't join itself, so destroying the client from one of its own handlers ends the
    // program with a logged reason.
    if (std::this_thread::get_id() == thread.get_id()) {
        Log::error("SocketIO: a connection manager was destroyed by one of its own handlers");
        std::terminate();
    }
    thread.join();
}

SocketIOClient::SocketIOClient(std::string url, SocketIOClientOptions options)
    : _impl(std::make_unique<Impl>(std::move(url), std::move(options))) {
    if (_impl->options.AutoConnect) Open();
}

SocketIOClient::~SocketIOClient() {
    _impl->Shutdown();
}

// The same socket serves all connections of this client, so it needn't be fetched again after a
// reconnect.
std::shared_ptr<SocketIOSocket> SocketIOClient::Socket() const {
    return _impl->socket;
}

void SocketIOClient::Open() {
    // Returns before the attempt starts. The raw pointer stays valid because the destructor joins
    // the I/O thread before the Impl is freed.
    asio::post(_impl->io, [impl = _impl.get()] { impl->Open(); });
}

void SocketIOClient::Close() {
    asio::post(_impl->io, [impl = _impl.get()] { impl->Close(); });
}

bool SocketIOClient::IsConnected() const {
    // A snapshot: the connection may change right after the call.
    return _impl->connected.load();
}

}  // namespace game
