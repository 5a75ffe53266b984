/*
 * Stands in for the battle's UI, managers, spawner, factory, bosses and joystick, so battle code
 * can run in a test without the real ones. A call arrives through the interface, becomes one line
 * of text in that fake's own log, and returns a plain field or an empty value. InstallFake puts a
 * fake on a scene object and calls its Install(), which has to happen before the battle code looks
 * the service up. Callbacks are stored and not run, so the test decides when the awaited step
 * ends. RecordingHeroBase and RecordingBoss have no Install() and are reached as components.
 */
#pragma once
// Recording fakes of the battle's services, as scene behaviours (so their
// weak instance handles behave as in the game). Each records its calls in
// `log`; values the battle reads are plain fields a test sets. Register one
// with Install(), which also clears the instance when the fake goes.

#include <functional>
#include <string>
#include <vector>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/services/IBossFactory.h"
#include "battle/services/IGameManager.h"
#include "battle/services/IHeroBase.h"
#include "battle/services/IHeroJoystick.h"
#include "battle/services/ILevelManager.h"
#include "battle/services/ISpawner.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/fakes/CallLog.h"

namespace game::testing {

// Getters are not logged, and neither are Transform arguments: BossHpChange2(5, 10, target)
// appears as "BossHpChange2(5, 10)". A test that compares whole entries must use this shortened
// form.
class RecordingBattleUI : public engine::Behaviour, public IBattleUI {
public:
    int DeadNum() const override { return deadNum; }
    int ReviveChance() const override { return chance; }
    void LaunchUILogic() override { log.record("LaunchUILogic"); }
    // Floats are written in the stream's default format, so a strength of 1.0 is logged as "1" and
    // 1.5 as "1.5".
    void BossAppearUI(int bossID, float strength) override { log.record("BossAppearUI", bossID, strength); }
    void BossHpChange(int curHp, int maxHp, int bossID) override {
        log.record("BossHpChange", curHp, maxHp, bossID);
    }
    void BossHpChange2(int curHp, int maxHp, const engine::Ref<engine::Transform>&) override {
        log.record("BossHpChange2", curHp, maxHp);
    }
    void BossDead() override { log.record("BossDead"); }
    void Boss4Dead(const engine::Ref<engine::Transform>&) override { log.record("Boss4Dead"); }
    void OnBossDead() override { log.record("OnBossDead"); }
    void ClearBoss() override { log.record("ClearBoss"); }
    // Flags are logged as 1 or 0, not as words: ControlWaring(true) gives "ControlWaring(1)".
    void ControlWaring(bool flag) override { log.record("ControlWaring", flag); }
    void EnemyDead(int num) override {
        // The number is kept so that DeadNum() returns the latest report; it replaces a value the
        // test set before.
        deadNum = num;
        log.record("EnemyDead", num);
    }
    void OpenTreasure(int n) override { log.record("OpenTreasure", n); }
    void InsBonusItems(float x, float y, float z) override { log.record("InsBonusItems", x, y, z); }
    void RefreshMana(float curMana) override { log.record("RefreshMana", curMana); }
    void ManaDownToZero(std::function<void()> onDownFinish) override {
        log.record("ManaDownToZero");
        // The callback is only stored. The test calls manaDownFinish to end the drain, and a
        // second request replaces the first. Calling it before any request throws, because an
        // empty std::function cannot be called.
        manaDownFinish = std::move(onDownFinish);
    }
    void AddExp(int curExp, int lvupExp, int curLv, int lastLvNeedExp, bool lvup) override {
        log.record("AddExp", curExp, lvupExp, curLv, lastLvNeedExp, lvup);
    }
    void CallChanceWindow() override { log.record("CallChanceWindow"); }
    void CallGameOverWindow() override { log.record("CallGameOverWindow"); }
    void CallGameWinWindow() override { log.record("CallGameWinWindow"); }
    // This hands out the field itself, so items the battle adds or changes are visible to the test
    // in canUse, and the other way round.
    std::vector<LvupItem>& CanUseList() override { return canUse; }
    void ApplyCard(const std::string& itemID, int stars) override { log.record("ApplyCard", itemID, stars); }

    void Install() { IBattleUI::SetInstance(this); }

    CallLog log;
    int deadNum = 0;
    // One revive is available unless the test says otherwise; set 0 to take the path without a
    // revive.
    int chance = 1;
    std::vector<LvupItem> canUse;
    std::function<void()> manaDownFinish;
};

// Only commands are logged, and they change no field. After HpChange(30) on a hero with 100
// health, CurHp() still returns 100, so a test that needs the new value has to set it.
class RecordingHeroBase : public engine::Behaviour, public IHeroBase {
public:
    int CurLv() const override { return curLv; }
    int CurHp() const override { return curHp; }
    int MaxHp() const override { return maxHp; }
    int WeaponLv() const override { return weaponLv; }
    int WeaponFinalDmg() const override { return weaponFinalDmg; }
    int HeroOneStarDmg() const override { return heroOneStarDmg; }
    void LvUp() override { log.record("LvUp"); }
    void AddEnergy() override { log.record("AddEnergy"); }
    void HpChange(int dmg) override { log.record("HpChange", dmg); }
    void AddExp(int exp) override { log.record("AddExp", exp); }
    void skill27SpdUp() override { log.record("skill27SpdUp"); }
    void playAni(const std::string& name, bool loop) override { log.record("playAni", name, loop); }
    // Null is the answer for every hero but the one marked by isHero1. The pointer leads to this
    // fake's own vector, so it is valid only while the fake lives, and entries written through it
    // show up in rangePosList.
    std::vector<engine::Vec3>* RangePosList() override { return isHero1 ? &rangePosList : nullptr; }

    CallLog log;
    int curLv = 0, curHp = 100, maxHp = 100, weaponLv = 1;
    int weaponFinalDmg = 100, heroOneStarDmg = 100;
    bool isHero1 = false;
    std::vector<engine::Vec3> rangePosList;
};

class RecordingBattleHeroManager : public engine::Behaviour, public IBattleHeroManager {
public:
    void TotalManaChange() override { log.record("TotalManaChange"); }
    engine::Vec3 POS() const override { return pos; }
    int Dect() const override { return dect; }
    // heroBase is inherited, not declared here. Without a hero the id is 0.
    int CurHeroID() const override { return heroBase ? heroBase->id : 0; }
    int Damage() const override { return damage; }
    void InsHero(int heroID) override { log.record("InsHero", heroID); }
    void DestroyHero() override { log.record("DestroyHero"); }
    void BeHit(int dmg, bool isPetrifactionBullet) override { log.record("BeHit", dmg, isPetrifactionBullet); }
    void AddHp(int val) override { log.record("AddHp", val); }
    void ReviveHero() override { log.record("ReviveHero"); }
    void ChangeMainWeaponLv(int lv) override { log.record("ChangeMainWeaponLv", lv); }
    void MeatAdd(const engine::Ref<engine::SceneObject>&) override { log.record("MeatAdd"); }
    void PickupMagnet(const engine::Ref<engine::SceneObject>&, std::function<void()> onFinish) override {
        log.record("PickupMagnet");
        // As with the mana callback, the test calls magnetFinish itself to end the pickup.
        magnetFinish = std::move(onFinish);
    }
    void ChangePos(engine::Vec3 newPos) override {
        // The stored z is pinned to -1 while the log keeps the z that was passed. ChangePos({2, 3,
        // 5}) leaves pos at (2, 3, -1) and logs "ChangePos(2, 3, 5)".
        pos = {newPos.x, newPos.y, -1};
        log.record("ChangePos", newPos.x, newPos.y, newPos.z);
    }
    // This leaves no log entry and does not touch pos; only the last value is kept, in synced.
    void SyncPos(engine::Vec3 val) override { synced = val; }
    void InsFx() override { log.record("InsFx"); }
    void InsAddHpFx() override { log.record("InsAddHpFx"); }
    void StopRenderManaUI() override { log.record("StopRenderManaUI"); }

    // Two interfaces have their own instance, and both must point here. With only one set, code
    // that asks through the other would not reach this fake.
    void Install() {
        IBattleHeroManager::SetInstance(this);
        IHeroManager::SetInstance(this);
    }

    CallLog log;
    // Starts at the same z of -1 that ChangePos enforces, so POS() keeps one depth from the start
    // unless a test overwrites it.
    engine::Vec3 pos{0, 0, -1};
    engine::Vec3 synced;
    int dect = 1;
    int damage = 0;
    std::function<void()> magnetFinish;
};

// OnBossDead also exists on the UI and game manager fakes. Because each fake has its own log, a
// test can tell which of them was told.
class RecordingLevelManager : public engine::Behaviour, public ILevelManager {
public:
    void LaunchClock() override { log.record("LaunchClock"); }
    void OnBossDead() override { log.record("OnBossDead"); }
    void InsPositionEnemy(engine::Vec3 pos) override { log.record("InsPositionEnemy", pos.x, pos.y, pos.z); }

    void Install() { ILevelManager::SetInstance(this); }

    CallLog log;
};

class RecordingGameManager : public engine::Behaviour, public IGameManager {
public:
    void EnemyDead() override {
        // The counter is inherited, not declared here. It is raised along with the log entry, so
        // code that reads it sees the kill.
        ++enemyDeadNum;
        log.record("EnemyDead");
    }
    void OnBossDead() override { log.record("OnBossDead"); }
    void GameFinish() override { log.record("GameFinish"); }
    void EndGame() override { log.record("EndGame"); }
    void RestartGame() override { log.record("RestartGame"); }

    void Install() { IGameManager::SetInstance(this); }

    CallLog log;
};

// Nothing is spawned. The three methods that return an entity give back a default one, so code
// under test gets no live entity from here.
class RecordingSpawner : public engine::Behaviour, public ISpawner {
public:
    engine::Entity SpawnEnemy(const EnemySpawn& spawn) override {
        // Only the id and the x and y position are logged; z and the other spawn settings are
        // dropped.
        log.record("SpawnEnemy", spawn.id, spawn.pos.x, spawn.pos.y);
        return {};
    }
    engine::Entity SpawnHeroEntity() override {
        log.record("SpawnHeroEntity");
        return {};
    }
    engine::Entity SpawnBoss(engine::Vec3 pos, int hp, int dmg, float, int, int bossID) override {
        // The unnamed float and the two unnamed ints are left out. A boss 3 at (1, 2) with 500
        // health and 20 damage is logged as "SpawnBoss(1, 2, 500, 20, 3)".
        log.record("SpawnBoss", pos.x, pos.y, hp, dmg, bossID);
        return {};
    }
    void SpawnFence(engine::Vec3 pos) override { log.record("SpawnFence", pos.x, pos.y, pos.z); }
    void SpawnTrap(int id, engine::Vec3 pos) override { log.record("SpawnTrap", id, pos.x, pos.y); }
    void SpawnAllocTrap(int prefabID, int styleID, engine::Vec3 pos) override {
        log.record("SpawnAllocTrap", prefabID, styleID, pos.x, pos.y);
    }
    // Start and target are not logged for bosses 1 to 3; the index is what tells the bullets of
    // one volley apart.
    void InsBoss1Bullet(engine::Vec3, engine::Vec3, int index, int) override { log.record("InsBoss1Bullet", index); }
    void InsBoss2Bullet(engine::Vec3, engine::Vec3, int index, int) override { log.record("InsBoss2Bullet", index); }
    void InsBoss3Bullet(engine::Vec3, engine::Vec3, int index, int) override { log.record("InsBoss3Bullet", index); }
    void InsBoss4Bullet(engine::Vec3, int) override { log.record("InsBoss4Bullet"); }
    void InsBoss5Bullet(engine::Vec3, int) override { log.record("InsBoss5Bullet"); }
    void InsBoss6Bullet(engine::Vec3, int dmg) override { log.record("InsBoss6Bullet", dmg); }
    void InsBoss7Bullet(engine::Vec3, engine::Vec3, int, float lifeTime) override {
        log.record("InsBoss7Bullet", lifeTime);
    }
    void InsBoss7Bullet2(engine::Vec3, int offset, int, float lifeTime) override {
        // Counting "InsBoss7Bullet" does not include these entries, because CallLog::count matches
        // the name together with its opening bracket.
        log.record("InsBoss7Bullet2", offset, lifeTime);
    }
    void SpawnItem() override { log.record("SpawnItem"); }
    void SpawnMeat(engine::Vec3 pos) override { log.record("SpawnMeat", pos.x, pos.y, pos.z); }
    void SpawnMagnet(engine::Vec3 pos) override { log.record("SpawnMagnet", pos.x, pos.y, pos.z); }
    void SpawnTreasure(engine::Vec3 pos, int result) override {
        log.record("SpawnTreasure", pos.x, pos.y, pos.z, result);
    }
    void W001Skill(int level) override { log.record("W001Skill", level); }
    void InsW002(int level) override { log.record("InsW002", level); }
    // The clear calls are only recorded. Entities that a test made itself stay in its world.
    void ClearAllEnemies() override { log.record("ClearAllEnemies"); }
    void ClearAllEntities() override { log.record("ClearAllEntities"); }

    void Install() { ISpawner::SetInstance(this); }

    CallLog log;
};

class RecordingBoss : public engine::Behaviour, public IBossBehaviour {
public:
    void Init(int hp, int damage, float speed, engine::Entity bossEntity, engine::World&) override {
        // Kept so a test can check which entity the boss was tied to; until Init runs it is a
        // default entity. The world argument is neither kept nor logged.
        entity = bossEntity;
        log.record("Init", hp, damage, speed);
    }
    void BeHit() override { log.record("BeHit"); }
    void GetCurHp(int current, int max) override { log.record("GetCurHp", current, max); }
    void Dead() override { log.record("Dead"); }
    void controlBossInviable(bool invincible) override { log.record("controlBossInviable", invincible); }
    void InitState(int state, int index, float x, float y) override { log.record("InitState", state, index, x, y); }
    void HitShield() override { log.record("HitShield"); }
    void controlBossShield(bool shielding) override { log.record("controlBossShield", shielding); }

    CallLog log;
    engine::Entity entity;
};

// Makes each boss object as "Boss<id>(Clone)" carrying a RecordingBoss.
class RecordingBossFactory : public engine::Behaviour, public IBossFactory {
public:
    // InsBoss(3) logs "InsBoss(3)" and makes an object called "Boss3(Clone)", the name under which
    // a test can find it.
    engine::Ref<engine::SceneObject> InsBoss(int id) override {
        log.record("InsBoss", id);
        return make("Boss" + std::to_string(id) + "(Clone)");
    }
    // The name is used as it comes: "Boss3" gives the same object name as id 3 but logs
    // "InsBoss(Boss3)". Both overloads add to count("InsBoss").
    engine::Ref<engine::SceneObject> InsBoss(const std::string& name) override {
        log.record("InsBoss", name);
        return make(name + "(Clone)");
    }
    // No entity is created here. A test that needs a living boss makes it first and stores it in
    // bossEntity; otherwise the caller gets a default entity.
    engine::Entity InsEntityBoss(int id, float x, float y, float z, float strength) override {
        log.record("InsEntityBoss", id, x, y, z, strength);
        return bossEntity;
    }

    void Install() { IBossFactory::SetInstance(this); }

    CallLog log;
    engine::Entity bossEntity;  // what InsEntityBoss returns

private:
    // Each call makes a new object, even for a name already used, so two requests for one boss
    // give two objects with the same name.
    static engine::Ref<engine::SceneObject> make(const std::string& name) {
        engine::SceneObject& object = engine::SceneObject::create(name);
        object.addComponent<RecordingBoss>();
        return object;
    }
};

class RecordingHeroJoystick : public engine::Behaviour, public IHeroJoystick {
public:
    void SetLimit(engine::Vec2 leftDown, engine::Vec2 rightUp) override {
        // The two corners are flattened into four numbers: left, bottom, right, top.
        log.record("SetLimit", leftDown.x, leftDown.y, rightUp.x, rightUp.y);
    }
    void CancleLimit() override { log.record("CancleLimit"); }
    void SetMoverPos(engine::Vec3 pos) override { log.record("SetMoverPos", pos.x, pos.y, pos.z); }
    engine::Vec2 LastAmount() const override { return lastAmount; }

    void Install() { IHeroJoystick::SetInstance(this); }

    CallLog log;
    // Starts as a full push along x, so code that takes a direction from the stick gets a non-zero
    // one without any setup.
    engine::Vec2 lastAmount{1, 0};
};

// A fake on a new scene object named `name`, registered as its service.
template <class Fake>
Fake& InstallFake(const char* name) {
    // The fake has to offer Install(), so this does not compile for RecordingHeroBase or
    // RecordingBoss; add those to an object directly. The returned reference is good only as long
    // as the new scene object lives.
    Fake& fake = engine::SceneObject::create(name).addComponent<Fake>();
    fake.Install();
    return fake;
}

}  // namespace game::testing
