#pragma once
// A stand-in for the battle interface until the HUD exists: it keeps the
// fight clock the director runs on (one tick a second, first at once,
// standing still from a boss's appearance to its death and for good at the
// fight's length), counts kills, and shows a plain debug readout of the fight
// with one button to leave it. The HUD replaces it.

#include <string>
#include <vector>

#include "battle/services/IBattleUI.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace app {

class BattleReadout : public engine::Behaviour, public game::IBattleUI {
public:
    static constexpr const char* kClockTimer = "clock";
    static constexpr const char* kLobbyScene = "Lobby";

    enum class Outcome { Fighting, Won, Lost };

    // IBattleUI
    int DeadNum() const override { return kills_; }
    int ReviveChance() const override { return 0; }
    void LaunchUILogic() override;
    void BossAppearUI(int bossID, float strength) override;
    void BossHpChange(int, int, int) override {}
    void BossHpChange2(int, int, const engine::Ref<engine::Transform>&) override {}
    void BossDead() override {}
    void Boss4Dead(const engine::Ref<engine::Transform>&) override {}
    void OnBossDead() override;
    void ClearBoss() override { boss_ = 0; }
    void ControlWaring(bool flag) override { warning_ = flag; }
    void EnemyDead(int num) override { kills_ = num; }
    void OpenTreasure(int) override {}
    void InsBonusItems(float, float, float) override {}
    void RefreshMana(float) override {}
    void ManaDownToZero(std::function<void()> onDownFinish) override;
    void AddExp(int, int, int curLv, int, bool) override { heroLevel_ = curLv; }
    void CallChanceWindow() override { CallGameOverWindow(); }
    void CallGameOverWindow() override;
    void CallGameWinWindow() override;
    std::vector<game::LvupItem>& CanUseList() override { return canUse_; }
    void ApplyCard(const std::string&, int) override {}

    // Ends the fight and goes back to the lobby (the results screens' way out).
    void Leave();

    Outcome outcome() const { return outcome_; }
    // The readout as shown.
    std::string Readout() const;

    engine::Ref<engine::Text> textReadout;
    engine::Ref<engine::Button> btnLeave;

protected:
    void awake() override;
    void update() override;

private:
    void startClock();

    int kills_ = 0;
    int boss_ = 0;  // the boss on the field, 0 for none
    bool warning_ = false;
    int heroLevel_ = 0;
    Outcome outcome_ = Outcome::Fighting;
    std::vector<game::LvupItem> canUse_;
};

}  // namespace app
