#pragma once
// What the battle simulation and the battle world use of the battle interface
// (the HUD and its panels). UIManager implements it and registers itself when
// the battle scene makes it; outside a battle Instance() is null. Tests
// register a recording fake.

#include <functional>
#include <string>
#include <vector>

#include "battle/services/LvupItem.h"
#include "core/state/CardRef.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class IBattleUI {
public:
    virtual ~IBattleUI() = default;

    // Fields the battle reads.
    int passTime = 0;            // whole seconds on the fight clock
    engine::Vec2 Limit1;         // boss arena, lower-left
    engine::Vec2 Limit2;         // boss arena, upper-right
    engine::Vec3 bossFightMidPoint;  // hero position when the boss intro starts
    float BossStrength = 1;
    engine::Ref<engine::SceneObject> chancePanelGO;  // the revive panel
    // (x, y, 0) of the boss object when it was brought in; kept as a value, so
    // it stays readable after the object is gone.
    engine::Vec3 BossPoints;

    // The kill count, read back from the kill counter's text.
    virtual int DeadNum() const = 0;
    // ChangeUI.chance of the revive panel: 1 until the one revive offer opens.
    virtual int ReviveChance() const = 0;

    // The fight clock: passTime 0, a one-second tick (first at once) that
    // also starts the director's clock.
    virtual void LaunchUILogic() = 0;
    virtual void BossAppearUI(int bossID, float strength) = 0;
    virtual void BossHpChange(int curHp, int maxHp, int bossID) = 0;
    virtual void BossHpChange2(int curHp, int maxHp, const engine::Ref<engine::Transform>& bossTrans) = 0;
    virtual void BossDead() = 0;
    virtual void Boss4Dead(const engine::Ref<engine::Transform>& bossTrans) = 0;
    virtual void OnBossDead() = 0;
    virtual void ClearBoss() = 0;
    virtual void ControlWaring(bool flag) = 0;
    virtual void EnemyDead(int num) = 0;
    virtual void OpenTreasure(int n) = 0;
    virtual void InsBonusItems(float x, float y, float z) = 0;
    virtual void RefreshMana(float curMana) = 0;
    virtual void ManaDownToZero(std::function<void()> onDownFinish) = 0;
    virtual void AddExp(int curExp, int lvupExp, int curLv, int lastLvNeedExp, bool lvup) = 0;
    virtual void CallChanceWindow() = 0;
    virtual void CallGameOverWindow() = 0;
    virtual void CallGameWinWindow() = 0;

    // LvupController.Instance.CanUseList: what the level-up cards may still offer.
    virtual std::vector<LvupItem>& CanUseList() = 0;
    // A level-up card of that id taken without its panel (CardItem with uiC 0:
    // Init, then Lvup), as the developer keys do.
    virtual void ApplyCard(const std::string& itemID, int stars) = 0;

    static IBattleUI* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<IBattleUI> ui) { instance_ = ui; }

private:
    static inline CardRef<IBattleUI> instance_;
};

}  // namespace game
