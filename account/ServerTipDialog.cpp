#include "account/ServerTipDialog.h"

#include "account/ServerTipPanel.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"

namespace game {

void ServerTipDialog::OpenPanel(const std::string& tips, int exitType, std::function<void()> actionRetry) {
    // Registered on first use (the engine forgets templates when it is reset).
    if (!engine::Prefabs::contains(UIConst::kServerTipPanelPath)) ServerTipPanel::RegisterPrefab();
    UIConst::ShowServerTip(tips, exitType, std::move(actionRetry));
}

}  // namespace game
