#include "lobby/shell/GuideManager.h"

// Stand-in until the tutorials are built: no step shows and nothing is sent.

namespace game {

void GuideManager::awake() {
    if (!self_) self_ = this;
}

void GuideManager::GuideStepAction(const std::string&, int) {}

void GuideManager::CompleteGuide(const std::string&, std::function<void()>) {}

void GuideManager::StartGuide(const std::string&, int, int) {}

}  // namespace game
