/*
 * Computes the checksum a byte at a time from a 256-entry table built at compile time; a file is
 * read whole and then handled as one array.
 */
#include "core/framework/CRC32.h"

#include <stdexcept>

#include "engine/base/ReadFile.h"

namespace game {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        // An entry is what eight shifts leave of its index placed in the top byte; entry 1 equals
        // kPolynomial, since only the last shift pushes its bit out.
        std::uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ CRC32::kPolynomial : crc << 1;
        table[i] = crc;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

const std::array<std::uint32_t, 256>& CRC32::crcTable() {
    return kTable;
}

std::uint32_t CRC32::Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    // The register's top byte selects the entry together with the new byte; empty input returns
    // crc unchanged, so GetCRC32 then gives kStart.
    for (const std::uint8_t b : bytes) crc = kTable[((crc >> 24) ^ b) & 0xFF] ^ (crc << 8);
    return crc;
}

std::uint32_t CRC32::GetCRC32(std::span<const std::uint8_t> bytes) {
    return Update(kStart, bytes);
}

std::uint32_t CRC32::GetCRC32FromFile(const std::filesystem::path& filePath) {
    const auto bytes = engine::readFileBytes(filePath);
    if (!bytes) throw std::runtime_error("CRC32: cannot read " + filePath.string());
    return GetCRC32(*bytes);
}

}  // namespace game
