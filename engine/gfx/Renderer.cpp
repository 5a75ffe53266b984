/*
 * Turns batches into SDL geometry calls and caches one SDL texture per source texture and look.
 * draw() uploads what it meets for the first time; pruneTextures() has to be called to release
 * uploads whose source has gone. OffscreenTarget puts the same Renderer on a memory surface, so
 * its results can be read back or saved as PNG.
 */
#include "engine/gfx/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::uint64_t uploadKey(const Texture& texture, TextureLook look) {
    // Both looks of a texture get neighbouring keys that cannot collide: id 5 gives 10 as it is
    // and 11 in grey.
    return texture.id() * 2 + (look == TextureLook::Greyscale ? 1 : 0);
}

SDL_Surface* greyCopy(SDL_Surface* source) {
    // The conversion makes a new surface, so the source keeps its colours. RGBA32 fixes the byte
    // order as r, g, b, a on any platform, which the loop relies on; the fourth byte, alpha, is
    // left alone.
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!grey) return nullptr;
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width times 4.
        auto* row = static_cast<Uint8*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < grey->w; ++x) {
            Uint8* p = row + x * 4;
            const auto l = static_cast<Uint8>(luminance(p[0], p[1], p[2]));
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(grey);
    return grey;
}

SDL_Rect toSdl(PixelRect r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Batches without a texture blend by this mode; textured ones use the mode set on their
    // texture in upload().
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Must run while the SDL renderer still exists, because SDL frees a renderer's textures together
// with it.
Renderer::~Renderer() {
    for (auto& [key, up] : uploads_) SDL_DestroyTexture(up.texture);
}

int Renderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::clear(Color color) {
    const SDL_Color c = toSdlColor(color);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

SDL_Texture* Renderer::upload(const Texture& texture, TextureLook look) {
    const std::uint64_t key = uploadKey(texture, look);
    if (auto it = uploads_.find(key); it != uploads_.end()) return it->second.texture;
    SDL_Surface* pixels = look == TextureLook::Greyscale ? greyCopy(texture.surface()) : texture.surface();
    SDL_Texture* uploaded = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    // Only the grey copy belongs to this function; the other surface is still the texture's own.
    if (look == TextureLook::Greyscale && pixels) SDL_FreeSurface(pixels);
    if (!uploaded) {
        Log::error(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    // The weak pointer lets the source go while its upload is cached. A failed upload is not
    // stored, so the next draw tries again.
    uploads_.emplace(key, Upload{texture.weak_from_this(), uploaded});
    return uploaded;
}

void Renderer::draw(const DrawList& list) {
    // The count covers one draw() call, not a frame made of several, and leaves out skipped
    // batches.
    drawCalls_ = 0;
    const SDL_Vertex* vertices = list.vertices().data();
    const int* indices = list.indices().data();
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped && batch.clip.empty()) continue;
        SDL_Texture* texture = batch.texture ? upload(*batch.texture, batch.look) : nullptr;
        // A failed upload skips the batch, because a null texture would make SDL draw it as plain
        // coloured shapes.
        if (batch.texture && !texture) continue;
        if (batch.clipped) {
            const SDL_Rect clip = toSdl(batch.clip);
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        // The vertex pointer is moved to the batch's first vertex, so the indices of a batch count
        // from 0 at that vertex.
        SDL_RenderGeometry(renderer_, texture, vertices + batch.firstVertex, batch.vertexCount,
                           indices + batch.firstIndex, batch.indexCount);
        ++drawCalls_;
    }
    // Clipping is switched off so the last batch's rectangle does not affect whoever draws next
    // with this SDL renderer.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::present() {
    SDL_RenderPresent(renderer_);
}

void Renderer::pruneTextures() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        Log::error(std::string("offscreen renderer failed: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
}

OffscreenTarget::~OffscreenTarget() {
    // The order matters: the Renderer destroys its textures while the SDL renderer is alive, and
    // the SDL renderer goes before the surface it draws into.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // SDL queues draw commands, so without the flush the surface could still hold older pixels.
    SDL_RenderFlush(sdlRenderer_);
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    constexpr float kMax = 255.0f;
    return {p[0] / kMax, p[1] / kMax, p[2] / kMax, p[3] / kMax};
}

bool OffscreenTarget::savePng(const std::string& file) const {
    if (!surface_) return false;
    SDL_RenderFlush(sdlRenderer_);
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        Log::error("could not save " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
