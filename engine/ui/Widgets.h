#pragma once
// Short builders for screens made in code: each makes a scene object with a
// RectTransform under a parent and the usual components, named as given.

#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class Canvas;
class Image;
class SceneObject;
class Transform;

namespace widgets {

// A root canvas fitted to the screen.
Canvas& canvas(std::string name, int sortingOrder = 0);
// An empty widget at a position (from the parent's centre) with a size.
SceneObject& object(std::string name, Transform& parent, Vec2 position = {}, Vec2 size = {100, 100});
// Stretched over the whole parent.
SceneObject& fullScreen(std::string name, Transform& parent);
Image& image(std::string name, Transform& parent, Vec2 position, Vec2 size, Color color,
             std::string_view spritePath = {});
Text& text(std::string name, Transform& parent, Vec2 position, Vec2 size, std::string content, int fontSize,
           TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::white());
// An image that is also a button.
Button& button(std::string name, Transform& parent, Vec2 position, Vec2 size, Color color);

}  // namespace widgets
}  // namespace engine
