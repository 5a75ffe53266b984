/*
 * Filters the stored level-clearing reply down to what this fight earned, judged by its kills and
 * bosses.
 */
#include "battle/services/PickUpData.h"

#include "account/AccountManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/services/ILevelManager.h"

namespace game {

namespace {
constexpr int kBossesToWin = 3;
}

void PickUpData::GetReward() {
    const ILevelManager* level = ILevelManager::Instance();
    const int bossIndex = level ? level->BossIndex : 0;
    result = bossIndex == kBossesToWin ? 1 : 0;
    // Reset before the early return, so without a reply nothing from an earlier battle remains.
    gold = 0;
    exp = 0;
    backpacks.clear();
    const auto& reply = AccountManager::Instance().LevelClearingData;
    if (!reply) return;
    const Reward& reward = reply->body.reward;
    const IBattleUI* ui = IBattleUI::Instance();
    if (ui && ui->DeadNum() != 0) gold = reward.gold;
    if (result == 1) exp = reward.exp;
    // Two bosses down give items but no exp; three give both.
    if (bossIndex != 0) backpacks = reward.backpack;
}

}  // namespace game
