/*
 * Remembers the latest keep-awake request and passes it to the platform switch, if set.
 */
#include "lobby/shell/ScreenAwake.h"

namespace game {

void ScreenAwake::Keep(bool on) {
    kept_ = on;
    if (switch_) switch_(on);
}

void ScreenAwake::SetSwitch(std::function<void(bool)> platformSwitch) {
    switch_ = std::move(platformSwitch);
}

}  // namespace game
