/*
 * Drives the tutorial manager and the mask it controls on a small canvas built by hand instead of
 * the real lobby. The set-up places two buttons, a mask above them and then the manager, with a
 * table whose gaps and duplicates are the edge cases. A test typically sets the saved counter,
 * asks the manager for a step, lets frames run and reads back what is on screen, what a tap hits
 * and where the counter stands. The counter lives in the preferences and the done flag in the
 * player state, and both decide whether a step shows. Completing a tutorial also goes through the
 * scripted server, so it needs frames until the reply is in.
 */
#include "lobby/shell/GuideManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/GuideMask.h"
#include "tests/lobby/shell/GuideFixture.h"

namespace game {
namespace {

namespace w = engine::widgets;

// One string is the tutorial's name in the table, the key of its done flag and the preferences key
// of its counter, so SetCounter and SavedStep meet on the same value.
constexpr const char* kGuide = "guide_character";
constexpr const char* kMask = "Canvas/GuideMask";
constexpr const char* kTip = "Canvas/GuideMask/tipRoot/Text_tip";
constexpr const char* kNoviceGuide = "/user/noviceGuide";
// "Go" sits 200 right of and 300 below the centre of a 1080 x 1920 screen.
constexpr engine::Vec2 kGoPosition{200, -300};
constexpr engine::Vec2 kGoSize{200, 100};
// Taps use screen points counted from the lower left corner, while kGoPosition counts from the
// centre at (540, 960): 540 + 200 = 740 and 960 - 300 = 660. Change the two constants together.
constexpr engine::Vec2 kGoCentre{740, 660};

// Child, offsets and next step keep their defaults, so the hole ends up exactly as large as the
// target. The tip is a text key: ui_tab_gear shows on screen as "Gear".
GuideData Step(int index, const std::string& target, const std::string& tip, bool canSave = true) {
    GuideData data;
    data.index = index;
    data.targetTraPath = target;
    data.OpenTip = true;
    data.TipText = tip;
    data.CanSave = canSave;
    return data;
}

class GuideManagerTest : public guidetest::GuideFixture {
protected:
    // The base set-up resets the engine and points the http manager at this test's server, so it
    // has to run before any scene object is made.
    void SetUp() override {
        GuideFixture::SetUp();
        GuideMask::RegisterPrefab();
        engine::Transform& canvas = w::canvas("Canvas").transform();
        // The buttons come before the mask among the canvas's children, which puts the mask above
        // them. In the other order a tap would reach a button whatever the hole did.
        engine::SceneObject& targets = w::fullScreen("Targets", canvas);
        w::button("Go", targets.transform(), kGoPosition, kGoSize, engine::Color::white())
            .onClick()
            .addListener([this] { ++goTaps; });
        w::button("Other", targets.transform(), {-300, 500}, {160, 160}, engine::Color::white());
        const engine::Ref<engine::SceneObject> mask =
            engine::Prefabs::instantiate(GuideMask::kPrefabPath, &canvas);
        mask->setName(GuideMask::kRootName);
        mask->getComponent<GuideMask>()->Init();

        engine::SceneObject& holder = engine::SceneObject::create(GuideManager::kObjectName);
        engine::BuildScope scope;  // the tutorials are set before the manager wakes
        auto& manager = holder.addComponent<GuideManager>();
        // The irregular entries are deliberate: step 4 is not saved, index 5 appears twice, index
        // 6 is absent, step 7 points at nothing, and a second tutorial repeats the name but holds
        // step 0, which the first lacks. Tidying the table would leave the cases below without
        // their subject.
        manager.AllGuides = {
            {kGuide,
             {Step(2, "Canvas/Targets/Go", "ui_tab_shop"), Step(3, "Canvas/Targets/Go", "ui_tab_gear"),
              Step(4, "Canvas/Targets/Go", "ui_tab_base", false),
              Step(5, "Canvas/Targets/Other", "ui_tab_shop"), Step(5, "Canvas/Targets/Go", "ui_tab_battle"),
              Step(7, "Canvas/Nowhere", "ui_tab_shop")}},
            {kGuide, {Step(0, "Canvas/Targets/Other", "ui_tab_shop")}}};
        server.reply(kNoviceGuide, {200, "{}"});
    }

    // Dereferences without a check, so it may be used only while the mask exists; the test that
    // destroys the mask asks Self() itself.
    static GuideMask& Mask() { return *GuideMask::Self(); }
    static void SetCounter(int step) { engine::Preferences::instance().setInt(kGuide, step); }
    int NoviceGuideRequests() const { return static_cast<int>(server.requestsTo(kNoviceGuide).size()); }
    // Past the hole's move, after which only the hole lets touches through.
    void WaitForHole() { ui.advance(GuideMask::kHoleSeconds + 0.05f); }

    // Counts clicks that really reached "Go", which a hit test on names alone would not prove.
    int goTaps = 0;
};

// Every case starts with a step put on the mask directly, behind the manager's back. A hidden mask
// afterwards therefore means the manager closed it, not that nothing had been shown.
TEST_F(GuideManagerTest, AStepShowsOnlyWhenNotDoneAndTheSavedCounterEqualsIt) {
    struct Case {
        const char* name;
        std::string guide;
        int flag;
        int counter;
        int step;
        bool shown;
        const char* tip;  // what the shown step says
        int counterAfter;
        bool logged;  // an error of the data
    };
    const std::vector<Case> cases = {
        {"behind the counter only closes", kGuide, 0, 2, 3, false, "", 2, false},
        {"at the counter shows and moves it on", kGuide, 0, 3, 3, true, "Gear", 4, false},
        {"a step that is not saved shows again", kGuide, 0, 4, 4, true, "Base", 4, false},
        {"of two steps of one index the last", kGuide, 0, 5, 5, true, "Battle", 6, false},
        {"no step of that index only closes", kGuide, 0, 6, 6, false, "", 6, false},
        {"a missing target closes, the counter moves on", kGuide, 0, 7, 7, false, "", 8, true},
        {"an unknown tutorial closes", "guide_nothing", 0, 0, 0, false, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::NoviceGuide[c.guide] = c.flag;
        engine::Preferences::instance().setInt(c.guide, c.counter);
        // A step of an earlier call is on screen.
        Mask().Play(Step(0, "Canvas/Targets/Other", "ui_tab_shop"));
        // Made after Play, so the capture holds just what the manager's call and the two frames
        // log.
        engine::LogCapture log;
        GuideManager::GuideStepAction(c.guide, c.step);
        ui.step();
        ui.step();
        EXPECT_EQ(ui.isShown(kMask), c.shown);
        if (c.shown) {
            EXPECT_EQ(ui.text(kTip), c.tip);
        }
        // A saved step that shows moves the counter one on, 3 to 4. Step 7 does the same though
        // its target is missing, so a broken entry cannot hold up the steps after it.
        EXPECT_EQ(GuideManager::SavedStep(c.guide), c.counterAfter);
        EXPECT_EQ(log.containsAt(engine::LogLevel::Error, "guide:"), c.logged);
    }
    // A step with CanSave false shows again on the next call.
    SetCounter(4);
    GuideManager::GuideStepAction(kGuide, 4);
    GuideManager::GuideStepAction(kGuide, 4);
    EXPECT_TRUE(ui.isShown(kMask));
}

// Flag and counter disagree here: the counter of 3 equals the step asked for, so the done flag
// alone must stop it. The tip staying "Shop" shows that the call neither replaced nor closed what
// was on screen.
TEST_F(GuideManagerTest, ADoneTutorialShowsNothingWhateverTheCounterAndLeavesTheScreenAlone) {
    PlayerData::NoviceGuide[kGuide] = 1;
    SetCounter(3);
    Mask().Play(Step(0, "Canvas/Targets/Other", "ui_tab_shop"));
    GuideManager::GuideStepAction(kGuide, 3);
    ui.step();
    EXPECT_EQ(ui.text(kTip), "Shop");
    EXPECT_EQ(GuideManager::SavedStep(kGuide), 3);
}

// Step 0 exists in the second entry alone. With the counter at 0 it would show if the manager
// searched on past the first match or merged the two entries.
TEST_F(GuideManagerTest, OfTwoTutorialsOfOneNameTheFirstCounts) {
    SetCounter(0);
    GuideManager::GuideStepAction(kGuide, 0);
    EXPECT_FALSE(ui.isShown(kMask));
}

TEST_F(GuideManagerTest, TheHoleLetsATapThroughOnlyAtTheTarget) {
    SetCounter(3);
    GuideManager::GuideStepAction(kGuide, 3);
    // While the hole shrinks onto the target every touch is caught.
    ui.step();
    // The click mask lies over the hole while it moves, so even a tap on the target's centre is
    // caught. This tap must not add to goTaps, which is checked at the end.
    EXPECT_EQ(ui.tapAt(kGoCentre)->name(), GuideMask::kClickMaskName);
    WaitForHole();
    EXPECT_FALSE(ui.isShown("Canvas/GuideMask/ClickMask"));

    const float left = kGoCentre.x - kGoSize.x / 2;
    const float right = kGoCentre.x + kGoSize.x / 2;
    const float bottom = kGoCentre.y - kGoSize.y / 2;
    const float top = kGoCentre.y + kGoSize.y / 2;
    // The button spans 640 to 840 across and 610 to 710 up. The left edge and the top right corner
    // still count as inside, while one unit beyond a side already lands on the mask.
    const std::vector<std::pair<engine::Vec2, const char*>> cases = {
        {kGoCentre, "Go"},
        {{left, kGoCentre.y}, "Go"},
        {{right, top}, "Go"},
        {{left - 1, kGoCentre.y}, GuideMask::kRootName},
        {{right + 1, kGoCentre.y}, GuideMask::kRootName},
        {{kGoCentre.x, bottom - 1}, GuideMask::kRootName},
        {{kGoCentre.x, top + 1}, GuideMask::kRootName},
        {{-300 + 540, 500 + 960}, GuideMask::kRootName},  // another button under the frame
    };
    for (const auto& [point, hit] : cases) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        engine::SceneObject* object = ui.tapAt(point);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name(), hit);
    }
    // Three of the points lie in the hole: the centre, the left edge and the top right corner.
    EXPECT_EQ(goTaps, 3);
}

TEST_F(GuideManagerTest, TheHoleFingerAndTipFollowATargetThatMovesAfterTheStepShows) {
    // A list lays its cards out a frame after the step that points at one shows.
    SetCounter(3);
    GuideManager::GuideStepAction(kGuide, 3);
    WaitForHole();
    const engine::Vec2 finger = ui.screenPoint("Canvas/GuideMask/tipClick");
    const engine::Vec2 tip = ui.screenPoint("Canvas/GuideMask/tipRoot");
    // The move is larger than the button, so old and new place do not overlap: the centre goes
    // from (740, 660) to (340, 910), and the old centre is well outside the new span of 240 to
    // 440. That lets the last two taps tell a hole that followed from one that merely grew.
    constexpr engine::Vec2 kMove{-400, 250};
    auto& go = static_cast<engine::RectTransform&>(ui.find("Canvas/Targets/Go").transform());
    go.setAnchoredPosition(kGoPosition + kMove);
    ui.step();
    EXPECT_EQ(ui.screenPoint("Canvas/GuideMask/TargetArea"), kGoCentre + kMove);
    EXPECT_EQ(ui.screenPoint("Canvas/GuideMask/tipClick"), finger + kMove);
    EXPECT_EQ(ui.screenPoint("Canvas/GuideMask/tipRoot"), tip + kMove);
    EXPECT_EQ(ui.tapAt(kGoCentre + kMove)->name(), "Go");
    EXPECT_EQ(ui.tapAt(kGoCentre)->name(), GuideMask::kRootName) << "the old place is covered again";
    EXPECT_EQ(goTaps, 1);
}

TEST_F(GuideManagerTest, AStepUnderAPopupWaitsForItAndCountsOnceItIsOnScreen) {
    // A popup drawn under the mask (the hero pick) or over it (a feature's tip).
    for (const bool overTheMask : {false, true}) {
        SCOPED_TRACE(overTheMask ? "over the mask" : "under the mask");
        SetCounter(3);
        engine::Image& popup =
            w::image("Popup", ui.find("Canvas").transform(), {}, {1080, 1920}, engine::Color{0, 0, 0, 1});
        // The popup was added last and so lies over the mask; making the mask the last sibling
        // turns the order round. The expectations that follow are the same for both orders.
        if (!overTheMask) ui.find(kMask).transform().setAsLastSibling();
        GuideManager::GuideStepAction(kGuide, 3);
        ui.step();
        ui.step();
        EXPECT_FALSE(ui.isShown(kMask)) << "the popup stays usable";
        EXPECT_EQ(ui.tapAt(kGoCentre)->name(), "Popup");
        EXPECT_EQ(GuideManager::SavedStep(kGuide), 3) << "not seen yet";

        // Once nothing covers the target the waiting step shows by itself, without a second call,
        // and just then the counter goes from 3 to 4.
        popup.sceneObject().setActive(false);
        ui.step();
        EXPECT_TRUE(ui.isShown(kMask));
        EXPECT_EQ(ui.text(kTip), "Gear");
        EXPECT_EQ(GuideManager::SavedStep(kGuide), 4);

        // A popup that opens over the step on screen (once its hole has moved, as under the mask only the
        // hole tells what lies there): the step comes back when it closes.
        WaitForHole();
        popup.sceneObject().setActive(true);
        ui.step();
        EXPECT_FALSE(ui.isShown(kMask));
        EXPECT_EQ(ui.tapAt(kGoCentre)->name(), "Popup");
        popup.sceneObject().setActive(false);
        ui.step();
        EXPECT_TRUE(ui.isShown(kMask));
        EXPECT_EQ(GuideManager::SavedStep(kGuide), 4);

        // The screen opened again, or one the tutorial walks back to, leaves the step; the next step replaces
        // it.
        GuideManager::GuideStepAction(kGuide, 3);
        // Steps 3 and 2 are both behind the counter of 4, so neither can show anew. Unlike a step
        // played straight on the mask, the one the manager holds is not closed by such a call.
        GuideManager::GuideStepAction(kGuide, 2);
        EXPECT_TRUE(ui.isShown(kMask));
        EXPECT_EQ(ui.text(kTip), "Gear");
        GuideManager::GuideStepAction(kGuide, 4);
        EXPECT_EQ(ui.text(kTip), "Base");
        // The loop runs twice on one scene, so the mask, the held step and the popup all have to
        // go before the next pass. A step still held could come back there.
        Mask().Close();
        GuideManager::GuideStepAction("guide_nothing", 0);  // drops the step
        engine::destroy(popup.sceneObject());
        ui.step();
    }
}

TEST_F(GuideManagerTest, TheFrameIsEightTrianglesAroundTheHoleAndCoversAllWithoutATarget) {
    SetCounter(3);
    GuideManager::GuideStepAction(kGuide, 3);
    WaitForHole();
    const engine::UiMesh& mesh = Mask().mesh();
    std::vector<engine::Vec2> positions;
    for (const auto& vertex : mesh.vertices) positions.push_back(vertex.position);
    // Mesh points count from the screen centre. The hole runs from 200 - 100 = 100 to 300 across
    // and from -350 to -250 up; the other four points are the screen corners.
    EXPECT_EQ(positions, (std::vector<engine::Vec2>{{-540, -960},
                                                    {100, -350},
                                                    {300, -350},
                                                    {540, -960},
                                                    {300, -250},
                                                    {540, 960},
                                                    {100, -250},
                                                    {-540, 960}}));
    // Each side of the frame takes two triangles, in the order bottom, right, top, left. Points 1,
    // 2, 4 and 6 are the hole's corners and 0, 3, 5 and 7 the screen's.
    EXPECT_EQ(mesh.indices,
              (std::vector<int>{0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3, 6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7}));

    // Without a hole to follow the frame covers all and every touch is caught.
    ui.find("Canvas/GuideMask/TargetArea").setActive(false);
    ui.step();
    // With both corners of the hole at the centre it has no area, so the same eight triangles
    // close over the whole screen.
    EXPECT_EQ(Mask()._targetMin, (engine::Vec2{}));
    EXPECT_EQ(Mask()._targetMax, (engine::Vec2{}));
    EXPECT_EQ(Mask().mesh().vertices[1].position, (engine::Vec2{}));
    EXPECT_EQ(ui.tapAt(kGoCentre)->name(), GuideMask::kRootName);
}

TEST_F(GuideManagerTest, CloseHidesAllAndTheNextHoleStartsFromTheWholeScreen) {
    SetCounter(3);
    GuideManager::GuideStepAction(kGuide, 3);
    WaitForHole();
    Mask().Close();
    for (const char* path :
         {kMask, "Canvas/GuideMask/tipClick", "Canvas/GuideMask/tipRoot", "Canvas/GuideMask/ClickMask"}) {
        EXPECT_FALSE(ui.isShown(path)) << path;
    }
    // The hole had shrunk to the 200 by 100 button, so the full size can only come from Close
    // setting it back.
    EXPECT_EQ(Mask()._targetArea->sizeDelta(), (engine::Vec2{1080, 1920}));
}

TEST_F(GuideManagerTest, CompletingSendsOneRequestAndMarksTheTutorialDoneOnTheReply) {
    SetCounter(3);
    GuideManager::GuideStepAction(kGuide, 3);
    // Both calls count on the same variable, so the final 1 means that one of the two callbacks
    // ran, not which.
    int actions = 0;
    GuideManager::CompleteGuide(kGuide, [&] { ++actions; });
    GuideManager::CompleteGuide(kGuide, [&] { ++actions; });  // while the first is out
    // The mask closes at once, while the done flag waits for the reply; a tutorial is thus off the
    // screen for a while before it counts as done.
    EXPECT_FALSE(ui.isShown(kMask));
    EXPECT_FALSE(GuideManager::IsDone(kGuide)) << "done only once the server has answered";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(NoviceGuideRequests(), 1);
    const auto requests = server.requestsTo(kNoviceGuide);
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests[0].body.find("guideId=guide_character"), std::string::npos) << requests[0].body;
    EXPECT_TRUE(GuideManager::IsDone(kGuide));
    EXPECT_EQ(actions, 1);

    // Done for good: no more requests, no more steps.
    GuideManager::CompleteGuide(kGuide);
    // Showing step 3 left the counter at 4, so this step would appear if the done flag did not
    // stop it.
    GuideManager::GuideStepAction(kGuide, 4);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(NoviceGuideRequests(), 1);
    EXPECT_FALSE(ui.isShown(kMask));
}

TEST_F(GuideManagerTest, WithTheLobbysMaskGoneATutorialStillCompletes) {
    engine::destroy(ui.find(kMask));
    ui.step();
    EXPECT_EQ(GuideMask::Self(), nullptr);
    GuideManager::GuideStepAction(kGuide, 0);
    // This name is not in the manager's table, so completing needs neither a mask nor any steps
    // for the tutorial.
    GuideManager::CompleteGuide("guide_control");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(NoviceGuideRequests(), 1);
    EXPECT_TRUE(GuideManager::IsDone("guide_control"));
}

}  // namespace
}  // namespace game
