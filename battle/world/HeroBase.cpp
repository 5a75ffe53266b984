/*
 * Applies what happens to the hero in battle: hits, healing, experience, energy and walking arrive
 * as calls and change plain fields. Health calls only write curHp; update() compares it with
 * tempHp once per frame and then spawns the effect, redraws the bar and checks the half-health
 * ability. OnMove and OnIdle drive the animation and the abilities tied to walking and standing.
 * Ability levels are read from HeroManager and card levels from GlabolData at the moment of use.
 * Colour changes go through material, which ApplyMaterial turns into one skeleton colour.
 * InitHeroBase has to run first, as it fills the stats and finds the skeleton.
 */
#include "battle/world/HeroBase.h"

#include <algorithm>
#include <memory>

#include "battle/services/IBattleUI.h"
#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroJoystick.h"
#include "battle/world/HeroManager.h"
#include "core/audio/SoundManager.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/ecs/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"

namespace game {
namespace {

constexpr float kMoreDmgStep = 0.1f;      // per extra-damage card level
constexpr float kReductionStep = 0.1f;    // per damage-reduction card level
constexpr float kExpPlusStep = 0.12f;     // per experience card level
constexpr float kNextLevelShare = 0.35f;  // of the old threshold, added to the next one
// Both double sword values are applied on entering the low-health state and taken back on leaving
// it, so the two places must use the same constants.
constexpr float kDoubleSwordDamage = 0.5f;
constexpr float kDoubleSwordArmor = 0.3f;
constexpr float kFortArmor = 0.3f;
constexpr float kFortChargeCut = 0.3f;
constexpr engine::Vec3 kFortFxScale{2, 2, 2};
constexpr float kSpeedFoodStep = 0.05f;
constexpr float kSpeedBoost = 1.3f;
constexpr int kWalkBombDistance = 500;  // of summed speed, divided by the level
constexpr float kWalkBombDelay = 0.5f;
constexpr float kWalkBombZ = 2;
constexpr float kWalkBombRange = 1;
constexpr float kWalkBombLifetime = 0.1f;
constexpr float kHealAfterHitStep = 0.01f;  // of max health per hit and level
constexpr int kHealAfterHitMaxHits = 10;
// Up and down together take 0.2 s, the same time as kDamageLockSeconds, so a flash ends about when
// the next hit can land.
constexpr float kFlashUpSeconds = 0.15f;
constexpr float kFlashDownSeconds = 0.05f;
constexpr float kBlinkSeconds = 0.5f;
// Sideways hold of the gold challenge: the hero within +-3, the camera within +-2.5.
constexpr float kSideHeroLimit = 3;
constexpr float kSideCameraLimit = 2.5f;
// How far the stone look greys the hero and the flash reddens it.
constexpr float kStoneGrey = 0.5f;
constexpr float kFlashTint = 0.6f;

}  // namespace

// Setting tempHp together with curHp keeps the first update() from seeing a health change and
// spawning an effect for it.
void HeroBase::InitHeroBase(int heroId, int heroHp, int heroDph, int heroSkillCost, int heroWeaponID,
                            float heroSpd, int heroExpLv, float heroExpPlus, int moveStyle) {
    id = heroId;
    hp = heroHp;
    skillCost = heroSkillCost;
    weaponID = heroWeaponID;
    spd = heroSpd;
    oriSpd = heroSpd;
    expLv = heroExpLv;
    expPlus = heroExpPlus;
    dph = heroDph;
    specialMoveMode = moveStyle;
    curHp = tempHp = maxHp = heroHp;
    nextLvExp = heroExpLv;

    // Has to be found before ApplyMaterial() below, which does nothing without a skeleton.
    skeletonAni = getComponentInChildren<engine::SkeletonAnimation>(true);
    if (engine::SceneObject* bar = engine::SceneManager::find(kHpBarPath)) {
        if (engine::Transform* fill = bar->transform().find(kHpBarFill))
            hpImage = fill->sceneObject().getComponent<engine::Image>();
    }
    // The scene's own joystick canvas wins; the stick bound last in HeroJoystick is used only when
    // there is no such canvas.
    if (engine::SceneObject* canvas = engine::SceneManager::find(kJoystickCanvas)) {
        finger = canvas->getComponentInChildren<JoystickWidget>(true);
    } else if (const HeroManager* heroManager = HeroManager::Instance();
               heroManager && heroManager->joystick) {
        finger = heroManager->joystick->Stick;
    }
    material = {};
    ApplyMaterial();
    // Runs last so that a hero's override finds the stats, skeleton and stick already set.
    initHeroMore();
}

// Base damage times the star factor of the weapon level, plus 10% of that per extra-damage card
// level, rounded down. With dph 10 at level 6 the factor is 7, giving 70; two card levels add 14
// for a total of 84. The level is clamped first because it indexes starLv.
int HeroBase::WeaponFinalDmg() const {
    const int level = std::clamp(weaponLv, 1, kMaxWeaponLv);
    const int a = dph * starLv[static_cast<std::size_t>(level - 1)];
    return a +
           static_cast<int>(static_cast<float>(GlabolData::MoreDmgLv) * kMoreDmgStep * static_cast<float>(a));
}

int HeroBase::HeroOneStarDmg() const {
    const HeroManager* heroManager = HeroManager::Instance();
    return dph + (heroManager ? heroManager->Weapon.dmgBase : 0);
}

// Per frame -----------------------------------------------------------------

void HeroBase::update() {
    // Several hits and heals within one frame show up here as their net difference, with a single
    // effect.
    if (curHp != tempHp) {
        if (HeroManager* heroManager = HeroManager::Instance()) {
            if (tempHp < curHp)
                heroManager->InsAddHpFx();
            else
                heroManager->InsFx();
        }
        // Must follow the comparison above, which needs the old value to tell healing from damage.
        tempHp = curHp;
        if (engine::Image* bar = hpImage.get())
            bar->setFillAmount(maxHp > 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp) : 0);
        CheckDoubleSword();
    }
    DevKeys();
}

// Switches the low-health bonus on at half health or below and off above it. stateDoubleSword
// makes each crossing count once; without it, further hits below half would keep adding to the
// shared MoreDmgPer and lowering armor.
void HeroBase::CheckDoubleSword() {
    const HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager || heroManager->AbilityDoubleSworld < 1) return;
    // Integer division: with maxHp 101 the half is 50, so 51 is still above it and 50 is already
    // in the low state.
    const int half = maxHp / 2;
    if (curHp > half && stateDoubleSword) {
        stateDoubleSword = false;
        GlabolData::MoreDmgPer -= kDoubleSwordDamage;
        armor += kDoubleSwordArmor;
    } else if (curHp <= half && !stateDoubleSword) {
        stateDoubleSword = true;
        GlabolData::MoreDmgPer += kDoubleSwordDamage;
        armor -= kDoubleSwordArmor;
    }
}

// The flag makes HpChange return before it does anything, so hits cause neither damage, flash nor
// sound.
void HeroBase::DevKeys() {
    if (HeroManager::DevKeysEnabled() && engine::Input::getKeyDown(engine::Key::I)) WUDITEST = !WUDITEST;
}

// Moving and standing ---------------------------------------------------------

void HeroBase::OnMove() {
    // The animation is set only when another one plays, since OnMove can come with every stick
    // report and would otherwise set it anew each time.
    if (engine::SkeletonAnimation* ani = skeletonAni.get(); ani && ani->currentAnimation(0) != kMoveAnimation)
        ani->setAnimation(0, kMoveAnimation, true);
    if (specialMoveMode == GlabolData::kGoldChallengeMap) ConfineSideways();
    // Comes after ConfineSideways, which writes z 0 when it pushes the hero back; the other way
    // round the override would be lost at the edge. An OverrideZ of 0 means no override.
    if (GlabolData::OverrideZ != 0) {
        engine::Vec3 p = transform().position();
        p.z = GlabolData::OverrideZ;
        transform().setPosition(p);
    }
    checkSkillWeapon();
}

void HeroBase::OnIdle() {
    if (engine::SkeletonAnimation* ani = skeletonAni.get(); ani && ani->currentAnimation(0) != kIdleAnimation)
        ani->setAnimation(0, kIdleAnimation, true);
    checkAbilityFort();
}

// Holds the hero within 3 units of the middle and the camera within 2.5. A hero at x 2.7 may stay
// there while the camera is put at 2.5; a hero at 3.4 is set back to 3.
void HeroBase::ConfineSideways() {
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* cameraTrans = camera ? &camera->transform() : nullptr;
    const auto setCameraX = [cameraTrans](float x) {
        if (!cameraTrans) return;
        engine::Vec3 c = cameraTrans->position();
        c.x = x;
        cameraTrans->setPosition(c);
    };
    const engine::Vec3 p = transform().position();
    // Standing exactly on the limit is left to the clamp at the end, which also covers a camera
    // that drifted out while the hero was pushed back.
    if (p.x < -kSideHeroLimit)
        transform().setPosition({-kSideHeroLimit, p.y, 0});
    else if (p.x < -kSideCameraLimit && p.x != -kSideHeroLimit)
        setCameraX(-kSideCameraLimit);
    if (p.x > kSideHeroLimit)
        transform().setPosition({kSideHeroLimit, p.y, 0});
    else if (p.x > kSideCameraLimit && p.x != kSideHeroLimit)
        setCameraX(kSideCameraLimit);
    if (cameraTrans) setCameraX(std::clamp(cameraTrans->position().x, -kSideCameraLimit, kSideCameraLimit));
}

void HeroBase::checkAbilityFort() {
    const HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager || heroManager->AbilityFort < 1 || stateFort) return;
    // isInvoking has to be asked before cancelInvoke clears the timer. Otherwise each idle call
    // during the wait would lower armor again, while LeaveFort gives it back once.
    if (!isInvoking("recordFortTime") && heroManager->AbilityFort == 2) armor -= kFortArmor;
    cancelInvoke("recordFortTime");
    invoke("recordFortTime", kFortWaitSeconds, [this] { recordFortTime(); });
}

// Enters the fort state when the wait is over. The charge time is saved before the cut, so a
// totalMana of 10 becomes 7 and LeaveFort can put back exactly 10.
void HeroBase::recordFortTime() {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    stateFort = true;
    oriMana = heroManager->totalMana;
    heroManager->totalMana -= kFortChargeCut * heroManager->totalMana;
    FortFx = engine::Prefabs::instantiate(kFortFx, &transform());
    if (engine::SceneObject* fx = FortFx.get()) {
        fx->transform().setLocalPosition({0, 0, 0});
        fx->transform().setLocalScale(kFortFxScale);
    }
}

void HeroBase::checkSkillWeapon() {
    if (stateFort) LeaveFort();
    CheckWalkBomb();
}

// Undoes recordFortTime: restores the saved charge time instead of calculating it back, and
// removes the effect that was attached to the hero.
void HeroBase::LeaveFort() {
    HeroManager* heroManager = HeroManager::Instance();
    cancelInvoke("recordFortTime");
    stateFort = false;
    if (heroManager) {
        heroManager->totalMana = oriMana;
        if (heroManager->AbilityFort == 2) armor += kFortArmor;
    }
    engine::destroy(FortFx);
}

// Counts walking by adding the speed once per move call, not by measuring distance. At speed 5 and
// level 1 the threshold of 500 is reached after 100 calls.
void HeroBase::CheckWalkBomb() {
    const HeroManager* heroManager = HeroManager::Instance();
    const int level = heroManager ? heroManager->AbilityWalkBomb : 0;
    // Also keeps the division below from dividing by zero.
    if (level < 1) return;
    walkDist += spd;
    // Integer division: level 2 needs 250 and level 3 needs 166. What was walked beyond the
    // threshold is dropped, not carried over.
    if (walkDist < static_cast<float>(kWalkBombDistance / level)) return;
    walkDist = 0;
    const engine::Vec3 p = transform().position();
    walkBombPos = p;
    engine::Ref<engine::SceneObject> fx = engine::Prefabs::instantiate(kWalkBombFx);
    if (engine::SceneObject* object = fx.get()) object->transform().setPosition({p.x, p.y, kWalkBombZ});
    // The position is captured by value, so the bomb lands under its effect even though the hero
    // has walked on or walkBombPos has been overwritten in the meantime.
    invoke("walkBomb", kWalkBombDelay, [this, p] { DropWalkBomb(p); });
}

// Copies the manager's template entity and gives the copy its own position, weapon values and a
// lifetime of 0.1 s.
void HeroBase::DropWalkBomb(engine::Vec3 at) {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    engine::World& world = BattleWorld::Default().world();
    // A missing template yields a null entity, which is logged below instead of being filled with
    // components.
    const engine::Entity bomb = world.exists(heroManager->walkbombEntity)
                                    ? world.instantiate(heroManager->walkbombEntity)
                                    : engine::Entity{};
    if (bomb.isNull()) {
        engine::Log::error("HeroBase: no walk bomb template");
        return;
    }
    WeaponComponent weapon;
    weapon.weaponId = kWalkBombWeaponId;
    weapon.weaponKind = kWalkBombWeaponId;
    // Taken when the bomb drops, so a weapon level gained during the half-second delay already
    // counts.
    weapon.dmg = WeaponFinalDmg();
    weapon.range = kWalkBombRange;
    weapon.self = bomb;
    world.add(bomb, Position{{at.x, at.y, 0}});
    world.add(bomb, weapon);
    world.add(bomb, EntityGameObjectComponent{});
    world.add(bomb, Lifetime{kWalkBombLifetime});
}

// Health --------------------------------------------------------------------

void HeroBase::HpChange(int dmg) {
    if (WUDITEST || isDamaging) return;
    // A dead hero takes no lock: a lock set here would have no unlock and
    // would outlast a revive.
    if (curHp == 0) return;
    // A hit of 0 or less leaves the lock open, so it cannot shield the hero from a real one.
    if (dmg >= 1) isDamaging = true;
    // Cards first, then armor on what is left. A hit of 50 with two reduction levels loses 10 and
    // leaves 40; armor of -0.3 adds 12, so the hero loses 52, while armor of 0.3 would make it 28.
    const int r = static_cast<int>(static_cast<float>(GlabolData::ReductionDmg * dmg) * kReductionStep);
    const int d = dmg - r;
    curHp = curHp - d + static_cast<int>(armor * static_cast<float>(d));
    StartHitFlash();
    // Health stops at 0, the value the guard at the top takes as dead.
    if (curHp < 0) curHp = 0;
    if (curHp > 0) {
        PlaySound(kHitSound);
        if (const HeroManager* heroManager = HeroManager::Instance();
            heroManager && heroManager->AbilityBeHitRecHp >= 1)
            Skill28RecHp();
    } else {
        PlaySound(kDeathSound);
        Die();
    }
    invoke("unlockDmg", kDamageLockSeconds, [this] { unlockDmg(); });
}

// Picks the window by the remaining revive chances; it changes no state of the hero itself.
void HeroBase::Die() {
    IBattleUI* ui = IBattleUI::Instance();
    if (!ui) {
        engine::Log::warning("HeroBase: the hero died with no battle interface to tell");
        return;
    }
    if (ui->ReviveChance() != 0)
        ui->CallChanceWindow();
    else
        ui->CallGameOverWindow();
}

// Adds points, while the float overload adds a share of maxHp, so the argument's type decides: 1
// heals one point and 1.0f fills the bar.
void HeroBase::HpAdd(int rec) {
    curHp = std::min(maxHp, curHp + rec);
    PlaySound(kHealSound);
}

// The share is rounded down: 0.03 of a maxHp of 250 is 7.5 and heals 7.
void HeroBase::HpAdd(float per) {
    if (curHp == maxHp) return;
    curHp = std::min(maxHp, curHp + static_cast<int>(static_cast<float>(maxHp) * per));
    PlaySound(kHealSound);
}

// Brings the hero back with half health, rounded down, and shows it faint at once; the blink then
// starts from that same alpha.
void HeroBase::ReviveHp() {
    curHp = maxHp / 2;
    material.MainColor = engine::Color::white().withAlpha(kRevivedAlpha);
    ApplyMaterial();
    StartRevivedBlink();
}

// Counts the hit and starts the healing ticks unless they already run. Hits during a run raise the
// strength of its remaining ticks but do not lengthen it.
void HeroBase::Skill28RecHp() {
    skil28lv += 1;
    if (skil28Rec) return;
    invokeRepeating("skill28Fx", 0, 1, [this] { skill28Fx(); });
    skil28Rec = true;
}

// One tick per second, ten in a run. Each heals counted hits times ability level in percent of
// maxHp: 3 hits at level 2 give 6%. Hits count up to 10.
void HeroBase::skill28Fx() {
    const HeroManager* heroManager = HeroManager::Instance();
    skil28lv = std::min(skil28lv, kHealAfterHitMaxHits);
    const int level = heroManager ? heroManager->AbilityBeHitRecHp : 0;
    HpAdd(static_cast<float>(skil28lv * level) * kHealAfterHitStep);
    skil28RecTimes += 1;
    // Clearing the hit count and tick count with the flag lets the next hit start a fresh run from
    // 1.
    if (skil28RecTimes >= kHealAfterHitTicks) {
        cancelInvoke("skill28Fx");
        skil28Rec = false;
        skil28lv = 0;
        skil28RecTimes = 0;
    }
}

// Experience and skill --------------------------------------------------------

void HeroBase::AddExp(int add) {
    // Example: threshold 100, curExp 90, 20 gained with one experience card level. The card adds
    // 2.4, rounded down to 2, so e is 112 and the level rises. The next threshold is 112 + 35 =
    // 147, counted from 0 again. One call raises the level by one at most, however much is added.
    const int t = nextLvExp;
    const int e =
        curExp + add +
        static_cast<int>(static_cast<float>(add) * kExpPlusStep * static_cast<float>(GlabolData::ExpPlus));
    const int b = static_cast<int>(static_cast<float>(t) * kNextLevelShare);
    IBattleUI* ui = IBattleUI::Instance();
    if (e >= t) {
        curLv += 1;
        nextLvExp = e + b;
        curExp = 0;
        if (ui) ui->AddExp(0, e + b, curLv, e, true);
    } else {
        curExp = e;
        if (ui) ui->AddExp(e, t, curLv, curLv == 0 ? 0 : t - b, false);
    }
}

// Collects one point per call and starts the skill at skillCost. Points that arrive while the
// skill runs are ignored.
void HeroBase::AddEnergy() {
    if (energying) return;
    energy += 1;
    IBattleUI* ui = IBattleUI::Instance();
    if (ui) ui->RefreshMana(static_cast<float>(energy));
    if (energy < skillCost) return;
    energying = true;
    engine::Ref<engine::SceneObject> fx = engine::Prefabs::instantiate(kSkillFx, &transform());
    if (engine::SceneObject* object = fx.get()) object->transform().setLocalPosition({0, 0, 0});
    // The hook runs before the drain starts, so SkillFinish cannot come ahead of LaunchSkill.
    LaunchSkill();
    LaunchSkillCycle();
}

void HeroBase::LaunchSkillCycle() {
    // The interface keeps the callback for as long as the bar drains, so it holds a Ref and checks
    // it in case the hero is gone by then.
    engine::Ref<HeroBase> self(this);
    auto finish = [self] {
        HeroBase* hero = self.get();
        if (!hero) return;
        // Flag and energy are reset before the hook, so SkillFinish finds a hero that can collect
        // energy again.
        hero->energying = false;
        hero->energy = 0;
        hero->SkillFinish();
    };
    if (IBattleUI* ui = IBattleUI::Instance()) {
        ui->ManaDownToZero(finish);
    } else {
        engine::Log::warning(
            "HeroBase: no battle interface to drain the skill bar; the skill ends on its own");
        invoke("skillFinish", kSkillSeconds, finish);
    }
}

// Speed -----------------------------------------------------------------------

void HeroBase::RefreshSpd() {
    const HeroManager* heroManager = HeroManager::Instance();
    const int food = heroManager ? heroManager->AbilitySpeedFood : 0;
    spd = spd + spd * static_cast<float>(food) * kSpeedFoodStep;
}

// The old speed is saved only when no boost runs. A repeat restarts the 2 s timer but neither
// multiplies by 1.3 again nor saves the boosted speed as the original.
void HeroBase::skill27SpdUp() {
    if (!skill27Spd) {
        skill27OriSpd = spd;
        spd = kSpeedBoost * spd;
        skill27Spd = true;
    }
    cancelInvoke("skill27SpdDown");
    invoke("skill27SpdDown", kSpeedBoostSeconds, [this] { skill27SpdDown(); });
}

void HeroBase::skill27SpdDown() {
    // Without a running boost the saved speed may still be 0, and writing it back would stop the
    // hero.
    if (!skill27Spd) return;
    spd = skill27OriSpd;
    skill27Spd = false;
}

// Takes a share of the current speed, so repeats multiply: 5 reduced by 0.2 twice goes to 4, then
// 3.2.
void HeroBase::ReduceSpeed(float reduce) {
    spd = spd - spd * reduce;
}

// Looks -----------------------------------------------------------------------

void HeroBase::PetrifactionFx(float val) {
    material.ShiHuaLerp = val;
    ApplyMaterial();
}

void HeroBase::playAni(const std::string& aniName, bool loop) {
    if (engine::SkeletonAnimation* ani = skeletonAni.get()) ani->setAnimation(0, aniName, loop);
}

// Stone look and flash multiply, so both can show at once. On a white hero a full flash gives (1,
// 0.4, 0.4), full stone (0.5, 0.5, 0.5), and both (0.5, 0.2, 0.2). Red is spared by the flash;
// alpha comes from MainColor alone.
void HeroBase::ApplyMaterial() {
    engine::SkeletonAnimation* ani = skeletonAni.get();
    if (!ani) return;
    const float grey = 1 - kStoneGrey * material.ShiHuaLerp;
    const float flash = 1 - kFlashTint * material.GlowLerp;
    const engine::Color c = material.MainColor;
    ani->setColor({c.r * grey, c.g * grey * flash, c.b * grey * flash, c.a});
}

void HeroBase::StartHitFlash() {
    material.GlowLerp = 0;
    ApplyMaterial();
    engine::Ref<HeroBase> self(this);
    const auto set = [self](float v) {
        if (HeroBase* hero = self.get()) {
            hero->material.GlowLerp = v;
            hero->ApplyMaterial();
        }
    };
    // The tween outlives this call, so its progress sits in a shared float that the getter and
    // setter own together.
    auto shared = std::make_shared<float>(0.0f);
    const auto get = [shared] { return *shared; };
    const auto write = [shared, set](float v) {
        *shared = v;
        set(v);
    };
    engine::tween::sequence()
        .append(engine::tween::to(get, write, 1.0f, kFlashUpSeconds).setEase(engine::Ease::Linear))
        .append(engine::tween::to(get, write, 0.0f, kFlashDownSeconds).setEase(engine::Ease::Linear))
        .setTarget(*this);
}

// Fades between the revived alpha and full, back and forth without end; the timer at the bottom is
// what stops it after 2 s.
void HeroBase::StartRevivedBlink() {
    auto alpha = std::make_shared<float>(kRevivedAlpha);
    colorTc = engine::tween::to([alpha] { return *alpha; },
                                [this, alpha](float v) {
                                    *alpha = v;
                                    material.MainColor = engine::Color::white().withAlpha(v);
                                    ApplyMaterial();
                                },
                                1.0f, kBlinkSeconds)
                  .setEase(engine::Ease::Linear)
                  .setLoops(-1, engine::LoopType::Yoyo)
                  .setTarget(*this);
    invoke("stopColorChange", kBlinkStopSeconds, [this] { stopColorChange(); });
}

// The tween is killed first so it cannot write another alpha afterwards. Full white is then set by
// hand, as the blink may stop at any point of a pass.
void HeroBase::stopColorChange() {
    colorTc.kill();
    material.MainColor = engine::Color::white();
    ApplyMaterial();
}

void HeroBase::onDestroy() {
    // Clears the manager's reference only if it still points here, so a hero that has already
    // taken this one's place stays registered.
    if (HeroManager* heroManager = HeroManager::Instance();
        heroManager && heroManager->heroBase.get() == this)
        heroManager->heroBase = nullptr;
}

void HeroBase::PlaySound(int soundId) const {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(soundId);
}

}  // namespace game
