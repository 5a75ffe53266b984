/*
 * Deals out fixed-size blocks of one buffer by offset, reusing returned offsets before it cuts
 * fresh ones. The buffer never grows, so the block pointers stay valid.
 */
#include "account/tcp/BufferManager.h"

#include "account/tcp/IoOperation.h"

#include <stdexcept>

namespace game {

BufferManager::BufferManager(int blockCount, int blockSize)
    : _buffSize(blockSize),
      _bufferBlocks(static_cast<std::size_t>(blockCount) * static_cast<std::size_t>(blockSize)) {}

void BufferManager::SetBuffer(IoOperation& operation) {
    std::lock_guard lock(_mutex);
    int offset = 0;
    if (!_freeIndexPool.empty()) {
        offset = _freeIndexPool.back();
        _freeIndexPool.pop_back();
    } else {
        // With two blocks of 1024, fresh offsets are 0 and 1024; a third request would need 3072
        // of 2048 bytes and throws.
        if (static_cast<std::size_t>(_currentIndex) + static_cast<std::size_t>(_buffSize) >
            _bufferBlocks.size()) {
            throw std::runtime_error("Not enough memory to use");
        }
        offset = _currentIndex;
        _currentIndex += _buffSize;
    }
    operation.Buffer = _bufferBlocks.data();
    operation.Offset = offset;
    operation.BlockSize = _buffSize;
    operation.Count = 0;
}

void BufferManager::FreeBuffer(IoOperation& operation) {
    // Buffer is null after a free, so a repeated call cannot pool the same offset twice.
    if (operation.Buffer == nullptr) return;
    std::lock_guard lock(_mutex);
    _freeIndexPool.push_back(operation.Offset);
    operation.Buffer = nullptr;
    operation.Offset = 0;
    operation.BlockSize = 0;
    operation.Count = 0;
}

}  // namespace game
