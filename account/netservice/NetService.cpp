/*
 * Drives one client through connecting, retrying and replacing its session. A failed or lost
 * connection ends up in OnConnectFailed, which either arms the timer for another try or gives up
 * with EventConnectFailed. The mutex guards the session, the attempt count and the retry round,
 * and it is released before events are raised or the client is called, because the handlers lock
 * it themselves. Received messages are split into id and body and logged.
 */
#include "account/netservice/NetService.h"

#include "engine/base/Log.h"

#include <chrono>

namespace game {
namespace {

using engine::Log;

SocketOptions serviceOptions() {
    SocketOptions options;
    options.MaxConnectionNum = 1;
    return options;
}

}  // namespace

NetService::NetService()
    : client(std::make_unique<TcpClient>(serviceOptions())), timeOutTask(client->Executor()) {
    // Both handlers capture this, so the service has to stay at one address while the client can
    // still call them.
    client->OnConnected.set([this](std::shared_ptr<ISession> s) { OnConnected(std::move(s)); });
    client->OnConnectFailed.set([this] { OnConnectFailed(); });
}

NetService::~NetService() {
    _active.store(false);
    {
        std::lock_guard lock(_mutex);
        // Cancelling does not stop a wait whose handler is already queued with success. The new
        // round makes such a handler return without connecting.
        ++_reconnectRound;
        timeOutTask.cancel();
    }
    client->Shutdown();
}

void NetService::StartConnect() {
    Log::info("socket 开始连接");
    _active.store(true);
    {
        std::lock_guard lock(_mutex);
        attempt = 0;
    }
    client->Connect(IPEndPoint);
}

void NetService::OnConnectFailed() {
    Log::info("连接失败");
    std::unique_lock lock(_mutex);
    if (session) {
        Log::info("已有成功连接");
        return;
    }
    // With 3 retries, the first connect and three more may fail; the fourth failure finds attempt
    // at 3 and gives up.
    if (attempt >= ReconnectTimes) {
        _active.store(false);
        // The mutex is not recursive, so a handler that calls StartConnect or Session would
        // deadlock if it were still held.
        lock.unlock();
        EventConnectFailed();
        return;
    }
    ++attempt;
    Log::info("尝试第 " + std::to_string(attempt) + " 次连接");
    ScheduleReconnect();
}

// Under _mutex. The retry waits out the interval instead of going at once, so
// the attempts do not come in one burst.
void NetService::ScheduleReconnect() {
    const std::uint64_t round = ++_reconnectRound;
    timeOutTask.cancel();
    timeOutTask.expires_after(std::chrono::milliseconds(ReconnectInterval.load()));
    timeOutTask.async_wait([this, round](const boost::system::error_code& ec) {
        if (ec) return;
        {
            std::lock_guard lock(_mutex);
            // A newer schedule, a connection made meanwhile or the destructor has changed the
            // round, and this wait must then do nothing.
            if (round != _reconnectRound || session) return;
        }
        if (_active.load()) client->Connect(IPEndPoint);
    });
}

void NetService::OnConnected(std::shared_ptr<ISession> newSession) {
    Log::info("socket 连接成功!");
    // The handlers are attached before the session is stored, so no caller of Session gets one
    // that is not yet wired up.
    newSession->OnReceived().set(
        [this](std::shared_ptr<ISession> from, const Bytes& data) { OnReceived(std::move(from), data); });
    newSession->OnDisconnected().set(
        [this](std::shared_ptr<ISession> ended) { OnDisconnected(std::move(ended)); });
    std::shared_ptr<ISession> old;
    {
        std::lock_guard lock(_mutex);
        // A later loss of this connection starts again with the full number of retries.
        attempt = 0;
        ++_reconnectRound;
        timeOutTask.cancel();
        // The new session is held before the old one closes, so the old one's
        // end is not taken for a lost connection (that looped for ever).
        old = std::exchange(session, newSession);
    }
    if (old && old != newSession) {
        Log::info("旧 session 非空，关闭旧连接");
        old->Close();
    }
    EventConnected();
}

void NetService::OnReceived(std::shared_ptr<ISession>, const Bytes& data) {
    const auto message = SplitMessage(data);
    if (!message) {
        Log::warning("NetService: a message of " + std::to_string(data.size()) + " bytes has no message id");
        return;
    }
    Log::debug("NetService: message " + std::to_string(message->MessageId) + " with " +
               std::to_string(message->Body.size()) + " bytes");
}

void NetService::OnDisconnected(std::shared_ptr<ISession> ended) {
    {
        std::lock_guard lock(_mutex);
        if (ended != session) return;  // a replaced session
        session.reset();
    }
    Log::info("连接已经断开");
    EventDisconnected();
    // A lost connection takes the same path as a failed one. The session is already cleared,
    // otherwise OnConnectFailed would take it for a live connection and return.
    OnConnectFailed();
}

std::optional<NetMessage> NetService::SplitMessage(const Bytes& data) {
    if (data.size() < MessageIdLength) return std::nullopt;
    NetMessage message;
    // Low byte first: 0x2A 0x01 gives 0x012A, which is 298. Ids from 0x8000 up become negative,
    // and a message of exactly two bytes has an empty body.
    message.MessageId = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
    message.Body.assign(data.begin() + MessageIdLength, data.end());
    return message;
}

std::shared_ptr<ISession> NetService::Session() const {
    std::lock_guard lock(_mutex);
    return session;
}

}  // namespace game
