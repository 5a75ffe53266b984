#pragma once
// The canvas passes: drawing in hierarchy order (parents under children,
// earlier siblings under later ones) and raycasts from the top down. Both
// skip inactive objects and disabled components, and honour rect masks and
// canvas groups. Each canvas layer (see Canvas) is a pass of its own.

#include "engine/base/Math.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/TextCache.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

// Adds the canvas's widgets to the list. Target pixels map to screen pixels
// one to one, with y flipped.
void drawCanvas(const Canvas& canvas, DrawList& list, TextCache& text, int targetWidth, int targetHeight);
// Every canvas layer, lowest sorting order first.
void drawCanvases(DrawList& list, TextCache& text, int targetWidth, int targetHeight);

// The topmost raycast target under a screen point (pixels, y up), or nullptr.
Graphic* raycastCanvas(const Canvas& canvas, Vec2 screenPoint);
// Layers from the highest sorting order down.
Graphic* raycast(Vec2 screenPoint);

// The centre of the object's rectangle on the screen (its position without one).
Vec2 screenCentre(const SceneObject& object);

}  // namespace engine
