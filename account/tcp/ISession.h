#pragma once
// One TCP connection: queues outgoing messages and hands whole incoming ones to
// a callback. Callbacks run on the client's I/O thread.

#include "account/tcp/Bytes.h"
#include "account/tcp/SafeCallback.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/uuid/uuid.hpp>

#include <memory>

namespace game {

struct IoOperation;
class ISession;

using ReceivedCallback = SafeCallback<std::shared_ptr<ISession>, const Bytes&>;
using DisconnectedCallback = SafeCallback<std::shared_ptr<ISession>>;

class ISession {
public:
    virtual ~ISession() = default;

    virtual const boost::uuids::uuid& SessionId() const = 0;
    virtual std::shared_ptr<boost::asio::ip::tcp::socket> Socket() const = 0;
    virtual void SetSocket(std::shared_ptr<boost::asio::ip::tcp::socket> socket) = 0;
    virtual IoOperation* SendEventArgs() const = 0;
    virtual void SetSendEventArgs(IoOperation* operation) = 0;
    virtual IoOperation* ReceiveEventArgs() const = 0;
    virtual void SetReceiveEventArgs(IoOperation* operation) = 0;
    virtual ReceivedCallback& OnReceived() = 0;
    virtual DisconnectedCallback& OnDisconnected() = 0;

    // Queues one message; safe from any thread. Dropped once the session has ended.
    virtual void Send(Bytes data) = 0;
    // Fills the operation with the next piece to send; false when nothing is left.
    virtual bool Send(IoOperation& operation, int blockSize) = 0;
    // Confirms a finished send; false when the send chain stops.
    virtual bool SendConfirm(IoOperation& operation, int blockSize) = 0;
    // Stops the send chain when the queue is empty; true when a message queued
    // meanwhile means the chain goes on.
    virtual bool EndSendChain() = 0;
    // Reads a finished receive; false when the stream is broken.
    virtual bool Receive(IoOperation& operation) = 0;
    // Ends the connection; safe from any thread, and more than once.
    virtual void Close() = 0;
    virtual void Disconnected(bool raiseEvent) = 0;
    virtual bool IsConnect() const = 0;
};

}  // namespace game
