#pragma once
// The device's unique id, which the visitor key starts with. The desktop has
// none to give, so a random one is made on the first start and kept in the
// saved preferences ("DeviceUID"); every later start gives the same one.

#include <string>

namespace game {

std::string DeviceUniqueIdentifier();

}  // namespace game
