#pragma once
// The splitting boss. It walks at the hero or jumps: it sinks into the ground
// (invincible), reappears where the hero stood and slams. The boss brought in
// (state 1) splits into two pieces of state 2 when it dies, each of those into
// two of state 3; the death of the fourth smallest piece ends the boss fight.
// Every piece is a whole boss with its own object, entity and behaviour; the
// pieces count splits and deaths in GlabolData.

#include "battle/world/BossBase.h"
#include "engine/time/Routine.h"

namespace game {

class Boss4 : public BossBase {
public:
    static constexpr const char* kJumpIn = "Jump_in";
    static constexpr const char* kJumpOut = "Jump_out";
    static constexpr const char* kAppearFx = "Fx/FX_BossChu";
    static constexpr const char* kMarkFx = "Fx/FX_Boss4_com";
    static constexpr const char* kJumpFx = "Fx/FX_Boss4_chu";
    static constexpr const char* kSmallDeathFx = "Fx/FX_BossDie2";
    static constexpr const char* kPiece2 = "Boss4State2";
    static constexpr const char* kPiece3 = "Boss4State3";
    static constexpr int kBossId = 4;
    static constexpr int kLastPieces = 4;  // state-3 pieces in a fight
    static constexpr float kAppearPart1 = 0.1f;
    static constexpr float kAppearPart2 = 0.8f;
    static constexpr float kFirstAttack = 0.5f;
    static constexpr float kWalkSpeed = 2;
    static constexpr float kWalkRest = 1;
    static constexpr float kMarkTween = 0.3f;
    static constexpr float kSlamDelay = 0.3f;
    // The pieces' share of the row's hit points (their Init and their entity).
    static constexpr float kPiece2Share = 0.3f;
    static constexpr float kPiece3Share = 0.15f;

    int state = 1;
    int bossIndex = 0;
    float gTime = 1;  // the jump's wait and the pause after it
    engine::Vec3 targetPos;
    engine::Ref<engine::SceneObject> appearFx;
    engine::Ref<engine::SceneObject> jumpFx;
    float particleScale = 0.75f;
    float particleoffset = 0.5f;
    float appearDelayTime = 0.7f;

    void InitState(int state, int index, float x, float y) override;
    void Attack() override;
    void onDeadFinish() override;
    void delayDispose() override;

    void bossAppearPart1();
    void bossAppearPart2();
    void OnJumpInEnd();
    void insJumpOutMark();
    void JumpOut();
    void delayDmg();
    void OnJumpOutEnd();

protected:
    void onDestroy() override;

private:
    void walk();
    void jump();
    engine::Routine insJumpFx(float delay, engine::Vec3 pos);
    void split(engine::Vec3 at);
    void makePiece(int pieceState, int index, engine::Vec3 at);
    void scaleMark(float to, bool destroyAfter);
};

}  // namespace game
