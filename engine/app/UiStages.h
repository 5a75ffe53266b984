#pragma once
// Plugs the widget toolkit and the animations into a frame loop: pointer
// events and keys at the input stage, skeletal clips and effects at the
// animation-events stage, canvas fitting and layout groups at the layout
// stage. The window adds drawing (WindowPresenter); headless runs skip it.

namespace engine {

class FrameLoop;

class UiStages {
public:
    static void install(FrameLoop& loop);
};

}  // namespace engine
