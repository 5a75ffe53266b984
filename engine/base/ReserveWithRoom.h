#pragma once
// Growing a reused list ahead of need.

#include <cstddef>
#include <vector>

namespace engine {

// Twice what is needed when it grows, so that lists whose size swings a little
// from step to step stop allocating after their first steps (a resize alone
// can grow to the exact size, and so again at every new high).
template <class T>
void reserveWithRoom(std::vector<T>& list, std::size_t needed) {
    if (list.capacity() < needed) list.reserve(2 * needed);
}

}  // namespace engine
