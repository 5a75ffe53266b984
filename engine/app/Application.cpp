/*
 * Holds the process-wide quit request, which a run loop polls between frames, and returns the
 * engine's global services to their starting state.
 */
#include "engine/app/Application.h"

#include "engine/gfx/Screen.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routines.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

bool& quitFlag() {
    static bool requested = false;
    return requested;
}

}  // namespace

void Application::quit() {
    quitFlag() = true;
}
bool Application::isQuitRequested() {
    return quitFlag();
}

// Scenes go first because destroying their objects runs hooks: timers, routines or tweens these
// start are dropped by the clears that follow. The quit flag goes last, so a quit asked for by a
// hook does not survive either.
void Application::reset() {
    SceneManager::reset();
    Prefabs::clear();
    Timers::main().clear();
    Timers::realtime().clear();
    Routines::main().clear();
    TweenManager::instance().killAll();
    Time::reset();
    Input::reset();
    EventSystem::reset();
    Screen::setSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    Screen::setKeepAwake(false);
    quitFlag() = false;
}

}  // namespace engine
