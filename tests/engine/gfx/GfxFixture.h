/*
 * Points the global resource root at a fresh temporary folder for as long as a TempAssets lives,
 * and fills that folder with generated PNGs. Tests create one first, write images, then load them
 * through Sprites or Resources by relative path. The sprite cache is emptied on both ends, so
 * sprites never carry over from one root to another.
 */
#pragma once
// A temporary asset folder with generated images, for gfx and ui tests.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/base/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/res/Resources.h"

namespace engine::testing {

class TempAssets {
public:
    explicit TempAssets(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + std::to_string(SDL_GetTicks64()))) {
        std::filesystem::create_directories(root_);
        previous_ = Resources::root();
        // The former root is saved before this line, since the destructor has to put it back.
        Resources::setRoot(root_);
        Sprites::clear();
    }
    ~TempAssets() {
        Sprites::clear();
        Resources::setRoot(previous_);
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes a PNG filled with one colour, or with a colour per quadrant row
    // when `bottom` differs from `top` (top half, bottom half).
    void writePng(const std::string& path, int w, int h, Color top, Color bottom) const {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        const auto map = [&](Color c) {
            // Channels are expected in 0 to 1 and are cut, not rounded: 0.5 becomes 127.
            return SDL_MapRGBA(s->format, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                               static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255));
        };
        SDL_Rect upper{0, 0, w, h / 2};
        // Takes the remaining rows when the height is odd: of 5 rows, 2 go to the top and 3 to the
        // bottom.
        SDL_Rect lower{0, h / 2, w, h - h / 2};
        SDL_FillRect(s, &upper, map(top));
        SDL_FillRect(s, &lower, map(bottom));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    void writePng(const std::string& path, int w, int h, Color color) const {
        writePng(path, w, h, color, color);
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

// The default tolerance is about five steps of an 8-bit channel, enough to absorb rounding in
// drawing and reading back.
inline bool near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace engine::testing
