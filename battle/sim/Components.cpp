/*
 * Tells an entity world about the battle's component types, binding each to a name and, where it
 * has registered fields, their keys to the members. BattleWorld::build calls it on each new world,
 * before the systems are added and before templates are loaded. Template files refer to components
 * and fields by these strings, so the strings are a data format as well as labels. Plain
 * components come first, and the managed ones, which hold links to scene objects among other
 * things, come last.
 */
#include "battle/sim/Components.h"

#include "engine/ecs/World.h"
#include "engine/scene/SceneObject.h"

namespace game {

void RegisterBattleComponents(engine::World& world) {
    // The key and the member pointer are independent: renaming the C++ member leaves template
    // files working, while changing the string breaks those that use it.
    world.registerComponent<Position>("Position")
        .field("Value", &Position::Value);
    // Value is a quaternion in x, y, z, w order, which FloatFieldCount declares as four floats. A
    // template therefore gives the rotation itself, not an angle in degrees.
    world.registerComponent<Rotation>("Rotation")
        .field("Value", &Rotation::Value);
    // The key Value recurs in several components. It only has to be unique within its own.
    world.registerComponent<Scale>("Scale")
        .field("Value", &Scale::Value);
    // Bosses do not use these stats in their hit chain; they have BossComponent. The spelling
    // differs between the two: MaxHp here, maxHp there.
    world.registerComponent<EnemyComponent>("EnemyComponent")
        .field("MaxHp", &EnemyComponent::MaxHp)
        .field("Hp", &EnemyComponent::Hp)
        .field("Damage", &EnemyComponent::Damage)
        .field("Spd", &EnemyComponent::Spd)
        .field("DeadKeyBeginX", &EnemyComponent::DeadKeyBeginX)
        .field("DeadKeyBeginY", &EnemyComponent::DeadKeyBeginY)
        .field("DeadAniLen", &EnemyComponent::DeadAniLen)
        .field("DeadBySystem", &EnemyComponent::DeadBySystem)
        .field("isMainWeaponAttack", &EnemyComponent::isMainWeaponAttack)
        .field("DeadWillBomb", &EnemyComponent::DeadWillBomb)
        .field("poisonEntity", &EnemyComponent::poisonEntity)
        .field("selfBombEntity", &EnemyComponent::selfBombEntity)
        .field("bloodEntity", &EnemyComponent::bloodEntity)
        .field("coinEntity", &EnemyComponent::coinEntity)
        .field("IgnoreRepel", &EnemyComponent::IgnoreRepel)
        .field("IsFence", &EnemyComponent::IsFence)
        .field("deadAppearTreasure", &EnemyComponent::deadAppearTreasure)
        .field("weakState", &EnemyComponent::weakState);
    // Bosses use this one too. BossCheckSystem sets willFx and recoverTime after a hit the boss
    // survives, and skips weapon hits and ramming until recoverTime is exactly 0. A template that
    // starts it at another value makes a boss begin on cooldown.
    world.registerComponent<EnemyFxComponent>("EnemyFxComponent")
        .field("willFx", &EnemyFxComponent::willFx)
        .field("firstPart", &EnemyFxComponent::firstPart)
        .field("fxSpd", &EnemyFxComponent::fxSpd)
        .field("recoverTime", &EnemyFxComponent::recoverTime)
        .field("oriSize", &EnemyFxComponent::oriSize)
        .field("isRepeling", &EnemyFxComponent::isRepeling)
        .field("repelTime", &EnemyFxComponent::repelTime)
        .field("repelDire", &EnemyFxComponent::repelDire)
        .field("repelPower", &EnemyFxComponent::repelPower)
        .field("isSlowdowning", &EnemyFxComponent::isSlowdowning);
    // The key isSlowdowning also exists on EnemyFxComponent. The two are separate fields, and
    // setting one does not set the other.
    world.registerComponent<MoveForward>("MoveForward")
        .field("speed", &MoveForward::speed)
        .field("isSlowdowning", &MoveForward::isSlowdowning);
    world.registerComponent<MoveDiagonalComponent>("MoveDiagonalComponent")
        .field("speed", &MoveDiagonalComponent::speed)
        .field("initDire", &MoveDiagonalComponent::initDire)
        .field("dire", &MoveDiagonalComponent::dire);
    // fireTime is the world time of the last shot, not a countdown. Left at 0 on an enemy spawned
    // at 10 s with fireCD 3, it lets the enemy fire at once, since 10 - 0 is already past 3.
    world.registerComponent<FireTimeComponent>("FireTimeComponent")
        .field("fireTime", &FireTimeComponent::fireTime)
        .field("fireCD", &FireTimeComponent::fireCD)
        .field("dmg", &FireTimeComponent::dmg);
    // Registered without fields, since its presence alone is the information: BulletInstSystem
    // uses it to narrow its query to enemies.
    world.registerComponent<EnemyTag>("EnemyTag");
    world.registerComponent<FenceTag>("FenceTag");
    // Hp and maxHp should start equal for a boss that counts as unhurt, because the bonus rules
    // are told whether they match. isInvincible shuts out both weapons and contact, while
    // isShielding sends hits to the shield. bossID chooses the health bar and, when it is 4, the
    // way the death is reported.
    world.registerComponent<BossComponent>("BossComponent")
        .field("maxHp", &BossComponent::maxHp)
        .field("Hp", &BossComponent::Hp)
        .field("Damage", &BossComponent::Damage)
        .field("Spd", &BossComponent::Spd)
        .field("bossID", &BossComponent::bossID)
        .field("isInvincible", &BossComponent::isInvincible)
        .field("isMainWeaponAttack", &BossComponent::isMainWeaponAttack)
        .field("isShielding", &BossComponent::isShielding)
        .field("weakState", &BossComponent::weakState);
    // It carries data despite the name. hasInit must start false for the bullet to aim at the
    // hero; if it starts true, direction is used as given and offset has no effect. Range 0 means
    // the bullet does not hit, and isTrackingBullet makes the movement ignore spd, offset and
    // rebound.
    world.registerComponent<BossBulletTag>("BossBulletTag")
        .field("hasInit", &BossBulletTag::hasInit)
        .field("Damage", &BossBulletTag::Damage)
        .field("spd", &BossBulletTag::spd)
        .field("Range", &BossBulletTag::Range)
        .field("direction", &BossBulletTag::direction)
        .field("offset", &BossBulletTag::offset)
        .field("rebound", &BossBulletTag::rebound)
        .field("isTrackingBullet", &BossBulletTag::isTrackingBullet)
        .field("isPetrifactionBullet", &BossBulletTag::isPetrifactionBullet)
        .field("touchDes", &BossBulletTag::touchDes);
    // rot holds a flight direction, not an angle: BulletInstSystem stores the planar unit vector
    // towards the hero there, and gives the sprite's turn separately through Rotation.
    world.registerComponent<BulletComponent>("BulletComponent")
        .field("spd", &BulletComponent::spd)
        .field("rot", &BulletComponent::rot)
        .field("dmg", &BulletComponent::dmg);
    world.registerComponent<BulletEnemyTag>("BulletEnemyTag");
    world.registerComponent<BulletTag>("BulletTag");
    // range and tempValue work as a pair for weapons that strike partway through an animation:
    // tempValue holds the range until AniFinishSystem copies it over. touchOffset is subtracted
    // from the position before the reach to a boss is measured. A weapon whose base damage is 0
    // affects a boss's surroundings only through carrier, which hands its position to the hero.
    world.registerComponent<WeaponComponent>("WeaponComponent")
        .field("weaponId", &WeaponComponent::weaponId)
        .field("weaponKind", &WeaponComponent::weaponKind)
        .field("weaponLv", &WeaponComponent::weaponLv)
        .field("spd", &WeaponComponent::spd)
        .field("dmg", &WeaponComponent::dmg)
        .field("offset", &WeaponComponent::offset)
        .field("angle", &WeaponComponent::angle)
        .field("radius", &WeaponComponent::radius)
        .field("range", &WeaponComponent::range)
        .field("self", &WeaponComponent::self)
        .field("desSelfWhenTouch", &WeaponComponent::desSelfWhenTouch)
        .field("willDestory", &WeaponComponent::willDestory)
        .field("hasInit", &WeaponComponent::hasInit)
        .field("direction", &WeaponComponent::direction)
        .field("touchOffset", &WeaponComponent::touchOffset)
        .field("target", &WeaponComponent::target)
        .field("hasTarget", &WeaponComponent::hasTarget)
        .field("tempValue", &WeaponComponent::tempValue)
        .field("carrier", &WeaponComponent::carrier)
        .field("isMainWeapon", &WeaponComponent::isMainWeapon)
        .field("isSkillWeapon", &WeaponComponent::isSkillWeapon)
        .field("repelFx", &WeaponComponent::repelFx)
        .field("repelPower", &WeaponComponent::repelPower)
        .field("IsLaser", &WeaponComponent::IsLaser)
        .field("IsNearAttack", &WeaponComponent::IsNearAttack)
        .field("willPlayFx", &WeaponComponent::willPlayFx)
        .field("bloodAttack", &WeaponComponent::bloodAttack)
        .field("isSlowdownWeapon", &WeaponComponent::isSlowdownWeapon)
        .field("isHaloAttack", &WeaponComponent::isHaloAttack);
    // AniFinishSystem acts on kind 1 alone; with another value it leaves the weapon's range as it
    // is.
    world.registerComponent<AniFinishComponent>("AniFinishComponent")
        .field("kind", &AniFinishComponent::kind);
    world.registerComponent<TurnableComponent>("TurnableComponent")
        .field("state", &TurnableComponent::state)
        .field("stateTime", &TurnableComponent::stateTime);
    world.registerComponent<RotComponent>("RotComponent");
    // Names ending in Tag are no sign of an empty component: this one has fields, while ExpFxTag
    // below has none. Check the registration before giving values in a template.
    world.registerComponent<ExpTag>("ExpTag")
        .field("isAni", &ExpTag::isAni)
        .field("part", &ExpTag::part)
        .field("targetPos", &ExpTag::targetPos)
        .field("ExpValue", &ExpTag::ExpValue)
        .field("checkDist", &ExpTag::checkDist)
        .field("expFxEntity", &ExpTag::expFxEntity);
    world.registerComponent<ExpFxTag>("ExpFxTag");
    world.registerComponent<ItemTag>("ItemTag")
        .field("Kind", &ItemTag::Kind)
        .field("Value", &ItemTag::Value);
    world.registerComponent<PoisonTag>("PoisonTag")
        .field("keepTime", &PoisonTag::keepTime)
        .field("curTime", &PoisonTag::curTime)
        .field("dmg", &PoisonTag::dmg);
    world.registerComponent<TrapTag>("TrapTag")
        .field("TrapID", &TrapTag::TrapID)
        .field("keepTime", &TrapTag::keepTime);
    // TextTag and CritTag use the same two keys but stay separate types, so a query can pick one
    // without the other.
    world.registerComponent<TextTag>("TextTag")
        .field("part", &TextTag::part)
        .field("recTime", &TextTag::recTime);
    world.registerComponent<CritTag>("CritTag")
        .field("part", &CritTag::part)
        .field("recTime", &CritTag::recTime);
    world.registerComponent<AniTag>("AniTag");
    world.registerComponent<FollowTag>("FollowTag");
    world.registerComponent<HeroTag>("HeroTag");
    world.registerComponent<Lifetime>("Lifetime")
        .field("Value", &Lifetime::Value);
    // The spawner components share the key Prefab but are separate types. An entity holds one
    // component of a type, so this lets it carry several prefabs for different purposes at once.
    world.registerComponent<SpawnerDeadAni>("SpawnerDeadAni")
        .field("Prefab", &SpawnerDeadAni::Prefab);
    world.registerComponent<SpawnerExp>("SpawnerExp")
        .field("Prefab", &SpawnerExp::Prefab);
    // Prefab is the entity copied for each damage digit. A boss with a null one still takes damage
    // but shows no digits; a boss lacking the component altogether is not found by
    // BossCheckSystem.
    world.registerComponent<SpawnerText>("SpawnerText")
        .field("Prefab", &SpawnerText::Prefab)
        .field("CritPrefab", &SpawnerText::CritPrefab);
    // For a shooter enemy, Prefab is the bullet. BulletInstSystem queries this component, so an
    // enemy without it does not fire.
    world.registerComponent<Spawner_SpawnAndRemove>("Spawner_SpawnAndRemove")
        .field("Prefab", &Spawner_SpawnAndRemove::Prefab);
    // currentFrame matters beyond drawing: AniFinishSystem reads it to decide when a weapon's
    // range comes on, so changing an animation's frames can shift the moment of the hit. For
    // damage digits, beginXIndex is the digit itself and picks the column of a sheet 12 cells
    // wide.
    world.registerComponent<SpriteSheetAnimation_Data>("SpriteSheetAnimation_Data")
        .field("currentFrame", &SpriteSheetAnimation_Data::currentFrame)
        .field("frameCount", &SpriteSheetAnimation_Data::frameCount)
        .field("frameTimer", &SpriteSheetAnimation_Data::frameTimer)
        .field("frameTimer2", &SpriteSheetAnimation_Data::frameTimer2)
        .field("frameTimerCD", &SpriteSheetAnimation_Data::frameTimerCD)
        .field("uv", &SpriteSheetAnimation_Data::uv)
        .field("matrix", &SpriteSheetAnimation_Data::matrix)
        .field("UvGrid_X", &SpriteSheetAnimation_Data::UvGrid_X)
        .field("UvGrid_Y", &SpriteSheetAnimation_Data::UvGrid_Y)
        .field("flip", &SpriteSheetAnimation_Data::flip)
        .field("beginXIndex", &SpriteSheetAnimation_Data::beginXIndex)
        .field("beginYIndex", &SpriteSheetAnimation_Data::beginYIndex)
        .field("isOneTime", &SpriteSheetAnimation_Data::isOneTime)
        .field("aniFinish", &SpriteSheetAnimation_Data::aniFinish)
        .field("firstKey", &SpriteSheetAnimation_Data::firstKey)
        .field("scaleX", &SpriteSheetAnimation_Data::scaleX)
        .field("scaleY", &SpriteSheetAnimation_Data::scaleY)
        .field("matIndex", &SpriteSheetAnimation_Data::matIndex)
        .field("color", &SpriteSheetAnimation_Data::color)
        .field("mQuaternion", &SpriteSheetAnimation_Data::mQuaternion)
        .field("offset", &SpriteSheetAnimation_Data::offset)
        .field("ignoreFacePlayer", &SpriteSheetAnimation_Data::ignoreFacePlayer)
        .field("layer", &SpriteSheetAnimation_Data::layer)
        .field("readAll", &SpriteSheetAnimation_Data::readAll);
    world.registerComponent<MeshSprite>("MeshSprite")
        .field("matIndex", &MeshSprite::matIndex)
        .field("cellX", &MeshSprite::cellX)
        .field("cellY", &MeshSprite::cellY)
        .field("size", &MeshSprite::size)
        .field("color", &MeshSprite::color);
    world.registerComponent<SlowdownComponent>("SlowdownComponent")
        .field("areaSize", &SlowdownComponent::areaSize);
    world.registerComponent<LightingTag>("LightingTag")
        .field("insPos", &LightingTag::insPos);
    world.registerComponent<HasTargetComponent>("HasTargetComponent");
    world.registerComponent<TestComponent>("TestComponent");
    // The managed components are registered without field keys, so templates have no named fields
    // to fill here. BossTag carries the boss's transform, which decides how its health and death
    // are reported.
    world.registerManaged<BossTag>("BossTag");
    // Links an entity to a scene object that does not vanish with it: BossBulletSystem destroys
    // the object itself when a petrifying bullet is spent.
    world.registerManaged<PrefabTag>("PrefabTag");
    world.registerManaged<EntityGameObjectComponent>("EntityGameObjectComponent");
    world.registerManaged<HealthTextComponent>("HealthTextComponent");
}

}  // namespace game
