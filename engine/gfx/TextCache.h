#pragma once
// Rendered strings, white on transparent, so one texture serves every
// colour (the vertex colour tints it). Strings not drawn for a while are
// dropped once the cache is over its size.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/gfx/Texture.h"

namespace engine {

class TextCache {
public:
    explicit TextCache(std::size_t capacity = 1024) : capacity_(capacity) {}

    // nullptr for an empty string or without a font. Valid until trim().
    const Texture* get(std::string_view utf8, int pixelSize);
    // Call once per frame, after drawing: forgets the least recently drawn
    // strings beyond the capacity.
    void trim();

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUse = 0;
    };

    std::size_t capacity_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
