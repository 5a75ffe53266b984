#pragma once
// The battle maps by resource path ("Maps/<id>"): a ground of the map's
// seamless picture, laid in tiles round the origin, under everything else.

namespace game {

class MapPrefabs {
public:
    static constexpr const char* kFolder = "Maps/";
    static constexpr int kTilesPerSide = 7;
    static constexpr float kTileSize = 6;  // world units
    static constexpr int kGroundOrder = -1000;

    // Registers a map for every picture "Maps/1", "Maps/2", ... up to the first missing one.
    static int Register();
};

}  // namespace game
