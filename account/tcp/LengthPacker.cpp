/*
 * Reads and builds frames made of a four-byte length and a body. Reading is incremental: the
 * counts of head and body bytes survive between calls, so a frame may arrive in pieces of any
 * size. Reset must come between two frames, as it clears those counts and the cached outgoing
 * frame.
 */
#include "account/tcp/LengthPacker.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace game {
namespace {

int readLittleEndian32(const std::array<std::uint8_t, LengthPacker::HeadLength>& bytes) {
    // Bytes 44, 1, 0, 0 give 44 + 256 = 300. Four bytes of 255 give -1, which ReadBuffer refuses.
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<int>(value);
}

}  // namespace

bool LengthPacker::ReadBuffer(const std::uint8_t* buffer, int& offset, int endOffset) {
    while (_readHeadLength < HeadLength && offset < endOffset) {
        HeadData[static_cast<std::size_t>(_readHeadLength++)] = buffer[offset++];
    }
    if (_readHeadLength < HeadLength) return true;

    // Without a body buffer the head has just been completed, so the length is checked and the
    // body allocated once per frame.
    if (!_data) {
        Size = readLittleEndian32(HeadData);
        if (Size < 0 || Size > _maxSize) {
            engine::Log::error("LengthPacker: frame length " + std::to_string(Size) +
                               " refused (allowed 0 to " + std::to_string(_maxSize) + ")");
            return false;
        }
        _data = Bytes(static_cast<std::size_t>(Size));
    }
    // For a body of 300 with 100 bytes read and 500 waiting, this takes 200; the other 300 belong
    // to the next frame and stay for the caller.
    const int count = std::min(Size - _readDataLength, endOffset - offset);
    if (count > 0) {
        std::memcpy(_data->data() + _readDataLength, buffer + offset, static_cast<std::size_t>(count));
        _readDataLength += count;
        offset += count;
    }
    return true;
}

bool LengthPacker::IsReadCompleted() const {
    // A length of 0 creates an empty body, so that frame is complete as soon as its head is.
    return _data.has_value() && _readDataLength == static_cast<int>(_data->size());
}

const Bytes* LengthPacker::GetBuffer() {
    if (!_data) return nullptr;
    // The frame is built on the first call and kept until Reset.
    if (!_buffer) {
        const auto head = GetHeadData();
        _buffer.emplace(head.begin(), head.end());
        _buffer->insert(_buffer->end(), _data->begin(), _data->end());
    }
    return &*_buffer;
}

void LengthPacker::Reset(std::optional<Bytes> data) {
    // The size is taken before the data is moved away.
    Size = data ? static_cast<int>(data->size()) : 0;
    BasePacker::Reset(std::move(data));
    _buffer.reset();
    HeadData = {};
    _readHeadLength = 0;
    _readDataLength = 0;
}

std::array<std::uint8_t, LengthPacker::HeadLength> LengthPacker::GetHeadData() const {
    const auto size = static_cast<std::uint32_t>(Size);
    return {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
            static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
}

}  // namespace game
