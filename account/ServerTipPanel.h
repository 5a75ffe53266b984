#pragma once
// The server-error dialog: a message, Retry and Exit. While any dialog is
// open the game's time stands still; when the last one closes the time scale
// goes back to what it was when the first opened, so a request failing under a
// paused panel does not restart the fight behind it. A closed dialog is
// destroyed (each failure makes a new one).

#include <functional>
#include <string>

#include "core/state/IServerTipPanel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ServerTipPanel : public engine::Behaviour, public IServerTipPanel {
public:
    // Names of the template's objects; the first child is the box that pops up.
    static constexpr const char* kRootName = "ServerTipPanel";
    static constexpr const char* kBoxName = "bg";
    static constexpr const char* kTipName = "text_tip";
    static constexpr const char* kExitName = "btn_Exit";
    static constexpr const char* kRetryName = "btn_Retry";

    // Registers the template's builder under UIConst::kServerTipPanelPath.
    static void RegisterPrefab();
    // Dialogs open now.
    static int OpenCount() { return openCount_; }

    engine::Ref<engine::Text> text_tip;
    engine::Ref<engine::Button> btn_Exit;
    engine::Ref<engine::Button> btn_Retry;

    void OpenPanel(const std::string& tips, int exitType, std::function<void()> actionRetry) override;

protected:
    void onDisable() override;

private:
    void Close();
    void OnExit();
    void OnRetry();

    int exitType_ = 0;
    std::function<void()> actionRetry_;
    bool open_ = false;  // counted in openCount_

    static inline int openCount_ = 0;
    static inline float scaleBeforeDialogs_ = 1;
};

}  // namespace game
