#pragma once
// Gzip (RFC 1952) of byte arrays, and gzip paired with Base64 for text.

#include "account/packet/PacketConstant.h"

#include <cstddef>
#include <optional>
#include <string>

namespace game {

class GZipUtils {
public:
    // The most bytes a decompression may produce; a larger body is refused
    // rather than grown without bound.
    static constexpr std::size_t DefaultMaxSize = 16u << 20;
    static constexpr std::size_t ReadPieceSize = 8192;

    // An empty array gives the gzip stream of nothing.
    static Bytes GZip(const Bytes& bytes);
    // Empty input gives an empty array; broken, truncated or oversized input gives none.
    static std::optional<Bytes> UnGZip(const Bytes& bytes, std::size_t maxSize = DefaultMaxSize);

    static std::string GZipWithBase64Encode(const std::string& text);
    // The inverse of GZipWithBase64Encode; none when the text is not Base64 of a gzip stream.
    static std::optional<std::string> Base64DecodeWithUnGZip(const std::string& text);

    static std::string Base64Encode(const Bytes& bytes);
    static std::optional<Bytes> Base64Decode(const std::string& text);
};

}  // namespace game
