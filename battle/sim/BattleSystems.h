#pragma once
// One maker per simulation system, each defined in the system's own file.
// A maker returns null while its system is not built; the step then keeps a
// no-op under the system's name (see SystemOrder.h).
//
// Systems reach the battle world and the interface through the services of
// battle/services (IBattleHeroManager::Instance() and the others), the sound
// through SoundManager::Instance(), and the world's elapsed time through their
// context.

#include <memory>

namespace engine {
class System;
}

namespace game {

// Weapon hits and contact.
std::unique_ptr<engine::System> MakeEnemyCheckerSystem();
std::unique_ptr<engine::System> MakeBossCheckSystem();
// Deaths and drops.
std::unique_ptr<engine::System> MakeEnemyHpSystem();
std::unique_ptr<engine::System> MakeDeadAniFinishSystem();
std::unique_ptr<engine::System> MakeFenceCheckSystem();
// Enemy and boss bullets.
std::unique_ptr<engine::System> MakeBulletInstSystem();
std::unique_ptr<engine::System> MakeBulletMovementSystem();
std::unique_ptr<engine::System> MakeEnemyBulletSystem();
std::unique_ptr<engine::System> MakeWeaponChecker();
std::unique_ptr<engine::System> MakeBossBulletSystem();
// Enemy movement and hit reactions.
std::unique_ptr<engine::System> MakeEnemyMovementSystem();
std::unique_ptr<engine::System> MakeDiagonalSystem();
std::unique_ptr<engine::System> MakeFacePlayerSystem();
std::unique_ptr<engine::System> MakeEnemyRecoverSystem();
std::unique_ptr<engine::System> MakeEnemyFxSystem();
// Damage digits and crit marks.
std::unique_ptr<engine::System> MakeTextSystem();
std::unique_ptr<engine::System> MakeCritSystem();
// Hero weapon motion.
std::unique_ptr<engine::System> MakeWeaponStyleSystem();
std::unique_ptr<engine::System> MakeTurnableSystem();
std::unique_ptr<engine::System> MakeRotateSelfSystem();
std::unique_ptr<engine::System> MakeRotateAnySystem();
std::unique_ptr<engine::System> MakeAniFinishSystem();
// Gems, pickups and hazards.
std::unique_ptr<engine::System> MakeExpSystem();
std::unique_ptr<engine::System> MakeExpFxSystem();
std::unique_ptr<engine::System> MakeItemSystem();
std::unique_ptr<engine::System> MakePoisonSystem();
std::unique_ptr<engine::System> MakeTrapSystem();
// Entity links, following and lifetimes.
std::unique_ptr<engine::System> MakeEntityGameObjectSystem();
std::unique_ptr<engine::System> MakePrefabSystem();
std::unique_ptr<engine::System> MakeFollowPlayerSystem();
std::unique_ptr<engine::System> MakeFollowPointSystem();
std::unique_ptr<engine::System> MakeHeroSystem();
std::unique_ptr<engine::System> MakeTimeoutSystem();
// Sprite sheets.
std::unique_ptr<engine::System> MakeSpriteSheetAnimation_Animate();
std::unique_ptr<engine::System> MakeSpriteSheetRenderer();

}  // namespace game
