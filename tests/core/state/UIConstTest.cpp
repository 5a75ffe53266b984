/*
 * Checks the shared interface helpers: quality colours, sprite lookup, patrol income, number
 * curves, screen-to-canvas conversion and the popup animation. Plain calculations run as tables of
 * cases, while sprites, canvas, animation and scene changes need the engine fixture and its frame
 * runner. Sprites travel from a UIData component, when it starts, into static arrays in UIConst,
 * and the lookups then pick from these by index. The sprite and income fixtures clear the static
 * data they fill.
 */
#include "core/state/UIConst.h"

#include <gtest/gtest.h>

#include "core/data/LobbyTables.h"
#include "core/state/ChangeTypeBase.h"
#include "core/state/ILobbyUIController.h"
#include "core/state/PlayerData.h"
#include "core/state/TestDataManager.h"
#include "core/state/UIData.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

// The plus variants share the colour of their base quality, so 41 and 42 look like 40. Values
// outside the known set, such as 43, 0 or 70, fall back to Common.
TEST(UIConstTest, QualityColours) {
    const std::vector<std::pair<int, engine::Color>> cases{
        {10, UIConst::Common},      {20, UIConst::Superior},    {30, UIConst::Excellent},
        {40, UIConst::Outstanding}, {41, UIConst::Outstanding}, {42, UIConst::Outstanding},
        {50, UIConst::Epic},        {51, UIConst::Epic},        {52, UIConst::Epic},
        {60, UIConst::Legend},      {61, UIConst::Legend},      {62, UIConst::Legend},
        {0, UIConst::Common},       {43, UIConst::Common},      {70, UIConst::Common},
    };
    for (const auto& [quality, colour] : cases)
        EXPECT_EQ(UIConst::GetQualityColor(quality), colour) << quality;
    EXPECT_FLOAT_EQ(UIConst::Legend.r, 1.0f);
    // Colour channels run from 0 to 1, so a byte value of 107 is stored as 107 / 255, about 0.42.
    EXPECT_FLOAT_EQ(UIConst::Legend.g, 107.0f / 255.0f);
    EXPECT_EQ(UIConst::Superior.a, 1.0f);
}

TEST(UIConstTest, RomanNumeralsAndReplace) {
    EXPECT_EQ(UIConst::GetRomanNumeral(1), "Ⅰ");
    EXPECT_EQ(UIConst::GetRomanNumeral(2), "Ⅱ");
    // Only 1 gives the first numeral; 0 shares the result of 2 and is not treated as an error.
    EXPECT_EQ(UIConst::GetRomanNumeral(0), "Ⅱ");
    EXPECT_EQ(UIConst::ReplaceString("abc", 1, "XY"), "aXYc");
    // Index 3 is one past the end of a three-letter text, so nothing is replaced and the text
    // comes back unchanged. A valid index swaps one character for the whole new string.
    EXPECT_EQ(UIConst::ReplaceString("abc", 3, "X"), "abc");
}

// Fills the award table for chapter 2 alone, with tiers 1 to 3 earning 10, 20 and 30 gold and 1, 2
// and 3 experience a minute. OrderId is just a running key; the chapter is in Level and the tier
// in Sector.
class PatrolIncomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerData::ResetStatics();
        static_award_level::Tables.emplace();
        int key = 1;
        for (int tier = 1; tier <= 3; ++tier) {
            static_award_level row;
            row.OrderId = key;
            row.Level = 2;
            row.Sector = tier;
            row.GoldPerMin = 10 * tier;
            row.ExpPerMin = tier;
            static_award_level::Tables->add(key++, row);
        }
    }
    void TearDown() override {
        static_award_level::Tables.reset();
        PlayerData::ResetStatics();
    }
};

TEST_F(PatrolIncomeTest, TierFollowsTheChapterBoxesReached) {
    struct Case {
        std::vector<std::string> box;
        int gold;
        int exp;
    };
    // The tier is the number of boxes from the left that are not "0", with a minimum of 1. So 1,
    // 0, 1 stops at the gap and earns 60 * 10 = 600, while 1, 1, 0 reaches tier 2 and earns 60 *
    // 20 = 1200. A chapter with only two boxes also works.
    const std::vector<Case> cases{
        {{"0", "0", "0"}, 600, 60},   {{"1", "0", "1"}, 600, 60},   {{"1", "1", "0"}, 1200, 120},
        {{"2", "1", "0"}, 1200, 120}, {{"1", "2", "2"}, 1800, 180}, {{"1", "1"}, 1200, 120},
    };
    PlayerData::LockLevelCount = 2;
    for (const auto& c : cases) {
        // LockLevelCount counts from 1, so 2 selects the second entry. The first chapter is full,
        // which would change the result if it were read by mistake.
        PlayerData::AllLevelMap = {{{"2", "2", "2"}}, {c.box}};
        EXPECT_EQ(UIConst::GetTimeNumber(60, UIConst::kPatrolGold), c.gold);
        EXPECT_EQ(UIConst::GetTimeNumber(60, 2), c.exp);
    }
}

// Three kinds of missing data give an income of 0: no chapter, a chapter list still empty, and a
// chapter without table rows. The last one is logged with the tier it looked for, 3, as all its
// boxes are reached.
TEST_F(PatrolIncomeTest, MissingChapterDataCountsNothing) {
    engine::LogCapture log;
    PlayerData::LockLevelCount = 0;
    EXPECT_EQ(UIConst::GetTimeNumber(60, 1), 0);
    PlayerData::LockLevelCount = 2;  // the lobby has not filled its chapter list
    EXPECT_EQ(UIConst::GetTimeNumber(60, 1), 0);
    PlayerData::LockLevelCount = 1;  // no table row for chapter 1
    PlayerData::AllLevelMap = {{{"1", "1", "1"}}};
    EXPECT_EQ(UIConst::GetTimeNumber(60, 1), 0);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "tier 3"));
}

TEST(ChangeTypeTest, CurvesTruncateTowardZero) {
    struct Case {
        ChangeType kind;
        int start, target;
        float duration, time;
        int offset;
    };
    // Results are offsets from the start value, not the value itself: 100 to 50 at half time gives
    // -25. Fractions are cut toward zero, so -10 over 3 seconds gives -3 after one second. Easein
    // squares the elapsed share: 0.75 * 0.75 * 100 = 56.25 becomes 56, and a change of -10 at half
    // time is -2.5, cut to -2.
    const std::vector<Case> cases{
        {ChangeType::Linear, 0, 100, 2, 1, 50},      {ChangeType::Linear, 0, -10, 3, 1, -3},
        {ChangeType::Linear, 100, 50, 1, 0.5f, -25}, {ChangeType::Linear, 0, 7, 2, 0, 0},
        {ChangeType::Easein, 0, 100, 2, 1, 25},      {ChangeType::Easein, 0, 100, 2, 1.5f, 56},
        {ChangeType::Easein, 10, 0, 2, 1, -2},       {ChangeType::Easeout, 0, 100, 2, 1, 70},
        {ChangeType::Easeout, 0, 100, 2, 2, 100},    {ChangeType::Easeout, 100, 0, 2, 1, -70},
        {ChangeType::Linear, 0, 100, 0, 0, 100},  // a curve of no length is at its end
    };
    for (const auto& c : cases) {
        const auto curve = ChangeTypeBase::Make(c.kind, c.start, c.target, c.duration);
        ASSERT_TRUE(curve);
        EXPECT_EQ(curve->ChangeText(c.time), c.offset)
            << static_cast<int>(c.kind) << " " << c.start << "->" << c.target << " at " << c.time;
    }
    // A kind with no curve gives a null pointer, so callers that take the kind from data have to
    // check the result.
    EXPECT_EQ(ChangeTypeBase::Make(static_cast<ChangeType>(3), 0, 1, 1), nullptr);
}

// Names each sprite by prefix and index, so a test can tell from the name alone which array and
// which position a lookup used.
UIConst::SpriteArray Named(const char* prefix, int count) {
    UIConst::SpriteArray sprites;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        sprites.push_back(std::make_shared<engine::Sprite>(engine::Sprite{name, name, nullptr, {}}));
    }
    return sprites;
}

// A missing sprite becomes "none", which lets the case tables state a null result as text.
std::string NameOf(const UIConst::SpriteRef& sprite) {
    return sprite ? sprite->name : "none";
}

// The arrays only reach UIConst when the component starts, hence the frame run at the end of the
// set-up.
class UIConstSpritesTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& data = engine::SceneObject::create("UIData").addComponent<UIData>();
        data.spriteQualityBg = Named("QB", 12);
        data.spriteEquipTypeIcon = Named("EI", 6);
        data.spriteEquipTypeIconBg = Named("EB", 6);
        data.QualityDot = Named("QD", 3);
        data.QualityLock = Named("QL", 3);
        data.Drawings = Named("D", 5);
        runner.step();  // UIData hands them over when it starts
    }
    void TearDown() override {
        // The arrays are static, so empty ones are put in place to keep these sprites out of later
        // tests.
        UIConst::InitSprites({}, {}, {}, {}, {}, {});
        EngineFixture::TearDown();
    }
};

TEST_F(UIConstSpritesTest, QualityBackgroundsByStyle) {
    struct Case {
        int quality;
        const char* card;
        const char* slot;
        const char* other;
    };
    // The 12 backgrounds form three groups: 0 to 5 for the base qualities, 6 to 8 for the card
    // style of the plus variants, and 9 to 11 for their other style. Quality 51 thus gives QB7 as
    // a card and QB10 otherwise. The slot style ignores the plus and uses its own array, so 51
    // gives EB4.
    const std::vector<Case> cases{
        {10, "QB0", "EB0", "none"},   {20, "QB1", "EB1", "none"},  {30, "QB2", "EB2", "none"},
        {40, "QB3", "EB3", "none"},   {41, "QB6", "EB3", "QB9"},   {42, "QB6", "EB3", "QB9"},
        {50, "QB4", "EB4", "none"},   {51, "QB7", "EB4", "QB10"},  {52, "QB7", "EB4", "QB10"},
        {60, "QB5", "EB5", "none"},   {61, "QB8", "EB5", "QB11"},  {62, "QB8", "EB5", "QB11"},
        {43, "none", "none", "none"}, {0, "none", "none", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(NameOf(UIConst::GetQualityTypeSpriteBg(1, c.quality)), c.card);
        EXPECT_EQ(NameOf(UIConst::GetQualityTypeSpriteBg(2, c.quality)), c.slot);
        EXPECT_EQ(NameOf(UIConst::GetQualityTypeSpriteBg(3, c.quality)), c.other);
        // Style 0 behaves like style 3: any style other than card and slot takes the last group,
        // which has nothing for base qualities.
        EXPECT_EQ(NameOf(UIConst::GetQualityTypeSpriteBg(0, c.quality)), c.other);
    }
}

TEST_F(UIConstSpritesTest, SlotIconsAndDrawings) {
    // From slot 2 upwards the icon index is the slot minus 1 and the drawing index the slot minus
    // 2, so slot 4 gives EI3 and D2. Slot 1 and the unknown slot 9 use the sprites of slot 2.
    const std::vector<std::tuple<int, const char*, const char*>> cases{
        {1, "EI1", "D0"}, {2, "EI1", "D0"}, {3, "EI2", "D1"}, {4, "EI3", "D2"},
        {5, "EI4", "D3"}, {6, "EI5", "D4"}, {9, "EI1", "D0"},
    };
    for (const auto& [slot, icon, drawing] : cases) {
        EXPECT_EQ(NameOf(UIConst::GetEquipTypeIconSprite(slot)), icon) << slot;
        EXPECT_EQ(NameOf(UIConst::GetDrawingsSprite(slot)), drawing) << slot;
    }
    EXPECT_EQ(UIConst::QualityDot.size(), 3u);
    EXPECT_EQ(UIConst::QualityLock.size(), 3u);
}

TEST_F(UIConstSpritesTest, SpritesMissingAreLoggedNotFatal) {
    // One array is left too short and the others empty, to cover both ways an index can miss.
    // Quality 60 needs slot sprite 5, but only 0 and 1 exist.
    UIConst::InitSprites({}, {}, Named("EB", 2), {}, {}, {});
    engine::LogCapture log;
    EXPECT_EQ(UIConst::GetQualityTypeSpriteBg(1, 10), nullptr);
    EXPECT_EQ(UIConst::GetQualityTypeSpriteBg(2, 60), nullptr);
    EXPECT_EQ(UIConst::GetDrawingsSprite(3), nullptr);
    EXPECT_TRUE(
        log.containsAt(engine::LogLevel::Error, "spriteQualityBg has no sprite 0 (sprites not set yet)"));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "spriteEquipTypeIconBg has no sprite 5"));
}

// A lobby reduced to its canvas; the other members do nothing because the conversion only asks for
// the canvas. The reference does not own the rectangle, which belongs to the canvas object.
class CanvasLobby : public engine::Behaviour, public ILobbyUIController {
public:
    void CreateItem(const BackpackItemData&) override {}
    void RefreshTopInfo() override {}
    std::vector<ServiceDeck> ServiceDecks() const override { return {}; }
    void RefreshEquipValue() override {}
    engine::RectTransform* canvas() const override { return canvas_.get(); }
    engine::Ref<engine::RectTransform> canvas_;
};

TEST_F(UIConstSpritesTest, ScreenPointsInTheLobbyCanvas) {
    EXPECT_EQ(UIConst::GetScreenPointToLocalPoint({540, 960}), engine::Vec2(0, 0));  // no lobby

    engine::Canvas& canvas = engine::widgets::canvas("Canvas");
    auto& lobby = canvas.sceneObject().addComponent<CanvasLobby>();
    lobby.canvas_ = canvas.rectTransform();
    ILobbyUIController::SetInstance(&lobby);
    runner.step();
    // The headless screen is the 1080 x 1920 reference; the canvas centre is its local origin.
    EXPECT_EQ(UIConst::GetScreenPointToLocalPoint({540, 960}), engine::Vec2(0, 0));
    // This point proves the conversion, since the centre gives the same zero as having no lobby:
    // 640 - 540 = 100 and 1060 - 960 = 100.
    EXPECT_EQ(UIConst::GetScreenPointToLocalPoint({640, 1060}), engine::Vec2(100, 100));
    // The static instance points at a component of this scene, so it is cleared before the fixture
    // tears the scene down.
    ILobbyUIController::SetInstance(nullptr);
}

using UIConstSceneTest = enginetest::EngineFixture;

TEST_F(UIConstSceneTest, PopupPlaysWhileTheGameIsPaused) {
    auto& box = engine::SceneObject::create("Box");
    int done = 0;
    // With the time scale at 0 the animation can only move if it runs on unscaled time, as popups
    // over a paused game must.
    engine::Time::setTimeScale(0);
    UIConst::PopupAni(box.transform(), [&done] { ++done; });
    // The scale drops to zero inside the call itself, so the box is never seen at full size before
    // it grows.
    EXPECT_EQ(box.transform().localScale(), engine::Vec3(0, 0, 0));

    runner.advance(0.08f);
    const float growing = box.transform().localScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    runner.advance(0.12f);  // into the punch
    // After 0.20 seconds the punch is still running, so the action has not fired; it comes by 0.35
    // seconds, with the scale back at 1.
    EXPECT_EQ(done, 0);
    runner.advance(0.15f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-4f);
    // Extra time shows that the action runs once and is not repeated.
    runner.advance(0.5f);
    EXPECT_EQ(done, 1);

    // Without an action, and on an object destroyed midway, nothing breaks.
    UIConst::PopupAni(box.transform());
    // The box goes before the animation has advanced at all, so the frames that follow must cope
    // with a missing target.
    engine::destroy(box);
    runner.advance(0.5f);
}

TEST_F(UIConstSceneTest, TestDataManagerIsKeptAcrossScenes) {
    engine::SceneManager::registerScene("Lobby", [] {});
    auto& manager = engine::SceneObject::create("TestData").addComponent<TestDataManager>();
    // The instance is set as soon as the component is added, without waiting for a frame.
    EXPECT_EQ(TestDataManager::Instance(), &manager);
    engine::SceneManager::loadScene("Lobby");
    runner.step();
    // The same address after the scene change shows that the object was carried over and not
    // created anew.
    EXPECT_EQ(TestDataManager::Instance(), &manager);
    EXPECT_FALSE(manager.IsOpenTest);
}

}  // namespace
}  // namespace game
