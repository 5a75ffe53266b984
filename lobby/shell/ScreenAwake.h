#pragma once
// Keeps the screen from sleeping while the lobby is open. The platform's
// switch plugs in through SetSwitch; without one the request is only kept.

#include <functional>

namespace game {

class ScreenAwake {
public:
    static void Keep(bool on);
    static bool Kept() { return kept_; }
    static void SetSwitch(std::function<void(bool)> platformSwitch);

private:
    static inline bool kept_ = false;
    static inline std::function<void(bool)> switch_;
};

}  // namespace game
