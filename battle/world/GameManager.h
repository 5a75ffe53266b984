#pragma once
// The fight's life cycle in the battle scene "Game": starts the fight when
// the scene opens (tables, director, hero, then the fight itself), counts the
// kills, reacts to a boss's end, declares the win after the third boss, and
// clears or restarts the battle for the result screens. It owns no
// simulation: it sequences the director, the hero manager, the spawner, the
// joystick and the interface.
//
// The scene's other singletons must register before this one's awake, which
// runs the whole start: the scene builder adds GameManager last.

#include <string>

#include "battle/services/IGameManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ISpawner;

class GameManager : public engine::Behaviour, public IGameManager {
public:
    static constexpr const char* kBattleScene = "Game";
    static constexpr const char* kRootName = "Root";
    static constexpr const char* kHeroPreference = "HERO";
    static constexpr int kDefaultHero = 5;
    static constexpr int kFrameRate = 60;
    static constexpr int kBattleMusic = 0;

    // The battle scene's game manager; null outside it.
    static GameManager* Current() { return current_.get(); }

    // IGameManager
    void EnemyDead() override;
    void OnBossDead() override;
    void GameFinish() override;
    void EndGame() override;
    void RestartGame() override;

    void loadTab();
    void loadData();
    void BeginFight();
    void CleanAllObjects();

    // Shown (and activated) when the fight cannot start; bound by the scene.
    engine::Ref<engine::Text> textError;
    // Why the fight did not start; empty while it runs.
    const std::string& LoadError() const { return loadError_; }
    bool FightStarted() const { return fightStarted_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void resetGOs();
    void showLoadError(const std::string& text);

    std::string loadError_;
    bool fightStarted_ = false;

    static inline engine::Ref<GameManager> current_;
};

}  // namespace game
