/*
 * Converts integers to and from bytes with the highest byte first, whatever the byte order of the
 * machine. The writer appends to its own array, while the reader moves a position through an array
 * it only refers to, so that array must outlive it. A read checks the remaining length before it
 * touches the output or the position.
 */
#include "account/packet/BigEndian.h"

namespace game {

void BigEndianWriter::WriteInt16(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    _bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    _bytes.push_back(static_cast<std::uint8_t>(bits));
}

void BigEndianWriter::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // The shifts run 24, 16, 8, 0, so 1000 is written as 00 00 03 E8.
    for (int shift = 24; shift >= 0; shift -= 8) _bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void BigEndianWriter::WriteBytes(std::string_view bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

bool BigEndianReader::ReadByte(std::uint8_t& value) {
    if (Remaining() < 1) return false;
    value = _bytes[_position++];
    return true;
}

bool BigEndianReader::ReadInt16(std::int16_t& value) {
    if (Remaining() < 2) return false;
    value = static_cast<std::int16_t>(
        static_cast<std::uint16_t>((_bytes[_position] << 8) | _bytes[_position + 1]));
    _position += 2;
    return true;
}

bool BigEndianReader::ReadInt32(std::int32_t& value) {
    if (Remaining() < 4) return false;
    std::uint32_t bits = 0;
    // The bits gather in an unsigned value, so a set top bit does not disturb the shifts: 00 00 03
    // E8 goes 0, 0, 3, 1000.
    for (int i = 0; i < 4; ++i) bits = (bits << 8) | _bytes[_position + static_cast<std::size_t>(i)];
    value = static_cast<std::int32_t>(bits);
    _position += 4;
    return true;
}

bool BigEndianReader::ReadText(std::size_t count, std::string& text) {
    // A count of zero succeeds with an empty text.
    if (Remaining() < count) return false;
    text.assign(_bytes.begin() + static_cast<long>(_position),
                _bytes.begin() + static_cast<long>(_position + count));
    _position += count;
    return true;
}

}  // namespace game
