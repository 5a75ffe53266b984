/*
 * Opens the real lobby scene and checks the controller from its opening to its end: the order of
 * the steps, the switching of views, the static instance, the tweens and the object names that
 * other screens look up. Tests act through the controller or its static functions, then step or
 * advance the driver and read the object tree. Timing matters throughout, since a scene changes at
 * the end of a frame and its behaviours start in the next.
 */
#include "lobby/shell/LobbyUIController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/state/UIConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/BaseViewRoleMove.h"
#include "lobby/shell/FX_GlowShow.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/TipRwardFrame.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace game {
namespace {

using lobbytest::LobbyFixture;

// Notes, when the main view first starts, what the lobby's opening had done by then.
class StartProbe : public engine::Behaviour {
public:
    struct Seen {
        bool registered = false;
        bool screenAwake = false;
        bool viewShown = false;
        bool mapScheduled = false;
    };
    // Static because the scene builds the probe itself and the test has no pointer to it. An empty
    // value means that no view has started, which differs from a start that found everything
    // false. It outlives the scene, so a test must reset it before opening.
    static inline std::optional<Seen> seen;

protected:
    void start() override {
        // Keeps the first start only; a later one would see a lobby long since opened.
        if (seen) return;
        auto* view = getComponent<LobbyView>();
        // The probe sits on the same object as the view, so it can ask whether the view's delayed
        // map set-up is already pending. Without a view this reads false.
        seen = Seen{LobbyUIController::Instance() != nullptr, engine::Screen::keepAwake(),
                    sceneObject().activeInHierarchy(), view && view->isInvoking("DelayInitMapLevel")};
        // Leaves a mark in the same log as the opening's steps, so that their order can be
        // compared.
        engine::Log::debug("view start");
    }
};

class LobbyUIControllerTest : public LobbyFixture {};

TEST_F(LobbyUIControllerTest, TheOpeningRunsItsTwelveStepsInOrderBeforeAnyViewStarts) {
    LobbyScene::RegisterPrefabs();
    // Added after the general registration, so that the view carrying the probe is the one that
    // stands under this path when the scene is built.
    engine::Prefabs::add(LobbyView::kPrefabPath, [](engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& root = LobbyScreens::EmptyView(parent, LobbyView::kRootName, "ui_tab_battle");
        root.addComponent<LobbyView>();
        root.addComponent<StartProbe>();
        return root;
    });
    StartProbe::seen.reset();
    // This and the next two settings are the opposite of what the opening must leave behind: time
    // scale 1, multi-touch off and the quality backgrounds filled. A step that did nothing would
    // be noticed.
    engine::Time::setTimeScale(0.5f);
    engine::Input::setMultiTouchEnabled(true);
    UIConst::spriteQualityBg.clear();

    // Capturing must begin before the lobby opens, or the first steps would be missed.
    engine::LogCapture log;
    OpenLobby();
    // The frame in which the views start and the probe runs.
    ui.step();

    std::vector<std::string> order;
    for (const engine::LogEntry& entry : log.entries()) {
        // The prefix is 14 characters long and the next two are kept, which gives "1:" for the
        // first step and "10" for the tenth.
        if (entry.message.starts_with("lobby opening ")) order.push_back(entry.message.substr(14, 2));
        if (entry.message == "view start") order.push_back("start");
    }
    // Comparing the whole list catches a missing, repeated or swapped step, and a view that starts
    // before step 12.
    EXPECT_EQ(order, (std::vector<std::string>{"1:", "2:", "3:", "4:", "5:", "6:", "7:", "8:", "9:", "10",
                                               "11", "12", "start"}));
    ASSERT_TRUE(StartProbe::seen);
    EXPECT_TRUE(StartProbe::seen->registered);
    EXPECT_TRUE(StartProbe::seen->screenAwake);
    EXPECT_TRUE(StartProbe::seen->viewShown);
    EXPECT_TRUE(StartProbe::seen->mapScheduled);

    // What each step leaves behind.
    EXPECT_EQ(ILobbyUIController::Instance(), &Lobby());
    // The full list is compared, so the music must have been started exactly once.
    EXPECT_EQ(audio->music, std::vector<std::string>{"Sounds/bgm2"});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(GuideMask::Self(), ui.find("Canvas/GuideMask").getComponent<GuideMask>());
    EXPECT_EQ(UIConst::spriteQualityBg.size(), 12u);
    EXPECT_EQ(UIConst::Drawings.size(), 5u);
    EXPECT_EQ(ui.text("Canvas/TopInfo/Coin/text_coin"), "12.3k");
    EXPECT_EQ(ui.text("Canvas/TopInfo/Energy/text_energy"), "21/30");
    EXPECT_TRUE(ui.isShown("Canvas/LobbyView"));
    EXPECT_TRUE(engine::Screen::keepAwake());
    EXPECT_FALSE(ui.isShown("Canvas/DownBtns/Tabs/equipBtnBg/equipBtn/redDot"));
}

TEST_F(LobbyUIControllerTest, OpenViewShowsExactlyTheViewOfItsType) {
    OpenLobby();
    // In the order OpenView sets them.
    const std::vector<std::pair<ViewType, std::string>> views = {
        {ViewType::Battle, "LobbyView"},
        {ViewType::Shop, "ShopView"},
        {ViewType::Base, "BaseView"},
        {ViewType::Equip, "EquipView"},
        {ViewType::Role, "RoleView"},
        {ViewType::Function, "TalentView"},
        {ViewType::EquipSyn, "EquipSyntheticView"},
        {ViewType::RoleSyn, "RoleSyntheticView"},
        {ViewType::AniSyn, "AniSyntheticView"},
        {ViewType::GrowthFund, "GrowthFundView"},
        {ViewType::Challenge, "ChallengeView"},
    };
    // From the growth fund back to the battle view as well.
    std::vector<std::pair<ViewType, std::string>> cases = views;
    // The lobby opens on the battle view, so a first case of Battle would pass even if OpenView
    // did nothing. Starting with the growth fund makes the battle case a real switch.
    cases.insert(cases.begin(), {ViewType::GrowthFund, "GrowthFundView"});
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(expected);
        // Opened anew for each case, so that finding it hidden shows that OpenView closed it.
        Lobby().TipRwardFrame->OpenFrame(0, 0, {1});
        Lobby().OpenView(type);
        EXPECT_FALSE(ui.isShown("Canvas/TipRwardFrame"));
        // Gathers all the views on screen, so a view left open fails the check just as a missing
        // one does.
        std::vector<std::string> shown;
        for (const auto& [other, name] : views) {
            if (ui.isShown("Canvas/" + name)) shown.push_back(name);
        }
        EXPECT_EQ(shown, std::vector<std::string>{expected});
        EXPECT_TRUE(ui.isShown("Canvas/DownBtns"));  // view switching leaves the tab bar alone
        ui.advance(UIConst::kPopupGrowSeconds + UIConst::kPopupPunchSeconds);  // the frame can open again
    }
}

TEST_F(LobbyUIControllerTest, InstanceIsUnsetOutsideTheLobbyAndSetAgainByTheNextOne) {
    OpenLobby();
    // The reference does not keep the controller alive; it turns false when the object is
    // destroyed.
    const engine::Ref<LobbyUIController> first(LobbyUIController::Instance());

    engine::SceneManager::loadScene(lobbytest::kElsewhere);
    ui.step();
    EXPECT_EQ(LobbyUIController::Instance(), nullptr);
    EXPECT_EQ(ILobbyUIController::Instance(), nullptr);
    // The services that go through it find no lobby rather than a dead one.
    EXPECT_EQ(UIConst::GetScreenPointToLocalPoint({540, 960}), (engine::Vec2{0, 0}));
    // Has no result to check: the point is that it returns without reaching for the lobby that is
    // gone.
    PlayerData::UpdataAttributeData();

    OpenLobby();
    EXPECT_NE(LobbyUIController::Instance(), nullptr);
    EXPECT_EQ(ILobbyUIController::Instance(), LobbyUIController::Instance());
    // Asks whether the old object is dead instead of comparing addresses, since a new controller
    // may be given the old one's address.
    EXPECT_FALSE(first);  // the new lobby's controller, not the old one
}

TEST_F(LobbyUIControllerTest, PressAndPopupTweensRunOnRealTimeThenAct) {
    OpenLobby();
    struct Case {
        const char* name;
        float seconds;
        bool popup;
    };
    for (const Case c : {Case{"ClickAni", LobbyUIController::kClickSeconds, false},
                         Case{"PopupAni", UIConst::kPopupGrowSeconds + UIConst::kPopupPunchSeconds, true}}) {
        SCOPED_TRACE(c.name);
        engine::Transform& target = ui.find("Canvas/DownBtns/Tabs/shopBtnBg/shopBtn").transform();
        // With scaled time at a standstill, a tween that used it would never finish and the action
        // would never run.
        engine::Time::setTimeScale(0);
        int acted = 0;
        // Counted beforehand because the recorder keeps every sound of the test, and only the
        // difference belongs to this case.
        const int clicks = Played(LobbyUIController::kClickSound);
        if (c.popup) {
            LobbyUIController::PopupAni(target, [&acted] { ++acted; });
        } else {
            LobbyUIController::ClickAni(target, [&acted] { ++acted; });
        }
        // The click sounds at once, before the tween has run; the popup tween makes no click
        // sound.
        EXPECT_EQ(Played(LobbyUIController::kClickSound), clicks + (c.popup ? 0 : 1));
        // Ends 0.04 s before the tween does, and the next 0.06 s ends 0.02 s after it, so the
        // action must fall between the two checks and happen once.
        ui.advance(c.seconds - 0.04f);
        EXPECT_EQ(acted, 0);
        ui.advance(0.06f);
        EXPECT_EQ(acted, 1);
        // The button must be back at its full size, or repeated presses would leave it larger or
        // smaller.
        EXPECT_NEAR(target.localScale().x, 1.0f, 1e-4f);
    }
}

TEST_F(LobbyUIControllerTest, TheSceneHasTheNamesAndChildIndicesTheScreensLookUp) {
    OpenLobby();
    for (const char* path :
         {"Canvas/GuideMask", "Canvas/RewardOnLobbyPanel/Btn_close", "Canvas/RewardOnLobbyPanel/Body/BG",
          "Canvas/RewardOnLobbyPanel/Body/Root", "Canvas/TipItemFrame/text_name",
          "Canvas/TipItemFrame/text_des", "Canvas/TipRwardFrame/trans_Root/img_FitImg/trans_Rewards",
          "Canvas/TipRwardFrame/trans_RootLeft/img_FitLeftImg/trans_RewardsLeft",
          "Canvas/TipRwardFrame/trans_RootRight/img_FitRightImg/trans_RewardsRight",
          "Canvas/TopInfo/image_xpBar1", "Canvas/EquipView/equipsTraView/equipsTra", "Canvas/RoleView/rolesTraView/rolesTra",
          "Canvas/UIFX_ItemFlock"}) {
        // The lookup gives null for a missing path and the check is not fatal, so one run lists
        // every name that is wrong.
        EXPECT_NE(ui.tryFind(path), nullptr) << path;
    }
    // Popups pop their child 1; flights aim at child 2 of a counter text's parent.
    EXPECT_EQ(ui.find("Canvas/RewardOnLobbyPanel").transform().child(1),
              &ui.find("Canvas/RewardOnLobbyPanel/Body").transform());
    for (const char* counter : {"Canvas/TopInfo/Coin", "Canvas/TopInfo/Gem"}) {
        // Child indices count from 0, so this is the third child; putting another object before
        // the icon would send the flights to the wrong place.
        EXPECT_EQ(ui.find(counter).transform().child(2)->sceneObject().name(), "icon") << counter;
    }
    // The shared reward icon.
    engine::Transform& list = engine::widgets::object("List", ui.find("Canvas").transform()).transform();
    // The created object's name ends in "(Clone)", which is why the paths below contain it.
    ASSERT_NE(RewardIconFactory::Create(list), nullptr);
    for (const char* child : {"img_bg", "img_icon", "text_value", "btn_click"}) {
        EXPECT_NE(ui.tryFind(std::string("Canvas/List/RewardItem(Clone)/") + child), nullptr) << child;
    }
}

TEST_F(LobbyUIControllerTest, AGlowFollowsItsObjectAndTheBaseFigureWalksItsPathForEver) {
    OpenLobby();
    engine::Transform& canvas = ui.find("Canvas").transform();
    engine::SceneObject& decorated = engine::widgets::object("Decorated", canvas);
    engine::SceneObject& glow = engine::widgets::object("Glow", canvas);
    engine::SceneObject& holder = engine::widgets::object("Holder", canvas);
    auto& onHolder = holder.addComponent<FX_GlowShow>();
    // obj is the object watched and BineObj the one switched on and off with it.
    onHolder.obj = &decorated;
    onHolder.BineObj = &glow;
    // Hidden, shown, hidden again: the glow must follow in both directions, one frame after each
    // change.
    for (const bool shown : {false, true, false}) {
        decorated.setActive(shown);
        ui.step();
        EXPECT_EQ(glow.activeSelf(), shown);
    }

    engine::SceneObject& figure = engine::widgets::object("Figure", canvas);
    auto& walk = figure.addComponent<BaseViewRoleMove>();
    // Each entry holds a point, an animation name and the seconds of the leg that leads to it.
    // From the start, the legs end at 0.5, 1.5 and 2.0 s, and then the round begins again.
    walk.moveDatas = {{{0, 0}, "walk", 0.5f}, {{100, 0}, "walk", 1.0f}, {{100, 200}, "walk", 0.5f}};
    ui.step();  // start: towards the first point (0.5 s), where it already is
    // Checked half-way through each leg.
    ui.advance(0.75f);
    // At 0.75 s the first leg is over and the one to (100, 0) is under way.
    EXPECT_EQ(walk.Index, 1);
    ui.advance(1.0f);
    // At 1.75 s the figure is on the last leg, half-way from (100, 0) to (100, 200), so x is fixed
    // and y has left 0.
    EXPECT_EQ(walk.Index, 2);
    EXPECT_NEAR(figure.transform().localPosition().x, 100, 1e-3f);
    EXPECT_GT(figure.transform().localPosition().y, 0);
    ui.advance(0.5f);  // past the last point: back at the first, and on again
    EXPECT_EQ(walk.Index, 0);
    // At 2.25 s the figure is already at the first point. Had it walked back from (100, 200)
    // during this 0.5 s leg, it would still be on the way, so the return is a jump.
    EXPECT_EQ(figure.transform().localPosition(), (engine::Vec3{0, 0, 0}));
    ui.advance(0.5f);
    // At 2.75 s the second round heads for point 1 as the first did, which shows that the path
    // repeats.
    EXPECT_EQ(walk.Index, 1);
}

}  // namespace
}  // namespace game
