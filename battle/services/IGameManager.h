#pragma once
// What the interface, the bosses and the battle systems use of the fight's
// life cycle. GameManager implements it and registers itself with the scene.

#include "core/state/CardRef.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class IGameManager {
public:
    virtual ~IGameManager() = default;

    // Length of the fight clock in seconds; reaching it ends nothing by itself.
    static constexpr int GameTotalTime = 600;

    int enemyDeadNum = 0;
    engine::Ref<engine::Transform> Root;  // "Root": parent of loose effect objects

    // One enemy died: the kill count + 1, shown by the interface.
    virtual void EnemyDead() = 0;
    // A boss's death sequence ended.
    virtual void OnBossDead() = 0;
    virtual void GameFinish() = 0;
    // Clears every battle entity, the hero and the boss object, and every tween.
    virtual void EndGame() = 0;
    // Time scale 1, clears as EndGame does and loads the battle scene again.
    virtual void RestartGame() = 0;

    static IGameManager* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<IGameManager> game) { instance_ = game; }

private:
    static inline CardRef<IGameManager> instance_;
};

}  // namespace game
