/*
 * Declares the session that joins a connection's message queue to the socket object driving its
 * I/O. The session does no socket calls itself: EveSend and EveClose ask its owner to start
 * sending or to close, and the owner calls back with operations to fill, confirm or read. Any
 * thread may queue a message, so the queue has a mutex and the two state flags are atomic.
 */
#pragma once

#include "account/tcp/IPacker.h"
#include "account/tcp/ISession.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace game {

// Must be owned by a shared_ptr, since the events and requests pass shared_from_this().
class BaseSession : public ISession, public std::enable_shared_from_this<BaseSession> {
public:
    BaseSession(std::shared_ptr<boost::asio::ip::tcp::socket> socket, std::unique_ptr<IPacker> sendPacker,
                std::unique_ptr<IPacker> receivePacker);

    const boost::uuids::uuid& SessionId() const override { return _sessionId; }
    std::shared_ptr<boost::asio::ip::tcp::socket> Socket() const override { return _socket; }
    void SetSocket(std::shared_ptr<boost::asio::ip::tcp::socket> socket) override {
        _socket = std::move(socket);
    }
    IoOperation* SendEventArgs() const override { return _sendEventArgs; }
    void SetSendEventArgs(IoOperation* operation) override { _sendEventArgs = operation; }
    IoOperation* ReceiveEventArgs() const override { return _receiveEventArgs; }
    void SetReceiveEventArgs(IoOperation* operation) override { _receiveEventArgs = operation; }
    ReceivedCallback& OnReceived() override { return _onReceived; }
    DisconnectedCallback& OnDisconnected() override { return _onDisconnected; }

    void Send(Bytes data) override;
    bool Send(IoOperation& operation, int blockSize) override;
    bool SendConfirm(IoOperation& operation, int blockSize) override;
    bool EndSendChain() override;
    bool Receive(IoOperation& operation) override;
    void Close() override;
    void Disconnected(bool raiseEvent) override;
    bool IsConnect() const override { return _isConnect.load(); }

    void DoReceived(const Bytes& data);
    void DoSend();

    // Bound by the client before the session is handed out; never changed after.
    std::function<void(std::shared_ptr<ISession>)> EveSend;
    // While this is empty, Close does nothing.
    std::function<void(std::shared_ptr<ISession>)> EveClose;

private:
    std::optional<Bytes> NextMessage();
    bool QueueEmpty();

    // 1 while a send chain runs, 0 when the next queued message has to start one.
    std::atomic<int> IsSending{0};
    std::mutex _queueMutex;
    // Guarded by _queueMutex; holds the messages not yet moved into SendPacker.
    std::deque<Bytes> SendQueue;
    std::unique_ptr<IPacker> SendPacker;
    std::unique_ptr<IPacker> ReceivePacker;
    boost::uuids::uuid _sessionId;
    // Starts true and goes false once, in Disconnected; a session is not reused for another
    // connection.
    std::atomic<bool> _isConnect{true};

    // Touched only on the client's I/O thread.
    std::shared_ptr<boost::asio::ip::tcp::socket> _socket;
    // Not owned. Null until the first send takes an operation, and null again after the close.
    IoOperation* _sendEventArgs = nullptr;
    IoOperation* _receiveEventArgs = nullptr;

    ReceivedCallback _onReceived;
    DisconnectedCallback _onDisconnected;
};

}  // namespace game
