/*
 * Runs a boss's attack cycle as a chain of callbacks in which each step starts the next. Attack
 * counts up and either walks, which calls Attack again on arrival, or aims, which ends in a rush;
 * after the rush the derived class takes over through afterRush. The aim tween keeps refreshing
 * direction, and the rush fixes its last value as its course, which update then follows frame by
 * frame. Death breaks the chain, because Attack, rushSkill and rushFinish return at once when
 * isDead is set.
 */
#include "battle/world/RushBoss.h"

#include <cmath>

#include "battle/services/IBattleUI.h"
#include "battle/sim/BattleMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace game {

void RushBoss::Init(int hp_, int dmg_, float spd_, engine::Entity entity_, engine::World& world) {
    BossBase::Init(hp_, dmg_, spd_, entity_, world);
    // The boss needs a child of this name with a sprite renderer: the aim grows that line, and the
    // rush starts only when the aim completes.
    if (engine::Transform* line = transform().find(kLineName)) {
        spriteRenderer = line->sceneObject().getComponent<engine::SpriteRenderer>();
    }
    invoke("Attack", kFirstAttack, [this] { Attack(); });
}

void RushBoss::Attack() {
    if (isDead) return;
    ++attackTimes;
    faceHero();
    // The count is raised first, so odd attacks aim and even ones walk.
    if (attackTimes % 2 != 0) {
        aim();
    } else {
        walk();
    }
}

void RushBoss::walk() {
    playAni(kMove, true);
    const engine::Vec3 hero = HeroPosition();
    // The goal is where the hero stood at the start of the walk; it does not move with the hero.
    startMove({hero.x, hero.y, 0}, kWalkSpeed, false, {}, [this] {
        playAni(kIdle, true);
        Attack();
    });
}

void RushBoss::aim() {
    engine::SpriteRenderer* line = spriteRenderer.get();
    if (!line) return;
    // While detached, the line does not take on the boss's own scale and turn. It keeps its world
    // placement and is attached again when the aim completes.
    line->transform().setParent(nullptr, true);
    onAimStart();
    line->setSize(kLineStart);
    // The aim lives on the line: once the line is gone (the boss died) it stops quietly.
    const engine::Ref<engine::SpriteRenderer> lineRef = spriteRenderer;
    tc = engine::tween::to([lineRef] { return lineRef ? lineRef->size() : kLineStart; },
                           [lineRef](engine::Vec2 size) {
                               if (lineRef) lineRef->setSize(size);
                           },
                           kLineEnd, kAimTime)
             .setTarget(line->sceneObject())
             .onStart([this] {
                 invoke("fire", 0, [this] { fire(); });
                 invoke("fire", kSecondShot, [this] { fire(); });
             })
             .onUpdate([this, lineRef] {
                 const engine::Vec3 hero = HeroPosition();
                 const engine::Vec3 here = position();
                 // Refreshed on each tween update, so the rush uses the aim as it stood at the
                 // end. The z part points from the boss to the plane z = 0.
                 direction = {hero.x - here.x, hero.y - here.y, -here.z};
                 if (lineRef) lineRef->transform().setLocalEulerAngles({0, 0, lineAngle()});
             })
             .onComplete([this, lineRef] {
                 if (lineRef) {
                     lineRef->setSize(kLineStart);
                     lineRef->transform().setParent(&transform(), true);
                 }
                 rushSkill();
             });
}

// Left and right give the same angle, measured from straight up: (1, 0) gives 90, and (-1, 0)
// gives -90 * -1 = 90. With a scale x of zero or less the result is 360 - 90 = 270.
float RushBoss::Angle(engine::Vec2 v) const {
    const float a = std::atan2(v.x, v.y) * kRadToDeg * (v.x >= 0 ? 1.0f : -1.0f);
    return transform().localScale().x > 0 ? a : 360 - a;
}

void RushBoss::rushSkill() {
    if (isDead) return;
    PlaySound(kRushSound);
    faceHero();
    rushDirection_ = SafeNormalize(direction).xy();
    playAni(kRushAni, true);
    // Aimed from the hero's own spot there is nowhere to rush: it ends at once
    // rather than standing still for the whole rush time.
    if (rushDirection_ == engine::Vec2{}) {
        rushFinish();
        return;
    }
    rushing_ = true;
    rushTime_ = 0;
}

void RushBoss::update() {
    BossBase::update();
    if (!rushing_) return;
    // A dying boss slides on to the edge; rushFinish then does nothing.
    const float dt = engine::Time::deltaTime();
    rushTime_ += dt;
    const engine::Vec3 here = position();
    const engine::Vec3 next{here.x + rushDirection_.x * dt * kRushSpeed,
                            here.y + rushDirection_.y * dt * kRushSpeed, here.z};
    setPosition(next);
    const IBattleUI* ui = IBattleUI::Instance();
    // Without a battle UI both limits are zero, and as each x is above -0.8 or below 0.8, the rush
    // ends on its first frame.
    const engine::Vec2 low = ui ? ui->Limit1 : engine::Vec2{};
    const engine::Vec2 high = ui ? ui->Limit2 : engine::Vec2{};
    // The test follows the move, so the boss can pass the margin by one frame's step, about 0.08
    // units at 60 frames per second.
    const bool atEdge = next.x > high.x - offset || next.x < low.x + offset || next.y < low.y + offset ||
                        next.y > high.y - offset;
    if (atEdge || rushTime_ >= kRushLimit) endRush();
}

void RushBoss::endRush() {
    // Cleared before rushFinish so that isRushing() is already false when afterRush runs.
    rushing_ = false;
    rushFinish();
}

void RushBoss::rushFinish() {
    if (isDead) return;
    playAni(kIdle, true);
    afterRush();
}

void RushBoss::Dead() {
    BossBase::Dead();
    // A line detached for an aim would otherwise stay in the scene after the death.
    if (spriteRenderer) engine::destroy(spriteRenderer->sceneObject());
}

}  // namespace game

namespace game {

void RushBoss::onDestroy() {
    BossBase::onDestroy();
    // A line detached for an aim is no child of the boss: it goes with it.
    if (spriteRenderer) engine::destroy(spriteRenderer->sceneObject());
}

}  // namespace game
