#pragma once
// What every socket object owns: its options, the bound on open connections,
// one preallocated buffer, the pool of I/O operations that use its blocks, and
// the I/O thread on which every socket operation completes.

#include "account/tcp/BufferManager.h"
#include "account/tcp/IoOperation.h"
#include "account/tcp/SocketOptions.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

namespace game {

class BaseSocket {
public:
    explicit BaseSocket(SocketOptions options);
    virtual ~BaseSocket();
    BaseSocket(const BaseSocket&) = delete;
    BaseSocket& operator=(const BaseSocket&) = delete;

    const SocketOptions& Options() const { return _options; }
    boost::asio::io_context::executor_type Executor() { return _io.get_executor(); }

protected:
    virtual void IO_Completed(IoOperation& operation) = 0;

    bool TryEnterSemaphore() { return Semaphore.try_acquire(); }
    void ReleaseSemaphore() { Semaphore.release(); }

    // Null when every operation is in use.
    IoOperation* TakeOperation();
    // Clears the operation's socket and session; it is reused once no call is in flight.
    void GiveBackOperation(IoOperation& operation);
    // Runs when a call on the operation completes; false when the operation was
    // given back meanwhile and the completion must be ignored.
    bool FinishCall(IoOperation& operation);

    bool OnIoThread() const { return std::this_thread::get_id() == _ioThread.get_id(); }
    // Lets the queued work finish, then joins the I/O thread.
    void StopIoThread();

    boost::asio::io_context _io;

private:
    void ReturnToPool(IoOperation& operation);

    SocketOptions _options;
    std::counting_semaphore<> Semaphore;
    BufferManager _bufferManager;
    std::vector<std::unique_ptr<IoOperation>> _operations;
    std::mutex _poolMutex;
    std::vector<IoOperation*> EventArgsPool;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> _work;
    std::thread _ioThread;
};

}  // namespace game
