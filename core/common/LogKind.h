#pragma once
// The channels of the game's coloured log. The values are stable: they pick
// the colour, and values outside the list still log (in white, by number).

#include <cstdint>

namespace game {

enum class LogKind : std::int32_t {
    MainThread = 0,
    Network = 1,
    Hotfix = 2,
    ABPackage = 3,
    ABLoader = 4,
    Tab = 5,
    IL = 6,
    Error = 7,
    Share = 8,
    Account = 9,
    ILRuntime = 10,
    Property = 11,
    Fight = 12,
    Push = 13,
};

// "MainThread" for the listed kinds, nothing for any other value.
const char* logKindName(LogKind kind);

}  // namespace game
