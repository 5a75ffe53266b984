/*
 * Puts CRC32 results into hex text, comparisons and a summary line. File checksums are computed
 * anew on each call, with nothing cached. The exception for an unreadable file passes through to
 * the caller, so a comparison then runs neither action. Files count as the same when their
 * checksums are equal; their bytes are not compared.
 */
#include "core/framework/CRCHelper.h"

#include <cstdio>

#include "core/framework/CRC32.h"

namespace game {
namespace {

std::string Hex8(std::uint32_t value) {
    char buffer[16];
    // Zero padding keeps the width fixed, so 255 gives "000000ff".
    std::snprintf(buffer, sizeof buffer, "%08x", value);
    return buffer;
}

bool Report(bool same, const CRCHelper::Action& sameAction, const CRCHelper::Action& diffAction) {
    const CRCHelper::Action& action = same ? sameAction : diffAction;
    // Calling an empty std::function would throw std::bad_function_call, so an action left at its
    // default is skipped.
    if (action) action();
    return same;
}

}  // namespace

std::uint32_t CRCHelper::GetCrc32Value(std::span<const std::uint8_t> bytes) {
    return CRC32::GetCRC32(bytes);
}

std::uint32_t CRCHelper::GetCrc32ValueFromFile(const std::filesystem::path& filePath) {
    return CRC32::GetCRC32FromFile(filePath);
}

std::string CRCHelper::GetCrc32X8(std::span<const std::uint8_t> bytes) {
    return Hex8(GetCrc32Value(bytes));
}

std::string CRCHelper::GetCrc32FromFileX8(const std::filesystem::path& filePath) {
    return Hex8(GetCrc32ValueFromFile(filePath));
}

bool CRCHelper::CompareFileCRC(const std::filesystem::path& filePath, std::uint32_t crc,
                               const Action& sameAction, const Action& diffAction) {
    return Report(GetCrc32ValueFromFile(filePath) == crc, sameAction, diffAction);
}

bool CRCHelper::CompareFileAndFileCRC(const std::filesystem::path& path1, const std::filesystem::path& path2,
                                      const Action& sameAction, const Action& diffAction) {
    // The operands of == may be evaluated in either order, so when both files are unreadable the
    // exception may come from either one.
    return Report(GetCrc32ValueFromFile(path1) == GetCrc32ValueFromFile(path2), sameAction, diffAction);
}

std::string CRCHelper::LogConfigCRC(const std::filesystem::path& path1, const std::filesystem::path& path2) {
    return path1.string() + ":" + std::to_string(GetCrc32ValueFromFile(path1)) + "       " + path2.string() +
           ":" + std::to_string(GetCrc32ValueFromFile(path2));
}

}  // namespace game
