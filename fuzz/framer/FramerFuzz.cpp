// A received TCP stream cut into length-prefixed messages, handed in pieces
// whose sizes the input picks. Every message read must be sent back framed
// exactly as it came, and the packer must stop only on a refused length.

#include "account/tcp/LengthPacker.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size < 2) return -1;
    // The first byte sets the piece size; a small bound keeps huge frames cheap.
    const int piece = 1 + data[0] % 64;
    game::LengthPacker packer(4096);
    const std::uint8_t* stream = data + 1;
    const int length = static_cast<int>(size - 1);
    int offset = 0;
    int messageStart = 0;
    while (offset < length) {
        const int end = std::min(length, offset + piece);
        while (offset < end) {
            if (!packer.ReadBuffer(stream, offset, end)) return 0;
            if (!packer.IsReadCompleted()) continue;
            const game::Bytes* framed = packer.GetBuffer();
            const auto taken = static_cast<std::size_t>(offset - messageStart);
            if (!framed || framed->size() != taken ||
                std::memcmp(framed->data(), stream + messageStart, taken) != 0)
                std::abort();
            packer.Reset(std::nullopt);
            messageStart = offset;
        }
    }
    return 0;
}
