/*
 * Builds a plain screen with a camera, a title and a few lines of text taken from the player's
 * state. The text is read once, when the scene is built, and does not follow later changes.
 */
#include "app/scenes/PlaceholderScenes.h"

#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

namespace w = engine::widgets;

constexpr engine::Color kBattleSky{0.16f, 0.08f, 0.08f, 1};
constexpr int kTitleSize = 96;
constexpr int kInfoSize = 48;
// Used only as the number after the slash in the text; nothing here limits the energy to it.
constexpr int kEnergyCap = 30;

// The camera gets the main camera tag so that code looking for the main camera finds it. Neither
// text takes touches.
void Build(engine::Color sky, const std::string& title, const std::string& info) {
    engine::SceneObject& camera = engine::SceneObject::create("Main Camera");
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    camera.addComponent<engine::Camera>().setBackgroundColor(sky);
    engine::Canvas& canvas = w::canvas("Canvas");
    w::text("Title", canvas.transform(), {0, 200}, {1000, 160}, title, kTitleSize).setRaycastTarget(false);
    w::text("Info", canvas.transform(), {0, -60}, {1000, 300}, info, kInfoSize).setRaycastTarget(false);
}

}  // namespace

// With map 2 and 25 energy the result is "Chapter 2" and, on the next line, "Energy 25/30".
std::string PlaceholderScenes::GameText() {
    return "Chapter " + std::to_string(game::GlabolData::CurMapID) + "\nEnergy " +
           std::to_string(game::PlayerData::Energy) + "/" + std::to_string(kEnergyCap);
}

void PlaceholderScenes::BuildGame() { Build(kBattleSky, "Battle", GameText()); }

}  // namespace app
