#pragma once
// Composes a frame: the camera's background, the world drawables through the
// main camera, extra world layers (the battle's entity sprites), then every
// canvas in sorting order; draws it with one Renderer.

#include <functional>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/OrthographicCamera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/TextCache.h"

namespace engine {

class FrameRenderer {
public:
    using WorldLayer =
        std::function<void(DrawList&, const OrthographicCamera&, int targetWidth, int targetHeight)>;
    static constexpr Color kDefaultBackground{0.08f, 0.09f, 0.12f, 1};

    // Drawn after the world drawables, before the canvases, in order added.
    int addWorldLayer(WorldLayer layer);
    void removeWorldLayer(int id);

    // Fills the draw list for a target of this size.
    void compose(int targetWidth, int targetHeight);
    // compose() and draw on the renderer (cleared first).
    void render(Renderer& renderer);

    const DrawList& drawList() const { return list_; }
    TextCache& textCache() { return text_; }

private:
    struct Layer {
        int id;
        WorldLayer draw;
    };

    DrawList list_;
    TextCache text_;
    std::vector<Layer> layers_;
    int nextLayer_ = 1;
    Color background_ = kDefaultBackground;
};

}  // namespace engine
