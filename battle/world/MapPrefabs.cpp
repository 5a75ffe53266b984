/*
 * Registers one prefab builder for each map picture found in the resources, and each builder lays
 * out a square of ground tiles when its prefab is instantiated. Register only looks for pictures
 * and stores builders, so no scene object is made until a map is asked for.
 */
#include "battle/world/MapPrefabs.h"

#include <string>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

engine::SceneObject& BuildMap(const std::string& path, engine::Transform* parent) {
    engine::SceneObject& map = engine::SceneObject::create("Map", parent);
    // Centres the grid on the origin: -(7 - 1) * 6 / 2 = -18, so tile positions run from -18 to 18
    // on both axes.
    const float first = -(MapPrefabs::kTilesPerSide - 1) * MapPrefabs::kTileSize / 2;
    for (int row = 0; row < MapPrefabs::kTilesPerSide; ++row) {
        for (int column = 0; column < MapPrefabs::kTilesPerSide; ++column) {
            engine::SceneObject& tile = engine::SceneObject::create("Tile", &map.transform());
            tile.transform().setLocalPosition(
                {first + column * MapPrefabs::kTileSize, first + row * MapPrefabs::kTileSize, 0});
            auto& sprite = tile.addComponent<engine::SpriteRenderer>();
            sprite.setSprite(path);
            sprite.setSize({MapPrefabs::kTileSize, MapPrefabs::kTileSize});
            sprite.setSortingOrder(MapPrefabs::kGroundOrder);
        }
    }
    return map;
}

}  // namespace

int MapPrefabs::Register() {
    int maps = 0;
    for (int id = 1;; ++id) {
        const std::string path = kFolder + std::to_string(id);
        // The file check needs the ".png" ending, while the prefab name and the sprite use the
        // path without it.
        if (!engine::Resources::exists(path + ".png")) break;
        // The path is captured by copy because the builder outlives this turn of the loop.
        engine::Prefabs::add(path, [path](engine::Transform* parent) -> engine::SceneObject& {
            return BuildMap(path, parent);
        });
        ++maps;
    }
    return maps;
}

}  // namespace game
