#pragma once

#include <cstdint>

namespace game {

// Curve of a counting number.
enum class ChangeType : std::int32_t { Linear = 0, Easein = 1, Easeout = 2 };

}  // namespace game
