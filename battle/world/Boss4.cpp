/*
 * Runs one body of the splitting boss through appearing, attacking and dying. Each stage schedules
 * the next by a timer or an animation callback, so a stage that returns early ends its chain.
 * Attack picks a walk or a jump at random, and both lead back to it. On death, delayDispose either
 * splits the body through makePiece or counts it in GlabolData, which all the bodies share.
 */
#include "battle/world/Boss4.h"

#include "battle/services/IBattleUI.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/Components.h"
#include "battle/world/BossFactory.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

namespace {

// Indexed by state - 1, so state 3 waits 0.35 s where state 1 waits 1 s.
constexpr float kGTime[] = {1, 0.75f, 0.35f};  // by state

}  // namespace

// Appearance ----------------------------------------------------------------------

void Boss4::InitState(int state_, int index, float x, float y) {
    state = state_;
    bossIndex = index;
    // Only the first body clears the shared counters and records its x; a piece doing so would
    // lose the count of the fight. The first body also stays where it is, so x and y matter for
    // pieces alone.
    if (state == 1) {
        GlabolData::Boss4State2Times = 0;
        GlabolData::Boss4State3Times = 0;
        GlabolData::Boss4FirstPosX = position().x;
    } else {
        setPosition({x, y, 0});
    }
    gTime = kGTime[std::clamp(state, 1, 3) - 1];
    // Scale 0 keeps the body unseen until bossAppearPart2, 0.9 s later; the first attack follows
    // at 1.4 s.
    setScale(0);
    invoke("bossAppearPart1", kAppearPart1, [this] { bossAppearPart1(); });
}

void Boss4::bossAppearPart1() {
    // A piece killed before it appeared is left alone: its entity is gone.
    if (isDead) return;
    const engine::Vec3 at = position();
    placeEffect(kAppearFx, {at.x, at.y, 0});
    controlBossInviable(true);
    invoke("bossAppearPart2", kAppearPart2, [this] { bossAppearPart2(); });
}

void Boss4::bossAppearPart2() {
    if (isDead) return;
    setScale(1);
    controlBossInviable(false);
    invoke("Attack", kFirstAttack, [this] { Attack(); });
}

// Attacks ---------------------------------------------------------------------------

void Boss4::Attack() {
    if (isDead) return;
    const int choice = RandomInclusive(1, 2);
    ++attackTimes;
    if (choice == 1) {
        walk();
    } else {
        jump();
    }
}

void Boss4::walk() {
    playAni(kMove, true);
    const engine::Vec3 hero = HeroPosition();
    // The target is the hero's position at this moment, while faceHero looks it up again whenever
    // it is called.
    startMove(
        {hero.x, hero.y, 0}, kWalkSpeed, false, [this] { faceHero(); },
        [this] {
            playAni(kIdle, true);
            invoke("Attack", kWalkRest, [this] { Attack(); });
        });
}

// A jump runs through OnJumpInEnd, insJumpOutMark, JumpOut and OnJumpOutEnd, with gTime between
// the first three. The body is invincible from here until OnJumpOutEnd.
void Boss4::jump() {
    controlBossInviable(true);
    playAni(kJumpIn, false, [this] { OnJumpInEnd(); });
    const engine::Vec3 at = position();
    appearFx = placeEffect(kMarkFx, {at.x, at.y - particleoffset, 0});
    if (appearFx) {
        scaleMark(particleScale, false);
        startRoutine(insJumpFx(appearDelayTime, appearFx->transform().position()));
    }
}

// The position is taken by value because the routine resumes after the delay, when the mark may
// have moved or gone.
engine::Routine Boss4::insJumpFx(float delay, engine::Vec3 pos) {
    co_await engine::waitSeconds(delay);
    jumpFx = placeEffect(kJumpFx, pos);
}

void Boss4::scaleMark(float to, bool destroyAfter) {
    engine::SceneObject* mark = appearFx.get();
    if (!mark) return;
    engine::Tween grow = engine::tween::scale(mark->transform(), to, kMarkTween);
    if (destroyAfter) {
        // The callback keeps its own handle to the mark it shrank, as appearFx may refer to
        // another one by the time the tween ends.
        const engine::Ref<engine::SceneObject> ref(mark);
        grow.onComplete([ref] {
            if (ref) engine::destroy(*ref);
        });
    }
}

void Boss4::OnJumpInEnd() {
    setScale(0);
    scaleMark(0, false);
    invoke("insJumpOutMark", gTime, [this] { insJumpOutMark(); });
}

void Boss4::insJumpOutMark() {
    // The landing spot is fixed here, gTime before the body comes out. JumpOut and delayDmg both
    // use it, so a hero who moves on in time is not where the slam lands.
    targetPos = HeroPosition();
    if (engine::SceneObject* mark = appearFx.get()) {
        scaleMark(particleScale, false);
        mark->transform().setPosition({targetPos.x, targetPos.y - particleoffset, 0});
        startRoutine(insJumpFx(appearDelayTime + kMarkTween, mark->transform().position()));
    }
    invoke("JumpOut", gTime, [this] { JumpOut(); });
}

void Boss4::JumpOut() {
    // The body moves while its scale is still 0, so it is not seen at the place it left.
    setPosition({targetPos.x, targetPos.y, 0});
    playAni(kJumpOut, false, [this] { OnJumpOutEnd(); });
    setScale(1);
    invoke("delayDmg", kSlamDelay, [this] { delayDmg(); });
}

void Boss4::delayDmg() {
    if (ISpawner* spawner = ISpawner::Instance()) spawner->InsBoss4Bullet({targetPos.x, targetPos.y, 0}, dmg);
}

void Boss4::OnJumpOutEnd() {
    engine::destroy(jumpFx);
    scaleMark(0, true);
    controlBossInviable(false);
    playAni(kIdle, true);
    invoke("Attack", gTime, [this] { Attack(); });
}

// Death and split ---------------------------------------------------------------------

void Boss4::onDeadFinish() {
    // The counter is raised later, in delayDispose, so it holds the pieces disposed of before this
    // one: 3 for the last.
    const bool last = GlabolData::Boss4State3Times == kLastPieces - 1;
    placeEffect(last ? kDeathFx : kSmallDeathFx, position());
    invoke("delayDispose", kDisposeDelay, [this] { delayDispose(); });
    setScale(0);
}

void Boss4::delayDispose() {
    const engine::Vec3 at = position();
    if (state == 1 || state == 2) {
        // The pieces are made before this body is destroyed, since split and makePiece use its
        // members. For state 3 the counter is compared before it is raised: the fourth piece sees
        // 3 and drops the rewards.
        split(at);
    } else if (GlabolData::Boss4State3Times++ == kLastPieces - 1) {
        dropBossRewards(at);
    }
    engine::destroy(sceneObject());
}

void Boss4::split(engine::Vec3 at) {
    const int pieceState = state + 1;
    for (int i = 0; i < 2; ++i) {
        // The second piece stands one unit towards the first body's starting x. With a start of 3
        // and a death at 5, the pieces appear at 5 and 4.
        const float c = i == 0 ? 0.0f : (at.x > GlabolData::Boss4FirstPosX ? -1.0f : 1.0f);
        // The first state-2 body to split numbers its pieces 0 and 1, the second 2 and 3. The
        // counter goes up after the loop so that both pieces of a pair see the same value.
        const int index = pieceState == 3 && GlabolData::Boss4State2Times != 0 ? i + 2 : i;
        makePiece(pieceState, index, {at.x + c, at.y, 0});
    }
    if (pieceState == 3) ++GlabolData::Boss4State2Times;
}

void Boss4::makePiece(int pieceState, int index, engine::Vec3 at) {
    IBossFactory* factory = IBossFactory::Instance();
    const std::optional<BossStats> stats = BossFactory::StatsAt(kBossId);
    if (!factory || !stats || !entityManager) {
        engine::Log::error("Boss4: cannot make a piece without the boss factory and row 4");
        return;
    }
    const engine::Ref<engine::SceneObject> object = factory->InsBoss(pieceState == 2 ? kPiece2 : kPiece3);
    Boss4* piece = object ? object->getComponent<Boss4>() : nullptr;
    if (!piece) {
        engine::Log::error("Boss4: no piece template for state " + std::to_string(pieceState));
        // An object without a Boss4 would stay in the scene with nothing to run it.
        if (object) engine::destroy(*object);
        return;
    }
    const IBattleUI* ui = IBattleUI::Instance();
    const float strength = ui ? ui->BossStrength : 1;
    const float share = pieceState == 2 ? kPiece2Share : kPiece3Share;
    const engine::Entity pieceEntity = factory->InsEntityBoss(kBossId, at.x, at.y, at.z, strength);
    // A piece's entity carries its share of the hit points too, so the seven
    // bodies together take 2.2 times the first one's, not seven times.
    if (BossComponent* body = entityManager->tryGet<BossComponent>(pieceEntity)) {
        // Rounds down. A maximum of 1000 becomes 300 in state 2 and 150 in state 3; 1 + 2 x 0.3 +
        // 4 x 0.15 gives the 2.2.
        body->maxHp = body->Hp = static_cast<int>(static_cast<float>(body->maxHp) * share);
    }
    piece->Init(static_cast<int>(static_cast<float>(stats->hp) * share), stats->dmg, stats->spd, pieceEntity,
                *entityManager);
    // Must follow creation at once: until this call the piece has the default state 1, and would
    // split as the first body does.
    piece->InitState(pieceState, index, at.x, at.y);
}

void Boss4::onDestroy() {
    BossBase::onDestroy();
    // The jump marks are loose objects: they go with the piece.
    engine::destroy(appearFx);
    engine::destroy(jumpFx);
}

}  // namespace game
