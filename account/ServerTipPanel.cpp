/*
 * Builds the error dialog from code and runs it. The registered builder creates the shade, box,
 * text and buttons, and OpenPanel fills them in, wires the taps and stops the game's time. Exit
 * and Retry lead to Close or to quitting, and onDisable undoes the time stop. A static count and a
 * saved time scale are shared by all open dialogs, so the game resumes when the last one goes.
 */
#include "account/ServerTipPanel.h"

#include "account/IServerErrorDialog.h"
#include "core/state/UIConst.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

// Layout of the template, in canvas units.
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Color kBoxColor{0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color kExitColor{0.62f, 0.24f, 0.22f, 1};
constexpr engine::Color kRetryColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Vec2 kBoxSize{860, 560};
constexpr engine::Vec2 kTipPosition{0, 80};
constexpr engine::Vec2 kTipSize{760, 260};
constexpr int kTipFontSize = 44;
constexpr engine::Vec2 kButtonSize{320, 120};
// The buttons sit at -200 and 200; being 320 wide, they leave a gap of 80 between them.
constexpr float kButtonX = 200;
constexpr float kButtonY = -170;
constexpr int kButtonFontSize = 44;

engine::Button& LabelledButton(const char* name, engine::Transform& parent, float x, engine::Color color,
                               const char* label) {
    engine::Button& button = engine::widgets::button(name, parent, {x, kButtonY}, kButtonSize, color);
    engine::widgets::text("Text", button.transform(), {}, kButtonSize, label, kButtonFontSize);
    return button;
}

// Without a parent the root is created on its own with a RectTransform.
engine::SceneObject& BuildServerTipPanel(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? engine::widgets::fullScreen(ServerTipPanel::kRootName, *parent)
               : engine::SceneObject::create<engine::RectTransform>(ServerTipPanel::kRootName);
    // The shade over the screen takes every tap, so nothing under the dialog can be used.
    root.addComponent<engine::Image>().setColor(kShade);
    auto& panel = root.addComponent<ServerTipPanel>();

    // The box has to stay the root's first child, because OpenPanel animates child 0.
    engine::Image& box =
        engine::widgets::image(ServerTipPanel::kBoxName, root.transform(), {}, kBoxSize, kBoxColor);
    panel.text_tip = &engine::widgets::text(ServerTipPanel::kTipName, box.transform(), kTipPosition, kTipSize,
                                            "", kTipFontSize);
    panel.btn_Exit =
        &LabelledButton(ServerTipPanel::kExitName, box.transform(), -kButtonX, kExitColor, "Exit");
    panel.btn_Retry =
        &LabelledButton(ServerTipPanel::kRetryName, box.transform(), kButtonX, kRetryColor, "Retry");
    return root;
}

}  // namespace

// Stores the builder, not a built panel; the path is the one ServerTipDialog checks before
// opening.
void ServerTipPanel::RegisterPrefab() {
    engine::Prefabs::add(UIConst::kServerTipPanelPath, BuildServerTipPanel);
}

// Parts that are missing are skipped, so an incomplete template still opens and stops time.
void ServerTipPanel::OpenPanel(const std::string& tips, int exitType, std::function<void()> actionRetry) {
    exitType_ = exitType;
    actionRetry_ = std::move(actionRetry);
    if (engine::Transform* box = transform().child(0)) UIConst::PopupAni(*box);
    if (auto* tip = text_tip.get()) tip->setText(tips);
    if (auto* exit = btn_Exit.get()) {
        // Clearing first keeps a second OpenPanel on the same panel from making one tap act twice.
        exit->onClick().removeAllListeners();
        exit->onClick().addListener([this] { OnExit(); });
    }
    if (auto* retry = btn_Retry.get()) {
        retry->onClick().removeAllListeners();
        retry->onClick().addListener([this] { OnRetry(); });
    }
    if (!open_) {
        // Just the first dialog saves the scale. If it was 0.5 and a second dialog opens, saving
        // again would store the 0 set by the first, and time would never resume.
        if (openCount_++ == 0) scaleBeforeDialogs_ = engine::Time::timeScale();
        open_ = true;
    }
    engine::Time::setTimeScale(0);
}

// Any type other than kExitCloses quits, including the initial 0.
void ServerTipPanel::OnExit() {
    if (exitType_ == kExitCloses) {
        Close();
    } else {
        engine::Application::quit();
    }
}

void ServerTipPanel::OnRetry() {
    // The retry runs first: one that fails at once opens its own dialog while this one closes.
    if (actionRetry_) actionRetry_();
    // If the retry opened a new dialog, the count is 2 here and falls to 1, so time stays stopped.
    Close();
}

// Leaves the count and the time scale to onDisable.
void ServerTipPanel::Close() {
    sceneObject().setActive(false);
    engine::destroy(sceneObject());
}

// open_ makes each opening count down once; a panel that was never opened changes nothing. With
// two dialogs, the first to go leaves the count at 1 and time stopped, and the second restores the
// saved scale.
void ServerTipPanel::onDisable() {
    if (!open_) return;
    open_ = false;
    if (--openCount_ == 0) engine::Time::setTimeScale(scaleBeforeDialogs_);
}

}  // namespace game
