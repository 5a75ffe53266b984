/*
 * Tests the parser of the tutorial steps on short JSON texts, then holds the game's own step file
 * against the program that uses it. One test builds the lobby and looks up the widget behind each
 * step, another follows the steps from one to the next against a table of the calls the screens
 * make. The last plays the first gear step in the built lobby and taps around the hole. A renamed
 * widget, a missing text or a gap in the step order therefore fails here.
 */
#include "lobby/shell/GuideStepLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/state/PlayerData.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/LobbyScene.h"
#include "lobby/shell/LobbyText.h"
#include "tests/lobby/shell/GuideFixture.h"

namespace game {
namespace {

// The first step sets all the keys and the second just the two required ones, so the second shows
// what a left-out key gives.
TEST(GuideStepLoaderTest, ReadsEveryFieldAndTheDefaults) {
    const auto result = GuideStepLoader::Parse(R"({"guides": [
        {"name": "guide_shop", "steps": [
            {"index": 1, "target": "Canvas/ShopView/list", "child": 2, "tip": "ui_tab_shop", "canSave": false,
             "fingerOffset": [10, -20], "fingerRotation": 30, "fingerScale": 1.5, "tipOffset": [0, 250],
             "maskOffset": [4, 6], "next": 3},
            {"index": 2, "target": "Canvas/DownBtns/battleBtn"}]}]})");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.guides.size(), 1u);
    EXPECT_EQ(result.guides[0].Name, "guide_shop");
    ASSERT_EQ(result.guides[0].GuideDatas.size(), 2u);
    const GuideData& full = result.guides[0].GuideDatas[0];
    EXPECT_EQ(full.index, 1);
    EXPECT_EQ(full.targetTraPath, "Canvas/ShopView/list");
    // The flag has no key of its own: giving "child" sets it together with the index, as giving
    // "tip" sets OpenTip.
    EXPECT_TRUE(full.IsGetChlid);
    EXPECT_EQ(full.ChlidIndex, 2);
    EXPECT_TRUE(full.OpenTip);
    EXPECT_EQ(full.TipText, "ui_tab_shop");
    EXPECT_FALSE(full.CanSave);
    EXPECT_EQ(full.tipClickOffset, (engine::Vec2{10, -20}));
    EXPECT_EQ(full.tipClickRotation, 30);
    // One number in the file scales width and height alike and leaves depth at 1.
    EXPECT_EQ(full.tipClickScale, (engine::Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(full.tipRootOffset, (engine::Vec2{0, 250}));
    EXPECT_EQ(full.MaskOffset, (engine::Vec2{4, 6}));
    EXPECT_EQ(full.NextIndex, 3);
    const GuideData& bare = result.guides[0].GuideDatas[1];
    EXPECT_TRUE(bare.CanSave);
    EXPECT_FALSE(bare.IsGetChlid);
    EXPECT_FALSE(bare.OpenTip);
    EXPECT_EQ(bare.tipClickScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(bare.MaskOffset, (engine::Vec2{}));
    EXPECT_EQ(bare.NextIndex, -1) << "the next index follows";
}

TEST(GuideStepLoaderTest, ABrokenFileGivesNoTutorialAndSaysWhy) {
    // Each text has a single fault, so the reason found must belong to it. The last one marks a
    // boundary: a next step equal to the step's own index is refused too, which keeps a tutorial
    // from looping on itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "not JSON"},
        {R"({"guide": []})", "unknown key \"guide\""},
        {R"({"guides": {}})", "not a list"},
        {R"({"guides": [{"steps": []}]})", "has no \"name\""},
        {R"({"guides": [{"name": "g", "steps": [{"target": "Canvas/A"}]}]})", "has no \"index\""},
        {R"({"guides": [{"name": "g", "steps": [{"index": 0}]}]})", "has no \"target\""},
        {R"({"guides": [{"name": "g", "steps": [{"index": -1, "target": "Canvas/A"}]}]})",
         "not a step number"},
        {R"({"guides": [{"name": "g", "steps": [{"index": 0, "target": "Canvas/A", "tipOfset": [0, 1]}]}]})",
         "unknown key \"tipOfset\""},
        {R"({"guides": [{"name": "g", "steps": [{"index": 0, "target": "Canvas/A", "maskOffset": [1]}]}]})",
         "not a pair of numbers"},
        {R"({"guides": [{"name": "g", "steps": [{"index": 0, "target": "Canvas/A", "canSave": "no"}]}]})",
         "wrong type"},
        {R"({"guides": [{"name": "g", "steps": [{"index": 2, "target": "Canvas/A", "next": 2}]}]})",
         "not a later step"},
    };
    for (const auto& [json, reason] : cases) {
        SCOPED_TRACE(json);
        const auto result = GuideStepLoader::Parse(json);
        // One bad step empties the whole result, so a caller does not get half a tutorial along
        // with the error.
        EXPECT_TRUE(result.guides.empty());
        EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
    }
}

// The game's own step file against the lobby as it is built.
class GuideStepFileTest : public guidetest::GuideFixture {
protected:
    // The builder has to be registered under the scene's name before that name can be loaded; the
    // frame after it lets the new objects start.
    void OpenLobby() {
        engine::SceneManager::registerScene(std::string(LobbyScene::kSceneName), [] { LobbyScene::Build(); });
        engine::SceneManager::loadScene(LobbyScene::kSceneName);
        ui.step();
    }
    // A step inside a view or panel (or one of its dialogs) runs while that
    // screen is shown: show each object the path names below the canvas.
    static void ShowScreenOf(const std::string& path) {
        std::size_t at = path.find('/');
        if (at == std::string::npos) return;
        // The first part of the path is looked up in the scene and is not itself switched on; the
        // objects below it are.
        engine::SceneObject* canvas = engine::SceneManager::find(path.substr(0, at));
        engine::Transform* object = canvas ? &canvas->transform() : nullptr;
        while (object && at != std::string::npos) {
            const std::size_t next = path.find('/', at + 1);
            // For "Canvas/ShopView/list" the slashes are at 6 and 15, so the first pass takes 15 -
            // 6 - 1 = 8 letters, "ShopView". In the last pass there is no further slash and the
            // rest, "list", is taken. A part that is not found ends the walk without an error, and
            // the caller's own lookup has to notice it.
            object = object->find(path.substr(at + 1, next == std::string::npos ? next : next - at - 1));
            if (object) object->sceneObject().setActive(true);
            at = next;
        }
    }
};

TEST_F(GuideStepFileTest, EveryStepOfTheGamesFilePointsAtAWidgetOfTheBuiltLobby) {
    const std::optional<std::string> text = engine::Resources::loadText(GuideStepLoader::kResourcePath);
    ASSERT_TRUE(text) << "the build copies the step file into the assets";
    const auto result = GuideStepLoader::Parse(*text);
    ASSERT_EQ(result.error, "");
    ASSERT_FALSE(result.guides.empty());

    OpenLobby();
    const std::vector<std::string>& keys = PlayerData::NoviceGuideKeys();
    for (const Guides& guide : result.guides) {
        SCOPED_TRACE(guide.Name);
        // Completing marks a tutorial by its name in the player state, so a name outside the known
        // keys is refused here.
        EXPECT_NE(std::find(keys.begin(), keys.end(), guide.Name), keys.end()) << "not a tutorial key";
        for (const GuideData& step : guide.GuideDatas) {
            SCOPED_TRACE(step.targetTraPath);
            // A screen builds its content when it first starts.
            ShowScreenOf(step.targetTraPath);
            // The first walk may stop at a view whose content does not exist yet. This frame lets
            // the view build it, and the second walk can then switch on the objects further down.
            ui.step();
            ShowScreenOf(step.targetTraPath);
            engine::SceneObject* found = engine::SceneManager::find(step.targetTraPath);
            ASSERT_NE(found, nullptr);
            engine::Transform* target = &found->transform();
            // A step into a list points at one of its cards; this player holds none, so only the list shows.
            if (step.IsGetChlid && target->childCount() > step.ChlidIndex)
                target = target->child(step.ChlidIndex);
            EXPECT_NE(dynamic_cast<engine::RectTransform*>(target), nullptr);
            if (step.OpenTip) {
                // The check relies on Get handing back the key itself when it has no text for it.
                EXPECT_NE(LobbyText::Get(step.TipText), step.TipText) << "no such text";
            }
        }
    }
}

// The steps the screens ask for, by tutorial.
const std::map<std::string, std::vector<int>>& CalledSteps() {
    // Kept by hand, so a change to the steps a screen asks for has to be made here as well. The
    // numbers must stay in rising order, because the walk below takes the first and last as its
    // bounds.
    static const std::map<std::string, std::vector<int>> calls = {
        {"guide_character", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"guide_shop", {0, 1, 2}},
        {"guide_talent", {0, 1}},
        {"guide_goldchallenge", {0, 1, 2}},
        {"guide_patrol", {0}},
    };
    return calls;
}

// Follows the steps as a player would meet them, then compares the steps passed with those the
// file holds. This finds a gap as well as a step that nothing leads to.
TEST(GuideStepLoaderTest, EachTutorialOfTheGamesFileRunsFromItsFirstStepThroughEveryStepItHolds) {
    const std::optional<std::string> text = engine::Resources::loadText(GuideStepLoader::kResourcePath);
    ASSERT_TRUE(text);
    const auto result = GuideStepLoader::Parse(*text);
    ASSERT_EQ(result.error, "");
    for (const Guides& guide : result.guides) {
        SCOPED_TRACE(guide.Name);
        const auto called = CalledSteps().find(guide.Name);
        if (called == CalledSteps().end()) {
            // An entry without steps is allowed for a tutorial that no screen calls; steps in it
            // could not be reached.
            EXPECT_TRUE(guide.GuideDatas.empty()) << "no screen asks for its steps";
            continue;
        }
        const std::vector<int>& calls = called->second;
        std::map<int, const GuideData*> steps;
        // Where an index appears twice the later step wins, as it does in the manager. The map
        // points into result, which has to outlive it.
        for (const GuideData& step : guide.GuideDatas) steps[step.index] = &step;
        // Each step shown leads to the step the screen it points at asks for next; a step it skips
        // (an upgrade a new player cannot pay for) is left out on purpose.
        std::set<int> reached;
        for (int step = calls.front(); step <= calls.back();) {
            SCOPED_TRACE(step);
            // Has to stop the test here: the lookup by brackets below would add a null pointer for
            // a missing index, and the next line would follow it.
            ASSERT_TRUE(steps.count(step)) << "a step a screen asks for is not in the file";
            reached.insert(step);
            const GuideData& data = *steps[step];
            // Without a next index, which reads as -1, step 2 leads to 3; with a next of 4 it
            // leads to 4, and a step 3 in the file would then be reported as unreachable. The loop
            // ends because the parser accepts only later steps as next.
            step = data.NextIndex >= 0 ? data.NextIndex : step + 1;
        }
        for (const auto& [index, data] : steps) {
            EXPECT_TRUE(reached.count(index)) << "step " << index << " can never show";
            EXPECT_NE(std::find(calls.begin(), calls.end(), index), calls.end())
                << "no screen asks for " << index;
        }
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(GuideStepFileTest, TheFirstGearStepInTheLobbyLetsOnlyTheGearTabBeUsed) {
    PlayerData::NoviceGuide["guide_1st5pick1"] = 1;  // past the first hero pick, which would cover the lobby
    OpenLobby();
    GuideManager::Create();
    GuideManager::GuideStepAction("guide_character", 0);
    // Until the hole has finished moving the click mask catches every touch, so the gear tab could
    // not be tapped yet.
    ui.advance(GuideMask::kHoleSeconds + 0.05f);
    EXPECT_EQ(ui.text("Canvas/GuideMask/tipRoot/Text_tip"), LobbyText::Get("guide_tip_gear"));
    // The counter goes from 0 to 1 as the step shows, before the player has tapped anything.
    EXPECT_EQ(GuideManager::SavedStep("guide_character"), 1);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/guide-mask.png"));
    // These two lie outside the hole and must stay out of reach; the tap on the gear tab after
    // them shows that the lobby itself still takes touches.
    EXPECT_FALSE(ui.tap("Canvas/DownBtns/Tabs/battleBtnBg/battleBtn"));
    EXPECT_FALSE(ui.tap("Canvas/TopInfo"));
    EXPECT_TRUE(ui.tap("Canvas/DownBtns/Tabs/equipBtnBg/equipBtn"));
}

}  // namespace
}  // namespace game
