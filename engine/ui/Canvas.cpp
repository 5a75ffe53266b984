/*
 * Fits root canvases to the screen and keeps the list of enabled canvases from which the sorted
 * lists are built. onEnable() and onDisable() maintain that list. screen_ remembers the size last
 * fitted, which lets the setters lay out again by themselves and fitAllToScreen() skip canvases
 * that are up to date.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Non-owning pointers in enable order, which the stable sorts below rely on for ties.
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}

}  // namespace

Component* Canvas::cloneInto(SceneObject& copy) const {
    return cloneAs(*this, copy);
}

float Canvas::scaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    // A size of zero or less has no usable ratio or logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Blend in log space, so matching halfway treats growth and shrink alike.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // With reference 1080 x 1920 and screen 2160 x 960 the logs are 1 and -1; match 0.5 blends
    // them to 0, a scale of 1, where a plain average of 2 and 0.5 would give 1.25.
    return std::exp2(lerp(logWidth, logHeight, clamp01(match)));
}

float Canvas::scaleFactor() const {
    return scaleFactorFor(screen_, reference_, match_);
}

void Canvas::setReferenceResolution(Vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return;
    reference_ = reference;
    fitToScreen(screen_);
}

void Canvas::setMatchWidthOrHeight(float match) {
    match_ = clamp01(match);
    fitToScreen(screen_);
}

bool Canvas::isRootCanvas() const {
    return transform().parent() == nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Canvas::fitToScreen(Vec2 screenSize) {
    screen_ = screenSize;
    RectTransform* rt = rectTransform();
    // A nested canvas only records the size; its placement is left as it is.
    if (!rt || !isRootCanvas()) return;
    const float scale = scaleFactor();
    rt->setLocalScale({scale, scale, 1});
    rt->setLocalEulerAngles({});
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    // The size is in canvas units: at match 0, a 2160 x 4800 screen gives scale 2 and a canvas of
    // 1080 x 2400, so the width keeps the reference and the height takes what is left.
    rt->setSizeDelta(screenSize / scale);
    rt->setLocalPosition({screenSize.x / 2, screenSize.y / 2, 0});
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    const Vec3 local = transform().inverseTransformPoint({screen.x, screen.y, 0});
    return {local.x, local.y};
}

Vec2 Canvas::canvasToScreen(Vec2 local) const {
    const Vec3 world = transform().transformPoint({local.x, local.y, 0});
    return {world.x, world.y};
}

void Canvas::awake() {
    if (!rectTransform()) Log::error("canvas without a rect transform: " + sceneObject().name());
    fitToScreen(Screen::size());
}

void Canvas::onEnable() {
    enabledCanvases().push_back(this);
}

void Canvas::onDisable() {
    std::erase(enabledCanvases(), this);
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : enabledCanvases()) {
        if (c->isRootCanvas() && c->rectTransform()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return roots;
}

std::vector<Canvas*> Canvas::layers() {
    std::vector<Canvas*> out;
    for (Canvas* c : enabledCanvases()) {
        if (!c->rectTransform()) continue;
        if (c->isRootCanvas() || (c->overrideSorting_ && c->sceneObject().activeInHierarchy()))
            out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

void Canvas::fitAllToScreen() {
    const Vec2 screen = Screen::size();
    for (Canvas* c : enabledCanvases()) {
        // Changes of reference or match do not show up in this test, which is why their setters
        // call fitToScreen() themselves.
        if (c->screen_ != screen) c->fitToScreen(screen);
    }
}

}  // namespace engine
