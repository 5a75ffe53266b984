#pragma once
// Checks of the world's usage rules. In debug builds a broken rule logs the
// reason and aborts, so the mistake shows where it is made; release builds
// skip them.

namespace engine {

#ifdef NDEBUG
inline constexpr bool kEcsChecks = false;
#else
inline constexpr bool kEcsChecks = true;
#endif

[[noreturn]] void ecsFail(const char* what);

inline void ecsCheck(bool ok, const char* what) {
    if constexpr (kEcsChecks) {
        if (!ok) ecsFail(what);
    }
}

}  // namespace engine
