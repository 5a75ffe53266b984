#pragma once
// Big-endian integers in and out of byte arrays; reads are bounds-checked.

#include "account/packet/PacketConstant.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class BigEndianWriter {
public:
    void WriteByte(std::uint8_t value) { _bytes.push_back(value); }
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    void WriteBytes(std::string_view bytes);

    const Bytes& Data() const { return _bytes; }
    Bytes Take() { return std::move(_bytes); }

private:
    Bytes _bytes;
};

class BigEndianReader {
public:
    explicit BigEndianReader(const Bytes& bytes) : _bytes(bytes) {}

    // Each read is false, and reads nothing, when too few bytes are left.
    bool ReadByte(std::uint8_t& value);
    bool ReadInt16(std::int16_t& value);
    bool ReadInt32(std::int32_t& value);
    bool ReadText(std::size_t count, std::string& text);

    std::size_t Remaining() const { return _bytes.size() - _position; }
    std::size_t Position() const { return _position; }

private:
    const Bytes& _bytes;
    std::size_t _position = 0;
};

}  // namespace game
