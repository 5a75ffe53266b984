/*
 * Renders a string on the first request for its pixel size and stamps it with the current frame on
 * each use, so that trimming can drop the stalest ones.
 */
#include "engine/gfx/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/gfx/Fonts.h"

namespace engine {

const Texture* TextCache::get(std::string_view utf8, int pixelSize) {
    if (utf8.empty()) return nullptr;
    std::string key = std::to_string(pixelSize);
    // The separator keeps size 14 with "2x" apart from size 142 with "x".
    key += '\x1f';
    key += utf8;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture.get();
    }
    TTF_Font* font = Fonts::get(pixelSize);
    // Not cached, so a later call asks for the font again.
    if (!font) return nullptr;
    const std::string text(utf8);
    auto texture =
        Texture::fromSurface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    const Texture* raw = texture.get();
    entries_.emplace(std::move(key), Entry{std::move(texture), frame_});
    return raw;
}

void TextCache::trim() {
    ++frame_;
    if (entries_.size() <= capacity_) return;
    std::vector<std::uint64_t> uses;
    uses.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) uses.push_back(entry.lastUse);
    const std::size_t drop = entries_.size() - capacity_;
    std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(drop - 1), uses.end());
    // Stamps 5, 9, 7, 9 with capacity 2 give drop 2 and cutoff 7. Entries tied with the cutoff go
    // too, so fewer than the capacity may remain.
    const std::uint64_t cutoff = uses[drop - 1];
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.lastUse <= cutoff ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace engine
