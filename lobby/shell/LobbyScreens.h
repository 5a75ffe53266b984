#pragma once
// Shared pieces of the lobby's screens built in code: the frame of a main
// view and of a popup, and the stand-in of a screen not built yet (its title
// on an empty view).

#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Transform;
}

namespace game {

class LobbyScreens {
public:
    static constexpr engine::Color kViewColor{0.11f, 0.14f, 0.20f, 1};
    static constexpr engine::Color kShade{0, 0, 0, 0.6f};
    static constexpr engine::Color kBodyColor{0.17f, 0.20f, 0.28f, 1};
    static constexpr engine::Color kTitleColor{0.92f, 0.94f, 1.0f, 1};
    static constexpr int kTitleFontSize = 64;
    static constexpr float kViewTitleY = 560;
    static constexpr engine::Vec2 kEmptyBodySize{860, 600};

    // A main view stretched over the canvas, with a background (a root
    // without a parent).
    static engine::SceneObject& View(engine::Transform* parent, std::string name);
    // A popup: child 0 a full-screen shade that takes every tap; the body
    // built next (PanelBody) is child kBodyIndex, which the opening tween pops.
    static engine::SceneObject& Panel(engine::Transform* parent, std::string name);
    // The body (child 1) of a popup.
    static engine::SceneObject& PanelBody(engine::SceneObject& panel, engine::Vec2 size);
    static constexpr int kBodyIndex = 1;
    static constexpr const char* kShadeName = "Mask";
    static constexpr const char* kBodyName = "Body";

    // Destroys the children of `parent`, last first, taking them out of it at
    // once so a list refilled in the same frame counts only its new rows.
    static void DestroyChildren(engine::Transform& parent);

    // A view not built yet: its title on an empty view.
    static engine::SceneObject& EmptyView(engine::Transform* parent, std::string name,
                                          std::string_view titleKey);
    // A popup not built yet: its title on an empty body.
    static engine::SceneObject& EmptyPanel(engine::Transform* parent, std::string name,
                                           std::string_view titleKey);

    // Registers an empty view (or popup) carrying the behaviour T under `path`.
    template <class T>
    static void RegisterEmptyView(std::string path, std::string name, std::string titleKey) {
        engine::Prefabs::add(std::move(path),
                             [name, titleKey](engine::Transform* parent) -> engine::SceneObject& {
                                 engine::SceneObject& root = EmptyView(parent, name, titleKey);
                                 root.addComponent<T>();
                                 return root;
                             });
    }
    template <class T>
    static void RegisterEmptyPanel(std::string path, std::string name, std::string titleKey) {
        engine::Prefabs::add(std::move(path),
                             [name, titleKey](engine::Transform* parent) -> engine::SceneObject& {
                                 engine::SceneObject& root = EmptyPanel(parent, name, titleKey);
                                 root.addComponent<T>();
                                 return root;
                             });
    }
};

}  // namespace game
