#pragma once

#include <string>

namespace game {

// One kind of pooled copy: the template's resource path, how many copies to
// make in advance and whether the pool may grow past them.
struct ObjectPoolItem {
    std::string objectToPool;
    int amountToPool = 0;
    bool shouldExpand = false;
};

}  // namespace game
