#pragma once
// The battle scene "Game" (build index 3): a fresh battle world, the main
// camera with the hero joystick, "Root", the sound manager, the spawner, the
// hero manager, the level director, the boss factory, the HUD (with the first
// fight's tips, the result screens and the overlay on its canvas) and, last,
// the game manager, whose creation starts the fight of GlabolData.CurMapKind /
// CurMapID. The battle world steps in the frame's simulation stage, on the
// scaled clock, while a fight's game manager exists.
//
// A spawner or hero manager kept from an earlier scene (a test's stand-in)
// takes the place of the scene's own.

namespace engine {
class FrameLoop;
}

namespace app {

class GameScene {
public:
    static constexpr const char* kCameraName = "Main Camera";
    static constexpr const char* kRootName = "Root";
    static constexpr const char* kCanvasName = "Canvas";  // the HUD's root
    static constexpr const char* kErrorName = "BattleError";

    static void Build();
    // The battle world's step in the loop's simulation stage.
    static void AttachSimulation(engine::FrameLoop& loop);
};

}  // namespace app
