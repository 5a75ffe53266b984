// A row of equipment cards seated in their slots, a row of hero cards with
// what they compute, and the merge marks, drawn with the data set's tables
// and art.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data/TabManager.h"
#include "engine/gfx/Screen.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/shell/LobbyText.h"
#include "tests/lobby/gear/CardFixture.h"

namespace game::testing {
namespace {

namespace w = engine::widgets;

constexpr engine::Color kBackground{0.11f, 0.14f, 0.20f, 1};
constexpr engine::Color kSlotColor{0.07f, 0.09f, 0.13f, 1};
constexpr engine::Color kCaptionColor{0.85f, 0.88f, 0.95f, 1};
constexpr engine::Color kTitleColor{1, 0.84f, 0.31f, 1};
constexpr engine::Vec2 kSlotSize{172, 172};
// The slot width of 172 plus a gap of 4.
constexpr float kStep = 176;
constexpr int kTitleFont = 44;
constexpr int kCaptionFont = 26;
constexpr int kCostFont = 22;

struct Gear {
    const char* id;
    int level;
    int quality;
};
struct Hero {
    const char* id;
    int level;
    int quality;
};

// Spreads the columns evenly around x = 0. With 5 columns, index 0 gives (0 - 2) * 176 = -352 and
// index 2 gives 0; with 6, index 0 gives -2.5 * 176 = -440.
float Column(int index, int count) {
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kStep;
}

// Works on the loaded tables, not on rows added by hand, so the values printed under the cards
// come from the data set.
class CardsCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::reset();
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        engine::Screen::setSize(1080, 1240);
        TabManager::Reset();
        PlayerData::ResetStatics();
        // A fatal failure here makes gtest skip the test body, so no card is built on tables that
        // failed to load. TearDown still runs.
        ASSERT_TRUE(TabManager::ThreadLoad());
        InitCardSprites();
        // Place looks a card up by its prefab path, so both prefabs have to be registered before
        // the first card is made.
        EquipItem::RegisterPrefab();
        RoleItem::RegisterPrefab();
    }
    void TearDown() override {
        engine::Application::reset();
        // The screen size is static too, so it goes back to the reference size for the tests that
        // follow.
        engine::Screen::setSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        TabManager::Reset();
        PlayerData::ResetStatics();
    }

    // The card becomes a child of the given parent and keeps the prefab's own position; callers
    // that need another place set it afterwards.
    template <class Card>
    static Card& Place(engine::Transform& parent) {
        return *engine::Prefabs::instantiate(Card::kPrefabPath, &parent)->template getComponent<Card>();
    }

    static void Title(engine::Transform& canvas, float y, const std::string& text) {
        w::text("Title", canvas, {0, y}, {1000, 60}, text, kTitleFont, engine::TextAnchor::MiddleCenter,
                kTitleColor);
    }
    static void Caption(engine::Transform& parent, float y, const std::string& text) {
        w::text("Caption", parent, {0, y}, {kStep, 34}, text, kCaptionFont, engine::TextAnchor::MiddleCenter,
                kCaptionColor);
    }

    engine::HeadlessRunner runner;
    engine::UiDriver ui{runner};
};

// Composes one picture of three rows and saves it. Only the capture's success and the three
// expectations at the end are checked; spacing, colours and captions show in the picture alone.
TEST_F(CardsCaptureTest, ARowOfEachCard) {
    // Enough for the first three slots' next level, no drawings for the last two.
    PlayerData::Coin = 100000;
    for (const int slot : {2, 3, 4}) PlayerData::PropsData.changeDrawings(slot, 50);
    // Two cards below carry this id: the sixth hero of the row, numbered 100 + 5, and the inUse
    // card of the merge row.
    PlayerData::NowUseRoleItemId = 105;

    engine::Canvas& canvas = w::canvas("Canvas");
    engine::Transform& root = canvas.transform();
    w::fullScreen("Background", root).addComponent<engine::Image>().setColor(kBackground);

    Title(root, 560, LobbyText::Get("ui_gear_title"));
    const Gear gears[] = {
        {"NK01", 1, 20}, {"GL02", 12, 41}, {"AR03", 30, 52}, {"BT04", 8, 30}, {"SH01", 45, 62}};
    const int gearCount = static_cast<int>(std::size(gears));
    for (int i = 0; i < gearCount; ++i) {
        // The index is part of the name, and the expectations at the end find the slots by it, as
        // in ServiceDeck0 and ServiceDeck4.
        engine::Image& slot = w::image("ServiceDeck" + std::to_string(i), root, {Column(i, gearCount), 400},
                                       kSlotSize, kSlotColor, "Sprite/quality_bg_0");
        EquipItem& card = Place<EquipItem>(slot.transform());
        card.InitData(i + 1, gears[i].id, true, gears[i].level, gears[i].quality, false);
        // Written after InitData, as the card works out its value and value type from the data
        // given there. Type 1 is captioned as attack, anything else as health.
        Caption(
            slot.transform(), -112,
            LobbyText::Get(card.ValueType() == 1 ? "ui_atk" : "ui_hp") + " +" + std::to_string(card.Value()));
    }

    Title(root, 180, LobbyText::Get("ui_heroes"));
    const Hero heroes[] = {{"C001", 1, 10},  {"C002", 6, 20},  {"C003", 14, 30},
                           {"C004", 25, 42}, {"C005", 40, 51}, {"C006", 60, 62}};
    const int heroCount = static_cast<int>(std::size(heroes));
    for (int i = 0; i < heroCount; ++i) {
        engine::SceneObject& cell =
            w::object("Hero" + std::to_string(i), root, {Column(i, heroCount), 20}, kSlotSize);
        RoleItem& card = Place<RoleItem>(cell.transform());
        // Ids run from 100 to 105, clear of the equipment's 1 to 5.
        card.Init(100 + i, heroes[i].id, heroes[i].level, heroes[i].quality);
        Caption(cell.transform(), -106, LobbyText::Get("ui_hp") + " " + std::to_string(card.HP()));
        Caption(cell.transform(), -138, LobbyText::Get("ui_atk") + " " + std::to_string(card.Dph()));
        // The strip is as wide as a column, -88 to 88. The coin covers -87 to -61, its amount -61
        // to 9, the bottle 13 to 39 and its amount 40 to 80, so neighbouring heroes' costs do not
        // overlap.
        engine::SceneObject& cost = w::object("Cost", cell.transform(), {0, -176}, {kStep, 34});
        w::image("Coin", cost.transform(), {-74, 0}, {26, 26}, engine::Color::white(), "Sprite/coin");
        w::text("Gold", cost.transform(), {-26, 0}, {70, 34}, std::to_string(card.needCoin()), kCostFont,
                engine::TextAnchor::MiddleCenter, kCaptionColor);
        w::image("Bottle", cost.transform(), {26, 0}, {26, 26}, engine::Color::white(),
                 "Sprite/item_exp_bottle");
        w::text("Bottles", cost.transform(), {60, 0}, {40, 34}, std::to_string(card.needExpBottle()),
                kCostFont, engine::TextAnchor::MiddleCenter, kCaptionColor);
    }

    Title(root, -280, LobbyText::Get("ui_merge"));
    // The five cards are all placed in this one parent without an offset and lie on top of each
    // other until the loop below spreads them.
    engine::SceneObject& merge = w::object("Merge", root, {0, -440}, {1000, kSlotSize.y});
    EquipItem& selected = Place<EquipItem>(merge.transform());
    selected.InitData(11, "GL02", false, 3, 41, false);
    // The three equipment cards pass true/false, false/true and false/false, so each flag is drawn
    // once alone and once beside a card that has neither.
    selected.SetSynState(true, false);
    EquipItem& locked = Place<EquipItem>(merge.transform());
    locked.InitData(12, "AR03", false, 3, 41, false);
    locked.SetSynState(false, true);
    EquipItem& equipped = Place<EquipItem>(merge.transform());
    equipped.InitData(13, "NK01", true, 3, 41, false);
    equipped.SetSynState(false, false);
    equipped.SetRedDotActive(true, true, false);
    RoleItem& inUse = Place<RoleItem>(merge.transform());
    inUse.Init(105, "C005", 40, 51);
    inUse.SetSynState(false, false);
    RoleItem& canMerge = Place<RoleItem>(merge.transform());
    canMerge.Init(106, "C002", 1, 20);
    canMerge.SetRedDotActive(true);
    // Counted after the last card is placed. Another card added above is spread with the rest, but
    // the row of five already spans -352 to 352.
    const int mergeCount = merge.transform().childCount();
    for (int i = 0; i < mergeCount; ++i)
        merge.transform().child(i)->setLocalPosition({Column(i, mergeCount), 0, 0});

    // Runs a frame and a further quarter second before the capture, so the picture is taken after
    // the cards have had updates.
    ui.step();
    ui.advance(0.25f);
    // Does nothing when the directory already exists.
    std::filesystem::create_directories("/tmp/captures");
    ASSERT_TRUE(ui.capture("/tmp/captures/cards-row.png"));
    EXPECT_TRUE(ui.isShown("Canvas/ServiceDeck0/EquipItem(Clone)/img_up")) << "equipped and affordable";
    // The fifth card is equipped like the first and the coins are plentiful, so the missing
    // drawings alone keep the mark hidden.
    EXPECT_FALSE(ui.isShown("Canvas/ServiceDeck4/EquipItem(Clone)/img_up")) << "no drawings";
    // This card was given quality 41, and its mark is the single character for the Roman numeral
    // one, not a capital letter I.
    EXPECT_EQ(ui.text("Canvas/ServiceDeck1/EquipItem(Clone)/trans_quaImg/text_quaUp"), "Ⅰ");
}

}  // namespace
}  // namespace game::testing
