/*
 * Opens the dialog through UIConst::ShowServerTip or ServerTipDialog, lets its pop-up finish, taps
 * its buttons and checks what follows: the quit request, the time scale, the retry action and
 * whether the dialog object still exists. The time scale and the count of open dialogs are static
 * state that the dialogs share, so stacked dialogs affect each other and the pause ends only when
 * the last one closes. Taps wait for WaitForPopup, because the box starts at scale zero and grows.
 */
#include "account/ServerTipPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/ServerTipDialog.h"
#include "core/state/UIConst.h"
#include "engine/app/Application.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

// Path of an opened dialog, with the suffix of an instantiated prefab. Two open dialogs would
// share it, so the stacking test reaches them by child index instead.
constexpr const char* kDialog = "Canvas/ServerTipPanel(Clone)";

class ServerTipPanelTest : public enginetest::EngineFixture {
protected:
    // ExitPerExitType also calls this by hand between its cases, so it has to work more than once
    // within a test.
    void SetUp() override {
        EngineFixture::SetUp();
        ServerTipPanel::RegisterPrefab();
        engine::widgets::canvas("Canvas");
        // A button of the screen below, which the open dialog must cover.
        auto& below = engine::widgets::button("Below", engine::SceneManager::find("Canvas")->transform(), {},
                                              {400, 400}, engine::Color::white());
        below.onClick().addListener([this] { ++belowTaps; });
    }

    std::string Path(const std::string& child) const { return std::string(kDialog) + "/" + child; }
    // Until the dialog has popped up (on real time, so also while paused).
    void WaitForPopup() { ui.advance(UIConst::kPopupGrowSeconds + UIConst::kPopupPunchSeconds); }
    // A tap through the raycast; what it did is checked by its effects (a
    // closed dialog is gone, so the tap cannot report reaching it).
    void Tap(const std::string& child) { ui.tap(Path(child)); }

    // Built on the base fixture's runner, which exists before the members of this class are
    // constructed.
    engine::UiDriver ui{runner};
    int belowTaps = 0;
};

// Compares addresses, not just names: each field of the panel must point to the very object found
// under that path, so renaming a child in the template fails here.
TEST_F(ServerTipPanelTest, TheTemplateHasTheNamesItLooksUp) {
    UIConst::ShowServerTip("Request network error", kExitQuits, {});
    engine::SceneObject& dialog = ui.find(kDialog);
    ASSERT_GE(dialog.transform().childCount(), 1);
    EXPECT_EQ(dialog.transform().child(0)->sceneObject().name(), ServerTipPanel::kBoxName);
    auto* panel = dialog.getComponent<ServerTipPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(&panel->text_tip->sceneObject(), &ui.find(Path("bg/text_tip")));
    EXPECT_EQ(&panel->btn_Exit->sceneObject(), &ui.find(Path("bg/btn_Exit")));
    EXPECT_EQ(&panel->btn_Retry->sceneObject(), &ui.find(Path("bg/btn_Retry")));
    EXPECT_EQ(ui.text(Path("bg/text_tip")), "Request network error");
}

// Among these values only 1 closes the dialog and lets time run again. 2 asks the application to
// quit, and 0 and 7 show that other values do the same. A quitting dialog stays on screen with
// time still stopped, and Exit runs the retry action in neither case.
TEST_F(ServerTipPanelTest, ExitPerExitType) {
    struct Case {
        int exitType;
        bool quits;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{0, true}, Case{7, true}}) {
        SCOPED_TRACE(c.exitType);
        int retries = 0;
        UIConst::ShowServerTip("Connection to the server timed out", c.exitType, [&retries] { ++retries; });
        WaitForPopup();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);

        Tap("bg/btn_Exit");
        EXPECT_EQ(engine::Application::isQuitRequested(), c.quits);
        EXPECT_EQ(ui.tryFind(kDialog) != nullptr && ui.isShown(kDialog), c.quits);
        EXPECT_EQ(engine::Time::timeScale(), c.quits ? 0.0f : 1.0f);
        EXPECT_EQ(retries, 0);

        // Without this the quit request of case 2 would still stand in cases 0 and 7, which would
        // then pass without quitting. The scene is set up again because a quitting case leaves its
        // dialog open.
        engine::Application::reset();
        SetUp();
    }
}

TEST_F(ServerTipPanelTest, RetryRunsTheActionBeforeClosing) {
    std::vector<std::string> journal;
    // The action notes whether the dialog is still there at the moment it runs, which is how the
    // order of action and close becomes visible afterwards.
    UIConst::ShowServerTip("Request network error", kExitQuits, [&] {
        journal.push_back(ui.isShown(kDialog) ? "retry while shown" : "retry after close");
    });
    WaitForPopup();
    Tap("bg/btn_Retry");
    EXPECT_EQ(journal, std::vector<std::string>{"retry while shown"});
    EXPECT_EQ(ui.tryFind(kDialog), nullptr);  // a closed dialog is not kept
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Application::isQuitRequested());

    UIConst::ShowServerTip("Request network error", kExitQuits, {});
    WaitForPopup();
    Tap("bg/btn_Retry");  // no action: only closes
    EXPECT_EQ(ui.tryFind(kDialog), nullptr);
}

// The dialog must restore the scale it found, not simply 1: with 0.5 the scale goes 0.5, 0 while
// open, then 0.5 again, and with 0 the fight stays paused after closing.
TEST_F(ServerTipPanelTest, ClosingGivesBackTheTimeScaleItFound) {
    for (const float paused : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(paused);
        engine::Time::setTimeScale(paused);  // a battle panel has the fight paused, or not
        UIConst::ShowServerTip("Connection to the server timed out", kExitCloses, {});
        WaitForPopup();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        Tap("bg/btn_Exit");
        EXPECT_EQ(engine::Time::timeScale(), paused);
        ui.step();
    }
}

TEST_F(ServerTipPanelTest, StackedDialogsKeepTheirOwnActionAndPauseUntilTheLastCloses) {
    std::vector<int> retried;
    UIConst::ShowServerTip("first", kExitCloses, [&retried] { retried.push_back(1); });
    UIConst::ShowServerTip("second", kExitCloses, [&retried] { retried.push_back(2); });
    WaitForPopup();
    engine::SceneObject& canvas = ui.find("Canvas");
    // Child 0 is the button from SetUp; the dialogs follow as children 1 and 2 in the order they
    // were opened.
    ASSERT_EQ(canvas.transform().childCount(), 3);
    auto* first = canvas.transform().child(1)->sceneObject().getComponent<ServerTipPanel>();
    auto* second = canvas.transform().child(2)->sceneObject().getComponent<ServerTipPanel>();
    EXPECT_EQ(first->text_tip->text(), "first");
    EXPECT_EQ(second->text_tip->text(), "second");
    EXPECT_EQ(ServerTipPanel::OpenCount(), 2);

    // Clicked directly, since a tap by raycast would land on the second dialog, which lies on top.
    // Closing the lower one first shows that the pause depends on the number of open dialogs and
    // not on their order.
    EXPECT_TRUE(first->btn_Retry->click());
    EXPECT_EQ(retried, std::vector<int>{1});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the second still waits for an answer
    EXPECT_TRUE(second->btn_Retry->click());
    EXPECT_EQ(retried, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ServerTipPanel::OpenCount(), 0);
}

TEST_F(ServerTipPanelTest, ARetryThatFailsAtOnceKeepsTheGamePaused) {
    int attempts = 0;
    // Captures itself by reference so that it can hand itself to the next dialog. One tap leads to
    // one attempt: the new dialog opens while the old one is still counted, then the old one
    // closes, so the count ends at 1 and the time scale never returns to 1 on the way.
    std::function<void()> retry = [&] {
        ++attempts;
        UIConst::ShowServerTip("Request network error", kExitQuits, retry);  // fails again at once
    };
    UIConst::ShowServerTip("Request network error", kExitQuits, retry);
    WaitForPopup();
    Tap("bg/btn_Retry");
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(ui.isShown(kDialog));  // the new dialog
    EXPECT_EQ(ServerTipPanel::OpenCount(), 1);
}

TEST_F(ServerTipPanelTest, TheDialogCoversTheScreenAndPopsUpWhilePaused) {
    UIConst::ShowServerTip("Request network error", kExitQuits, {});
    engine::Transform& box = ui.find(Path("bg")).transform();
    EXPECT_EQ(box.localScale().x, 0.0f);
    // The time scale is 0 here, so any growth proves that the animation runs on real time. After
    // 0.08 s the box is visible, and after 0.38 s in all it rests at full size.
    ui.advance(0.08f);
    EXPECT_GT(box.localScale().x, 0.0f);
    ui.advance(0.3f);
    EXPECT_NEAR(box.localScale().x, 1.0f, 1e-4f);

    // The tap reports false because the dialog takes the raycast before the button below can.
    EXPECT_FALSE(ui.tap("Canvas/Below"));
    EXPECT_EQ(belowTaps, 0);
}

// With neither a canvas nor a registered prefab, opening must supply both. The dialog is still
// looked up under "Canvas", so the canvas made for it needs that name.
TEST_F(ServerTipPanelTest, AScreenWithoutACanvasStillShowsTheDialog) {
    engine::destroy(ui.find("Canvas"));
    ui.step();
    int retries = 0;
    ServerTipDialog dialog;    // what the request layer calls
    engine::Prefabs::clear();  // as after an engine reset: registered again on use
    dialog.OpenPanel("Request network error", kExitQuits, [&retries] { ++retries; });
    WaitForPopup();
    EXPECT_TRUE(ui.isShown(kDialog));
    Tap("bg/btn_Retry");
    EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace game
