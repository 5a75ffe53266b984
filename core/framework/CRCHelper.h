#pragma once
// Checksums of byte arrays and files (CRC-32/MPEG-2) and file comparisons by them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace game {

class CRCHelper {
public:
    using Action = std::function<void()>;

    static std::uint32_t GetCrc32Value(std::span<const std::uint8_t> bytes);
    static std::uint32_t GetCrc32ValueFromFile(const std::filesystem::path& filePath);
    // Eight lower-case hex digits.
    static std::string GetCrc32X8(std::span<const std::uint8_t> bytes);
    static std::string GetCrc32FromFileX8(const std::filesystem::path& filePath);

    // True (and sameAction) when the file's checksum is crc; else false (and diffAction).
    static bool CompareFileCRC(const std::filesystem::path& filePath, std::uint32_t crc,
                               const Action& sameAction = {}, const Action& diffAction = {});
    static bool CompareFileAndFileCRC(const std::filesystem::path& path1, const std::filesystem::path& path2,
                                      const Action& sameAction = {}, const Action& diffAction = {});
    // "path1:crc1       path2:crc2" (checksums in decimal).
    static std::string LogConfigCRC(const std::filesystem::path& path1, const std::filesystem::path& path2);
};

}  // namespace game
