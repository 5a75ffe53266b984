/*
 * Turns resource paths into shared textures and sprites and remembers the answers, failures
 * included. A sprite request tries the sprite map, then the texture map, and only when both miss
 * is a file sought, read and decoded. The maps are keyed by the path as asked for, not by the file
 * found. Clearing them drops only the cache's own references, so a sprite still held elsewhere
 * keeps its texture.
 */
#include "engine/gfx/Sprite.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

struct SpriteCache {
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites;
};

// Sprites are looked up on the main thread only.
SpriteCache& cache() {
    static SpriteCache c;
    return c;
}

std::optional<std::string> findImageFile(std::string_view path) {
    if (Resources::exists(path)) return std::string(path);
    std::string withExtension = std::string(path) + ".png";
    if (Resources::exists(withExtension)) return withExtension;
    return std::nullopt;
}

std::shared_ptr<const Texture> decodeFile(std::string_view path) {
    const auto file = findImageFile(path);
    if (!file) {
        Log::error("image missing: " + std::string(path));
        return nullptr;
    }
    const auto bytes = Resources::loadBytes(*file);
    auto texture = bytes ? Texture::decode(*bytes) : nullptr;
    if (!texture) Log::error("image unreadable: " + *file);
    return texture;
}

}  // namespace

UvRect Sprite::uv() const {
    // Without pixels to divide by, the default rectangle stands for the whole texture.
    if (!texture || texture->width() == 0 || texture->height() == 0) return {};
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // A 32 pixel wide region at x 32 of a 128 pixel texture gives u from 0.25 to 0.5.
    return {region.x / w, region.y / h, (region.x + region.width) / w, (region.y + region.height) / h};
}

std::shared_ptr<const Sprite> Sprite::whole(std::string path, std::shared_ptr<const Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    // The name is cut from the path before the next line moves the path away.
    sprite->name = std::string(lastPathPart(path));
    sprite->path = std::move(path);
    if (texture) {
        sprite->region = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    sprite->texture = std::move(texture);
    return sprite;
}

std::string_view lastPathPart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // A dot in first place is kept: ".png" stays whole, while "Icons/W001A.png" gives "W001A".
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

std::shared_ptr<const Texture> Sprites::texture(std::string_view path) {
    auto& textures = cache().textures;
    const std::string key(path);
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    auto texture = decodeFile(path);
    // A null result is stored too, so a missing image costs one search and one log line until
    // clear().
    textures.emplace(key, texture);
    return texture;
}

std::shared_ptr<const Sprite> Sprites::load(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& sprites = cache().sprites;
    const std::string key(path);
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    auto tex = texture(path);
    std::shared_ptr<const Sprite> sprite = tex ? Sprite::whole(key, std::move(tex)) : nullptr;
    sprites.emplace(key, sprite);
    return sprite;
}

void Sprites::clear() {
    cache().sprites.clear();
    cache().textures.clear();
}

}  // namespace engine
