#pragma once
// The player's account state on the client. Counters, progress and flags are
// static (one copy for the process); the inventory and the lobby's cards are
// fields of the one PlayerData object that GameData holds.

#include <map>
#include <string>
#include <vector>

#include "core/state/BackpackItemData.h"
#include "core/state/CardRef.h"
#include "core/state/IEquipCard.h"
#include "core/state/IRoleCard.h"
#include "core/state/PropsData.h"

namespace game {

struct LoginData;
struct StoreData;

class PlayerData {
public:
    // Totals before any hero card exists (the first battle of a new player).
    static constexpr int kDefaultHP = 250;
    static constexpr int kDefaultATK = 115;

    // The ten tutorial keys, in order.
    static const std::vector<std::string>& NoviceGuideKeys();
    static std::map<std::string, int> FreshNoviceGuide();

    static inline int Coin = 0;
    static inline int Gem = 0;
    static inline int Energy = 0;
    static inline int PlayerLevel = 0;
    static inline int curExp = 0;
    static inline int totalExp = 0;  // experience needed for the account level
    static inline int NowSelectLevel = 0;
    static inline int LockLevelCount = 0;  // highest chapter unlocked
    static inline int NowUseRoleItemId = 0;
    static inline std::string NowUseRoleCharId;
    static inline CardRef<IRoleCard> NowUseRoleItem;
    static inline ::game::PropsData PropsData;
    static inline bool IsLockGrowthFund2 = false;
    static inline bool IsLockGrowthFund3 = false;
    static inline bool IsFristInit = true;
    static inline bool IsUnlockNewMap = false;
    // Tutorial flags by name, all ten keys from the start: 1 finished.
    static inline std::map<std::string, int> NoviceGuide = FreshNoviceGuide();
    static inline int HP = kDefaultHP;
    static inline int ATK = kDefaultATK;
    static inline int AttackAdd = 0;
    static inline int HpAdd = 0;
    static inline int BlockAdd = 0;
    static inline int HealAdd = 0;

    // Every static back to its start value (a new run of the game, tests).
    static void ResetStatics();

    std::vector<CardRef<IEquipCard>> AllEquips;
    std::vector<CardRef<IRoleCard>> AllRoles;
    std::vector<BackpackItemData> backpackItemDatas;

    // Builds the state from the stored login and store replies.
    void InitPlayerData(const LoginData& login, const StoreData& store);
    void InitAllItemDatas(const LoginData& login);
    // Recomputes HP, ATK and the battle's gear-skill list.
    static void UpdataAttributeData();
};

}  // namespace game
