/*
 * Holds one block of bytes and the count of those already written. The caller alternates
 * WriteBuffer, which copies out what fits without moving that count, with ConfirmWriteLength,
 * which advances it, until IsWriteCompleted returns true. Reset starts a new block from its first
 * byte.
 */
#include "account/tcp/BasePacker.h"

#include <algorithm>
#include <cstring>

namespace game {

bool BasePacker::ReadBuffer(const std::uint8_t* buffer, int& offset, int endOffset) {
    _data = Bytes(buffer + offset, buffer + endOffset);
    offset = endOffset;
    return true;
}

void BasePacker::WriteBuffer(std::uint8_t* buffer, int offset, int endOffset, int& count) {
    count = 0;
    const Bytes* source = GetBuffer();
    if (source == nullptr) return;
    const int left = static_cast<int>(source->size()) - _writeBufferLength;
    // With 10 bytes held, 4 confirmed and room for 8, count is min(8, 6) = 6.
    count = std::min(endOffset - offset, left);
    if (count > 0)
        std::memcpy(buffer + offset, source->data() + _writeBufferLength, static_cast<std::size_t>(count));
}

void BasePacker::ConfirmWriteLength(int& writeLength) {
    const Bytes* source = GetBuffer();
    const int length = source == nullptr ? 0 : static_cast<int>(source->size());
    const int left = length - _writeBufferLength;
    if (writeLength < left) {
        _writeBufferLength += writeLength;
        writeLength = 0;
    } else {
        _writeBufferLength = length;
        // The surplus goes back to the caller: with 6 bytes left, confirming 9 completes the block
        // and leaves writeLength at 3.
        writeLength -= left;
    }
}

bool BasePacker::IsWriteCompleted() {
    const Bytes* source = GetBuffer();
    return source == nullptr || _writeBufferLength == static_cast<int>(source->size());
}

const Bytes* BasePacker::GetBuffer() {
    return _data ? &*_data : nullptr;
}

void BasePacker::Reset(std::optional<Bytes> data) {
    _data = std::move(data);
    _writeBufferLength = 0;
}

}  // namespace game
