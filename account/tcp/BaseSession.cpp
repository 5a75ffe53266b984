/*
 * Keeps the state of one connection and moves messages between its queue, its two packers and the
 * I/O operations that carry bytes. Outgoing messages wait in SendQueue; the thread that turns
 * IsSending from 0 to 1 starts the send chain, which then fills an operation, confirms what went
 * out and takes the next message until the queue is empty. Received bytes pass through
 * ReceivePacker, and each whole message goes to the received callback.
 */
#include "account/tcp/BaseSession.h"

#include "account/tcp/IoOperation.h"

#include <boost/uuid/random_generator.hpp>

#include <algorithm>

namespace game {
namespace {

boost::uuids::uuid newSessionId() {
    // One generator per thread, because a single generator must not be used by two threads at
    // once.
    thread_local boost::uuids::random_generator generator;
    return generator();
}

}  // namespace

BaseSession::BaseSession(std::shared_ptr<boost::asio::ip::tcp::socket> socket,
                         std::unique_ptr<IPacker> sendPacker, std::unique_ptr<IPacker> receivePacker)
    : SendPacker(std::move(sendPacker)),
      ReceivePacker(std::move(receivePacker)),
      _sessionId(newSessionId()),
      _socket(std::move(socket)) {}

void BaseSession::Send(Bytes data) {
    if (!IsConnect()) return;
    {
        std::lock_guard lock(_queueMutex);
        SendQueue.push_back(std::move(data));
    }
    // Queue first, then test the flag: a running chain either finds this message or EndSendChain
    // does. Only the caller that sees 0 starts a chain, so two never run together.
    if (IsSending.exchange(1) == 0) DoSend();
}

bool BaseSession::Send(IoOperation& operation, int blockSize) {
    if (SendPacker->IsWriteCompleted()) {
        auto next = NextMessage();
        if (!next) return false;
        SendPacker->Reset(std::move(next));
    }
    int count = 0;
    // With Offset 2048 and both sizes 1024, the piece may fill the range 2048 to 3072 and stays
    // inside this operation's block.
    const int end = operation.Offset + std::min(blockSize, operation.BlockSize);
    SendPacker->WriteBuffer(operation.Buffer, operation.Offset, end, count);
    operation.Count = count;
    return true;
}

bool BaseSession::SendConfirm(IoOperation& operation, int) {
    int transferred = operation.BytesTransferred;
    SendPacker->ConfirmWriteLength(transferred);
    // A write may take only part of the piece; the message then stays in the packer and the chain
    // goes on with its unsent rest.
    if (!SendPacker->IsWriteCompleted()) return true;

    auto next = NextMessage();
    if (next) {
        SendPacker->Reset(std::move(next));
        return true;
    }
    SendPacker->Reset(std::nullopt);
    return EndSendChain();
}

bool BaseSession::EndSendChain() {
    IsSending.store(0);
    // A message queued between the empty check and the store above found the
    // chain still running and did not start one; pick it up here.
    return !QueueEmpty() && IsSending.exchange(1) == 0;
}

bool BaseSession::Receive(IoOperation& operation) {
    if (operation.BytesTransferred == 0) return true;
    int position = operation.Offset;
    const int end = operation.Offset + operation.BytesTransferred;
    // One receive can hold several messages or only part of one. An unfinished message stays in
    // ReceivePacker, which is reset only after a delivery, so the next receive continues it.
    while (position < end) {
        if (!ReceivePacker->ReadBuffer(operation.Buffer, position, end)) return false;
        if (!ReceivePacker->IsReadCompleted()) break;
        DoReceived(*ReceivePacker->Data());
        ReceivePacker->Reset(std::nullopt);
    }
    return true;
}

void BaseSession::Close() {
    if (!IsConnect() || !EveClose) return;
    EveClose(shared_from_this());
}

void BaseSession::Disconnected(bool raiseEvent) {
    // Cleared before the event, so a Send from the handler is dropped. The socket is released
    // after it, so the handler can still reach it.
    _isConnect.store(false);
    if (raiseEvent) _onDisconnected(shared_from_this());
    _socket.reset();
    _receiveEventArgs = nullptr;
    _sendEventArgs = nullptr;
    std::lock_guard lock(_queueMutex);
    SendQueue.clear();
}

void BaseSession::DoReceived(const Bytes& data) {
    _onReceived(shared_from_this(), data);
}

void BaseSession::DoSend() {
    if (EveSend) EveSend(shared_from_this());
}

std::optional<Bytes> BaseSession::NextMessage() {
    std::lock_guard lock(_queueMutex);
    if (SendQueue.empty()) return std::nullopt;
    Bytes next = std::move(SendQueue.front());
    SendQueue.pop_front();
    return next;
}

bool BaseSession::QueueEmpty() {
    std::lock_guard lock(_queueMutex);
    return SendQueue.empty();
}

}  // namespace game
