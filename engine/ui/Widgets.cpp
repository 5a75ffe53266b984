/*
 * Builds common UI objects in code. The helpers stack: object creates a child with a
 * RectTransform, image and text add a component to it, and button adds one to an image. Each
 * returns a reference, so callers can go on configuring the result.
 */
#include "engine/ui/Widgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::widgets {

Canvas& canvas(std::string name, int sortingOrder) {
    SceneObject& o = SceneObject::create<RectTransform>(std::move(name));
    Canvas& c = o.addComponent<Canvas>();
    c.setSortingOrder(sortingOrder);
    return c;
}

SceneObject& object(std::string name, Transform& parent, Vec2 position, Vec2 size) {
    SceneObject& o = SceneObject::create<RectTransform>(std::move(name), &parent);
    // The cast holds because the object was created with a RectTransform just above.
    auto& rt = static_cast<RectTransform&>(o.transform());
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(position);
    rt.setLocalScale(Vec3::one());
    return o;
}

SceneObject& fullScreen(std::string name, Transform& parent) {
    SceneObject& o = object(std::move(name), parent);
    static_cast<RectTransform&>(o.transform()).stretchToParent();
    return o;
}

Image& image(std::string name, Transform& parent, Vec2 position, Vec2 size, Color color,
             std::string_view spritePath) {
    Image& img = object(std::move(name), parent, position, size).addComponent<Image>();
    img.setColor(color);
    // With an empty path setSprite isn't called at all.
    if (!spritePath.empty()) img.setSprite(spritePath);
    return img;
}

Text& text(std::string name, Transform& parent, Vec2 position, Vec2 size, std::string content, int fontSize,
           TextAnchor alignment, Color color) {
    Text& t = object(std::move(name), parent, position, size).addComponent<Text>();
    t.setText(std::move(content));
    // Text ignores a size of 0 or less and keeps its default of 14.
    t.setFontSize(fontSize);
    t.setAlignment(alignment);
    t.setColor(color);
    // Raycasts try children first, so a label left as a target would take the hit from the button
    // beneath it.
    t.setRaycastTarget(false);
    return t;
}

Button& button(std::string name, Transform& parent, Vec2 position, Vec2 size, Color color) {
    Image& img = image(std::move(name), parent, position, size, color);
    // The image goes on first, as Selectable::awake looks for a Graphic on its own object when no
    // target is set.
    return img.sceneObject().addComponent<Button>();
}

}  // namespace engine::widgets
