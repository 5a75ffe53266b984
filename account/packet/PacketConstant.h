#pragma once
// Widths in bytes of the header fields of the route-based packets.

#include <cstdint>
#include <vector>

namespace game {

using Bytes = std::vector<std::uint8_t>;

struct PacketConstant {
    static constexpr std::int16_t MessageIdLength = 2;
    static constexpr std::int16_t RoutePlaceHolderLength = 1;
    static constexpr std::int16_t CodePlaceHolderLength = 2;
    static constexpr std::int16_t SCDataPlaceHolderLength = 4;
    static constexpr std::int16_t CompressPlaceHolderLength = 1;
};

}  // namespace game
