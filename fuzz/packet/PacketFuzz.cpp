// A server packet header and its gzip body, the gzip reader on its own, and
// Base64 with gzip: broken input is refused, never read past, and whatever
// gzip writes it reads back.

#include "account/packet/GZipUtils.h"
#include "account/packet/TovrinPacketExtension.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Small enough that a gzip bomb is refused at once.
constexpr std::size_t kMaxBody = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const game::Bytes bytes(data, data + size);

    std::int16_t status = 0;
    std::int16_t id = 0;
    std::string route;
    game::Bytes body;
    game::TovrinPacketExtension::ParseSCPacketHeader(bytes, status, id, route, body, kMaxBody);

    if (const auto inflated = game::GZipUtils::UnGZip(bytes, kMaxBody)) {
        if (inflated->size() > kMaxBody) std::abort();
    }
    const std::string text(bytes.begin(), bytes.end());
    game::GZipUtils::Base64DecodeWithUnGZip(text);

    const auto back = game::GZipUtils::UnGZip(game::GZipUtils::GZip(bytes), size + 1);
    if (!back || *back != bytes) std::abort();
    const auto textBack =
        game::GZipUtils::Base64DecodeWithUnGZip(game::GZipUtils::GZipWithBase64Encode(text));
    if (!textBack || *textBack != text) std::abort();
    return 0;
}
