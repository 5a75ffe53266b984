#include <gtest/gtest.h>

#include <cmath>

#include "battle/world/Boss1.h"
#include "battle/world/Boss2.h"
#include "battle/world/Boss3.h"
#include "battle/world/Boss4.h"
#include "battle/world/Boss5.h"
#include "battle/world/Boss6.h"
#include "battle/world/Boss7.h"
#include "battle/world/Boss8.h"
#include "battle/world/WorldText.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "tests/battle/world/BossArena.h"

using namespace game;
using namespace game::testing;
using engine::Vec3;

namespace {

class BossesTest : public BossArena {
protected:
    // Keeps the order in which the shots were recorded, which ExpectTimes relies on to pair them
    // by index.
    static std::vector<float> Times(const std::vector<ArenaSpawner::Shot>& shots) {
        std::vector<float> times;
        for (const auto& s : shots) times.push_back(s.time);
        return times;
    }
    // The size check comes first because the loop indexes both lists. A failure there leaves only
    // this helper, not the calling test. The tolerance of 0.02 s is a little over one frame of
    // 1/60 s, so a timer that fires on the frame after its due time still matches.
    static void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 0.02f) << "shot " << i;
    }
};

}  // namespace

TEST_F(BossesTest, Boss1FiresAFanAtTwoSecondsAndASalvoOfSixEightSecondsLater) {
    BringIn<Boss1>(1);
    // Stops just after the second fan is due, so the list holds 3 + 6 + 3 = 12 shots and nothing
    // of the next salvo.
    runner.advance(18.1f);
    const auto shots = spawner->shotsOf("InsBoss1Bullet");
    // Fan at 2 s, six shots from 10 s, 0.3 s apart, fan again at 18 s.
    ExpectTimes(Times(shots), {2, 2, 2, 10, 10.3f, 10.6f, 10.9f, 11.2f, 11.5f, 18, 18, 18});
    // Indexes 0 to 2 are the first fan, spread from -45 to 45, and index 3 opens the salvo, which
    // goes straight at 0.
    EXPECT_EQ(shots[0].value, -45);
    EXPECT_EQ(shots[2].value, 45);
    EXPECT_EQ(shots[3].value, 0);
}

TEST_F(BossesTest, RushingBossesAimTwiceThenRushToTheMarginInsideTheArena) {
    const struct {
        int id;
        const char* shot;
        int shotsPerVolley;
        int attacksAfterRush;  // boss 3 walks again at once, boss 2 rests 2 s first
    } cases[] = {{2, "InsBoss2Bullet", 3, 1}, {3, "InsBoss3Bullet", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        spawner->shots.clear();
        // The two bosses are different types, so one branch is cast to the shared base to give the
        // conditional a common type; the other then converts by itself.
        RushBoss& boss = c.id == 2 ? static_cast<RushBoss&>(BringIn<Boss2>(2)) : BringIn<Boss3>(3);
        runner.advance(2.1f);  // the aim starts at 2 s and shoots at once
        EXPECT_EQ(static_cast<int>(spawner->shotsOf(c.shot).size()), c.shotsPerVolley);
        runner.advance(1.0f);  // and once more a second later
        EXPECT_EQ(static_cast<int>(spawner->shotsOf(c.shot).size()), 2 * c.shotsPerVolley);
        // The start of the rush must be seen before its end is awaited. The boss is not rushing
        // while it aims, so the second wait alone would succeed at once and measure the wrong
        // place.
        ASSERT_TRUE(RunUntil([&] { return boss.isRushing(); }, 1.5f));
        ASSERT_TRUE(RunUntil([&] { return !boss.isRushing(); }, 5));
        const Vec3 at = boss.transform().position();
        // The smallest of the four distances is the gap to the nearest wall. A boss 0.75 from the
        // right wall and farther from the others gives 0.75, which passes, as the allowed error is
        // 5/60 + 0.001, about 0.084.
        const float inside = std::min({at.x - kLow.x, kHigh.x - at.x, at.y - kLow.y, kHigh.y - at.y});
        EXPECT_NEAR(inside, 0.8f, 5.0f / 60 + 1e-3f);  // one frame's slide past the margin at most
        EXPECT_EQ(boss.attackTimes, c.attacksAfterRush);
        // Takes this boss away and runs a frame, so the next case starts without it in the arena.
        engine::destroy(boss.sceneObject());
        runner.step();
    }
}

TEST_F(BossesTest, Boss3CyclesItsSixAnglesTwoPerAim) {
    hero->pos = {0.5f, -3, -1};
    BringIn<Boss3>(3);
    // Two shots per aim make eight shots four aims. The wait ends on the frame the eighth arrives,
    // so the list below must match in length as well as in values: six angles, then the first two
    // again.
    ASSERT_TRUE(RunUntil([&] { return spawner->shotsOf("InsBoss3Bullet").size() >= 8; }, 60));
    std::vector<float> angles;
    for (const auto& s : spawner->shotsOf("InsBoss3Bullet")) angles.push_back(s.value);
    EXPECT_EQ(angles, (std::vector<float>{-45, 0, 45, 90, 135, 180, -45, 0}));
}

TEST_F(BossesTest, ARushingBossDyingMidAimLeavesItsLineAloneAndSlidesNoFurther) {
    engine::LogCapture log;
    Boss2& boss = BringIn<Boss2>(2);
    // Half a second into the aim that starts at 2 s, between its first shot and the second at 3 s.
    runner.advance(2.5f);
    ASSERT_TRUE(boss.spriteRenderer);
    // These references do not keep their objects alive and turn false once the object is
    // destroyed. That lets the test ask about the line and the boss after the death, when the
    // plain reference may no longer be used.
    const engine::Ref<engine::SceneObject> line(&boss.spriteRenderer->sceneObject());
    const engine::Ref<Boss2> self(&boss);
    Kill(boss);
    EXPECT_FALSE(line);
    runner.advance(1.8f);  // past the aim's end: no rush follows
    // The boss object outlives its death for a while: it is still there 1.8 s after the kill and
    // gone at 2.8 s. The check must pass before isRushing can be called through the reference.
    ASSERT_TRUE(self);
    EXPECT_FALSE(self->isRushing());
    runner.advance(1);
    EXPECT_FALSE(self);  // disposed after its death sequence
    EXPECT_FALSE(log.containsAt(engine::LogLevel::Error, ""));
}

TEST_F(BossesTest, Boss4SplitsIntoSevenBodiesAndOnlyTheLastEndsTheFight) {
    Boss4& first = BringIn<Boss4>(4);
    const float firstX = first.transform().position().x;
    // The first body stores its x in shared state, and the pieces made later use it to choose
    // where to stand.
    EXPECT_EQ(GlabolData::Boss4FirstPosX, firstX);
    std::vector<std::string> pieces;
    // Hit whatever is hittable until the boss counter moves.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition also does the work: each check strikes the bodies that can be hit, so
            // pieces die as they appear, until the game manager is told that the boss is dead.
            HitEveryBoss(90000);
            return game->log.count("OnBossDead") > 0;
        },
        120))
        << ::testing::PrintToString(ui->log.calls) << " t=" << engine::Time::time() << " pieces "
        << Named("Boss4State2(Clone)").size() << "/" << Named("Boss4State3(Clone)").size();
    runner.advance(3);
    // One body splits into two and each of those into two more: 1 + 2 + 4 = 7 deaths, each
    // reported by Boss4Dead. The rewards and OnBossDead come once for the whole fight, not once
    // per body.
    EXPECT_EQ(ui->log.count("Boss4Dead"), 7);
    EXPECT_EQ(ui->log.count("BossDead"), 0);
    EXPECT_EQ(game->log.count("OnBossDead"), 1);
    EXPECT_EQ(spawner->log.count("SpawnTreasure"), 1);
    EXPECT_EQ(spawner->log.count("SpawnMeat"), 1);
    EXPECT_EQ(spawner->log.count("SpawnMagnet"), 1);
    EXPECT_EQ(ui->log.count("InsBonusItems"), 0);
    EXPECT_EQ(GlabolData::Boss4State2Times, 2);
    EXPECT_EQ(GlabolData::Boss4State3Times, 4);
    EXPECT_TRUE(Named("Boss4State3(Clone)").empty());
}

TEST_F(BossesTest, Boss4PiecesAppearBesideTheDeadOneWithTheirShare) {
    // The first piece takes the dead body's x. The second goes to the stored first x, unless the
    // body died exactly there, in which case it stands one unit to the right: 0 and 0 give 1,
    // while 0 and 1 give 0.
    const struct {
        float firstX;
        float dyingX;
        float secondX;
    } cases[] = {{0, 0, 1}, {0, 1, 0}, {2, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dyingX);
        Boss4& boss = BringIn<Boss4>(4);
        runner.advance(0.95f);  // appeared, before its first attack
        // Has to follow BringIn, which stores the new body's own x in this same field.
        GlabolData::Boss4FirstPosX = c.firstX;
        // Drops the timers still pending from its arrival, so no attack of its own starts during
        // the wait for the pieces.
        boss.cancelInvoke();
        boss.transform().setPosition({c.dyingX, 2, 0});
        Kill(boss);
        runner.advance(2.0f);
        const auto made = Named("Boss4State2(Clone)");
        ASSERT_EQ(made.size(), 2u);
        EXPECT_FLOAT_EQ(made[0]->transform().position().x, c.dyingX);
        EXPECT_FLOAT_EQ(made[1]->transform().position().x, c.secondX);
        const Boss4* piece = made[0]->getComponent<Boss4>();
        // A piece gets 0.3 of 4000, that is 1200, as both its current and its maximum health, so
        // it starts with a full bar.
        EXPECT_EQ(piece->hp, static_cast<int>(4000 * 0.3f));
        EXPECT_EQ(piece->bossComponent()->maxHp, static_cast<int>(4000 * 0.3f));
        EXPECT_EQ(piece->gTime, 0.75f);
        for (engine::SceneObject* o : made) engine::destroy(*o);
        // The entities are gathered first and destroyed afterwards, so the world is not changed
        // while the query is still walking through it. They are removed apart from the scene
        // objects above, or they would stay hittable in the next case.
        std::vector<engine::Entity> bodies;
        world().query<BossComponent>().forEach(
            [&](engine::Entity e, std::uint32_t, BossComponent&) { bodies.push_back(e); });
        for (const engine::Entity e : bodies) world().destroy(e);
        runner.step();
    }
}

TEST_F(BossesTest, ABoss4PieceKilledBeforeItAppearsIsNotTouchedAgain) {
    engine::LogCapture log;
    Boss4& boss = BringIn<Boss4>(4);
    runner.advance(0.05f);
    Kill(boss);  // hittable for its first 0.1 s
    ASSERT_TRUE(boss.isDead);
    // The entity goes at once with the kill, while the scene object stays long enough to be read
    // again 0.9 s later.
    ASSERT_FALSE(world().exists(boss.entity));
    runner.advance(0.9f);
    EXPECT_TRUE(Named("FX_BossChu(Clone)").empty());
    EXPECT_NE(boss.transform().localScale().y, 1);  // it never reappears
    EXPECT_FALSE(log.containsAt(engine::LogLevel::Error, ""));
}

TEST_F(BossesTest, Boss4IsInvincibleThroughItsWholeJump) {
    Boss4& boss = BringIn<Boss4>(4);
    // Gets past the appearance, which has its own hittable moment and its own scale and must not
    // be taken for a jump.
    runner.advance(1.5f);
    // Attacks draw walk or jump: watch until one jump has been seen through.
    bool jumped = false;
    bool hittableInTheAir = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string clip = boss.spin->currentAnimation();
            // A jump has three phases: the clip into it, a stretch with the body scaled flat to
            // zero, and the clip out. The clip out counts only until it is complete, since its
            // name can still be the current one after it has ended.
            const bool inAir = clip == Boss4::kJumpIn ||
                               (clip == Boss4::kJumpOut && !boss.spin->current()->complete) ||
                               boss.transform().localScale().y == 0;
            if (inAir) {
                jumped = true;
                // Once set it stays set, so a single hittable frame anywhere in the jump fails the
                // test.
                hittableInTheAir = hittableInTheAir || !boss.bossComponent()->isInvincible;
            }
            // Idle alone is not enough, since the boss also idles after a walk; a jump must have
            // been seen first.
            return jumped && clip == BossBase::kIdle;
        },
        60));
    EXPECT_FALSE(hittableInTheAir);
    EXPECT_FALSE(boss.bossComponent()->isInvincible);
    EXPECT_FALSE(spawner->shotsOf("InsBoss4Bullet").empty());
}

TEST_F(BossesTest, Boss5WalksSummonsEightOnTheCircleThenFiresSix) {
    Boss5& boss = BringIn<Boss5>(5);
    ASSERT_TRUE(RunUntil([&] { return level->log.count("InsPositionEnemy") == 8; }, 30));
    const Vec3 centre = ui->bossFightMidPoint;
    // The eight summon points lie 2.5 from the middle of the boss fight, measured in the plane
    // without z.
    for (const Vec3& p : boss.insPos) EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 2.5f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return !spawner->shotsOf("InsBoss5Bullet").empty(); }, 5));
    // The schedule is measured from the first shot, because the waits above end whenever the walk
    // and the summon do. The sixth shot falls 5 x 1.2 = 6 s later, just inside the 6.1 s advance.
    const float first = engine::Time::time();
    runner.advance(6.1f);
    const auto shots = Times(spawner->shotsOf("InsBoss5Bullet"));
    ExpectTimes(shots, {first, first + 1.2f, first + 2.4f, first + 3.6f, first + 4.8f, first + 6});
    Kill(boss);
    runner.advance(13);  // its timers went with the death: no seventh shot, no new summon
    EXPECT_EQ(spawner->shotsOf("InsBoss5Bullet").size(), 6u);
    EXPECT_EQ(level->log.count("InsPositionEnemy"), 8);
}

TEST_F(BossesTest, Boss6ShieldBreaksAfterThirtyHitsCountedOncePerTenthOfASecond) {
    Boss6& boss = BringIn<Boss6>(6);
    EXPECT_EQ(boss.stoneCount(), 8);
    ASSERT_TRUE(RunUntil([&] { return boss.bossComponent()->isShielding; }, 60));
    EXPECT_EQ(boss.text->text(), "30");
    // Both calls fall in the same frame, so only the first counts and 30 becomes 29.
    boss.HitShield();
    boss.HitShield();  // too soon: not counted
    EXPECT_EQ(boss.shieldCurHp, 29);
    while (boss.bossComponent()->isShielding) HitEveryBoss(100);  // through the hit pass, tag "BOSS"
    EXPECT_EQ(boss.shieldCurHp, 0);
    EXPECT_FALSE(boss.text->sceneObject().activeSelf());
    EXPECT_EQ(boss.spin->currentAnimation(), Boss6::kStunAni);
    EXPECT_EQ(boss.bossComponent()->Hp, boss.bossComponent()->maxHp);  // the shield took every hit
}

TEST_F(BossesTest, Boss6PowerWaveSafeSpotsFollowTheStonesLeft) {
    // Each stone left allows one safe spot, up to three: with eight stones there are still only
    // three.
    const struct {
        int stones;
        int spots;
    } cases[] = {{0, 0}, {1, 1}, {8, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stones);
        Boss6& boss = BringIn<Boss6>(6);
        while (boss.stoneCount() > c.stones) boss.destroyStone(boss.stoneList.back());
        // With no stone the shield is skipped: rush, then straight to the wave.
        boss.cancelInvoke();
        boss.skillPowerWave();
        int spots = 0;
        // Holds the mark counted last. A mark stays in view for many frames, and only a different
        // object raises the count, so one mark seen for forty frames is still one spot.
        engine::Ref<engine::SceneObject> seen;
        // Gives the wave's animation time to begin. The wait below ends as soon as another
        // animation plays, so starting it too early would count nothing.
        runner.advance(0.3f);
        ASSERT_TRUE(RunUntil(
            [&] {
                const auto marks = Named("FX_B006_N1_3(Clone)");
                if (!marks.empty() && !(seen == engine::Ref<engine::SceneObject>(marks.front()))) {
                    seen = marks.front();
                    ++spots;
                }
                return boss.spin->currentAnimation() != Boss6::kWaveAni;
            },
            20));
        EXPECT_EQ(spots, c.spots);
        EXPECT_FALSE(spawner->impacts.empty());
        engine::destroy(boss.sceneObject());
        runner.step();
    }
}

TEST_F(BossesTest, Boss7RagesOnceAtHalfAndKeepsTheHeroInTheHexagonUntilItDies) {
    // The rage moves the hero's base object as well as the hero manager, so the test supplies one
    // that records its calls.
    RecordingHeroBase& heroBase =
        engine::SceneObject::create("Hero5(Clone)").addComponent<RecordingHeroBase>();
    hero->heroBase = &heroBase;
    Boss7& boss = BringIn<Boss7>(7);
    runner.advance(2.1f);
    ASSERT_FALSE(spawner->shotsOf("InsBoss7Bullet").empty());
    // The cross turns 6 degrees per spray of four, a spray each 0.5 s.
    const auto sprays = spawner->shotsOf("InsBoss7Bullet");
    // Eight shots are two sprays of four, so indexes 0 and 4 are the same arm of the cross in
    // successive sprays.
    ASSERT_GE(sprays.size(), 8u);
    EXPECT_NEAR(sprays[4].value - sprays[0].value, 6, 1e-3f);
    EXPECT_NEAR(sprays[4].time - sprays[0].time, 0.5f, 0.02f);
    // Looks the component up on every use instead of holding a reference to it across frames in
    // which entities come and go.
    const auto stats = [&boss]() -> BossComponent& { return *boss.bossComponent(); };
    // A first hit to half: the mirror knew nothing yet, so no rage.
    stats().Hp = stats().maxHp / 2 + 1;
    // The rage check reads a copy of the health that lags one hit behind. With a maximum of 1000
    // and hits of 10, health goes from 501 to 491 here unseen, and the next hit finds 491 against
    // 500 and sets off the rage.
    HitEveryBoss(10);
    EXPECT_FALSE(boss.rageSwitch);
    HitEveryBoss(10);  // the mirror now shows half or less
    EXPECT_TRUE(boss.rageSwitch);
    EXPECT_TRUE(stats().isInvincible);
    EXPECT_TRUE(hero->InvincibleSwitch);
    EXPECT_FALSE(hero->FireSwitch);
    const int hpInRageWalk = stats().Hp;
    ASSERT_TRUE(RunUntil([&] { return boss.isMoving(); }, 2));
    HitEveryBoss(1000);  // walking to the centre: not hurt
    EXPECT_EQ(stats().Hp, hpInRageWalk);
    EXPECT_FALSE(hero->MoveSwitch);
    ASSERT_TRUE(RunUntil([&] { return boss.isRaging(); }, 10));
    // The same point must reach the hero's base, the joystick and the hero manager, or they would
    // disagree about where the hero stands. Control and fire return only after this move, when the
    // rage begins.
    EXPECT_EQ(heroBase.transform().position(), (Vec3{0, -1.5f, -2}));
    EXPECT_TRUE(heroBase.log.contains("playAni(Idle, 1)"));
    EXPECT_TRUE(joystick->log.contains("SetMoverPos(0, -1.5, -2)"));
    EXPECT_TRUE(hero->log.contains("ChangePos(0, -1.5, -2)"));
    EXPECT_TRUE(GlabolData::InHexCheck);
    EXPECT_EQ(GlabolData::MirrorPos, (Vec3{0, 0, 0}));
    EXPECT_FALSE(hero->InvincibleSwitch);
    EXPECT_TRUE(hero->MoveSwitch && hero->FireSwitch);
    EXPECT_FALSE(stats().isInvincible);
    // Rage fire: sprays 0.2 s apart that live 1 s, specials of three every 5 s.
    spawner->shots.clear();
    // Both records are emptied so that sprays from before the rage cannot satisfy or spoil the
    // checks below.
    spawner->log.clear();
    ASSERT_TRUE(RunUntil([&] { return spawner->log.contains("InsBoss7Bullet2(1, 1)"); }, 5.1f));
    EXPECT_TRUE(spawner->log.contains("InsBoss7Bullet2(-1, 1)"));
    EXPECT_TRUE(spawner->log.contains("InsBoss7Bullet2(0, 1)"));
    EXPECT_TRUE(spawner->log.contains("InsBoss7Bullet(1)"));
    EXPECT_FALSE(spawner->log.contains("InsBoss7Bullet(0)"));
    const auto rageSprays = spawner->shotsOf("InsBoss7Bullet");
    ASSERT_GE(rageSprays.size(), 8u);
    EXPECT_NEAR(rageSprays[4].time - rageSprays[0].time, 0.2f, 0.02f);
    Kill(boss);
    EXPECT_FALSE(GlabolData::InHexCheck);
}

TEST_F(BossesTest, Boss8ChasesOneAtATimeAndStopsWhenDead) {
    hero->pos = {0.5f, -1, -1};
    Boss8& boss = BringIn<Boss8>(8);
    const float turn0 = boss.group->localEulerAngles().z;
    // The chase starts at 1 + 2 + 1 = 4 s, so this stops just after it has begun.
    runner.advance(4.1f);  // from 1 s "Skill1" (2 s a pass); its first end starts a chase 1 s later
    EXPECT_TRUE(boss.isMoving());
    EXPECT_GT(boss.group->localEulerAngles().z, turn0 + 100);
    ASSERT_TRUE(RunUntil([&] { return !boss.isMoving(); }, 10));  // it reaches the hero
    EXPECT_LT(PlanarDistance(boss.transform().position(), hero->pos), 0.05f);
    // Moves the target away again, so that the next chase has a distance to cover and can be
    // interrupted by the kill.
    hero->pos = {-2, 2, -1};
    ASSERT_TRUE(RunUntil([&] { return boss.isMoving(); }, 3));
    Kill(boss);
    EXPECT_FALSE(boss.isMoving());
    runner.advance(1.5f);  // its chase timer and the Skill1 passes start nothing now
    EXPECT_FALSE(boss.isMoving());
}

TEST_F(BossesTest, Boss6RushStunsItselfOnAStoneWhichBreaks) {
    Boss6& boss = BringIn<Boss6>(6);  // at (0.5, 0.5): a stone stands at (1.5, -4.5)
    hero->pos = {1.5f, -7, -1};       // the rush passes that stone on its way
    ASSERT_TRUE(RunUntil([&] { return boss.spin->currentAnimation() == Boss6::kStunAni; }, 15));
    // The stone that stopped the rush is used up, leaving seven of the eight.
    EXPECT_EQ(boss.stoneCount(), 7);
    EXPECT_FALSE(boss.isMoving());
    EXPECT_TRUE(boss.dizzleParticle->sceneObject().activeSelf());
    EXPECT_FALSE(Named("FX_B006_S1_2(Clone)").empty());
    // 3 s later the next attack: the shield, as stones are left.
    ASSERT_TRUE(RunUntil([&] { return boss.bossComponent()->isShielding; }, 4.5f));
}
