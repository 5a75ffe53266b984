#pragma once
// The tutorials: which step of which tutorial may show now, and finishing a
// tutorial on the server. Kept across scenes, so the battle can finish its
// tutorials too.
//
// A step shows only while its tutorial is not done and the saved counter
// under the tutorial's name (the next step to show) equals the step; showing
// it moves the counter on. A tutorial name the step file does not hold is
// logged and the mask closes, so a gap in the data never leaves a dark
// screen that takes every touch.
//
// One step at a time: a step whose target is hidden or lies under a popup
// waits, with the mask closed, and shows once its target can be touched; a
// popup that opens over a step on screen closes the mask until it goes. A
// step counts as shown (and moves the counter) only once it is on screen;
// a later call of the same or an earlier step of its tutorial (a screen
// opened again, or walked back to) leaves it where it is.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "lobby/shell/GuideData.h"

namespace engine {
class SceneObject;
}

namespace game {

class GuideManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "GuideManager";

    // The live manager, or nullptr.
    static GuideManager* Self() { return self_.get(); }
    // The kept manager object with the game's step file, made once (the
    // start-up makes it; later calls give the live one).
    static GuideManager& Create();

    // The tutorials as configured; DicGuides is built from them when the
    // manager wakes (read from the step file when none were set).
    std::vector<Guides> AllGuides;
    // Steps by tutorial name (of two tutorials of one name, the first).
    std::map<std::string, std::vector<GuideData>> DicGuides;

    // Shows step `step` of the tutorial if it may show now; otherwise closes the mask.
    static void GuideStepAction(const std::string& guideName, int step);
    // Closes the mask, tells the server, and on its reply marks the tutorial
    // done and runs `action`. While one request of the tutorial is out a
    // further call does nothing.
    static void CompleteGuide(const std::string& guideName, std::function<void()> action = {});
    void StartGuide(const std::string& guideName, int index, int thisIndex);

    // The saved counter of a tutorial: the next step to show.
    static int SavedStep(const std::string& guideName);
    // Whether the tutorial is done (its flag in the player state is set).
    static bool IsDone(const std::string& guideName);

protected:
    void awake() override;
    void update() override;

private:
    // The step on screen, or waiting for its target.
    struct Current {
        std::string guide;
        GuideData data;
        bool shown = false;  // has been on screen, so the counter has moved
        bool found = false;  // its target has been there
        int frames = 0;      // frames it has waited
    };

    void BuildDictionary();
    // Shows the current step when its target can be touched, closes the mask while it cannot. A
    // target still not there a whole frame after the call (a screen activates its widgets within the
    // frame it opens) is a fault of the data: logged, the mask closes and the counter moves on.
    void ShowCurrent();
    void Drop();

    std::optional<Current> current_;
    std::set<std::string> completing_;  // tutorials whose completion is out
    static inline engine::Ref<GuideManager> self_;
};

}  // namespace game
