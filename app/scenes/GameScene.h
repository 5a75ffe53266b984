#pragma once
// The battle scene "Game" (build index 3): a fresh battle world, the main
// camera, "Root", the battle interface, the level director and, last, the
// game manager, whose creation starts the fight of GlabolData.CurMapKind /
// CurMapID. The battle world steps in the frame's simulation stage, on the
// scaled clock, while a fight's game manager exists.
//
// Until the HUD exists the interface is BattleReadout, a debug readout.

namespace engine {
class FrameLoop;
}

namespace app {

class GameScene {
public:
    static constexpr const char* kCameraName = "Main Camera";
    static constexpr const char* kRootName = "Root";
    static constexpr const char* kCanvasName = "Canvas";
    static constexpr const char* kErrorName = "BattleError";

    static void Build();
    // The battle world's step in the loop's simulation stage.
    static void AttachSimulation(engine::FrameLoop& loop);
};

}  // namespace app
