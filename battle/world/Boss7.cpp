/*
 * Runs a boss through a chase phase and a single rage phase. In the first, normalAttack starts a
 * chase whose step callback drives both shot clocks, and each arrival schedules the next chase. A
 * hit that finds health at half or less sets rageSwitch, which blocks further chases and starts a
 * chain: a delay, a walk to the centre, the pull of the hero, then firing from update. The hero
 * manager's switches are changed at the start of that chain and restored at its end, so its steps
 * must run in order.
 */
#include "battle/world/Boss7.h"

#include <cmath>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/services/IHeroJoystick.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleMath.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

namespace {

// The hero's own object, when the hero behaviour is a scene component.
engine::Transform* HeroTransform() {
    // A missing manager, an empty heroBase and a hero that is not a scene component all give null,
    // and both callers handle that.
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    auto* component = hero ? dynamic_cast<engine::Component*>(hero->heroBase.get()) : nullptr;
    return component ? &component->transform() : nullptr;
}

}  // namespace

void Boss7::Init(int hp_, int dmg_, float spd_, engine::Entity entity_, engine::World& world) {
    BossBase::Init(hp_, dmg_, spd_, entity_, world);
    invoke("normalAttack", kFirstChase, [this] { normalAttack(); });
}

// Chase ----------------------------------------------------------------------------------

void Boss7::normalAttack() {
    // A delayed call can come due after death or after rage has begun, and must not start another
    // chase then.
    if (isDead || rageSwitch) return;
    playAni(kMove, true);
    const engine::Vec3 hero = HeroPosition();
    // The shot clocks advance only in this step callback, so they stand still during the
    // kChaseRest pause after an arrival and continue from where they were.
    startMove(
        {hero.x, hero.y, 0}, kChaseSpeed, true,
        [this] {
            faceHero();
            fireClock(kSprayPeriod);
        },
        [this] { invoke("normalAttack", kChaseRest, [this] { normalAttack(); }); });
}

// Resetting to zero drops the overshoot, so shots fall on whole frames: with frames of 0.03 s, a
// 0.5 s period fires on the 17th frame, at 0.51 s. Both clocks can fire in the same call.
void Boss7::fireClock(float period) {
    const float dt = engine::Time::deltaTime();
    fireTime += dt;
    fireTime2 += dt;
    if (fireTime >= period) {
        fireTime = 0;
        fireNormal();
    }
    if (fireTime2 >= kSpecialPeriod) {
        fireTime2 = 0;
        fireSpecial();
    }
}

void Boss7::fireNormal() {
    ISpawner* spawner = ISpawner::Instance();
    const float life = rageSwitch ? 1.0f : 0.0f;
    for (const float turn : rotZ) {
        // Angles are measured from straight up towards the right, hence sine for x and cosine for
        // y: 0 degrees gives (0, 1) and 90 gives (1, 0).
        const float a = (turn + curRot) * Quaternion::kDegToRad;
        const engine::Vec3 dire = SafeNormalize(engine::Vec3{std::sin(a), std::cos(a), 0});
        if (spawner) spawner->InsBoss7Bullet(position(), dire, dmg, life);
    }
    curRot += kCrossTurn;
    // One subtraction is enough because each spray adds only 6 degrees; the 60th brings 360 back
    // to 0.
    if (curRot >= 360) curRot -= 360;
}

void Boss7::fireSpecial() {
    if (ISpawner* spawner = ISpawner::Instance()) {
        if (rageSwitch) {
            for (const int offset : {-1, 0, 1}) spawner->InsBoss7Bullet2(position(), offset, dmg, 1);
        } else {
            spawner->InsBoss7Bullet2(position(), 0, dmg, 0);
        }
    }
    if (isDead) return;
    // The clip is started as a loop, but the end of its first pass replaces it with the move clip,
    // so it is seen once per shot.
    playAni(kSpecialAni, true, [this] {
        if (!isDead) playAni(kMove, true);
    });
}

// Rage -------------------------------------------------------------------------------------

void Boss7::BeHit() {
    // The base skips its flash while one is still running, but the health check follows on every
    // hit.
    BossBase::BeHit();
    check();
}

// The division is in integers: with a maximum of 101 the limit is 50, so 51 does not start rage
// and 50 does. While the maximum is 0, any positive health returns here.
void Boss7::check() {
    // The mirror still holds the values from before this hit; its maximum is 0 until the first report.
    if (isDead || rageSwitch || maxHp / 2 < curHp) return;
    engine::Log::info("狂暴");
    rageSwitch = true;
    playAni(kIdle, true);
    // A chase may be running or waiting for its delay, so both the walk and the pending call are
    // stopped.
    stopMove();
    cancelInvoke("normalAttack");
    // Boss and hero both stop taking part in the fight until rageAttack reverses these switches.
    controlBossInviable(true);
    if (IBattleHeroManager* hero = IBattleHeroManager::Instance()) {
        hero->InvincibleSwitch = true;
        hero->FireSwitch = false;
    }
    invoke("rageShow", kRageDelay, [this] { rageShow(); });
}

void Boss7::rageShow() {
    playAni(kMove, true);
    // The centre is the midpoint of the two limits. Limits (-3, -5) and (3, 5) give (0, 0) and a
    // hero spot of (0, -1.5, -2); without the interface the centre is the origin.
    const IBattleUI* ui = IBattleUI::Instance();
    const engine::Vec2 c = ui ? (ui->Limit1 + ui->Limit2) * 0.5f : engine::Vec2{};
    heroSpot_ = {c.x + kHeroSpotOffset.x, c.y + kHeroSpotOffset.y, kHeroSpotOffset.z};
    facePoint({c.x, c.y, 0});
    if (IBattleHeroManager* hero = IBattleHeroManager::Instance()) hero->MoveSwitch = false;
    stageFx = placeEffect(kStageFx, {c.x, c.y, 0});
    GlabolData::MirrorPos = {c.x, c.y, 0};
    // This walk has a fixed end and no step callback, so nothing is fired on the way.
    startMove({c.x, c.y, 0}, kRageWalkSpeed, false, {}, [this] { onArrivedAtCentre(); });
}

void Boss7::onArrivedAtCentre() {
    playAni(kRageAni, false, [this] { playAni(kIdle, true); });
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    if (engine::Transform* heroObject = HeroTransform()) {
        const engine::Vec3 s = heroObject->localScale();
        // Only the sign of x changes, turning the hero towards the boss and keeping its size.
        const bool bossLeft = position().x < heroObject->position().x;
        heroObject->setLocalScale({bossLeft ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
    }
    if (hero && hero->heroBase) hero->heroBase->playAni(kIdle, true);
    // Arrival is reported from inside BossBase::update, so the first pull step follows in the same
    // frame.
    pulling_ = true;
}

void Boss7::pullHero() {
    engine::Transform* heroObject = HeroTransform();
    // With no object to pull, the sequence goes straight on; otherwise rage would never reach its
    // firing stage.
    if (!heroObject) {
        onHeroPulled();
        return;
    }
    const engine::Vec3 here = heroObject->position();
    const engine::Vec3 toSpot = heroSpot_ - here;
    const float step = kPullSpeed * engine::Time::deltaTime();
    // The last stretch is snapped to the spot instead of stepped, so the hero cannot overshoot and
    // swing around it.
    if (toSpot.length() > step) {
        heroObject->setPosition(here + SafeNormalize(toSpot) * step);
        return;
    }
    heroObject->setPosition(heroSpot_);
    onHeroPulled();
}

void Boss7::onHeroPulled() {
    pulling_ = false;
    // The pull moved only the scene object, so the joystick and the hero manager are given the
    // final position as well.
    if (IHeroJoystick* joystick = IHeroJoystick::Instance()) joystick->SetMoverPos(heroSpot_);
    if (IBattleHeroManager* hero = IBattleHeroManager::Instance()) hero->ChangePos(heroSpot_);
    rageAttack();
}

void Boss7::rageAttack() {
    if (IBattleHeroManager* hero = IBattleHeroManager::Instance()) {
        hero->InvincibleSwitch = false;
        hero->MoveSwitch = true;
        hero->FireSwitch = true;
    }
    controlBossInviable(false);
    GlabolData::InHexCheck = true;
    rageFire();
}

void Boss7::rageFire() {
    raging_ = true;
}

void Boss7::update() {
    // The base goes first because it can report the arrival that sets pulling_; the pull can in
    // turn set raging_, which the next test reads.
    BossBase::update();
    if (pulling_) pullHero();
    if (!raging_) return;
    faceHero();
    fireClock(kRageSprayPeriod);
}

// Death -------------------------------------------------------------------------------------

void Boss7::Dead() {
    // Clearing this flag also tells onDestroy that the hexagon check has already been switched
    // off.
    raging_ = false;
    engine::destroy(stageFx);
    cancelInvoke();
    GlabolData::InHexCheck = false;
    BossBase::Dead();
}

void Boss7::onDestroy() {
    BossBase::onDestroy();
    // A fight ended before this boss died leaves no hexagon and no stage behind.
    if (raging_) GlabolData::InHexCheck = false;
    engine::destroy(stageFx);
}

}  // namespace game
