/*
 * Makes the battle's hero from table rows, then drives its timed work through tweens and delayed
 * calls. InsHero makes the entity, the scene object and the weapon first, and starts the charge
 * cycle, the regeneration and the gear skills last, because those read hero_ and totalMana. mpUp
 * and manaFull then call each other in turn, with at most one attack per filled charge. Hits and
 * revival set shared switches that delayed calls set back. The hero can be gone when a timer
 * fires, so the callbacks fetch hero_ anew and leave a null hero alone.
 */
#include "battle/world/HeroManager.h"

#include <algorithm>

#include "battle/services/IBattleUI.h"
#include "battle/services/ILevelManager.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroJoystick.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ecs/TemplateLibrary.h"
#include "engine/ecs/World.h"
#include "engine/gfx/Camera.h"
#include "engine/res/Preferences.h"
#include "engine/res/Settings.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"

namespace game {
namespace {

#ifdef NDEBUG
constexpr bool kDevKeysByDefault = false;
#else
constexpr bool kDevKeysByDefault = true;
#endif

constexpr float kRegenStep = 0.12f;       // of max health per regeneration card level
constexpr float kRecoverShare = 0.01f;    // of max health, gear skill 14
constexpr float kAttackSpeedStep = 0.1f;  // per attack-speed level
constexpr float kFortSpeedCut = 0.3f;     // gear skill 24
constexpr int kHaloSkill = 8;
constexpr float kHaloZ = -5;
constexpr engine::Vec3 kHaloFxLocal{0, 0, 1};
constexpr int kHaloWeaponKind = 2;
constexpr float kHaloRange = 1;
constexpr int kReviveBombDamage = 9999;
constexpr float kReviveBombRange = 4;
constexpr float kReviveBombLifetime = 0.01f;
constexpr float kEffectZ = -1;
constexpr float kHeroZ = -1;
// Pickups hop up and to a random side, then fly to the hero.
constexpr float kPickupHopSeconds = 0.35f;
// With the hop this makes 0.6 s from the pick-up to the moment the effect is applied.
constexpr float kPickupFlySeconds = 0.25f;
constexpr float kPickupZ = -2;
constexpr engine::Vec3 kMeatFxLocal{0, 0.75f, 0};
constexpr float kMeatHeal = 0.5f;
constexpr float kMeatFoodStep = 0.05f;
constexpr float kMeatFoodCap = 0.3f;
constexpr int kMaxAttackSpeedLv = 5;
// T switches between this scale and 1.
constexpr float kFastTimeScale = 30;
constexpr const char* kMainWeaponPrefix = "J";
constexpr const char* kDevKeySecondaryWeapon = "W003";

std::optional<float> FloatCell(const std::string& text, const char* table, const char* column, int row) {
    // A bad cell is logged with its table, column and row, and comes back as an empty optional, so
    // the caller decides whether it can go on.
    std::optional<float> value = VaskAlgo::TryParseFloat(text);
    if (!value)
        engine::Log::error(std::string("HeroManager: ") + table + " row " + std::to_string(row) + " " +
                           column + " is not a number: \"" + text + "\"");
    return value;
}

}  // namespace

HeroManager::HeroManager() {
    CanFlipHero = true;
    MoveSwitch = true;
    FireSwitch = true;
    SkillWeaponId = "";
}

int HeroManager::SavedHeroID() {
    return engine::Preferences::instance().getInt(kHeroPreference, kDefaultHeroID);
}

bool HeroManager::DevKeysEnabled() {
    // A saved setting wins over the build's default, so the keys can also be switched off in a
    // debug build.
    return engine::Settings::instance().getBool(kDevKeysSetting, kDevKeysByDefault);
}

void HeroManager::awake() {
    instance_ = this;
    IBattleHeroManager::SetInstance(this);
    IHeroManager::SetInstance(this);
    // The main camera's own joystick is preferred; the search through the scene is the fallback,
    // and InsHero searches once more if both fail here.
    if (engine::Camera* camera = engine::Camera::main()) joystick = camera->getComponent<HeroJoystick>();
    if (!joystick) joystick = engine::SceneManager::findObjectOfType<HeroJoystick>(true);
    ConvertTemplates();
    // The bar is optional: without it mpImage stays null and the charge cycle runs with nothing to
    // draw.
    if (engine::SceneObject* bar = engine::SceneManager::find(kMpBarPath)) {
        mpBarGO = bar;
        if (engine::Transform* fill = bar->transform().find(kMpBarFill))
            mpImage = fill->sceneObject().getComponent<engine::Image>();
    }
    SkillTotalDmg = 0;
    CanFlipHero = true;
}

void HeroManager::ConvertTemplates() {
    // The order must match kTemplateNames entry by entry, since the loop pairs them by index and
    // takes its bound from the names. A name added there without a field here would read past the
    // end of this array.
    engine::Entity* const fields[] = {
        &bullet1Entity,       &bullet1BEntity,    &bullet1RangeEntity, &bullet2Entity,  &bullet5Entity,
        &bullet5BulletBottle, &bullet5BulletFire, &bullet5BulletNew,   &bullet6Entity1, &bullet6Entity2,
        &bulletEmptyEntity,   &fxEntity,          &addHpfxEntity,      &walkbombEntity};
    const engine::TemplateLibrary& templates = BattleWorld::Default().templates();
    std::string missing;
    for (std::size_t i = 0; i < kTemplateNames.size(); ++i) {
        // A missing template leaves a null entity in its field. Instantiate turns that down later,
        // so the battle can start with some templates absent. The names are gathered to give one
        // warning instead of up to fourteen.
        const bool known = templates.contains(kTemplateNames[i]);
        *fields[i] = known ? templates.find(kTemplateNames[i]) : engine::Entity{};
        if (!known) missing += " " + std::string(kTemplateNames[i]);
    }
    if (!missing.empty()) engine::Log::warning("HeroManager: entity templates not loaded:" + missing);
}

engine::World& HeroManager::EntityWorld() const {
    return BattleWorld::Default().world();
}

// Reading the hero --------------------------------------------------------------

HeroBase* HeroManager::HeroBaseProxy() const {
    return hero_.get();
}

engine::Vec3 HeroManager::POS() const {
    // Takes x and y from the scene object, not from the entity, and replaces z with kHeroZ. A hero
    // at (2, 3, 7) gives (2, 3, -1); without a hero the result is the origin with z 0.
    const engine::SceneObject* go = heroGO.get();
    if (!go) return {};
    const engine::Vec3 p = go->transform().position();
    return {p.x, p.y, kHeroZ};
}

int HeroManager::Damage() const {
    const HeroBase* hero = hero_.get();
    return heroGO && hero ? hero->dph : 0;
}

int HeroManager::Dect() const {
    const engine::SceneObject* go = heroGO.get();
    // The facing is the sign of the figure's x scale: 1 for a positive scale, otherwise -1. A
    // missing hero or a scale of exactly 0 also gives -1.
    return go && go->transform().localScale().x > 0 ? 1 : -1;
}

int HeroManager::CurHeroID() const {
    const HeroBase* hero = hero_.get();
    // 0 stands for no hero.
    return hero ? hero->id : 0;
}

// Making the hero ----------------------------------------------------------------

void HeroManager::InsHero(int heroID) {
    // The table data is checked before the scene object is made, so a broken row leaves no
    // half-built figure. The entity is spawned before those checks and is there even when they
    // fail.
    engine::Log::info("InsHero");
    engine::World& world = EntityWorld();
    if (ISpawner* spawner = ISpawner::Instance()) {
        heroEntity = spawner->SpawnHeroEntity();
        if (Position* position = world.tryGet<Position>(heroEntity)) {
            position->Value = {0, 0, 0};
            // heroTranslation mirrors the entity's Position; ChangePos keeps the two equal
            // afterwards.
            heroTranslation = position->Value;
        }
    } else {
        engine::Log::error("HeroManager: no spawner to make the hero's entity");
    }

    const static_character_attribute* row = static_character_attribute::GetTable(heroID);
    if (!row) {
        engine::Log::error("HeroManager: no hero " + std::to_string(heroID) + "; the hero is not made");
        return;
    }
    const static_weapon_attribute* weaponRow = static_weapon_attribute::GetTable(row->Weapon);
    // All the cells are read before any is tested, so one attempt logs every bad cell of the hero
    // and its weapon.
    const auto critDmg = FloatCell(row->CritDamage, "static_character_attribute", "CritDamage", heroID);
    const auto moveSpeed = FloatCell(row->MoveSpeed, "static_character_attribute", "MoveSpeed", heroID);
    const auto expPlusValue =
        FloatCell(row->ExpLevelPlus, "static_character_attribute", "ExpLevelPlus", heroID);
    const auto rate = weaponRow
                          ? FloatCell(weaponRow->DpgRate, "static_weapon_attribute", "DpgRate", row->Weapon)
                          : std::nullopt;
    const auto cd =
        weaponRow ? FloatCell(weaponRow->CD, "static_weapon_attribute", "CD", row->Weapon) : std::nullopt;
    // A missing weapon row leaves rate and cd empty, so this test covers it as well. That is what
    // allows weaponRow to be dereferenced further down without a check of its own.
    if (!critDmg || !moveSpeed || !expPlusValue || !rate || !cd) {
        engine::Log::error("HeroManager: hero " + std::to_string(heroID) +
                           " has broken table data; not made");
        return;
    }

    heroGO = engine::Prefabs::instantiate(kHeroPrefabPrefix + std::to_string(heroID));
    HeroBase* hero = heroGO ? heroGO->getComponentInChildren<HeroBase>(true) : nullptr;
    if (!hero) {
        engine::Log::error("HeroManager: \"" + std::string(kHeroPrefabPrefix) + std::to_string(heroID) +
                           "\" gives no hero behaviour; the hero is not made");
        // The prefab may have been made without a HeroBase in it; it is removed so that no figure
        // without behaviour stays in the scene.
        engine::destroy(heroGO);
        heroGO = nullptr;
        return;
    }
    heroGO->transform().setPosition({0, 0, 0});
    // hero_ is what this class reads and heroBase is the inherited reference; both must be set and
    // cleared together, as DestroyHero does.
    hero_ = hero;
    heroBase = hero;

    // Non-zero player values replace the row's own, and 0 means not set. With PlayerData::HP 0 and
    // a row Hp of 100 the hero starts from 100; with PlayerData::HP 250 it starts from 250.
    const int hp = PlayerData::HP != 0 ? PlayerData::HP : row->Hp;
    const int damage = PlayerData::ATK != 0 ? PlayerData::ATK : row->Dph;
    Crit = static_cast<float>(row->Crit);
    CritDmg = *critDmg;
    const ILevelManager* level = ILevelManager::Instance();
    // The running level decides the map kind; the global value is used only when there is no level
    // manager.
    hero->InitHeroBase(row->OrderId, hp, damage, row->SkillRecharge, row->Weapon, *moveSpeed, row->ExpLevel,
                       *expPlusValue, level ? level->mapKind : GlabolData::CurMapKind);
    // The behaviour may sit on a child of the prefab, so its own transform is put at the origin as
    // well as the root's.
    hero->transform().setPosition({0, 0, 0});

    if (!joystick) joystick = engine::SceneManager::findObjectOfType<HeroJoystick>(true);
    if (HeroJoystick* stick = joystick.get()) {
        stick->Mover = heroGO;
        // The joystick keeps these callbacks, so they hold a Ref and look the hero up on each
        // call; a raw pointer would dangle once the hero is destroyed.
        engine::Ref<HeroBase> self(hero);
        stick->RegisteEvent(
            [self] {
                if (HeroBase* h = self.get()) h->OnIdle();
            },
            [self] {
                if (HeroBase* h = self.get()) h->OnMove();
            });
    } else {
        engine::Log::warning("HeroManager: no hero joystick; the hero cannot be steered");
    }

    // Must come before mpUp, which takes the length of its first cycle from the totalMana set in
    // here.
    insHeroWeapon(*weaponRow, *rate, *cd);
    mpUp();
    // Clears an earlier hero's timer, so making a hero again does not leave two regenerations
    // running. The first tick has no delay, the next ones follow every kRegenSeconds.
    cancelInvoke("HpRegen");
    invokeRepeating("HpRegen", 0, kRegenSeconds, [this] { HpRegen(); });
    // Hero 5 gets "S005".
    SkillWeaponId = "S00" + std::to_string(heroID);
    // Comes last because skills 8 and 24 act on the hero at once and need hero_ and its starting
    // values.
    initWeaponSkill();
}

void HeroManager::insHeroWeapon(const static_weapon_attribute& row, float rate, float cd) {
    // Set before the weapon is built, as the constructor call below passes it on.
    weaponId = row.OrderId;
    Weapon = WeaponBase(1, weaponId, row.Dph, row.DphAdd, rate, cd, false);
    HeroWeapons.emplace_back(row.WeaponId, 1, 0);
    // The charge interval starts as the weapon's cd; TotalManaChange and SetTotalMana alter it
    // from then on.
    totalMana = Weapon.cd;
    engine::Log::info("TotalMana:" + std::to_string(totalMana));
}

void HeroManager::DestroyHero() {
    // Does not stop the charge tween or the repeating timers. They go on firing, find hero_ null
    // and skip the hero's part, and InsHero restarts them for the next hero.
    engine::destroy(heroGO);
    heroGO = nullptr;
    hero_ = nullptr;
    heroBase = nullptr;
}

// The charge cycle -----------------------------------------------------------------

void HeroManager::mpUp() {
    // Starts one cycle from zero. The old tween is killed first, or two tweens would write curMana
    // and each would fire the weapon on completion.
    chargeTween_.kill();
    curMana = 0;
    // An interval that other rules have cut to 0 or below would fire every
    // frame without end; the cycle keeps a floor instead.
    const float cycle = std::max(totalMana, kMinChargeSeconds);
    // The cycle is both the target value and the duration, so curMana grows by one per second and
    // curMana / cycle is the fill from 0 to 1. With a cycle of 2 s the bar stands at 0.25 after
    // half a second. The length is fixed at the start, so a new totalMana counts from the next
    // cycle.
    chargeTween_ =
        engine::tween::to([this] { return curMana; }, [this](float v) { curMana = v; }, cycle, cycle)
            .setEase(engine::Ease::Linear)
            .setTarget(*this)
            .onUpdate([this, cycle] {
                if (engine::Image* bar = mpImage.get(); bar && !stopRenderManaChange)
                    bar->setFillAmount(curMana / cycle);
            })
            .onComplete([this] {
                curMana = 0;
                if (engine::Image* bar = mpImage.get()) bar->setFillAmount(1);
                manaFull();
            });
}

void HeroManager::manaFull() {
    // Restarts the charge before attacking and whatever the switch says. A petrified hero
    // therefore loses the shot of each cycle that ends meanwhile, and the rhythm goes on without a
    // pause.
    mpUp();
    if (HeroBase* hero = hero_.get(); hero && FireSwitch) hero->WeaponAttack();
}

void HeroManager::TotalManaChange() {
    // Scales the current interval, so repeated calls build on each other. At level 2 an interval
    // of 1.5 s becomes 1.5 * (1 - 0.2) = 1.2 s. At level 10 the factor reaches 0, which is where
    // the floor in mpUp takes over.
    totalMana = totalMana * (1 - kAttackSpeedStep * static_cast<float>(GlabolData::MoreAckSpdLv));
}

void HeroManager::ChangeMainWeaponLv(int lv) {
    if (HeroBase* hero = hero_.get()) hero->ChangeWeaponLv(lv);
}

void HeroManager::StopRenderManaUI() {
    // The flag stops the fill updates while the cycle itself keeps running, so the hero still
    // attacks with the bar hidden.
    stopRenderManaChange = true;
    if (engine::SceneObject* bar = mpBarGO.get()) bar->setActive(false);
}

// Health -----------------------------------------------------------------------------

void HeroManager::HpRegen() {
    HeroBase* hero = hero_.get();
    if (!hero) return;
    // The product is cut to whole points: maxHp 110 at level 1 gives 13.2, so 13. Level 0 gives 0,
    // and so does a small hero (maxHp 8 at level 1 is 0.96); HpAdd is not called for those.
    const int r = static_cast<int>(static_cast<float>(hero->maxHp) * kRegenStep *
                                   static_cast<float>(GlabolData::HpRegen));
    if (r >= 1) hero->HpAdd(r);
}

void HeroManager::AddHp(int val) {
    if (HeroBase* hero = hero_.get()) hero->HpAdd(val);
}

void HeroManager::addHpPer3Secs() {
    if (HeroBase* hero = hero_.get()) hero->HpAdd(kRecoverShare);
}

void HeroManager::BeHit(int dmg, bool isPetrifactionBullet) {
    HeroBase* hero = hero_.get();
    // A hit is dropped whole, with its petrification, while time is stopped or the hero is
    // invincible.
    if (!hero || engine::Time::timeScale() == 0 || InvincibleSwitch) return;
    hero->HpChange(dmg);
    if (!isPetrifactionBullet) return;
    MoveSwitch = false;
    FireSwitch = false;
    hero->PetrifactionFx(1);
    // A second petrifying hit replaces the pending release instead of adding one. Hits at 0 s and
    // 1.5 s free the hero at 3.5 s; without the cancel the first timer would free it at 2 s.
    cancelInvoke("exitPetrifactionBullet");
    invoke("exitPetrifactionBullet", kPetrifiedSeconds, [this] { exitPetrifactionBullet(); });
}

void HeroManager::exitPetrifactionBullet() {
    if (HeroBase* hero = hero_.get()) hero->PetrifactionFx(0);
    // The switches are restored even without a hero, so the next one does not start locked.
    MoveSwitch = true;
    FireSwitch = true;
}

void HeroManager::ReviveHero() {
    HeroBase* hero = hero_.get();
    if (!hero) return;
    hero->ReviveHp();
    // Set before the time scale goes back to 1: BeHit ignores hits while time stands still, and
    // from here on this flag has to do it.
    InvincibleSwitch = true;
    engine::Time::setTimeScale(1);
    // The bomb goes off early in the invincible span: 0.1 s after the revival, against 4 s until
    // the hero can be hurt again.
    invoke("insFullScreenBomb", kReviveBombDelay, [this] { insFullScreenBomb(); });
    invoke("turnNormal", kReviveInvincibleSeconds, [this] { InvincibleSwitch = false; });
}

void HeroManager::insFullScreenBomb() {
    // The position is read when the bomb fires, so it lands where the hero stands then, not where
    // it was revived.
    const engine::Entity bomb = Instantiate(bullet5Entity, POS());
    if (bomb.isNull()) return;
    WeaponComponent weapon;
    weapon.weaponId = kAbilityWeaponId;
    weapon.weaponKind = kAbilityWeaponId;
    weapon.dmg = kReviveBombDamage;
    weapon.range = kReviveBombRange;
    engine::World& world = EntityWorld();
    world.add(bomb, weapon);
    world.add(bomb, EntityGameObjectComponent{});
    // The bomb is given a hundredth of a second to live, so it acts as a single blast and not as a
    // lasting zone.
    world.add(bomb, Lifetime{kReviveBombLifetime});
}

// Gear skills -------------------------------------------------------------------------

void HeroManager::initWeaponSkill() {
    // Skills are applied in list order. Where two ids write the same field, such as 6 and 7, the
    // later one in the list decides the level.
    for (int skillID : GlabolData::WeaponSkillList) analysisSkill(skillID);
}

void HeroManager::analysisSkill(int skillID) {
    // Most ids only store a level that other code reads. 8, 14 and 24 also act right away: they
    // make the halo, start a timer and slow the hero.
    switch (skillID) {
        case 6:
            AbilityZone = 1;
            break;
        case 7:
            AbilityZone = 2;
            break;
        case 8:
            skill8();
            break;
        case 9:
            AbilityHalo = 2;
            break;
        case 10:
            AbilityCrit = 1;
            break;
        case 11:
            AbilityCrit = 2;
            break;
        case 12:
            AbilityBomb = 1;
            break;
        case 13:
            AbilityBomb = 2;
            break;
        case 14:
            skill14();
            break;
        case 15:
            AbilityFullHp = 1;
            break;
        case 16:
            AbilityShield = 1;
            break;
        case 18:
            AbilityRecoverFood = 1;
            break;
        case 19:
            AbilitySpeedFood = 1;
            break;
        case 20:
            AbilityDoubleSworld = 1;
            break;
        case 21:
            AbilityDoubleSworld = 2;
            break;
        case 22:
            AbilityTail = 1;
            break;
        case 23:
            AbilityTail = 2;
            break;
        case 24:
            AbilityFort = 1;
            // Takes 30% off the present speed, so 5 becomes 3.5. Id 25 only raises the level and
            // leaves the speed as it is.
            if (HeroBase* hero = hero_.get()) hero->spd = hero->spd - kFortSpeedCut * hero->spd;
            break;
        case 25:
            AbilityFort = 2;
            break;
        case 26:
            AbilityMoreDmgFullHp = 1;
            break;
        case 27:
            AbilityFullHpKill = 1;
            break;
        case 28:
            AbilityBeHitRecHp = 1;
            break;
        case 29:
            AbilityBeHitRecHp = 2;
            break;
        case 30:
            AbilityWalkBomb = 1;
            break;
        case 31:
            AbilityWalkBomb = 2;
            break;
        default:
            break;  // 17 and ids outside 6..31 act on nothing
    }
}

void HeroManager::skill8() {
    engine::Log::info("skill8");
    // Stored before the checks, so the level reads 1 even when the halo cannot be made.
    AbilityHalo = 1;
    HeroBase* hero = hero_.get();
    const static_gearskill_data* row = static_gearskill_data::GetTable(kHaloSkill);
    const engine::TemplateLibrary& templates = BattleWorld::Default().templates();
    // The halo's template is not among the names ConvertTemplates loads, so it is looked up here
    // and tested with contains first.
    if (!hero || !row || !templates.contains(kHaloTemplate)) {
        engine::Log::error("HeroManager: the halo needs the hero, gear skill row 8 and the halo template");
        return;
    }
    const engine::Vec3 p = POS();
    haloEntity = Instantiate(templates.find(kHaloTemplate), {p.x, p.y, kHaloZ});
    if (haloEntity.isNull()) return;
    // The visible effect is a child of the hero and moves with it; the entity made above is
    // separate and carries the damage.
    engine::Ref<engine::SceneObject> fx = engine::Prefabs::instantiate(kHaloFx, &hero->transform());
    if (engine::SceneObject* object = fx.get()) object->transform().setLocalPosition(kHaloFxLocal);
    WeaponComponent weapon;
    weapon.weaponId = kAbilityWeaponId;
    weapon.weaponKind = kHaloWeaponKind;
    weapon.weaponLv = 1;
    // Fixed when the halo is made: the hero's one-star damage times the skill row's first
    // parameter.
    weapon.dmg = hero->HeroOneStarDmg() * row->Param1;
    weapon.range = kHaloRange;
    weapon.self = haloEntity;
    weapon.isHaloAttack = true;
    EntityWorld().add(haloEntity, weapon);
}

void HeroManager::skill14() {
    AbilityRecover = 1;
    // Keeps a single recovery timer if the skill is applied again; two would heal twice every
    // kRecoverSeconds.
    cancelInvoke("addHpPer3Secs");
    invokeRepeating("addHpPer3Secs", 0, kRecoverSeconds, [this] { addHpPer3Secs(); });
}

// Pickups ------------------------------------------------------------------------------

void HeroManager::FlyToHero(engine::SceneObject& go, std::function<void()> done) {
    // The hop goes one unit right when the draw is 1 and one unit left otherwise. A pickup at (2,
    // 3) hops to (3, 4) or (1, 4).
    const float side = engine::Random::range(1, 3) == 1 ? 1.0f : -1.0f;
    engine::Transform& t = go.transform();
    const engine::Vec3 p = t.position();
    // The tween outlives this call, so its callback holds Refs. If the pickup or the manager is
    // gone when the hop ends, the flight is not started and done is not run.
    engine::Ref<engine::Transform> target(&t);
    engine::Ref<HeroManager> self(this);
    engine::tween::move(t, {p.x + side, p.y + 1, kPickupZ}, kPickupHopSeconds)
        .onComplete([self, target, done = std::move(done)] {
            engine::Transform* pickup = target.get();
            if (!pickup || !self) return;
            // Read after the hop, so the pickup flies to the hero's position at that moment; it
            // does not follow a hero who moves during the flight.
            const engine::Vec3 hero = self->POS();
            engine::tween::move(*pickup, {hero.x, hero.y, kPickupZ}, kPickupFlySeconds).onComplete(done);
        });
}

void HeroManager::MeatAdd(const engine::Ref<engine::SceneObject>& go) {
    engine::SceneObject* meat = go.get();
    if (!meat) return;
    engine::Ref<engine::SceneObject> held = go;
    engine::Ref<HeroManager> self(this);
    FlyToHero(*meat, [self, held] {
        // The meat heals on arrival, not when it is picked up, and its object is removed first,
        // even if the manager has gone by then.
        engine::destroy(held);
        if (HeroManager* heroManager = self.get()) heroManager->EatMeat();
    });
}

void HeroManager::EatMeat() {
    HeroBase* hero = hero_.get();
    if (!hero) return;
    float share = kMeatHeal;
    if (AbilityRecoverFood != 0) {
        engine::Ref<engine::SceneObject> fx = engine::Prefabs::instantiate(kMeatFx, &hero->transform());
        if (engine::SceneObject* object = fx.get()) object->transform().setLocalPosition(kMeatFxLocal);
        // The bonus uses the count before this meal and then raises it. The first meal after skill
        // 18 has k = 1 and gives 0.5 + 0.05 * 1 = 0.55 of max health; the second gives 0.5 + 0.1 *
        // 2 = 0.7. The cap limits the step factor, reached at k = 6, not the whole bonus.
        const int k = AbilityRecoverFood;
        AbilityRecoverFood = k + 1;
        const float kf = static_cast<float>(k);
        share = kMeatHeal + std::min(kMeatFoodStep * kf, kMeatFoodCap) * kf;
    }
    hero->HpAdd(static_cast<int>(share * static_cast<float>(hero->maxHp)));
    // 0 means skill 19 is not owned. Once it is, each meal refreshes the speed first and counts up
    // after.
    if (AbilitySpeedFood >= 1) {
        hero->RefreshSpd();
        AbilitySpeedFood += 1;
    }
}

void HeroManager::PickupMagnet(const engine::Ref<engine::SceneObject>& go, std::function<void()> onFinish) {
    engine::SceneObject* magnet = go.get();
    if (!magnet) return;
    engine::Ref<engine::SceneObject> held = go;
    FlyToHero(*magnet, [held, onFinish = std::move(onFinish)] {
        // The callback runs before the object is destroyed, so it can still use the magnet.
        if (onFinish) onFinish();
        engine::destroy(held);
    });
}

// Position and effects --------------------------------------------------------------------

void HeroManager::ChangePos(engine::Vec3 newPos) {
    // Moves the entity only. The figure on screen is moved by SyncPos, and POS reads the figure,
    // so POS does not change until that is called.
    heroTranslation = newPos;
    if (Position* position = EntityWorld().tryGet<Position>(heroEntity)) position->Value = newPos;
}

void HeroManager::SyncPos(engine::Vec3 val) {
    if (engine::SceneObject* go = heroGO.get()) go->transform().setPosition(val);
}

engine::Entity HeroManager::Instantiate(engine::Entity prefab, engine::Vec3 pos) {
    engine::World& world = EntityWorld();
    // The common gate for templates that failed to load: it logs and returns a null entity, which
    // callers must test before adding components.
    if (prefab.isNull() || !world.exists(prefab)) {
        engine::Log::error("HeroManager: an entity template is not loaded");
        return {};
    }
    const engine::Entity entity = world.instantiate(prefab);
    // The position is given here, so the copy does not stay at the template's own place.
    world.add(entity, Position{pos});
    return entity;
}

void HeroManager::InstantiateFx(const std::string& prefab) {
    // An empty name switches the effect off.
    if (prefab.empty()) return;
    engine::Ref<engine::SceneObject> fx = engine::Prefabs::instantiate(prefab);
    if (engine::SceneObject* object = fx.get()) object->transform().setPosition(POS());
}

void HeroManager::InsFx() {
    const engine::SceneObject* go = heroGO.get();
    if (!go) return;
    const engine::Vec3 p = go->transform().position();
    // A hit shows two effects, an entity and a scene object; either can be missing without
    // stopping the other.
    Instantiate(fxEntity, {p.x, p.y, kEffectZ});
    InstantiateFx(hitFxPrefab);
}

void HeroManager::InsAddHpFx() {
    const engine::SceneObject* go = heroGO.get();
    if (!go) return;
    const engine::Vec3 p = go->transform().position();
    const engine::Entity fx = Instantiate(addHpfxEntity, {p.x, p.y, kEffectZ});
    // Only the healing entity gets the FollowTag; the hit effect is left without it.
    if (!fx.isNull()) EntityWorld().add<FollowTag>(fx);
    InstantiateFx(healFxPrefab);
}

// Developer keys ----------------------------------------------------------------------------

void HeroManager::lateUpdate() {
    if (DevKeysEnabled()) DevKeys();
}

void HeroManager::DevKeys() {
    using engine::Input;
    using engine::Key;
    if (Input::getKeyDown(Key::W)) LevelUpCard(true);
    if (Input::getKeyDown(Key::E)) LevelUpCard(false);
    if (Input::getKeyDown(Key::Q))
        GlabolData::BulletCDLevel(std::min(GlabolData::MoreAckSpdLv + 1, kMaxAttackSpeedLv));
    // Ends the fight as won, for scripted runs that need the victory screen.
    if (Input::getKeyDown(Key::V)) {
        if (IBattleUI* ui = IBattleUI::Instance()) ui->CallGameWinWindow();
    }
    if (Input::getKeyDown(Key::T)) {
        const float scale = engine::Time::timeScale();
        // Only the scales 1 and kFastTimeScale are switched. Any other value, such as 0 while the
        // battle is paused, is left alone.
        if (scale == 1)
            engine::Time::setTimeScale(kFastTimeScale);
        else if (scale == kFastTimeScale)
            engine::Time::setTimeScale(1);
    }
}

void HeroManager::LevelUpCard(bool mainWeapon) {
    IBattleUI* ui = IBattleUI::Instance();
    if (!ui) return;
    const std::vector<LvupItem>& items = ui->CanUseList();
    const auto it = std::find_if(items.begin(), items.end(), [mainWeapon](const LvupItem& item) {
        // The main weapon is matched by the first letter of its id, the secondary by one fixed id.
        // The first match in the list wins, and with none the key does nothing.
        return mainWeapon ? item.WeaponID.starts_with(kMainWeaponPrefix)
                          : item.WeaponID == kDevKeySecondaryWeapon;
    });
    if (it == items.end()) return;
    // A copy, because items refers to the UI's own list and the id and level must stay valid if
    // ApplyCard changes it.
    const LvupItem item = *it;
    ui->ApplyCard(item.WeaponID, item.Lv);
    if (HeroBase* hero = hero_.get(); hero && mainWeapon) hero->LvUp();
}

}  // namespace game
