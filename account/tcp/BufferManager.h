#pragma once
// One preallocated buffer cut into equal blocks, handed to I/O operations.

#include "account/tcp/Bytes.h"

#include <mutex>
#include <vector>

namespace game {

struct IoOperation;

class BufferManager {
public:
    BufferManager(int blockCount, int blockSize);

    // Gives the operation a block; throws std::runtime_error when none is left.
    void SetBuffer(IoOperation& operation);
    void FreeBuffer(IoOperation& operation);

    int BlockSize() const { return _buffSize; }

private:
    int _buffSize;
    Bytes _bufferBlocks;
    std::mutex _mutex;
    std::vector<int> _freeIndexPool;
    int _currentIndex = 0;
};

}  // namespace game
