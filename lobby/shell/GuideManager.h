#pragma once
// The tutorials: which step of which tutorial may show now, and finishing a
// tutorial on the server. Kept across scenes.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "lobby/shell/GuideData.h"

namespace game {

class GuideManager : public engine::Behaviour {
public:
    // The live manager, or nullptr.
    static GuideManager* Self() { return self_.get(); }

    // Steps by tutorial name.
    std::map<std::string, std::vector<GuideData>> DicGuides;

    // Shows step `step` of the tutorial if it may show now; otherwise closes the mask.
    static void GuideStepAction(const std::string& guideName, int step);
    // Closes the mask, tells the server, and on its reply marks the tutorial done and runs `action`.
    static void CompleteGuide(const std::string& guideName, std::function<void()> action = {});
    void StartGuide(const std::string& guideName, int index, int thisIndex);

protected:
    void awake() override;

private:
    static inline engine::Ref<GuideManager> self_;
};

}  // namespace game
