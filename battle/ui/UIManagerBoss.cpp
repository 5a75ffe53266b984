// The boss sequence and the boss health bar. Until the boss bar lands the
// entries only keep what the battle reads back, so a fight with bosses runs.

#include "battle/ui/UIManager.h"

namespace game {

void UIManager::BossAppearUI(int bossID, float strength) {
    curBossID = bossID;
    BossStrength = strength;
}

void UIManager::BossHpChange(int, int, int) {}

void UIManager::BossHpChange2(int, int, const engine::Ref<engine::Transform>&) {}

void UIManager::BossDead() {}

void UIManager::Boss4Dead(const engine::Ref<engine::Transform>&) {}

void UIManager::OnBossDead() {}

void UIManager::ClearBoss() {}

void UIManager::InsBonusItems(float, float, float) {}

}  // namespace game
