/*
 * Forwards each error to the wrapped dialog with kExitQuits in place of the caller's exit type, or
 * logs the text when there is no dialog.
 */
#include "account/startup/QuitOnExitDialog.h"

#include "engine/base/Log.h"

namespace game {

void QuitOnExitDialog::OpenPanel(const std::string& tips, int, std::function<void()> actionRetry) {
    if (!dialog_) {
        engine::Log::error("start-up: no server-error dialog to show \"" + tips + "\"");
        return;
    }
    dialog_->OpenPanel(tips, kExitQuits, std::move(actionRetry));
}

}  // namespace game
