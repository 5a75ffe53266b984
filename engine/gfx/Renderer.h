#pragma once
// Draws DrawLists through an SDL_Renderer: a window's, or a software one over
// a surface for headless captures. Textures are uploaded on first use and
// dropped once their pixels are gone.

#include <memory>
#include <unordered_map>

#include "engine/base/Math.h"
#include "engine/gfx/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer {
public:
    // Does not own the SDL renderer.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Output size in pixels.
    int width() const;
    int height() const;

    void clear(Color color);
    void draw(const DrawList& list);
    void present();
    // Frees uploads whose source texture no longer exists.
    void pruneTextures();
    std::size_t uploadedTextureCount() const { return uploads_.size(); }
    int drawCallsLastFrame() const { return drawCalls_; }

private:
    struct Upload {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
    };

    SDL_Texture* upload(const Texture& texture, TextureLook look);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Upload> uploads_;
    int drawCalls_ = 0;
};

// A software renderer drawing into a surface in memory: no window, no display.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    Renderer& renderer() { return *renderer_; }

    // The pixel at (x, y) from the top-left, after every queued draw.
    Color pixel(int x, int y) const;
    bool savePng(const std::string& file) const;

private:
    int width_;
    int height_;
    struct SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
