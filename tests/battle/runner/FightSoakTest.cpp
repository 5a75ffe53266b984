// A whole 600-second fight of chapter 1 at time scale 30 (the developer's
// fast-forward), counted in fight seconds (the clock stands still while a boss
// is on the field): once the fight's own populations (enemies, gems on the
// ground, damage digits) are set aside, the entities, the scene objects and
// the resident memory at minute 10 stay within 10 % of minute 2.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/battle/runner/FightRunner.h"

namespace game::runner {
namespace {

constexpr int kMinute2 = 120;
constexpr int kMinute10 = 600;
constexpr float kTimeScale = 30;
constexpr int kHeroHp = 1'000'000'000;  // the soak is about growth, not survival
constexpr int kMaxFrames = 20'000;
constexpr double kTolerance = 0.10;

struct Counts {
    std::size_t entities = 0;  // every live entity, templates included
    std::size_t enemies = 0;
    std::size_t gems = 0;
    std::size_t digits = 0;
    std::size_t sceneObjects = 0;
    double residentMiB = 0;

    std::size_t OtherEntities() const { return entities - enemies - gems - digits; }
};

template <class T>
std::size_t Live() {
    auto found = BattleWorld::Default().world().query<Position>();
    found.with<T>();
    return found.size();
}

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Counts Take() {
    Counts c;
    c.entities = BattleWorld::Default().world().entityCount();
    c.enemies = Live<EnemyTag>();
    c.gems = Live<ExpTag>();
    c.digits = Live<TextTag>();
    engine::SceneManager::findObject(
        [&c](engine::SceneObject&) {
            ++c.sceneObjects;
            return false;
        },
        true);
    c.residentMiB = ResidentMiB();
    return c;
}

void Report(const char* when, const Counts& c) {
    std::printf(
        "soak %s: entities %zu (enemies %zu, gems %zu, digits %zu, other %zu), scene objects %zu, "
        "resident %.1f MiB\n",
        when, c.entities, c.enemies, c.gems, c.digits, c.OtherEntities(), c.sceneObjects, c.residentMiB);
}

void ExpectWithin(double later, double earlier, const char* what) {
    EXPECT_LE(later, earlier * (1 + kTolerance)) << what;
}

// Frames until the battle world has run `seconds` of fight time.
FightResult PlayUntil(FightRunner& fight, double seconds) {
    while (!fight.Ended() && fight.Result().frames < kMaxFrames &&
           BattleWorld::Default().elapsedTime() < seconds)
        fight.Step();
    return fight.Result();
}

TEST(FightSoakTest, ATenMinuteFightAtTimeScale30GrowsOnlyByItsOwnPopulations) {
    FightRunner fight({.seed = 11, .heroId = 1, .timeScale = kTimeScale, .heroHp = kHeroHp});
    FightResult result = PlayUntil(fight, kMinute2);
    ASSERT_EQ(result.outcome, UIManager::Outcome::Fighting);
    ASSERT_GE(BattleWorld::Default().elapsedTime(), kMinute2);
    const Counts minute2 = Take();
    result = PlayUntil(fight, kMinute10);
    ASSERT_EQ(result.outcome, UIManager::Outcome::Fighting);
    ASSERT_GE(BattleWorld::Default().elapsedTime(), kMinute10);
    const Counts minute10 = Take();
    std::printf("soak: clock %d s, %d kills, %d bosses\n", result.passTime, result.kills,
                result.bossesKilled);
    Report("minute 2", minute2);
    Report("minute 10", minute10);
    RecordProperty("kills", result.kills);

    ExpectWithin(static_cast<double>(minute10.OtherEntities()), static_cast<double>(minute2.OtherEntities()),
                 "entities beyond enemies, gems and digits");
    ExpectWithin(static_cast<double>(minute10.sceneObjects), static_cast<double>(minute2.sceneObjects),
                 "scene objects");
    ExpectWithin(minute10.residentMiB, minute2.residentMiB, "resident memory");
}

}  // namespace
}  // namespace game::runner
