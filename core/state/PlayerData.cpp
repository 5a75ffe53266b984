#include "core/state/PlayerData.h"

namespace game {

const std::vector<std::string>& PlayerData::NoviceGuideKeys() {
    static const std::vector<std::string> keys = {
        "guide_control", "guide_character", "guide_talent",        "guide_3pick1",    "guide_1stdefeat",
        "guide_patrol",  "guide_shop",      "guide_goldchallenge", "guide_1st5pick1", "guide_2nd5pick1",
    };
    return keys;
}

std::map<std::string, int> PlayerData::FreshNoviceGuide() {
    std::map<std::string, int> flags;
    for (const auto& key : NoviceGuideKeys()) flags[key] = 0;
    return flags;
}

void PlayerData::ResetStatics() {
    Coin = Gem = Energy = PlayerLevel = curExp = totalExp = NowSelectLevel = LockLevelCount = 0;
    NowUseRoleItemId = 0;
    NowUseRoleCharId.clear();
    NowUseRoleItem = nullptr;
    PropsData = ::game::PropsData();
    IsLockGrowthFund2 = IsLockGrowthFund3 = IsUnlockNewMap = false;
    IsFristInit = true;
    NoviceGuide = FreshNoviceGuide();
    HP = kDefaultHP;
    ATK = kDefaultATK;
    AttackAdd = HpAdd = BlockAdd = HealAdd = 0;
}

}  // namespace game
