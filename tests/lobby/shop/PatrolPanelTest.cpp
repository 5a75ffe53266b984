// The patrol and quick patrol panels against the reference server on one
// manual clock: income grows with the server's time, is collected once, and
// quick patrols spend their day's uses.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/data/LobbyTables.h"
#include "core/data/TabManager.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/RwardItem.h"
#include "lobby/shop/PatrolPanel.h"
#include "lobby/shop/QuickPatrolPanel.h"
#include "protocol/PatrolData.h"
#include "tests/lobby/shop/ServerLobbyFixture.h"

namespace {

using game::PatrolPanel;
using game::PlayerData;
using game::QuickPatrolPanel;
using Icons = std::vector<std::pair<int, int>>;

constexpr std::int64_t kMinuteMs = 60000;
// a popup's opening tween is over
constexpr float kPopSeconds = game::UIConst::kPopupGrowSeconds + game::UIConst::kPopupPunchSeconds + 0.05f;
// This prefix and the next end in a slash, ready for a widget's name; kPopup is a complete path.
constexpr const char* kPatrol = "Canvas/PatrolPanel/Body/";
constexpr const char* kQuick = "Canvas/QuickPatrolPanel/Body/";
constexpr const char* kPopup = "Canvas/RewardOnLobbyPanel";

// Collects item and number pairs in child order and skips children that are no reward icon.
// Comparing two results therefore checks the order of the icons as well as their amounts.
Icons IconsUnder(engine::Transform& parent) {
    Icons icons;
    for (int i = 0; i < parent.childCount(); ++i) {
        if (auto* icon = parent.child(i)->sceneObject().getComponent<game::RwardItem>())
            icons.emplace_back(icon->ItemId(), icon->Number());
    }
    return icons;
}

// Opens the panels through the lobby's own button and reads back what they draw. Tests first call
// OpenLobbyAs, which creates the account, then OpenPatrol, which waits for fresh patrol data.
// Expected icons come from the panel's own IncomeOf and IncomeIcons, while wallet checks compare
// the client's PlayerData with the server's record.
class PatrolPanelTest : public lobbytest::ServerLobbyFixture {
protected:
    PatrolPanel& Panel() { return *Lobby().PatrolPanel; }
    QuickPatrolPanel& Quick() { return *Lobby().QuickPatrolPanel; }
    // Opens the patrol panel and waits for the server's patrol data.
    void OpenPatrol() {
        // Drops the data of an earlier opening; otherwise the wait below would end at once on the
        // old reply.
        game::AccountManager::Instance().PatrolData.reset();
        if (!ui.tap("Canvas/LobbyView/Btn_Patrol")) {
            // Finds what lies at the button's position, so that the failure names the object in
            // the way.
            auto* hit = ui.tapAt(ui.screenPoint("Canvas/LobbyView/Btn_Patrol"));
            FAIL() << "the patrol button is covered by "
                   << (hit ? hit->transform().parent()->sceneObject().name() + "/" + hit->name() : "nothing");
        }
        ASSERT_TRUE(RunUntil([] { return game::AccountManager::Instance().PatrolData.has_value(); }, 30));
        Settle();
        ui.advance(kPopSeconds);
    }
    Icons PatrolIcons() { return IconsUnder(*Panel().trans_content); }
    // The result is dereferenced unchecked, so the tables must be loaded and the player's chapter
    // set before this is called.
    static const game::static_award_level& Rates() { return *game::UIConst::PatrolRates(); }
    static void FinishPatrolGuide() { PlayerData::NoviceGuide[PatrolPanel::kGuide] = 1; }
};

// One absence: how long the clock jumps, the text the panel shows for it, and the whole minutes
// that are paid.
struct AwayCase {
    std::int64_t awayMs;
    const char* shown;
    int minutesPaid;
};

class PatrolIncomeTest : public PatrolPanelTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(PatrolIncomeTest, IncomeGrowsWithTheServersClockAndIsCollectedOnce) {
    const AwayCase& c = GetParam();
    // This must come before the account is made. RunUntil otherwise adds 20 ms to the clock per
    // frame, and the frames spent opening the lobby would change the exact times expected below.
    clockMoves = false;  // the patrol starts when the account is made: elapsed times stay exact
    OpenLobbyAs({}, {{"guide_1st5pick1", 1}, {PatrolPanel::kGuide, 1}});
    clock->advance(c.awayMs);
    OpenPatrol();
    EXPECT_EQ(ui.text(std::string(kPatrol) + "text_patrolTime"), c.shown);
    EXPECT_EQ(ui.text(std::string(kPatrol) + "text_level"), "Chapter1");
    EXPECT_EQ(ui.text(std::string(kPatrol) + "rates/text_coinTimeSpeed"),
              std::to_string(Rates().GoldPerMin) + "/Minutes");
    const game::Patrol expected = PatrolPanel::IncomeOf(Rates(), c.minutesPaid);
    EXPECT_EQ(PatrolIcons(), PatrolPanel::IncomeIcons(expected));
    // With no gold due, the coin checks below would pass without any claim.
    ASSERT_GT(expected.gold, 0);

    const int coinBefore = PlayerData::Coin;
    ASSERT_TRUE(ui.tap(std::string(kPatrol) + "btn_get"));
    // A double tap claims once; the second may already land on the reward popup if the reply was quick.
    ui.tap(std::string(kPatrol) + "btn_get");
    ASSERT_TRUE(RunUntil([this] { return ui.isShown(kPopup); }, 30));
    Settle();
    EXPECT_EQ(PlayerData::Coin, coinBefore + expected.gold);
    // ServerWallet logs in again, so this compares the client's coins with those the server has
    // stored.
    EXPECT_EQ(ServerWallet().curGold, PlayerData::Coin);
    EXPECT_FALSE(ui.isShown("Canvas/PatrolPanel")) << "the reward popup closes the patrol panel";
    EXPECT_FALSE(ui.isShown("Canvas/LobbyView/Btn_Patrol/Btn_PatrolRedDot"));

    // Reopening fetches the fresh period: nothing gathered, and a claim sends nothing.
    Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    // The popup had to be hidden first, since OpenPatrol taps the lobby's button and fails if
    // something covers it.
    OpenPatrol();
    EXPECT_EQ(PatrolIcons(), Icons{});
    // The clock has stood still since the claim, so the new period is exactly zero long.
    EXPECT_EQ(ui.text(std::string(kPatrol) + "text_patrolTime"), "0 S");
    ui.tap(std::string(kPatrol) + "btn_get");
    EXPECT_FALSE(game::AccountManager::Instance().Lock);
}

// The first case drops the half minute: 59 M 30 S pays 59 minutes. The second is away for 20 hours
// but is both shown and paid as 16, which is 960 minutes.
INSTANTIATE_TEST_SUITE_P(Away, PatrolIncomeTest,
                         ::testing::Values(AwayCase{59 * kMinuteMs + 30000, "59 M 30 S", 59},
                                           // the server pays 16 hours at most too
                                           AwayCase{20 * 60 * kMinuteMs, "16 H 0 M", 16 * 60}),
                         [](const ::testing::TestParamInfo<AwayCase>& info) {
                             // Gives Paid59Minutes and Paid960Minutes. GoogleTest needs these
                             // names to be unique and alphanumeric, so two cases paying the same
                             // minutes would clash.
                             return "Paid" + std::to_string(info.param.minutesPaid) + "Minutes";
                         });

TEST_F(PatrolPanelTest, TheTutorialPatrolShowsAndGrantsItsFixedIncomeWithoutAClaim) {
    // With the patrol guide's flag at 0, the panel offers the tutorial's fixed income and not one
    // grown from elapsed time.
    OpenLobbyAs({}, {{"guide_1st5pick1", 1}, {PatrolPanel::kGuide, 0}});
    OpenPatrol();
    // The guide's hole opens once the popup is up; until then its mask takes every touch.
    ui.advance(game::GuideMask::kHoleSeconds + kFrame);
    EXPECT_EQ(PatrolIcons(), (Icons{{game::LobbyUIController::kGoldKey, PatrolPanel::kGuideGold},
                                    {game::LobbyUIController::kAccountExpKey, PatrolPanel::kGuideExp}}));
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/patrol-patrol.png"));

    const int coin = PlayerData::Coin;
    const int exp = PlayerData::curExp;
    const int serverGold = ServerWallet().curGold;
    // Emptied here so that finding it still empty at the end speaks for this tap alone.
    game::AccountManager::Instance().ReceivePatrolData.reset();
    ASSERT_TRUE(ui.tap(std::string(kPatrol) + "btn_get"));
    ui.press(std::string(kPatrol) + "btn_get");  // a second press while the guide's request is out
    // Checked before Settle: the client adds the income at once, without waiting for the reply.
    // The exact sum also shows that the second press added nothing.
    EXPECT_EQ(PlayerData::Coin, coin + PatrolPanel::kGuideGold);
    EXPECT_EQ(PlayerData::curExp, exp + PatrolPanel::kGuideExp);
    EXPECT_TRUE(ui.isShown(kPopup));
    Settle();
    EXPECT_EQ(PlayerData::NoviceGuide[PatrolPanel::kGuide], 1);
    EXPECT_FALSE(game::AccountManager::Instance().ReceivePatrolData.has_value()) << "no patrol claim is sent";
    // The server grants the same gold, also once, though no patrol claim reached it.
    EXPECT_EQ(ServerWallet().curGold, serverGold + PatrolPanel::kGuideGold);
}

TEST_F(PatrolPanelTest, QuickPatrolPreviewsItsMinutesAndSpendsOneUseOfItsKind) {
    const int price = QuickPatrolPanel::ConfigInt(QuickPatrolPanel::kEnergyKey);
    // Energy exactly the price: the energy claim goes out and leaves none.
    OpenLobbyAs("UPDATE accounts SET energy = " + std::to_string(price) + " WHERE id = ?",
                {{"guide_1st5pick1", 1}, {PatrolPanel::kGuide, 1}});
    OpenPatrol();
    // A copy, because later openings discard and refetch the patrol data it is taken from.
    const game::QuickPatrol uses = game::AccountManager::Instance().PatrolData->body.quickPatrol;
    ASSERT_GT(uses.free, 0);
    ASSERT_GT(uses.energy, 0);
    ASSERT_TRUE(ui.tap(std::string(kPatrol) + "btn_quickPatrol"));
    ui.advance(kPopSeconds);
    const Icons preview = PatrolPanel::IncomeIcons(
        PatrolPanel::IncomeOf(Rates(), QuickPatrolPanel::ConfigInt(QuickPatrolPanel::kMinutesKey)));
    EXPECT_EQ(IconsUnder(*Quick().trans_content), preview);
    EXPECT_TRUE(ui.isShown(std::string(kQuick) + "btn_get/trans_Free"));
    EXPECT_FALSE(ui.isShown(std::string(kQuick) + "btn_get/trans_viewFree"));
    EXPECT_EQ(ui.text(std::string(kQuick) + "text_getOfEnengyTime"), std::to_string(uses.energy));
    EXPECT_TRUE(ui.capture("/tmp/captures/patrol-quick.png"));

    // The counts are in the order free, watchAds, energy, and they accumulate: the second claim
    // starts from what the first left. The free claim costs no energy, so the full price remains
    // for the energy claim, which leaves 0.
    const struct {
        const char* button;
        game::QuickPatrol left;
        int energyAfter;
    } claims[] = {
        {"btn_get", {uses.free - 1, uses.watchAds, uses.energy}, price},
        {"btn_getOfEnengy", {uses.free - 1, uses.watchAds, uses.energy - 1}, 0},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.button);
        Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
        // A successful claim closes both panels, so the second round has to open the patrol again.
        if (!ui.isShown("Canvas/PatrolPanel")) OpenPatrol();
        // Sets the client's counts to this round's starting point, so the claim has to produce the
        // expected remainder. Converting to std::string compares the text and not the pointers.
        game::AccountManager::Instance().PatrolData->body.quickPatrol =
            claim.button == std::string("btn_get") ? uses : claims[0].left;
        Quick().OpenPanel();
        ui.advance(kPopSeconds);
        const int coin = PlayerData::Coin;
        ASSERT_TRUE(ui.tap(std::string(kQuick) + claim.button));
        ASSERT_TRUE(RunUntil([this] { return ui.isShown(kPopup); }, 30));
        Settle();
        EXPECT_EQ(game::AccountManager::Instance().PatrolData->body.quickPatrol, claim.left);
        EXPECT_EQ(PlayerData::Energy, claim.energyAfter);
        // Gold is the first icon IncomeIcons lists, so the front pair's number is the coins due.
        EXPECT_EQ(PlayerData::Coin, coin + preview.front().second);
        EXPECT_FALSE(ui.isShown("Canvas/QuickPatrolPanel"));
        EXPECT_FALSE(ui.isShown("Canvas/PatrolPanel"));
    }
    EXPECT_EQ(ServerWallet().curEnergy, 0);

    // Out of energy: the energy button is locked and sends nothing.
    Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);
    OpenPatrol();
    Quick().OpenPanel();
    ui.advance(kPopSeconds);
    // Energy is now 0, below the price, and the button takes the locked look.
    EXPECT_EQ(Quick().btn_getOfEnengy->getComponent<engine::Image>()->look(),
              game::LobbyUIController::LOCK_material);
    ui.tap(std::string(kQuick) + "btn_getOfEnengy");
    EXPECT_FALSE(game::AccountManager::Instance().Lock);
}

// The rates follow the reached chapter's box tier; drops count whole intervals.
TEST(PatrolRatesTest, TierFollowsTheChapterBoxesAndDropsCountWholeIntervals) {
    // A static local, so the tables load once per process even when the test is repeated.
    static const bool loaded = game::TabManager::ThreadLoad();
    ASSERT_TRUE(loaded);
    // PlayerData is shared by the whole process. It is reset here and again at the end, so no
    // state leaks in from or out to other tests.
    game::PlayerData::ResetStatics();
    PlayerData::LockLevelCount = 4;
    const struct {
        std::vector<std::string> boxes;
        int tier;
    } cases[] = {{{"2", "2", "0"}, 2}, {{"2", "0", "0"}, 1}, {{"0", "2", "2"}, 1}, {{"2", "2", "2"}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        PlayerData::AllLevelMap.assign(4, game::ItemData(c.boxes));
        const game::static_award_level* rates = game::UIConst::PatrolRates();
        ASSERT_NE(rates, nullptr);
        EXPECT_EQ(rates->Level, 4);
        EXPECT_EQ(rates->Sector, c.tier);
    }
    game::static_award_level rates{};
    rates.GoldPerMin = 3;
    rates.ExpPerMin = 2;
    rates.EquipmentDropInterval = 25;
    rates.PaperDropInterval = 0;
    rates.PillDropInterval = 61;
    // Sixty minutes give 3 * 60 = 180 gold and 2 * 60 = 120 experience. Gear drops 60 / 25 = 2
    // times, the rest being discarded. A paper interval of 0 means no drops and must not be
    // divided by, and 60 minutes fall short of the pill's 61, so neither gets an icon.
    EXPECT_EQ(PatrolPanel::IncomeIcons(PatrolPanel::IncomeOf(rates, 60)),
              (Icons{{game::LobbyUIController::kGoldKey, 180},
                     {game::LobbyUIController::kAccountExpKey, 120},
                     {game::LobbyUIController::kGearKey, 2}}));
    game::PlayerData::ResetStatics();
}

}  // namespace
