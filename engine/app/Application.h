#pragma once
// Process-wide application state: the quit request, and the reset that gives
// tests (and shut-down) a clean engine.

namespace engine {

class Application {
public:
    // Asks the main loop to end after the current frame.
    static void quit();
    static bool isQuitRequested();

    // Destroys every scene object (running their hooks), forgets registered
    // scenes and prefabs, drops timers, routines and tweens, sets the clock to
    // zero, forgets pending input and presses, puts the screen back to the
    // reference size and clears the quit request.
    static void reset();
};

}  // namespace engine
