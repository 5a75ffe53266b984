/*
 * Builds the common skeletons of lobby screens: a view is a full-screen root with a background, a
 * popup is a root whose child 0 is a shade and whose child 1 is the body. EmptyView and EmptyPanel
 * add a title to these skeletons. The child positions are a contract with code that addresses them
 * by index, so PanelBody must be called right after Panel.
 */
#include "lobby/shell/LobbyScreens.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyText.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Shared by views and popups; only the height of the title differs between them.
constexpr engine::Vec2 kTitleSize{900, 120};
constexpr float kPanelTitleY = 220;

// Without a parent the object becomes a scene root, still created with a RectTransform so that UI
// children can be laid out in it.
engine::SceneObject& Root(engine::Transform* parent, std::string name) {
    return parent ? w::fullScreen(std::move(name), *parent)
                  : engine::SceneObject::create<engine::RectTransform>(std::move(name));
}

// The key is turned into text once, at build time; a key missing from the language table appears
// as the key itself.
void Title(engine::Transform& parent, float y, std::string_view titleKey) {
    w::text("Title", parent, {0, y}, kTitleSize, LobbyText::Get(titleKey), LobbyScreens::kTitleFontSize,
            engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
}

}  // namespace

engine::SceneObject& LobbyScreens::View(engine::Transform* parent, std::string name) {
    engine::SceneObject& root = Root(parent, std::move(name));
    root.addComponent<engine::Image>().setColor(kViewColor);
    return root;
}

engine::SceneObject& LobbyScreens::Panel(engine::Transform* parent, std::string name) {
    engine::SceneObject& root = Root(parent, std::move(name));
    // Child 0 shades the screen and takes every tap, so nothing under the popup can be used.
    engine::SceneObject& shade = w::fullScreen(kShadeName, root.transform());
    shade.addComponent<engine::Image>().setColor(kShade);
    return root;
}

// Becomes child kBodyIndex only because the shade is the sole child so far. Anything added to the
// panel before this call would take index 1 and be popped by the opening tween instead.
engine::SceneObject& LobbyScreens::PanelBody(engine::SceneObject& panel, engine::Vec2 size) {
    return w::image(kBodyName, panel.transform(), {}, size, kBodyColor).sceneObject();
}

void LobbyScreens::DestroyChildren(engine::Transform& parent) {
    // Counts down because detaching a child shortens the list: with three children it takes 2, 1,
    // 0, and no remaining index shifts.
    for (int i = parent.childCount() - 1; i >= 0; --i) {
        engine::SceneObject& child = parent.child(i)->sceneObject();
        // Switched off before it is detached, so the child does not linger as an active root
        // object until its destruction takes effect.
        child.setActive(false);
        child.transform().setParent(nullptr, false);
        engine::destroy(child);
    }
}

engine::SceneObject& LobbyScreens::EmptyView(engine::Transform* parent, std::string name,
                                             std::string_view titleKey) {
    engine::SceneObject& root = View(parent, std::move(name));
    Title(root.transform(), kViewTitleY, titleKey);
    return root;
}

engine::SceneObject& LobbyScreens::EmptyPanel(engine::Transform* parent, std::string name,
                                              std::string_view titleKey) {
    engine::SceneObject& root = Panel(parent, std::move(name));
    engine::SceneObject& body = PanelBody(root, kEmptyBodySize);
    Title(body.transform(), kPanelTitleY, titleKey);
    // A tap beside the empty body closes it, so a player is never held by a screen that is not built yet.
    const engine::Ref<engine::SceneObject> self(root);
    // Child 0 is the shade made by Panel. The listener holds a weak handle and tests it, and it
    // hides the popup instead of destroying it, so the same object can be opened again.
    root.transform().child(0)->sceneObject().addComponent<engine::Button>().onClick().addListener([self] {
        if (engine::SceneObject* panel = self.get()) panel->setActive(false);
    });
    return root;
}

}  // namespace game
