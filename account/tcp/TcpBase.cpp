/*
 * Drives each connection as two independent loops on the I/O thread. A finished receive is passed
 * to its session and the next one is posted; a finished send is confirmed and posted again while
 * the session has more. Both completions go through FinishCall first, which filters out operations
 * given back while their call was in flight. Errors, a closed peer and an unreadable stream all
 * end in Close, which returns everything the session held.
 */
#include "account/tcp/TcpBase.h"

#include "engine/base/Log.h"

#include <boost/asio/buffer.hpp>

#include <stdexcept>

namespace game {

void TcpBase::IO_Completed(IoOperation& operation) {
    switch (operation.LastOperation) {
        case SocketAsyncOperation::Send:
            ProcessSend(operation);
            return;
        case SocketAsyncOperation::Receive:
            ProcessReceive(operation);
            return;
        default:
            throw std::logic_error("该 socket 执行了意料之外的操作");
    }
}

// The handler keeps the socket alive until the call completes.
auto TcpBase::Completion(IoOperation& operation, SocketAsyncOperation kind,
                         std::shared_ptr<boost::asio::ip::tcp::socket> socket) {
    return [this, &operation, kind, socket](const boost::system::error_code& ec, std::size_t n) {
        // Must come first: after a close the operation has no session or socket, and this call may
        // be what returns it to the pool.
        if (!FinishCall(operation)) return;
        operation.LastOperation = kind;
        operation.SocketError = ec;
        operation.BytesTransferred = static_cast<int>(n);
        IO_Completed(operation);
    };
}

void TcpBase::PostReceive(IoOperation& operation) {
    // A closed operation has no socket, so the receive loop ends here.
    auto socket = operation.Socket;
    if (!socket) return;
    operation.Pending = true;
    socket->async_read_some(
        boost::asio::buffer(operation.Block(), static_cast<std::size_t>(operation.BlockSize)),
        Completion(operation, SocketAsyncOperation::Receive, socket));
}

void TcpBase::ProcessReceive(IoOperation& operation) {
    // Zero bytes means that the peer has ended its side of the stream.
    if (operation.BytesTransferred == 0 || operation.SocketError) {
        Close(&operation);
        return;
    }
    if (!operation.Socket) return;
    if (!operation.UserToken->Receive(operation)) {
        engine::Log::error("TcpClient: the peer's stream cannot be read; closing the session");
        Close(&operation);
        return;
    }
    PostReceive(operation);
}

void TcpBase::PostSend(const std::shared_ptr<ISession>& session) {
    if (!session->IsConnect()) return;
    IoOperation* operation = session->SendEventArgs();
    // The send operation is taken at the first send and kept until the close, so a session that
    // never sends uses only one.
    if (operation == nullptr) {
        operation = TakeOperation();
        if (operation == nullptr) {
            engine::Log::error("TcpClient: no free I/O operation to send with; closing the session");
            // This session has no send operation, so its receive operation identifies it to Close.
            Close(session->ReceiveEventArgs());
            return;
        }
        operation->UserToken = session;
        operation->Socket = session->Socket();
        session->SetSendEventArgs(operation);
    }
    auto socket = operation->Socket;
    if (!socket) return;
    // Send returns false when the queue is empty. EndSendChain then gives up the chain, or returns
    // true if a message slipped in meanwhile, and the loop tries again.
    while (!session->Send(*operation, Options().BlockSize)) {
        if (!session->EndSendChain()) return;
    }
    operation->Pending = true;
    socket->async_write_some(
        boost::asio::buffer(operation->Block(), static_cast<std::size_t>(operation->Count)),
        Completion(*operation, SocketAsyncOperation::Send, socket));
}

void TcpBase::ProcessSend(IoOperation& operation) {
    if (operation.SocketError) {
        Close(&operation);
        return;
    }
    const auto session = operation.UserToken;
    if (!session) return;
    // True covers both an unsent rest and a new message; PostSend fills the block again in either
    // case.
    if (session->SendConfirm(operation, Options().BlockSize)) PostSend(session);
}

void TcpBase::Close(IoOperation* operation) {
    // GiveBackOperation clears UserToken, so a second close of the same session stops here and the
    // semaphore is released only once.
    if (operation == nullptr || !operation->UserToken) return;
    // A copy, not a reference, because giving the operations back drops their hold on the session.
    const auto session = operation->UserToken;
    IoOperation* sendOperation = session->SendEventArgs();
    IoOperation* receiveOperation = session->ReceiveEventArgs();
    session->SetSendEventArgs(nullptr);
    session->SetReceiveEventArgs(nullptr);
    // The operations are given back before the socket closes; calls that the close cancels then
    // end quietly in FinishCall.
    if (sendOperation) GiveBackOperation(*sendOperation);
    if (receiveOperation) GiveBackOperation(*receiveOperation);

    if (const auto socket = session->Socket()) {
        boost::system::error_code ignored;
        socket->shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        socket->close(ignored);
    }
    // The slot is free before the event, so a handler may connect again at once.
    ReleaseSemaphore();
    _sessions.erase(session);
    session->Disconnected(!_stopping.load());
}

void TcpBase::CloseAllSessions() {
    // Close erases from _sessions, which would break a loop over the set itself.
    const auto sessions = _sessions;
    for (const auto& session : sessions) Close(session->ReceiveEventArgs());
}

}  // namespace game
