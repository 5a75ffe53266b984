// A table file of any record type: its first byte picks the type, the rest is
// the file. A damaged file may only be refused with TableFormatError. The
// same bytes as a text: the vector and byte-at-a-time UTF-8 checks agree.

#include "core/common/Utf8.h"
#include "core/data/RecordType.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setMinLevel(engine::LogLevel::Error);
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return -1;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (game::utf8::isValid(text) != game::utf8::isValidScalar(text)) std::abort();
    const auto& types = game::allRecordTypes();
    const game::RecordType& type = *types[data[0] % types.size()];
    try {
        type.parse(game::TableBytes(data + 1, size - 1));
    } catch (const game::TableFormatError&) {
    }
    return 0;
}
