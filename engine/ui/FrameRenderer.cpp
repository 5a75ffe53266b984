/*
 * Reuses one draw list: compose() empties it and refills it from back to front, and render() then
 * draws it at the renderer's size. Without a main camera the world and its layers are left out,
 * but canvases still draw.
 */
#include "engine/ui/FrameRenderer.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/WorldDrawables.h"
#include "engine/ui/UiPasses.h"

namespace engine {

int FrameRenderer::addWorldLayer(WorldLayer layer) {
    layers_.push_back({nextLayer_, std::move(layer)});
    // Ids only count up, so a removed id does not come to mean a later layer.
    return nextLayer_++;
}

void FrameRenderer::removeWorldLayer(int id) {
    std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
}

void FrameRenderer::compose(int width, int height) {
    list_.clear();
    const Camera* camera = Camera::main();
    background_ = camera ? camera->backgroundColor() : kDefaultBackground;
    if (camera) {
        OrthographicCamera view = camera->view();
        // Changes a local copy of the view, so the target's size applies to this frame without
        // touching the camera.
        view.screenSize = {static_cast<float>(width), static_cast<float>(height)};
        WorldDrawable::drawAll(view, list_, text_, width, height);
        for (const Layer& layer : layers_) layer.draw(list_, view, width, height);
    }
    drawCanvases(list_, text_, width, height);
}

void FrameRenderer::render(Renderer& renderer) {
    const int width = renderer.width();
    const int height = renderer.height();
    compose(width, height);
    renderer.clear(background_);
    renderer.draw(list_);
    text_.trim();
    renderer.pruneTextures();
}

}  // namespace engine
