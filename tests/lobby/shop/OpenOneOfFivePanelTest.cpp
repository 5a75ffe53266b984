// The tutorial's hero pick against the reference server: the opening show,
// the choice of one of five heroes, and the grant of each gift once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/state/PlayerData.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "lobby/shop/PatrolPanel.h"
#include "tests/lobby/shop/ServerLobbyFixture.h"

namespace {

using game::OpenOneOfFivePanel;
using game::PlayerData;

constexpr const char* kPanel = "Canvas/OpenOneOfFivePanel";
constexpr const char* kCards = "Canvas/OpenOneOfFivePanel/root2/rewards/reward";
constexpr const char* kConfirm = "Canvas/OpenOneOfFivePanel/root2/Btn_Confirm";

std::string Card(int index) {
    return kCards + std::to_string(index + 1);
}

class OpenOneOfFivePanelTest : public lobbytest::ServerLobbyFixture {
protected:
    void SetUp() override {
        ServerLobbyFixture::SetUp();
        // The lobby itself opens the first gift for a new player.
        OpenLobbyAs({}, {{game::PatrolPanel::kGuide, 1}});
    }
    OpenOneOfFivePanel& Pick() { return *Lobby().OpenOneOfFivePanel; }
    float BgHeight(int index) {
        return static_cast<engine::RectTransform&>(ui.find(Card(index) + "/bg").transform()).sizeDelta().y;
    }
    // Card `index` is drawn as the selection, and no other is.
    void ExpectSelected(int index) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(BgHeight(i),
                      i == index ? OpenOneOfFivePanel::kSelectedHeight : OpenOneOfFivePanel::kCardHeight);
            EXPECT_EQ(ui.isShown(Card(i) + "/outline"), i == index);
            EXPECT_EQ(ui.isShown(Card(i) + "/Button_play"), i == index);
        }
    }
    bool OwnsHero(const std::string& id) {
        return std::any_of(Player().backpackItemDatas.begin(), Player().backpackItemDatas.end(),
                           [&id](const game::BackpackItemData& item) { return item.NameId == id; });
    }
    void Touch() {
        engine::Input::queuePointer({engine::PointerEvent::Type::Down, 7, {10, 10}});
        ui.step();
        engine::Input::queuePointer({engine::PointerEvent::Type::Up, 7, {10, 10}});
        ui.step();
    }
};

TEST_F(OpenOneOfFivePanelTest, TheShowSkipsOnlyOnceItPlaysThenTheChosenHeroIsGrantedOncePerGift) {
    ASSERT_TRUE(ui.isShown(kPanel)) << "a new player's lobby opens the first gift";
    // The lobby's opening frames may have run the show already: start it again.
    Pick().ClosePanel();
    Pick().OpenPanel(OpenOneOfFivePanel::kFirstGift);
    Touch();
    EXPECT_TRUE(ui.isShown(std::string(kPanel) + "/root1")) << "a touch before the show does not skip";
    ui.advance(OpenOneOfFivePanel::kShowDelay);
    EXPECT_TRUE(ui.isShown(std::string(kPanel) + "/root1/show"));
    EXPECT_TRUE(ui.capture("/tmp/captures/patrol-pick-show.png"));
    Touch();
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/root1"));
    ASSERT_TRUE(ui.isShown(std::string(kPanel) + "/root2"));
    ExpectSelected(0);

    ASSERT_TRUE(ui.tap(Card(4) + "/bg"));
    ASSERT_TRUE(ui.tap(Card(4) + "/bg"));  // pressed again, it stays selected
    ExpectSelected(4);
    EXPECT_EQ(Pick().NowSelectId, "C006");
    EXPECT_TRUE(ui.capture("/tmp/captures/patrol-pick.png"));
    ASSERT_TRUE(ui.tap(kConfirm));
    ui.press(kConfirm);  // a second press while the pick is out sends nothing more
    ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/RewardOnLobbyPanel"); }, 30));
    Settle();
    EXPECT_TRUE(OwnsHero("C006"));
    EXPECT_EQ(PlayerData::NoviceGuide[OpenOneOfFivePanel::kFirstGuide], 1);
    EXPECT_FALSE(ui.isShown(kPanel));

    // The second gift starts with the first card, and grants under its own guide.
    Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    Pick().OpenPanel(OpenOneOfFivePanel::kSecondGift);
    ui.advance(OpenOneOfFivePanel::kShowDelay + OpenOneOfFivePanel::kShowSeconds + 0.1f);
    ASSERT_TRUE(ui.isShown(std::string(kPanel) + "/root2"));
    ExpectSelected(0);
    EXPECT_EQ(Pick().NowSelectId, "C001");
    ASSERT_TRUE(ui.tap(kConfirm));
    ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/RewardOnLobbyPanel"); }, 30));
    Settle();
    EXPECT_TRUE(OwnsHero("C001"));
    EXPECT_EQ(PlayerData::NoviceGuide[OpenOneOfFivePanel::kSecondGuide], 1);

    // A gift taken is not given twice.
    const std::size_t owned = Player().backpackItemDatas.size();
    Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    Pick().OpenPanel(OpenOneOfFivePanel::kSecondGift);
    ui.advance(OpenOneOfFivePanel::kShowDelay + OpenOneOfFivePanel::kShowSeconds + 0.1f);
    ASSERT_TRUE(ui.tap(Card(2) + "/bg"));
    ASSERT_TRUE(ui.tap(kConfirm));
    Settle();
    EXPECT_EQ(Player().backpackItemDatas.size(), owned);
}

}  // namespace
