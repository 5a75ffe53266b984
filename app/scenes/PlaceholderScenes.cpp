#include "app/scenes/PlaceholderScenes.h"

#include "core/state/PlayerData.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

namespace w = engine::widgets;

constexpr engine::Color kLobbySky{0.10f, 0.16f, 0.12f, 1};
constexpr int kTitleSize = 96;
constexpr int kInfoSize = 48;
constexpr int kEnergyCap = 30;

void Build(engine::Color sky, const std::string& title, const std::string& info) {
    engine::SceneObject& camera = engine::SceneObject::create("Main Camera");
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    camera.addComponent<engine::Camera>().setBackgroundColor(sky);
    engine::Canvas& canvas = w::canvas("Canvas");
    w::text("Title", canvas.transform(), {0, 200}, {1000, 160}, title, kTitleSize).setRaycastTarget(false);
    w::text("Info", canvas.transform(), {0, -60}, {1000, 300}, info, kInfoSize).setRaycastTarget(false);
}

}  // namespace

std::string PlaceholderScenes::LobbyText() {
    using game::PlayerData;
    return "Level " + std::to_string(PlayerData::PlayerLevel) + "   Gold " + std::to_string(PlayerData::Coin) +
           "   Gems " + std::to_string(PlayerData::Gem) + "\nEnergy " + std::to_string(PlayerData::Energy) + "/" +
           std::to_string(kEnergyCap) + "   Chapter " + std::to_string(PlayerData::LockLevelCount);
}

void PlaceholderScenes::BuildLobby() { Build(kLobbySky, "Lobby", LobbyText()); }

}  // namespace app
