#pragma once
// Counts heap allocations while switched on. Linking this library replaces the
// program's global operator new and delete, so it belongs in its own test or
// benchmark binary.

#include <cstdint>

namespace engine::testing {

class AllocationCounter {
public:
    static void start();  // resets the count and starts counting
    static std::uint64_t stop();  // stops counting and returns the count
    static std::uint64_t count();
};

}  // namespace engine::testing
