/*
 * Sets up the resources that all connections of a socket object share and runs the thread that
 * completes their I/O. The constructor creates two operations for each allowed connection, ties
 * each to its own buffer block and puts them in a pool. An operation leaves the pool through
 * TakeOperation and comes back either at once or, when a call is still in flight, through
 * FinishCall. The work guard keeps the thread running while idle until StopIoThread drops it.
 */
#include "account/tcp/BaseSocket.h"

#include "engine/base/Log.h"

#include <stdexcept>

namespace game {
namespace {

// Two operations per connection: one receives, one sends.
constexpr int OperationsPerConnection = 2;

// Runs while _options is initialized, before the semaphore and the buffer are built from the same
// numbers, so a zero or negative count never reaches them.
const SocketOptions& checked(const SocketOptions& options) {
    if (options.MaxConnectionNum < 1 || options.BlockSize < 1) {
        throw std::invalid_argument("SocketOptions: MaxConnectionNum and BlockSize must be at least 1");
    }
    return options;
}

}  // namespace

BaseSocket::BaseSocket(SocketOptions options)
    : _options(checked(options)),
      Semaphore(options.MaxConnectionNum),
      _bufferManager(OperationsPerConnection * options.MaxConnectionNum, options.BlockSize),
      _work(boost::asio::make_work_guard(_io)) {
    // The default 5000 connections give 10000 operations.
    const int count = OperationsPerConnection * _options.MaxConnectionNum;
    _operations.reserve(static_cast<std::size_t>(count));
    EventArgsPool.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto operation = std::make_unique<IoOperation>();
        _bufferManager.SetBuffer(*operation);
        EventArgsPool.push_back(operation.get());
        _operations.push_back(std::move(operation));
    }
    _ioThread = std::thread([this] {
        // An exception from a handler leaves run(); it is logged and run() is entered again, so
        // one failing callback does not stop the other connections. A normal return means that no
        // work is left.
        for (;;) {
            try {
                _io.run();
                return;
            } catch (const std::exception& e) {
                engine::Log::error(std::string("socket I/O thread: ") + e.what());
            }
        }
    });
}

BaseSocket::~BaseSocket() {
    StopIoThread();
}

IoOperation* BaseSocket::TakeOperation() {
    std::lock_guard lock(_poolMutex);
    if (EventArgsPool.empty()) return nullptr;
    IoOperation* operation = EventArgsPool.back();
    EventArgsPool.pop_back();
    return operation;
}

void BaseSocket::GiveBackOperation(IoOperation& operation) {
    operation.Socket.reset();
    operation.UserToken.reset();
    // The pending call still uses the block, so handing the operation to another session now would
    // mix their data.
    if (operation.Pending) {
        operation.ReturnWhenDone = true;
    } else {
        ReturnToPool(operation);
    }
}

bool BaseSocket::FinishCall(IoOperation& operation) {
    operation.Pending = false;
    if (!operation.ReturnWhenDone) return true;
    operation.ReturnWhenDone = false;
    ReturnToPool(operation);
    return false;
}

void BaseSocket::ReturnToPool(IoOperation& operation) {
    std::lock_guard lock(_poolMutex);
    EventArgsPool.push_back(&operation);
}

void BaseSocket::StopIoThread() {
    _work.reset();
    // A second call finds the thread already joined and returns.
    if (!_ioThread.joinable()) return;
    // A thread cannot join itself, so the process ends here.
    if (OnIoThread()) {
        engine::Log::error("a socket object was destroyed by one of its own callbacks");
        std::terminate();
    }
    _ioThread.join();
}

}  // namespace game
