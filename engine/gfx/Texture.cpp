/*
 * Wraps SDL surfaces as shared RGBA32 images, each owning its surface until destroyed. Decoded and
 * blank images both pass through one conversion step, which takes over the surface it is given
 * whether the conversion succeeds or not. A failed step comes back as a null pointer, without
 * logging.
 */
#include "engine/gfx/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

namespace engine {
namespace {

std::uint64_t nextTextureId() {
    // Atomic, so textures made on different threads still get distinct ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Texture::Texture(SDL_Surface* surface)
    : id_(nextTextureId()), width_(surface->w), height_(surface->h), surface_(surface) {}

Texture::~Texture() {
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::shared_ptr<Texture>(new Texture(surface));
}

std::shared_ptr<Texture> Texture::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 lets SDL_image close the stream, also when decoding fails.
    return fromSurface(IMG_Load_RW(rw, 1));
}

std::shared_ptr<Texture> Texture::blank(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return fromSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace engine
