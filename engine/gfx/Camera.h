#pragma once
// An orthographic camera on a scene object; it looks at its object's x, y.
// Camera::main() is the first enabled camera tagged "MainCamera", else the
// first enabled one.

#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/OrthographicCamera.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    Camera() = default;

    static Camera* main();
    static const std::vector<Camera*>& all();

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size > 0 ? size : orthographicSize_; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }

    // The projection for the current screen size.
    OrthographicCamera view() const;
    Vec2 worldToScreenPoint(Vec3 world) const { return view().worldToScreen(world); }
    Vec3 screenToWorldPoint(Vec2 screen) const { return view().screenToWorld(screen); }
    Vec2 worldToViewportPoint(Vec3 world) const { return view().worldToViewport(world); }
    Vec3 viewportToWorldPoint(Vec2 viewport) const { return view().viewportToWorld(viewport); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float orthographicSize_ = 5;
    Color background_{0.1f, 0.1f, 0.12f, 1};
};

}  // namespace engine
