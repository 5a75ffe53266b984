// The boss sequence and the boss health bar: warning, boss HUD, the arena
// fenced around the hero, the boss brought in; the bar with its trailing
// preview while the boss lives; the HUD back after its death. All on game
// time, so a level-up or the pause panel holds the sequence.

#include <string>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IHeroJoystick.h"
#include "battle/services/ILevelManager.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleWorld.h"
#include "battle/ui/UIManager.h"
#include "core/audio/SoundManager.h"
#include "core/common/GameDebug.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {
namespace {

// Runs a boss round as a chain of named timers: BossAppearUI starts the warning, BossWarningEnd
// swaps it for the banner, ShowBossHud turns the screen over to the boss, and BossAppear and
// BuildBossArena place boss and fences. The steps hand data on through members: curBossID and
// BossStrength are set at the start and read when the boss is made, and bossPos must be set before
// the arena is built. While the boss lives, the two hit handlers set the health bar and then call
// FollowPreview. OnBossDead gives back the top UI and the clock.
constexpr int kWarningSound = 19;
constexpr int kFightMusic = 0;
constexpr int kBossMusic = 1;
constexpr const char* kBossWarningTimer = "BossWarningEnd";
constexpr const char* kBossHudTimer = "ShowBossHud";
constexpr const char* kBossStepTimer = "BossSteps";
constexpr const char* kAppearFx = "Fx/FX_BossChu";
constexpr float kBossAboveHero = 1.5f;
constexpr float kAppearFxBelowBoss = 0.5f;

// Arenas: the open map is fenced all round the hero, the others top and bottom only.
constexpr int kOpenMap = 1;
constexpr float kOpenHalfWidth = 5.6f;
constexpr float kOpenHalfHeight = 4;
constexpr float kNarrowHalfWidth = 3;
constexpr float kNarrowHalfHeight = 3;
// Nineteen posts make 18 steps of 0.35, which is 6.3 units: enough to span the narrow width of 6,
// with the last post 0.3 past the right limit.
constexpr int kNarrowFences = 19;
constexpr float kFenceStep = 0.35f;
constexpr float kFenceZ = -1;
constexpr int kSplittingBoss = 4;

// The bonus effects of a dead boss: spread, wait, then chase the hero.
constexpr const char* kBonusFx = "Fx/FX_RZ_TY_ZB_random";
constexpr const char* kBonusChipFx = "Fx/FX_RZ_TY_ZB_random_Chip";
constexpr float kBonusSpreadSeconds = 0.5f;
constexpr float kBonusWaitSeconds = 1;
constexpr float kBonusSpeed = 6;
constexpr float kBonusCatchDistance = 0.2f;

void PlaySound(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(id);
}

void PlayMusic(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlayBGM(id);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

// Flies its object at the hero once its wait is over; gone within reach.
class BonusFlight : public engine::Behaviour {
public:
    // Counts from creation: 0.5 s of spreading and 1 s of hanging still, so the chase starts at
    // 1.5 s.
    float wait = kBonusSpreadSeconds + kBonusWaitSeconds;

protected:
    void update() override {
        wait -= engine::Time::deltaTime();
        if (wait > 0) return;
        const auto* hero = IBattleHeroManager::Instance();
        if (!hero) {
            // Nobody to fly to: the effect would stay for good.
            engine::destroy(sceneObject());
            return;
        }
        engine::Transform& t = transform();
        const engine::Vec3 at = t.position();
        const engine::Vec3 to = hero->POS();
        const engine::Vec2 gap{to.x - at.x, to.y - at.y};
        const float distance = engine::Vec2::distance({at.x, at.y}, {to.x, to.y});
        if (distance < kBonusCatchDistance) {
            engine::destroy(sceneObject());
            return;
        }
        // Capped at the distance left, so a long frame cannot carry the effect past the hero: with
        // 0.3 to go, a 0.1 s frame allows 0.6 but moves 0.3. The division below cannot meet zero,
        // as a gap under 0.2 has already returned.
        const float step = std::min(distance, kBonusSpeed * engine::Time::deltaTime());
        t.setPosition({at.x + gap.x / distance * step, at.y + gap.y / distance * step, at.z});
    }
};

engine::Ref<engine::SceneObject> LaunchBonus(const char* path, engine::Vec3 from, float side) {
    engine::Ref<engine::SceneObject> fx = engine::Prefabs::instantiate(path);
    if (!fx) return fx;
    fx->transform().setPosition(from);
    // The tween is done after 0.5 s, a second before BonusFlight starts to move the object, so the
    // two do not fight over its position.
    engine::tween::move(fx->transform(), {from.x + side, from.y + 1, from.z}, kBonusSpreadSeconds);
    fx->addComponent<BonusFlight>();
    return fx;
}

}  // namespace

// Works out limits and fence posts without changing the HUD; BuildBossArena applies them. limit1
// is the lower left corner and limit2 the upper right.
UIManager::BossArena UIManager::ArenaFor(engine::Vec3 hero, int mapKind) {
    BossArena arena;
    const float bossX = hero.x;
    if (mapKind == kOpenMap) {
        arena.limit1 = {bossX - kOpenHalfWidth, hero.y - kOpenHalfHeight};
        arena.limit2 = {bossX + kOpenHalfWidth, hero.y + kOpenHalfHeight};
        // Each side ends with the first fence at or beyond the far corner.
        for (int k = 0;; ++k) {
            const float x = arena.limit1.x + kFenceStep * static_cast<float>(k);
            arena.fences.push_back({x, arena.limit1.y, kFenceZ});
            arena.fences.push_back({x, arena.limit2.y, kFenceZ});
            if (x >= arena.limit2.x) break;
        }
        for (int k = 0;; ++k) {
            const float y = arena.limit1.y + kFenceStep * static_cast<float>(k);
            arena.fences.push_back({arena.limit1.x, y, kFenceZ});
            arena.fences.push_back({arena.limit2.x, y, kFenceZ});
            // Here 22 steps give 7.7 of the 8 units, so the side runs on to k = 23 and its last
            // post stands 0.05 above limit2.
            if (y >= arena.limit2.y) break;
        }
        return arena;
    }
    // The narrow arena is centred on x = 0 whatever the hero's x, and follows the hero in height
    // alone.
    arena.limit1 = {-kNarrowHalfWidth, hero.y - kNarrowHalfHeight};
    arena.limit2 = {kNarrowHalfWidth, hero.y + kNarrowHalfHeight};
    for (int k = 0; k < kNarrowFences; ++k) {
        const float x = -kNarrowHalfWidth + kFenceStep * static_cast<float>(k);
        arena.fences.push_back({x, arena.limit1.y, kFenceZ});
        arena.fences.push_back({x, arena.limit2.y, kFenceZ});
    }
    return arena;
}

// Keeps id and strength for the later steps, since the boss is not made until BuildBossArena, and
// stops the clock until OnBossDead starts it again.
void UIManager::BossAppearUI(int bossID, float strength) {
    BossStrength = strength;
    PlaySound(kWarningSound);
    curBossID = bossID;
    StopClockTick();
    SetShown(bossComingGO, true);
    invoke(kBossWarningTimer, kBossWarningSeconds, [this] { BossWarningEnd(); });
}

void UIManager::BossWarningEnd() {
    SetShown(bossComingGO, false);
    GameDebug::LogShowy("关闭特效");
    SetShown(bossComingGO2, true);
    invoke(kBossHudTimer, kBossBannerSeconds, [this] { ShowBossHud(); });
}

void UIManager::ShowBossHud() {
    PlayMusic(kBossMusic);
    if (auto* spawner = ISpawner::Instance()) spawner->ClearAllEnemies();
    auto* hp = hpImage.get();
    auto* preview = hpPreviewImage.get();
    // Both bars start empty. The health bar then fills over kBossBarFillSeconds, and the preview
    // jumps to full when that is done.
    if (hp) hp->setFillAmount(0);
    if (preview) preview->setFillAmount(0);
    SetShown(bossHpGO, true);
    ControlTopUI(false);
    if (auto* text = nameText.get()) {
        const auto* row = static_boss_attribute::GetTable(curBossID);
        text->setText(row ? row->EnglishName : std::string());
    }
    // Both inner calls have the same delay and are queued in this order because BuildBossArena
    // reads the bossPos that BossAppear writes.
    invoke(kBossStepTimer, kBossHudToAppear, [this] {
        invoke(kBossStepTimer, kBossAppearDelay, [this] { BossAppear(); });
        invoke(kBossStepTimer, kBossAppearDelay, [this] { BuildBossArena(); });
    });
    if (!hp) return;
    // A drain left over from an earlier boss would go on moving the preview, and an isFollowing
    // left true would make FollowPreview turn hits away once the count is high enough.
    followTc.kill();
    recFollowTimes = 0;
    isFollowing = false;
    engine::Ref<engine::Image> previewRef = preview;
    engine::tween::fill(*hp, 1.0f, kBossBarFillSeconds)
        .setEase(engine::Ease::Linear)
        .onComplete([previewRef] {
            if (auto* bar = previewRef.get()) bar->setFillAmount(1);
        });
}

// With no hero the origin stands in. For a hero at (2, 3) the boss point is (2, 4.5) and the
// effect appears at (2, 4).
void UIManager::BossAppear() {
    SetShown(bossComingGO2, false);
    const auto* hero = IBattleHeroManager::Instance();
    const engine::Vec3 heroPos = hero ? hero->POS() : engine::Vec3{};
    bossFightMidPoint = heroPos;
    bossPos = {heroPos.x, heroPos.y + kBossAboveHero, 0};
    bossAppearFx = engine::Prefabs::instantiate(kAppearFx);
    if (auto* fx = bossAppearFx.get())
        fx->transform().setPosition({bossPos.x, bossPos.y - kAppearFxBelowBoss, 0});
}

void UIManager::BuildBossArena() {
    const auto* hero = IBattleHeroManager::Instance();
    const engine::Vec3 heroPos = hero ? hero->POS() : engine::Vec3{};
    const auto* level = ILevelManager::Instance();
    const int mapKind = level ? level->mapKind : kOpenMap;
    if (mapKind == kOpenMap) GameDebug::LogShowy("生成栅栏1:");
    // The arena is centred on the boss, which stands over the hero.
    const BossArena arena = ArenaFor({bossPos.x, heroPos.y, heroPos.z}, mapKind);
    Limit1 = arena.limit1;
    Limit2 = arena.limit2;
    if (auto* spawner = ISpawner::Instance()) {
        for (const engine::Vec3& fence : arena.fences) spawner->SpawnFence(fence);
    }
    if (auto* joystick = IHeroJoystick::Instance()) joystick->SetLimit(Limit1, Limit2);

    auto* factory = IBossFactory::Instance();
    if (!factory) {
        GameDebug::LogError("boss round without a boss factory: no boss " + std::to_string(curBossID));
        return;
    }
    bossGO = factory->InsBoss(curBossID);
    const engine::Entity entity =
        factory->InsEntityBoss(curBossID, bossPos.x, bossPos.y, bossPos.z, BossStrength);
    engine::SceneObject* boss = bossGO.get();
    if (!boss) {
        GameDebug::LogError("no boss object for boss " + std::to_string(curBossID));
        return;
    }
    bossTrans = &boss->transform();
    boss->transform().setPosition(bossPos);
    BossPoints = {bossPos.x, bossPos.y, 0};
    IBossBehaviour* behaviour = BossBehaviour(&boss->transform());
    const auto* row = static_boss_attribute::GetTable(curBossID);
    if (!behaviour || !row) return;
    const int round = level ? level->curIndex : 0;
    // Health and damage grow with the round: a row with Hp 1000 and HpAdd 200 gives 1400 at round
    // 2. Ms1 is held as text, and 0 is used when it does not parse.
    behaviour->Init(row->Hp + round * row->HpAdd, row->Dph + round * row->DphAdd,
                    VaskAlgo::TryParseFloat(row->Ms1).value_or(0), entity, BattleWorld::Default().world());
    if (curBossID == kSplittingBoss) behaviour->InitState(1, 0, 0, 0);
}

IBossBehaviour* UIManager::BossBehaviour(engine::Transform* trans) const {
    return trans ? trans->sceneObject().getComponent<IBossBehaviour>() : nullptr;
}

// Flattens z to 0. Once bossTrans yields nothing, the last point recorded stays.
void UIManager::KeepBossPoints() {
    if (const auto* trans = bossTrans.get()) {
        const engine::Vec3 at = trans->position();
        BossPoints = {at.x, at.y, 0};
    }
}

// The bar is set before FollowPreview because that reads its fill as the aim. The cast keeps the
// fraction, 30 of 40 giving 0.75, and a maxHp of 0 shows an empty bar instead of dividing by zero.
// The boss is looked up by its clone's name, such as Boss2(Clone).
void UIManager::BossHpChange(int curHp, int maxHp, int bossID) {
    if (auto* bar = hpImage.get()) bar->setFillAmount(maxHp > 0 ? static_cast<float>(curHp) / maxHp : 0);
    FollowPreview();
    engine::SceneObject* boss = engine::SceneManager::find("Boss" + std::to_string(bossID) + "(Clone)");
    if (IBossBehaviour* behaviour = boss ? BossBehaviour(&boss->transform()) : nullptr) behaviour->BeHit();
}

// Takes the boss by its transform instead of by name, and also passes the health on to it after
// BeHit.
void UIManager::BossHpChange2(int curHp, int maxHp, const engine::Ref<engine::Transform>& trans) {
    if (auto* bar = hpImage.get()) bar->setFillAmount(maxHp > 0 ? static_cast<float>(curHp) / maxHp : 0);
    FollowPreview();
    if (IBossBehaviour* behaviour = BossBehaviour(trans.get())) {
        behaviour->BeHit();
        behaviour->GetCurHp(curHp, maxHp);
    }
}

// The preview waits after each hit and then drains toward the bar; a steady
// stream of hits would keep it waiting, so from the tenth hit without a
// catch-up it drains at once and is not restarted until it has arrived.
void UIManager::FollowPreview() {
    auto* preview = hpPreviewImage.get();
    const auto* hp = hpImage.get();
    if (!preview || !hp) return;
    recFollowTimes += 1;
    const float aim = hp->fillAmount();
    // An early hit replaces the tween and so starts the delay afresh with a newer aim; a tween
    // that gets to finish sets the count back to zero.
    if (recFollowTimes < kPreviewCatchUpHits) {
        followTc.kill();
        followTc = engine::tween::fill(*preview, aim, kPreviewSpeed)
                       .setSpeedBased()
                       .setEase(engine::Ease::Linear)
                       .setDelay(kPreviewDelay)
                       .onComplete([this] { recFollowTimes = 0; });
        return;
    }
    // The drain keeps the aim of the hit that started it. Hits that land meanwhile move the bar
    // but not this aim; the first hit after arrival counts as 1 and starts a delayed tween to the
    // newer value.
    if (isFollowing) return;
    isFollowing = true;
    followTc.kill();
    followTc = engine::tween::fill(*preview, aim, kPreviewSpeed)
                   .setSpeedBased()
                   .setEase(engine::Ease::Linear)
                   .onComplete([this] {
                       isFollowing = false;
                       recFollowTimes = 0;
                   });
}

// Tells the boss and puts the fight music back; the HUD stays in boss mode until OnBossDead.
void UIManager::BossDead() {
    if (IBossBehaviour* behaviour = BossBehaviour(bossTrans.get())) behaviour->Dead();
    PlayMusic(kFightMusic);
}

void UIManager::Boss4Dead(const engine::Ref<engine::Transform>& trans) {
    if (IBossBehaviour* behaviour = BossBehaviour(trans.get())) behaviour->Dead();
}

void UIManager::OnBossDead() {
    SetShown(bossHpGO, false);
    ControlTopUI(true);
    StartClockTick();
}

void UIManager::ClearBoss() {
    if (bossGO) engine::destroy(bossGO);
}

void UIManager::InsBonusItems(float x, float y, float z) {
    bonus1 = LaunchBonus(kBonusFx, {x, y, z}, -1);
    bonus2 = LaunchBonus(kBonusChipFx, {x, y, z}, 1);
}

}  // namespace game
