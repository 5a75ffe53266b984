#pragma once
// The receive, send and close chains shared by TCP socket objects. Every member
// here runs on the I/O thread.

#include "account/tcp/BaseSocket.h"
#include "account/tcp/ISession.h"

#include <atomic>
#include <unordered_set>

namespace game {

class TcpBase : public BaseSocket {
public:
    using BaseSocket::BaseSocket;

    // Ends the session that the operation serves; nothing without a session.
    virtual void Close(IoOperation* operation);

protected:
    void IO_Completed(IoOperation& operation) override;

    void PostSend(const std::shared_ptr<ISession>& session);
    void PostReceive(IoOperation& operation);

    void Track(const std::shared_ptr<ISession>& session) { _sessions.insert(session); }
    void CloseAllSessions();

    // Set while the object shuts down: sessions end without raising events.
    std::atomic<bool> _stopping{false};

private:
    auto Completion(IoOperation& operation, SocketAsyncOperation kind,
                    std::shared_ptr<boost::asio::ip::tcp::socket> socket);
    void ProcessSend(IoOperation& operation);
    void ProcessReceive(IoOperation& operation);

    std::unordered_set<std::shared_ptr<ISession>> _sessions;
};

}  // namespace game
