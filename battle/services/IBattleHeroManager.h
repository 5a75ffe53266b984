#pragma once
// What the battle systems, the rest of the battle world and the interface use
// of the hero manager: its switches, ability levels and shared counters as
// fields, and its operations. HeroManager implements it (and the player
// state's IHeroManager) and registers itself when the battle scene makes it.

#include <functional>
#include <string>
#include <vector>

#include "battle/services/IHeroBase.h"
#include "battle/services/LvupItem.h"
#include "battle/services/WeaponBase.h"
#include "core/state/CardRef.h"
#include "core/state/IHeroManager.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class IBattleHeroManager : public IHeroManager {
public:
    // The hero's behaviour, held weakly: it tests null before InsHero and once
    // the hero object is destroyed.
    CardRef<IHeroBase> heroBase;
    WeaponBase Weapon;  // the main weapon's stats

    float curMana = 0;    // seconds charged in this charge cycle
    float totalMana = 0;  // length of one charge cycle
    bool CanFlipHero = true;
    int weaponId = 0;
    bool MoveSwitch = true;
    bool FireSwitch = true;
    bool TankSwitch = false;  // the hero damages what it touches
    bool InvincibleSwitch = false;
    bool PetrifactionBulletState = false;
    std::vector<LvupItem> HeroWeapons;  // entry 0 is the main weapon
    std::vector<LvupItem> HeroBuffs;
    std::string SkillWeaponId;  // "S00" + hero id
    int SkillTotalDmg = 0;
    engine::Entity heroEntity;
    bool stopRenderManaChange = false;
    float Crit = 0;     // percent
    float CritDmg = 0;  // multiplier
    bool canPickUp = false;  // a magnet has arrived: gems fly in

    // Gear ability levels, 0 = not owned.
    int AbilityZone = 0;
    int AbilityHalo = 0;
    int AbilityRecoverFood = 0;
    int AbilitySpeedFood = 0;
    int AbilityDoubleSworld = 0;
    int AbilityTail = 0;
    int AbilityFort = 0;
    int AbilityShield = 0;
    int AbilityRecover = 0;
    int AbilityFullHp = 0;
    int AbilityBomb = 0;
    int AbilityCrit = 0;
    int AbilityMoreDmgFullHp = 0;
    int AbilityFullHpKill = 0;
    int AbilityBeHitRecHp = 0;
    int AbilityWalkBomb = 0;
    int MainWeaponAttackTimes = 0;  // every-fifth-hit counter, enemies and bosses together

    // +1 when the hero faces right, else -1.
    virtual int Dect() const = 0;
    // heroBase->id, or 0 without a hero.
    virtual int CurHeroID() const = 0;
    // heroBase->dph, or 0 without a hero.
    virtual int Damage() const = 0;

    virtual void InsHero(int heroID) = 0;
    virtual void DestroyHero() = 0;
    // Ignored while paused or invincible; a petrifying hit freezes the hero 2 s.
    virtual void BeHit(int dmg, bool isPetrifactionBullet) = 0;
    virtual void AddHp(int val) = 0;
    virtual void ReviveHero() = 0;
    virtual void ChangeMainWeaponLv(int lv) = 0;
    // The pickup object flies to the hero (meat heals; magnet then calls onFinish).
    virtual void MeatAdd(const engine::Ref<engine::SceneObject>& go) = 0;
    virtual void PickupMagnet(const engine::Ref<engine::SceneObject>& go, std::function<void()> onFinish) = 0;
    // The hero entity (and the remembered position) := newPos.
    virtual void ChangePos(engine::Vec3 newPos) = 0;
    // The hero object := val (the hero system, every frame).
    virtual void SyncPos(engine::Vec3 val) = 0;
    virtual void InsFx() = 0;
    virtual void InsAddHpFx() = 0;
    virtual void StopRenderManaUI() = 0;

    static IBattleHeroManager* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<IBattleHeroManager> heroManager) { instance_ = heroManager; }

private:
    static inline CardRef<IBattleHeroManager> instance_;
};

}  // namespace game
