#pragma once
// One reusable asynchronous socket operation: a block of the shared buffer, the
// result of its last call, the socket it works on and the session it serves.

#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

#include <cstdint>
#include <memory>

namespace game {

class ISession;

enum class SocketAsyncOperation { None, Connect, Receive, Send };

struct IoOperation {
    std::uint8_t* Buffer = nullptr;  // start of the whole shared buffer
    int Offset = 0;                  // this operation's block inside it
    int BlockSize = 0;
    int Count = 0;  // bytes the next send carries
    int BytesTransferred = 0;
    SocketAsyncOperation LastOperation = SocketAsyncOperation::None;
    boost::system::error_code SocketError;
    std::shared_ptr<boost::asio::ip::tcp::socket> Socket;
    std::shared_ptr<ISession> UserToken;

    // A call is in flight; an operation given back meanwhile returns to the pool
    // only when that call completes, so no two sessions share it.
    bool Pending = false;
    bool ReturnWhenDone = false;

    std::uint8_t* Block() const { return Buffer + Offset; }
};

}  // namespace game
