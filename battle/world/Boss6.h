/*
 * Declares a boss's tuning values, its shared state and the steps of three skills on top of
 * BossBase. Two lists of stone handles, two shield counters, the canHit flag and a ball with its
 * own stone handle carry state from one call to the next. The public overrides are the entry
 * points through which the boss is set up, hit, shielded and killed, while the private steps and
 * end handlers serve the skills. Stones and effects are held through Ref handles, which can become
 * empty while the boss is still alive.
 */
#pragma once
// The stone boss. Eight stones are laid around it at set-up; it cycles a rush
// at the hero that stuns it on a stone (which breaks), a shield of thirty hits
// that ends by breaking a stone, and a power wave of impacts over the arena
// from which only a safe spot beside a stone protects. While the shield is up
// the hit systems send their hits to HitShield.

#include <array>
#include <vector>

#include "battle/world/BossBase.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/time/Routine.h"

namespace game {

// A forward declaration is enough here because the class is named only inside a Ref member.
class WorldText;

class Boss6 : public BossBase {
public:
    static constexpr const char* kTag = "BOSS";
    static constexpr const char* kStoneFx = "Fx/FX_B006_S1_1";
    static constexpr const char* kStoneBreakFx = "Fx/FX_B006_S1_2";
    static constexpr const char* kBallFx = "Fx/FX_B006_G1_4_Trail";
    static constexpr const char* kImpactFx = "Fx/FX_B006_N1_2";
    static constexpr const char* kSafeFx = "Fx/FX_B006_N1_3";
    static constexpr const char* kRushReady = "Skill1_Ready";
    static constexpr const char* kRushMoving = "Skill1_Moving";
    static constexpr const char* kRushHit = "Skill1_Hit";
    static constexpr const char* kShieldAni = "Skill2";
    static constexpr const char* kWaveAni = "Skill3";
    static constexpr const char* kStunAni = "Vertigo";
    static constexpr float kStoneDepth = 2;
    static constexpr float kNearStone = 1.7f;
    static constexpr float kOnStone = 0.5f;
    static constexpr float kNearHero = 1;
    static constexpr float kFrontDepth = 3;
    static constexpr float kHeroFoot = 0.5f;
    static constexpr float kFirstAttack = 1;
    static constexpr float kSkillDelay = 1;
    // At this gain, covering the range from kRushMinSpeed to kRushMaxSpeed, 2 to 3, takes four
    // seconds.
    static constexpr float kRushGain = 0.25f;  // per second
    static constexpr float kRushMaxSpeed = 3;
    static constexpr float kRushMinSpeed = 2;
    static constexpr float kRushStun = 3;
    static constexpr float kShieldStun = 5;
    static constexpr float kShieldHitGap = 0.1f;
    static constexpr float kSkill2FxAt = 5.85f;
    static constexpr float kTextScale = 0.13f;
    static constexpr float kBallSpeed = 8;
    static constexpr float kWaveFirst = 0.25f;
    static constexpr float kWavePeriod = 0.06f;
    static constexpr float kImpactDelay = 1;
    static constexpr float kSafeTime = 5;
    static constexpr float kSafeAbove = 0.8f;
    static constexpr float kSafeRadius = 1;
    static constexpr int kSafeSpotLimit = 2;  // spots placed before the last one of a wave
    static constexpr int kImpactRetries = 32;

    // An entry can outlast the stone it points to, so test each handle before use and do not take
    // size() as the number standing.
    std::vector<engine::Ref<engine::SceneObject>> stoneList;
    std::vector<engine::Ref<engine::SceneObject>> tempStoneList;
    // Shield points are counted apart from the hp and curHp inherited from BossBase, so the
    // shield's 30 says nothing about the boss's health.
    int shieldMaxHp = 30;
    int shieldCurHp = 30;
    // The starting value -1 lies outside every vector's index range, so test it before using it as
    // an index.
    int safeStoneIndex = -1;
    engine::Ref<WorldText> text;
    engine::Ref<engine::ParticleEffect> collectionParticle;
    engine::Ref<engine::ParticleEffect> runParticle;
    engine::Ref<engine::ParticleEffect> shieldParticle;
    engine::Ref<engine::ParticleEffect> shieldDisappearParticle;
    engine::Ref<engine::ParticleEffect> dizzleParticle;
    engine::Ref<engine::ParticleEffect> skill1Particle;
    engine::Ref<engine::ParticleEffect> skill2Particle;
    engine::Ref<engine::ParticleEffect> skill3Particle;
    // The points run clockwise from the left side: index 1 is upper left, index 4 is lower right,
    // and index 7 closes the ring next to index 0. Neighbouring indexes are therefore neighbouring
    // places.
    std::array<engine::Vec3, 8> stonePos{{{-2.5f, -1.5f, 0},
                                          {-1, 0.5f, 0},
                                          {1, 0.5f, 0},
                                          {2.5f, -1.5f, 0},
                                          {2.5f, -3.5f, 0},
                                          {1, -5, 0},
                                          {-0.75f, -5, 0},
                                          {-2.5f, -3.5f, 0}}};
    engine::Ref<engine::SceneObject> safeShieldGO;
    int waveTimes = 0;
    bool canHit = true;

    // BossBase::Init fills the animation, health and entity links that the inherited helpers read,
    // so it has to run before any of them is used.
    void Init(int hp, int dmg, float spd, engine::Entity entity, engine::World& world) override;
    void Attack() override;
    // The base version sets isDead and plays the death clip, whose end leads to the drops and the
    // removal of the object.
    void Dead() override;
    void HitShield() override;
    void controlBossShield(bool shielding) override;

    void initStone();
    void destroyStone(const engine::Ref<engine::SceneObject>& stone);
    void skill1Rush();
    void skillEarth();
    void skill2Fx();
    void skillPowerWave();
    void setSafeStone();
    void clearSafeStone();
    void insSkill3Weapon();
    void hitBack() { canHit = true; }
    // Stones still standing, in list order.
    int stoneCount();

protected:
    // BossBase::update advances the walk begun by startMove; without that call a started walk
    // would neither move the boss nor arrive.
    void update() override;
    void onDestroy() override;

private:
    void rushStep();
    void onShieldEnd();
    void onWaveEnd();
    void showText(bool shown);
    void stepBall();
    // The point is taken by value, so a routine that resumes later does not depend on a variable
    // of its caller.
    engine::Routine delayDmg(engine::Vec3 at);
    static void Play(const engine::Ref<engine::ParticleEffect>& effect);
    static void Stop(const engine::Ref<engine::ParticleEffect>& effect);
    static void Hide(const engine::Ref<engine::ParticleEffect>& effect);

    float rushTime_ = 0;
    engine::Ref<engine::SceneObject> ball_;
    engine::Ref<engine::SceneObject> ballStone_;
    bool ballFlying_ = false;
};

}  // namespace game
