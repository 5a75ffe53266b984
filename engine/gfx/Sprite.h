#pragma once
// A sprite is a region of a texture, known by the resource path it was loaded
// from ("Icons/W001A") and its name (the path's last part, "W001A"), which
// screens read back.

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/gfx/Texture.h"

namespace engine {

// Texture coordinates of a region, 0..1, v from the image's top.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

struct Sprite {
    std::string path;
    std::string name;
    std::shared_ptr<const Texture> texture;
    // Pixels of the texture, x and y from its top-left corner.
    Rect region;

    Vec2 size() const { return {region.width, region.height}; }
    UvRect uv() const;

    // A sprite over a whole texture, named after the last part of the path.
    static std::shared_ptr<const Sprite> whole(std::string path, std::shared_ptr<const Texture> texture);
};

std::string_view lastPathPart(std::string_view path);

// Sprites by resource path, each decoded once. "Icons/W001A" finds
// "Icons/W001A.png" too. A missing or broken image is logged once and
// answered with nullptr from then on, so a data gap never stops a screen.
// An empty path asks for no picture: nullptr, nothing logged.
class Sprites {
public:
    static std::shared_ptr<const Sprite> load(std::string_view path);
    static std::shared_ptr<const Texture> texture(std::string_view path);
    // Forgets every cached image (tests, or after the asset folder changed).
    static void clear();
};

}  // namespace engine
