/*
 * Compresses and expands byte arrays in memory with zlib and carries the result as text through
 * OpenSSL's Base64 block functions. Encoding runs GZip and then Base64Encode; decoding runs
 * Base64Decode and then UnGZip, and stops at the first step that fails. The functions keep no
 * state between calls. Each zlib stream that was started is ended on every return path, which
 * frees its internal memory.
 */
#include "account/packet/GZipUtils.h"

#include "engine/base/Log.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <climits>
#include <cstring>

namespace game {
namespace {

using engine::Log;

// zlib's window bits plus 16 select the gzip wrapper instead of zlib's own.
constexpr int GzipWindowBits = MAX_WBITS + 16;
// The level deflateInit uses by default; deflateInit2 wants it given.
constexpr int DefaultMemoryLevel = 8;
constexpr std::size_t Base64GroupIn = 3;
constexpr std::size_t Base64GroupOut = 4;

Bytes toBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace

Bytes GZipUtils::GZip(const Bytes& bytes) {
    // zlib counts the available input in an unsigned int, so a larger size would be cut by the
    // cast below.
    if (bytes.size() > UINT_MAX) {
        Log::error("GZip: input too large");
        return {};
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, DefaultMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        Log::error("GZip: compressor could not start");
        return {};
    }
    // The bound covers the worst case for this stream's settings, so a single deflate call with
    // Z_FINISH can complete. It is asked for after deflateInit2 because it depends on those
    // settings.
    Bytes out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    // The cast only satisfies zlib's pointer type; deflate does not write to its input.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        Log::error("GZip: compression did not finish");
        return {};
    }
    return out;
}

std::optional<Bytes> GZipUtils::UnGZip(const Bytes& bytes, std::size_t maxSize) {
    if (bytes.empty()) return Bytes{};
    if (bytes.size() > UINT_MAX) {
        Log::error("UnGZip: input too large");
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        Log::error("UnGZip: decompressor could not start");
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    Bytes out;
    Bytef piece[ReadPieceSize];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = piece;
        stream.avail_out = sizeof piece;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;  // broken, or input ended inside the stream
        const std::size_t produced = sizeof piece - stream.avail_out;
        // Checked before the piece is added, so the array never grows past maxSize; a body of
        // exactly maxSize bytes is accepted.
        if (out.size() + produced > maxSize) {
            Log::error("UnGZip: body exceeds " + std::to_string(maxSize) + " bytes; refused");
            inflateEnd(&stream);
            return std::nullopt;
        }
        out.insert(out.end(), piece, piece + produced);
    }
    inflateEnd(&stream);
    // Reached with another result when the data is corrupt or ends early. What was expanded so far
    // is dropped, not returned as a partial body.
    if (result != Z_STREAM_END) {
        Log::error("UnGZip: not a whole gzip stream");
        return std::nullopt;
    }
    return out;
}

std::string GZipUtils::GZipWithBase64Encode(const std::string& text) {
    // A failed compression shows as an empty string, since even an empty text compresses to a gzip
    // stream with a header and trailer.
    return Base64Encode(GZip(toBytes(text)));
}

std::optional<std::string> GZipUtils::Base64DecodeWithUnGZip(const std::string& text) {
    const auto compressed = Base64Decode(text);
    if (!compressed) return std::nullopt;
    const auto plain = UnGZip(*compressed);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::string GZipUtils::Base64Encode(const Bytes& bytes) {
    // Groups are rounded up, and one more byte takes the NUL that EVP_EncodeBlock appends. Five
    // bytes need (5 + 2) / 3 * 4 + 1 = 9, and the resize below cuts that to 8.
    std::string out((bytes.size() + Base64GroupIn - 1) / Base64GroupIn * Base64GroupOut + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::optional<Bytes> GZipUtils::Base64Decode(const std::string& text) {
    if (text.size() % Base64GroupOut != 0 || text.size() > INT_MAX) {
        Log::error("Base64: text length is not a whole number of groups");
        return std::nullopt;
    }
    Bytes out(text.size() / Base64GroupOut * Base64GroupIn);
    const int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) {
        Log::error("Base64: not Base64 text");
        return std::nullopt;
    }
    // The block decoder counts the padding as zero bytes.
    std::size_t padding = 0;
    // "TWE=" decodes to 3 bytes with one padding sign, which leaves the 2 bytes of "Ma". A group
    // holds at most two such signs, so the count stops there.
    for (auto it = text.rbegin(); it != text.rend() && *it == '=' && padding < 2; ++it) ++padding;
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

}  // namespace game
