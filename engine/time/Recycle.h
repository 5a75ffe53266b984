#pragma once
// Entry recycling for the schedulers, which must not allocate in an idle frame.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A recycled entry when there is one, else a new one.
template <class T>
std::unique_ptr<T> takeRecycled(std::vector<std::unique_ptr<T>>& spare) {
    if (spare.empty()) return std::make_unique<T>();
    std::unique_ptr<T> entry = std::move(spare.back());
    spare.pop_back();
    return entry;
}

// Moves the entries that are over from `live` to `spare`, keeping the order of
// the rest, without a temporary buffer.
template <class T, class IsOver, class Reset>
void recycleFinished(std::vector<std::unique_ptr<T>>& live, std::vector<std::unique_ptr<T>>& spare,
                     IsOver isOver, Reset reset) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (!isOver(*live[i])) {
            if (i != kept) std::swap(live[kept], live[i]);
            ++kept;
        }
    }
    for (std::size_t i = kept; i < live.size(); ++i) {
        reset(*live[i]);
        spare.push_back(std::move(live[i]));
    }
    live.resize(kept);
}

}  // namespace engine
