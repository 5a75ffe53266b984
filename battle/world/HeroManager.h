#pragma once
// The battle's one hero: creates it (its scene object with the hero's
// behaviour, and its entity), owns the main weapon's charge cycle, the health
// regeneration, the gear abilities, the weapons and buffs taken in this fight,
// the pickups flying to the hero and the entity templates the heroes make.
// Every battle system and most of the battle world reach the hero through it.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "battle/services/IBattleHeroManager.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class SceneObject;
class World;
}  // namespace engine

namespace game {

class HeroBase;
class HeroJoystick;
struct static_weapon_attribute;

class HeroManager : public engine::Behaviour, public IBattleHeroManager {
public:
    // The saved choice of hero, and the hero of a new player.
    static constexpr const char* kHeroPreference = "HERO";
    static constexpr int kDefaultHeroID = 5;
    static constexpr const char* kHeroPrefabPrefix = "Heroes/Hero";
    // The setting that turns the developer keys on in a release build.
    static constexpr const char* kDevKeysSetting = "battle.devKeys";
    static constexpr float kRegenSeconds = 10;
    static constexpr float kRecoverSeconds = 3;
    static constexpr float kPetrifiedSeconds = 2;
    static constexpr float kReviveBombDelay = 0.1f;
    static constexpr float kReviveInvincibleSeconds = 4;
    // A charge cycle never gets shorter than this, whatever lowers the interval.
    static constexpr float kMinChargeSeconds = 0.05f;
    static constexpr int kAbilityWeaponId = 999;
    static constexpr const char* kMpBarPath = "Canvas/MainPanel/BAR/Mp";
    static constexpr const char* kMpBarFill = "MP";
    static constexpr const char* kHaloFx = "Fx/Buff_shuailao";
    static constexpr const char* kMeatFx = "Fx/Buff_zhiliao";

    // Names of the entity templates, in conversion order.
    static constexpr std::array<std::string_view, 14> kTemplateNames{
        "bullet1Entity",       "bullet1BEntity",    "bullet1RangeEntity", "bullet2Entity",  "bullet5Entity",
        "bullet5BulletBottle", "bullet5BulletFire", "bullet5BulletNew",   "bullet6Entity1", "bullet6Entity2",
        "bulletEmptyEntity",   "fxEntity",          "addHpfxEntity",      "walkbombEntity"};
    static constexpr const char* kHaloTemplate = "haloEntity";

    HeroManager();

    static HeroManager* Instance() { return instance_.get(); }
    // The hero the player chose ("HERO"), or the default one.
    static int SavedHeroID();
    // Debug builds, or the setting on.
    static bool DevKeysEnabled();

    engine::Ref<engine::SceneObject> heroGO;
    engine::Ref<engine::Image> mpImage;
    engine::Vec3 heroTranslation;
    engine::Entity bullet1Entity, bullet1BEntity, bullet1RangeEntity, bullet2Entity, bullet5Entity,
        bullet5BulletBottle, bullet5BulletFire, bullet5BulletNew, bullet6Entity1, bullet6Entity2,
        bulletEmptyEntity, fxEntity, addHpfxEntity, walkbombEntity;
    engine::Entity haloEntity;  // the halo of gear skill 8, once made
    // Effect objects shown at the hero when it is hit or healed.
    std::string hitFxPrefab = "Fx/FX_hit";
    std::string healFxPrefab = "Fx/FX_medbox";
    engine::Ref<engine::SceneObject> mpBarGO;
    engine::Ref<HeroJoystick> joystick;

    HeroBase* HeroBaseProxy() const;
    engine::Vec3 POS() const override;
    int Damage() const override;
    int Dect() const override;
    int CurHeroID() const override;
    float TotalMana() const { return totalMana; }
    void SetTotalMana(float value) { totalMana = value; }

    void InsHero(int heroID) override;
    void DestroyHero() override;
    void BeHit(int dmg, bool isPetrifactionBullet) override;
    void AddHp(int val) override;
    void ReviveHero() override;
    void TotalManaChange() override;
    void ChangeMainWeaponLv(int lv) override;
    void MeatAdd(const engine::Ref<engine::SceneObject>& go) override;
    void PickupMagnet(const engine::Ref<engine::SceneObject>& go, std::function<void()> onFinish) override;
    void ChangePos(engine::Vec3 newPos) override;
    void SyncPos(engine::Vec3 val) override;
    void InsFx() override;
    void InsAddHpFx() override;
    void StopRenderManaUI() override;

    // The charge cycle: fills for totalMana seconds, then fires and starts again.
    void mpUp();
    void HpRegen();
    void addHpPer3Secs();
    void analysisSkill(int skillID);

    // Converts the named templates of the battle world into the fields above.
    void ConvertTemplates();

protected:
    void awake() override;
    void lateUpdate() override;

private:
    engine::World& EntityWorld() const;
    // The main weapon of the hero's row (its cells already read).
    void insHeroWeapon(const static_weapon_attribute& row, float rate, float cd);
    void initWeaponSkill();
    void manaFull();
    void exitPetrifactionBullet();
    void insFullScreenBomb();
    void skill8();
    void skill14();
    // The random side hop, then the flight to the hero; then done().
    void FlyToHero(engine::SceneObject& go, std::function<void()> done);
    void EatMeat();
    engine::Entity Instantiate(engine::Entity prefab, engine::Vec3 pos);
    void InstantiateFx(const std::string& prefab);
    // W/E a main or secondary weapon card, Q attack speed, T fast time, V the fight won.
    void DevKeys();
    void LevelUpCard(bool mainWeapon);

    engine::Ref<HeroBase> hero_;
    engine::TweenHandle chargeTween_;
    static inline engine::Ref<HeroManager> instance_;
};

}  // namespace game
