#pragma once
// CRC-32/MPEG-2: polynomial 0x04C11DB7 most significant bit first, start
// 0xFFFFFFFF, no reflection, no final inversion. (zlib's crc32 is the
// reflected variant and gives other values.)

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace game {

class CRC32 {
public:
    static constexpr std::uint32_t kPolynomial = 0x04C11DB7;
    static constexpr std::uint32_t kStart = 0xFFFFFFFF;

    static const std::array<std::uint32_t, 256>& crcTable();

    static std::uint32_t GetCRC32(std::span<const std::uint8_t> bytes);
    // Throws std::runtime_error when the file cannot be opened or read.
    static std::uint32_t GetCRC32FromFile(const std::filesystem::path& filePath);

private:
    static std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes);
};

}  // namespace game
