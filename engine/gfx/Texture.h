#pragma once
// Pixels in memory (RGBA), decoded once and shared. The renderer uploads a
// texture to the GPU or software target the first time it is drawn; logic and
// headless tests only ever read the size.

#include <cstdint>
#include <memory>
#include <span>

struct SDL_Surface;

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Takes ownership of the surface, converting it to RGBA32 when needed.
    // Returns nullptr when the surface is null or cannot be converted.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    // Decodes PNG (or any format SDL_image reads); nullptr when undecodable.
    static std::shared_ptr<Texture> decode(std::span<const std::uint8_t> bytes);
    // A blank RGBA image of the given size, for generated pixels.
    static std::shared_ptr<Texture> blank(int width, int height);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Never reused within a process, so caches keyed by it never alias.
    std::uint64_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }

private:
    explicit Texture(SDL_Surface* surface);

    std::uint64_t id_;
    int width_;
    int height_;
    SDL_Surface* surface_;
};

}  // namespace engine
