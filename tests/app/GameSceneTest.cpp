// Whole fights of a shipped chapter through the battle scene "Game", headless,
// with the scene's own HUD, director, joystick and game manager.
//
// The spawner and the hero manager are recording fakes kept across scene
// loads, so the director's every call is seen; the spawner puts one plain
// entity per monster into the battle world so the world hash follows what the
// director does. Boss deaths and kills are driven by the test; the fight
// runner's tests play the same chapter on the real spawner, hero and systems.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/GameScene.h"
#include "app/scenes/GameScenes.h"
#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/ui/UIManager.h"
#include "battle/world/GameManager.h"
#include "battle/world/LevelManager.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/UiStages.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ecs/World.h"
#include "engine/gfx/Camera.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "tests/battle/fakes/BattleFakes.h"

namespace app {
namespace {

using game::BattleWorld;
using game::GameManager;
using game::LevelManager;
using game::UIManager;

// Root of the scene paths given to UiDriver; "Canvas" plus "/TopUI/timeText" names the clock
// label.
constexpr const char* kHud = "Canvas";

// Monsters as plain entities of the battle world: position and health.
class WorldSpawner : public game::testing::RecordingSpawner {
public:
    // Each request is kept twice: the base class logs the call, and `spawns` keeps its full values
    // for the position checks. `alive` grows in spawn order, so its front is the oldest monster.
    engine::Entity SpawnEnemy(const game::EnemySpawn& spawn) override {
        RecordingSpawner::SpawnEnemy(spawn);
        spawns.push_back(spawn);
        engine::World& world = BattleWorld::Default().world();
        const engine::Entity enemy = world.create();
        world.add(enemy, game::Position{spawn.pos});
        world.add<game::EnemyTag>(enemy);
        game::EnemyComponent health;
        health.MaxHp = health.Hp = spawn.hp;
        health.Damage = spawn.dmg;
        world.add(enemy, health);
        alive.push_back(enemy);
        return enemy;
    }
    void ClearAllEnemies() override {
        RecordingSpawner::ClearAllEnemies();
        for (const engine::Entity enemy : alive) BattleWorld::Default().world().destroy(enemy);
        alive.clear();
    }
    // The world is reset as a whole, so the handles are dropped rather than destroyed one by one;
    // one kept past the reset would make a later KillOldest destroy an entity that is gone.
    void ClearAllEntities() override {
        RecordingSpawner::ClearAllEntities();
        alive.clear();
        BattleWorld::Default().Reset();
    }
    // What the enemy death system does for a kill: the enemy goes, the game manager counts it.
    bool KillOldest() {
        // False with nothing alive lets PlayToTheEnd count real kills only, which keeps its total
        // equal to the HUD's dead count.
        if (alive.empty()) return false;
        BattleWorld::Default().world().destroy(alive.front());
        alive.erase(alive.begin());
        if (game::IGameManager* gm = game::IGameManager::Instance()) gm->EnemyDead();
        return true;
    }

    // Neither clear method empties this list: it is the history of all fights since Fresh, so a
    // test compares its size before and after a step.
    std::vector<game::EnemySpawn> spawns;
    std::vector<engine::Entity> alive;
};

// What one played fight leaves behind for the checks; two runs are the same when their hashes and
// kills match.
struct Fight {
    std::vector<std::pair<int, int>> bossRows;  // (round index, boss id) as each boss is called
    std::vector<std::uint64_t> hashes;          // world hash once a second of play
    int warnings = 0;                           // big-wave banners seen
    int kills = 0;
    bool won = false;
};

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kBossFightFrames = 3 * kFramesPerSecond;
    static constexpr int kKillEveryFrames = 2 * kFramesPerSecond;
    // 48,000 frames at 60 a second. The cap ends the loop for a fight that never decides, and
    // `won` then stays false.
    static constexpr int kMaxFrames = 800 * kFramesPerSecond;

    void SetUp() override { Fresh(7); }
    void TearDown() override {
        engine::Application::reset();
        BattleWorld::Default().Reset();
        game::TabManager::Reset();
        game::GlabolData::ResetStatics();
    }

    // Rebuilds the whole environment, so one test can play several fights. It replaces `runner`,
    // `spawner` and `hero`; anything taken from the earlier ones must not be used afterwards.
    // Chapter 1 is selected at the end, so a test that wants another map sets it between Fresh and
    // OpenGame.
    void Fresh(std::uint64_t seed) {
        engine::Application::reset();
        BattleWorld::Default().Reset();
        game::TabManager::Reset();
        game::GlabolData::ResetStatics();
        game::PlayerData::ResetStatics();
        // A player past the movement tutorial: the fight opens unpaused.
        game::PlayerData::NoviceGuide[UIManager::kControlGuide] = 1;
        engine::Random::seed(seed);
        engine::Resources::setRoot(GAME_BINARY_DIR "/assets");
        // The memory store is chosen before deleteAll, so the wipe applies to that store.
        engine::Preferences::instance().useMemory();
        engine::Preferences::instance().deleteAll();
        runner = std::make_unique<engine::HeadlessRunner>();
        // The UI stages and the simulation are attached to this runner's own loop, so a new runner
        // needs both again.
        engine::UiStages::install(runner->loop());
        GameScene::AttachSimulation(runner->loop());
        ASSERT_TRUE(GameScenes::Register());
        spawner = &Kept<WorldSpawner>("Spawner");
        hero = &Kept<game::testing::RecordingBattleHeroManager>("HeroManager");
        // The first test measures spawn distances from this point, and its expected treasure at
        // (0.5, -0.5) lies half a unit from it in y.
        hero->pos = {0.5f, -1.0f, -1};
        game::GlabolData::CurMapKind = game::GlabolData::kChapterMap;
        game::GlabolData::CurMapID = 1;
    }

    // Must run before the scene is loaded, as the director calls the fakes from its opening.
    // Marking the object to survive loads lets the same logs carry on through a restart or a
    // change to the lobby.
    template <class Fake>
    Fake& Kept(const char* name) {
        Fake& fake = game::testing::InstallFake<Fake>(name);
        engine::SceneManager::dontDestroyOnLoad(fake.sceneObject());
        return fake;
    }

    void OpenGame() {
        engine::SceneManager::loadScene(GameScenes::kGame);
        runner->step();
    }

    // Call only while the battle scene is open: EXPECT reports a null instance but does not
    // return.
    static UIManager& Hud() {
        EXPECT_NE(UIManager::Instance(), nullptr);
        return *UIManager::Instance();
    }
    static bool Fighting() { return Hud().FightOutcome() == UIManager::Outcome::Fighting; }

    // Plays the open fight to its end: each boss dies 3 s after it was called,
    // and an enemy is killed every 2 s.
    Fight PlayToTheEnd() {
        Fight fight;
        // -1 means no boss is being timed; from 0 up it counts frames since the call.
        int bossFrames = -1;
        bool warned = false;
        for (int frame = 1; frame <= kMaxFrames && Fighting(); ++frame) {
            runner->step();
            LevelManager& level = *LevelManager::Current();
            // The negative counter makes this fire once per boss. It relies on OnBossDead having
            // ended the boss fight by the next check, or the same row would be recorded again.
            if (level.isBossFight && bossFrames < 0) {
                fight.bossRows.emplace_back(
                    level.curIndex, level.Rounds()[static_cast<std::size_t>(level.curIndex)].eventWave);
                bossFrames = 0;
            }
            // The counter is set to 0 and raised in the same frame, so the frame of the call
            // counts as 1 and the boss dies when it reaches 180.
            if (bossFrames >= 0 && ++bossFrames == kBossFightFrames) {
                bossFrames = -1;
                GameManager::Current()->OnBossDead();
            }
            const bool warning = Hud().warningGO && Hud().warningGO->activeSelf();
            // Counts only the change from hidden to shown, so a banner that stays up for many
            // frames is one warning.
            if (warning && !warned) ++fight.warnings;
            warned = warning;
            // Kills fall on frames 120, 240 and so on, ahead of the hash below, so the sample of
            // that frame already includes the kill.
            if (frame % kKillEveryFrames == 0 && spawner->KillOldest()) ++fight.kills;
            if (frame % kFramesPerSecond == 0) fight.hashes.push_back(BattleWorld::Default().hash());
        }
        fight.won = Hud().FightOutcome() == UIManager::Outcome::Won;
        return fight;
    }

    std::unique_ptr<engine::HeadlessRunner> runner;
    WorldSpawner* spawner = nullptr;
    game::testing::RecordingBattleHeroManager* hero = nullptr;
};

// Leaves z out: the hero stands at z -1 while spawns use z 0 or below, which would distort the
// distance.
float Planar(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(GameSceneTest, AChapterIsFoughtFromItsDirectorToTheThirdBossAndRestartsInANewScene) {
    // Created before the scene opens so that it covers the whole fight.
    engine::LogCapture log;
    OpenGame();
    ASSERT_NE(GameManager::Current(), nullptr);
    EXPECT_TRUE(GameManager::Current()->FightStarted());
    EXPECT_TRUE(hero->log.contains("InsHero(5)"));
    EXPECT_NE(engine::SceneManager::find("Map(Clone)"), nullptr);
    EXPECT_NE(engine::SceneManager::find("Root"), nullptr);

    const Fight fight = PlayToTheEnd();
    ASSERT_TRUE(fight.won);
    EXPECT_TRUE(log.contains("GameFinish"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // Chapter 1 calls its bosses at rows 5, 10 and 16 (the last row).
    EXPECT_EQ(fight.bossRows, (std::vector<std::pair<int, int>>{{4, 1}, {9, 2}, {15, 3}}));
    EXPECT_EQ(fight.warnings, 3);
    // Three steps of 0.8 put the camera 2.4 above its initial size.
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize(), LevelManager::kInitialCameraSize + 3 * 0.8f);
    EXPECT_EQ(Hud().DeadNum(), fight.kills);
    EXPECT_GT(fight.kills, 0);
    EXPECT_EQ(LevelManager::Current()->BossIndex, 3);

    // Waves on the circle, the line and the rings; falling traps; charging and chasing groups.
    const engine::Vec3 heroPos = hero->pos;
    bool circle = false, line = false, ring = false, farRing = false;
    std::set<int> specialTypes;
    for (const game::EnemySpawn& s : spawner->spawns) {
        const float d = Planar(s.pos, heroPos);
        circle |= s.pos.z == 0 && std::abs(d - 3.8f) < 1e-4f;
        // The line lies 3.5 above or below the hero, but its x grid is fixed in the world: -3.5,
        // -2.875, -2.25 and so on. std::remainder gives the signed distance to the nearest
        // multiple, so a value a hair under a grid point passes too.
        line |= s.pos.z == 0 && std::abs(std::abs(s.pos.y - heroPos.y) - 3.5f) < 1e-4f &&
                std::abs(std::remainder(s.pos.x + 3.5f, 0.625f)) < 1e-4f;
        // The flags are only ever switched on, so one spawn in each band is enough; a distance
        // between 6 and 7 counts for neither ring.
        ring |= s.pos.z < 0 && d >= 4 && d <= 6;
        farRing |= s.pos.z < 0 && d > 7 && d <= 9;
        specialTypes.insert(s.specialType);
    }
    EXPECT_TRUE(circle);
    EXPECT_TRUE(line);
    EXPECT_TRUE(ring);
    EXPECT_TRUE(farRing);
    EXPECT_EQ(specialTypes, (std::set<int>{0, 1, 4}));
    EXPECT_TRUE(spawner->log.contains("SpawnTreasure(0.5, -0.5, 0, 2)"));
    // Counts logged calls that start with `prefix`. The comma in "SpawnTrap(2, " keeps an id such
    // as 20 from matching.
    const auto calls = [&](const std::string& prefix) {
        return std::count_if(spawner->log.calls.begin(), spawner->log.calls.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(calls("SpawnTrap(1, 0, "), 1);
    EXPECT_EQ(calls("SpawnTrap(2, "), 5);
    EXPECT_EQ(calls("SpawnAllocTrap(2, "), 2);

    // Nothing spawns after the win.
    const std::size_t spawned = spawner->spawns.size();
    runner->advance(5);
    EXPECT_EQ(spawner->spawns.size(), spawned);

    // The replay button: a fresh fight in a new scene.
    GameManager* old = GameManager::Current();
    // `old` serves only as an address to compare from here on. The time scale and the hero's
    // removal are checked before any step, because RestartGame does both itself; the new scene is
    // checked after two steps.
    old->RestartGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(hero->log.contains("DestroyHero()"));
    runner->step();
    runner->step();
    ASSERT_NE(GameManager::Current(), nullptr);
    EXPECT_NE(GameManager::Current(), old);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "Game");
    EXPECT_EQ(LevelManager::Current()->curIndex, 0);
    EXPECT_EQ(LevelManager::Current()->BossIndex, 0);
    EXPECT_EQ(Hud().DeadNum(), 0);
    EXPECT_TRUE(Fighting());
    EXPECT_GT(spawner->spawns.size(), spawned);
}

TEST_F(GameSceneTest, ChapterAndChallengeFightsOpenTheirOwnDirectorAndMap) {
    struct Case {
        int kind, id;
        const char* title;
        int mapKind;
        // 0 stands for a map that has no rounds; such a case ends after the count is checked.
        std::size_t rounds;
    };
    const Case cases[] = {
        {1, 3, "Chapter 3", 1, 16}, {2, 1, "Gold challenge 1", 3, 7}, {2, 4, "Gold challenge 4", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Fresh(7);
        game::GlabolData::CurMapKind = c.kind;
        game::GlabolData::CurMapID = c.id;
        OpenGame();
        runner->advance(1);
        const LevelManager& level = *LevelManager::Current();
        EXPECT_EQ(level.Rounds().size(), c.rounds);
        if (c.rounds == 0) continue;
        EXPECT_EQ(level.mapKind, c.mapKind);
        EXPECT_NE(engine::SceneManager::find("Map(Clone)"), nullptr);
        ASSERT_FALSE(spawner->spawns.empty());
        // Challenge monsters walk with their own frames (the shipped sheet keeps them from column 16).
        EXPECT_EQ(spawner->spawns.front().normalX >= 16, c.kind == game::GlabolData::kGoldChallengeMap);
    }
}

// SetUp has already seeded the first fight with 7. The run with seed 8 shows that the hashes do
// react to the seed, so the equality of the first two means something; the win check rules out
// comparing fights that got nowhere.
TEST_F(GameSceneTest, TheSameSeedGivesTheSameWorldAtEverySecond) {
    OpenGame();
    const Fight first = PlayToTheEnd();
    Fresh(7);
    OpenGame();
    const Fight second = PlayToTheEnd();
    Fresh(8);
    OpenGame();
    const Fight other = PlayToTheEnd();
    ASSERT_TRUE(first.won);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.kills, second.kills);
    EXPECT_NE(first.hashes, other.hashes);
}

TEST_F(GameSceneTest, EndingTheFightClearsItAndTheLobbyOpens) {
    OpenGame();
    runner->advance(3);
    // What the result screens do on their way out.
    GameManager::Current()->EndGame();
    engine::SceneManager::loadScene(GameScenes::kLobby);
    // Checked before the next step: the clean-up has to be done by now, not when the lobby
    // arrives. The log is still readable because the fakes outlive the battle scene.
    EXPECT_TRUE(spawner->log.contains("ClearAllEntities()"));
    EXPECT_TRUE(hero->log.contains("DestroyHero()"));
    runner->step();
    runner->step();
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "Lobby");
    EXPECT_EQ(GameManager::Current(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameSceneTest, AMapWithoutRoundsSaysSoOnScreen) {
    // Overrides the chapter chosen by Fresh, and must come before OpenGame.
    game::GlabolData::CurMapID = 42;
    OpenGame();
    runner->step();
    engine::UiDriver ui(*runner);
    const std::string error = std::string(kHud) + "/BattleError";
    EXPECT_TRUE(ui.isShown(error));
    EXPECT_NE(ui.text(error).find("No rounds for map 42"), std::string::npos);
    EXPECT_FALSE(GameManager::Current()->FightStarted());
    EXPECT_TRUE(spawner->spawns.empty());
    EXPECT_TRUE(ui.capture("/tmp/captures/director-no-rounds.png"));
}

TEST_F(GameSceneTest, TheHudShowsTheFightAsItGoes) {
    OpenGame();
    runner->advance(75);
    spawner->KillOldest();
    // The extra step lets the HUD redraw its labels after the kill.
    runner->step();
    engine::UiDriver ui(*runner);
    const std::string top = std::string(kHud) + "/TopUI";
    // 75 seconds read 01:15; matching only "01:1" accepts 01:10 to 01:19, so the exact second does
    // not matter.
    EXPECT_EQ(ui.text(top + "/timeText").rfind("01:1", 0), 0u);
    EXPECT_EQ(ui.text(top + "/deadText"), "1");
    // Zero-based: the fight is in its third row by then.
    EXPECT_EQ(LevelManager::Current()->curIndex, 2);
    EXPECT_FALSE(ui.isShown(std::string(kHud) + "/" + game::LoadingInterludePanel::kRootName))
        << "the opening is over";
    EXPECT_TRUE(ui.capture("/tmp/captures/director-game.png"));
}

}  // namespace
}  // namespace app
