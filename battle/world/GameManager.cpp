/*
 * Runs the start of a fight as a chain: awake loads the tables, loadData prepares the director and
 * the hero, and BeginFight sets the game going. A failing step stops the chain and leaves its
 * reason in loadError_ and on the error text. The later calls pass kills, boss deaths and the end
 * of the fight on to other services, most of which are skipped when they are not registered.
 */
#include "battle/world/GameManager.h"

#include <string>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/services/IHeroJoystick.h"
#include "battle/services/ISpawner.h"
#include "battle/world/LevelManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr int kRestartTildes = 44;

}  // namespace

void GameManager::awake() {
    engine::Time::setTargetFrameRate(kFrameRate);
    if (engine::SceneObject* root = engine::SceneManager::find(kRootName)) Root.reset(&root->transform());
    // A second manager destroys its own object and returns before it registers as the service or
    // loads anything, so the first one keeps running the fight.
    if (current_ && current_.get() != this) {
        engine::destroy(sceneObject());
        return;
    }
    current_.reset(this);
    IGameManager::SetInstance(this);
    loadTab();
}

void GameManager::onDestroy() {
    // The check keeps a duplicate's destruction from clearing the reference to the manager in
    // charge.
    if (current_.get() == this) current_.reset();
}

void GameManager::loadTab() {
    // loadData is handed over as the continuation; a false result is reported with the failing
    // table's name when there is one.
    if (!TabManager::ThreadLoad([this] { loadData(); })) {
        const auto& failure = TabManager::Failure();
        showLoadError("The game tables could not be read" +
                      (failure ? ": " + failure->table : std::string()));
    }
}

void GameManager::loadData() {
    LevelManager* level = LevelManager::Current();
    if (!level) {
        showLoadError("The battle scene has no level director");
        return;
    }
    // The rounds are checked before the hero is made, so a map without rounds stops here with no
    // hero in the scene.
    if (!level->InitLogKeepers()) {
        showLoadError("No rounds for map " + std::to_string(GlabolData::CurMapID) + " of kind " +
                      std::to_string(GlabolData::CurMapKind) + ": the fight cannot start");
        return;
    }
    const int heroId = engine::Preferences::instance().getInt(kHeroPreference, kDefaultHero);
    if (IBattleHeroManager* hero = IBattleHeroManager::Instance()) hero->InsHero(heroId);
    BeginFight();
}

// The kill count is reset before the interface launches, and curLv before BeginPlay, so that both
// start from fresh values.
void GameManager::BeginFight() {
    engine::Time::setTimeScale(GlabolData::GameTimeScale);
    GlabolData::RefreshData();
    enemyDeadNum = 0;
    fightStarted_ = true;
    if (IBattleUI* ui = IBattleUI::Instance()) ui->LaunchUILogic();
    if (LevelManager* level = LevelManager::Current()) {
        level->curLv = 0;
        level->BeginPlay();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(kBattleMusic);
}

void GameManager::EnemyDead() {
    // Counted first, so the interface receives a total that includes this kill.
    enemyDeadNum += 1;
    if (IBattleUI* ui = IBattleUI::Instance()) ui->EnemyDead(enemyDeadNum);
}

void GameManager::OnBossDead() {
    if (ISpawner* spawner = ISpawner::Instance()) spawner->ClearAllEnemies();
    if (IBattleUI* ui = IBattleUI::Instance()) ui->OnBossDead();
    if (IHeroJoystick* joystick = IHeroJoystick::Instance()) joystick->CancleLimit();
    // The director hears last, after the remaining enemies are cleared and the interface and
    // joystick have been told.
    if (LevelManager* level = LevelManager::Current()) level->OnBossDead();
}

void GameManager::GameFinish() {
    engine::Log::info("GameFinish");
    if (IBattleUI* ui = IBattleUI::Instance()) ui->CallGameWinWindow();
}

// Clears the battle but stays in the scene, whereas RestartGame also reloads it.
void GameManager::EndGame() {
    CleanAllObjects();
    engine::TweenManager::instance().killAll();
}

void GameManager::CleanAllObjects() {
    if (ISpawner* spawner = ISpawner::Instance()) spawner->ClearAllEntities();
    if (IBattleHeroManager* hero = IBattleHeroManager::Instance()) hero->DestroyHero();
    if (IBattleUI* ui = IBattleUI::Instance()) ui->ClearBoss();
}

void GameManager::RestartGame() {
    // Undoes the scale set in BeginFight, which sets it again when the reloaded scene starts its
    // fight.
    engine::Time::setTimeScale(1);
    CleanAllObjects();
    resetGOs();
}

void GameManager::resetGOs() {
    // The tween manager is a singleton, so tweens are dropped before the objects they move are
    // replaced with the scene.
    engine::TweenManager::instance().killAll();
    engine::Log::info("重新开局" + std::string(kRestartTildes, '~'));
    engine::SceneManager::loadScene(kBattleScene);
}

// The reason is stored and logged even when no text is bound to show it.
void GameManager::showLoadError(const std::string& text) {
    loadError_ = text;
    engine::Log::error("GameManager: " + text);
    if (engine::Text* error = textError.get()) {
        error->setText(text);
        error->sceneObject().setActive(true);
    }
}

}  // namespace game
