#pragma once
// The player's account state on the client. Counters, progress and flags are
// static (one copy for the process); the inventory and the lobby's cards are
// fields of the one PlayerData object that GameData holds.

#include <map>
#include <string>
#include <vector>

#include "core/state/BackpackItemData.h"
#include "core/state/CardRef.h"
#include "core/state/IAchievementItem.h"
#include "core/state/IEquipCard.h"
#include "core/state/IMailItem.h"
#include "core/state/IMainTalentItem.h"
#include "core/state/IMissionItem.h"
#include "core/state/IRoleCard.h"
#include "core/state/ITalentItem.h"
#include "core/state/ItemData.h"
#include "core/state/PropsData.h"

namespace game {

struct LoginData;
struct StoreData;

class PlayerData {
public:
    // Lists of lobby cells. The cells belong to the lobby's scenes; the lists
    // hold weak handles, which test false once a cell is destroyed.
    using MailList = std::vector<CardRef<IMailItem>>;
    using MissionList = std::vector<CardRef<IMissionItem>>;
    using AchievementList = std::vector<CardRef<IAchievementItem>>;
    using TalentList = std::vector<CardRef<ITalentItem>>;
    using MainTalentList = std::vector<CardRef<IMainTalentItem>>;

    // Keys of the sort dictionaries.
    static constexpr int kNotDone = 0;  // unread mail, task not done
    static constexpr int kDone = 1;     // read mail, task done
    static constexpr int kRewarded = 2;

    // Above this a counter shows as "9999+"; from kThousandsFrom on in thousands.
    static constexpr int kShowTextMax = 9999999;
    static constexpr int kThousandsFrom = 10000;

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
    // The lobby's chapter list, element n - 1 for chapter n; empty until the lobby fills it.
    static inline std::vector<ItemData> AllLevelMap;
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
    static inline MailList ReadMail;
    static inline MailList UnReadMail;
    static inline MailList GotRewardMail;
    static inline MissionList DomeDaily;
    static inline MissionList UnDomeDaily;
    static inline MissionList GotDaily;
    static inline MissionList DomeWeekly;
    static inline MissionList UnDomeWeekly;
    static inline MissionList GotWeekly;
    static inline AchievementList DomeAch;
    static inline AchievementList UnDomeAch;
    static inline AchievementList GotAch;
    static inline int AttackAdd = 0;
    static inline int HpAdd = 0;
    static inline int BlockAdd = 0;
    static inline int HealAdd = 0;

    // Every static back to its start value (a new run of the game, tests).
    static void ResetStatics();

    std::vector<CardRef<IEquipCard>> AllEquips;
    std::vector<CardRef<IRoleCard>> AllRoles;
    std::vector<BackpackItemData> backpackItemDatas;
    MailList AllMail;
    // kNotDone -> UnReadMail, kDone -> ReadMail, kRewarded -> GotRewardMail (the static lists).
    std::map<int, MailList*> SortMail;
    // Every task cell made so far (each cell adds itself); the tab bar's red dot reads it.
    MissionList AllTask;
    MissionList AllDaily;
    MissionList AllWeekly;
    std::map<int, MissionList*> SortDaily;
    std::map<int, MissionList*> SortWeekly;
    AchievementList AllAch;
    std::map<int, AchievementList*> SortAch;
    TalentList AllTalents;
    MainTalentList AllMainTalents;
    MainTalentList AllMainTalentsLine;

    PlayerData();

    // A counter as buttons show it: up to 9999 in full, then "12.3k" (one
    // decimal, "," between thousands), above 9999999 "9999+".
    static std::string GetValueShowText(int value);
    // The first live equipment card with this inventory id, or nullptr.
    IEquipCard* GetEquipItem(int itemId) const;
    // Empties every mail list and leaves SortMail without entries.
    void ClearMail();
    // Empties the daily, weekly and achievement lists. AllTask keeps its live
    // cells (only destroyed ones are dropped); the sort dictionaries stay.
    void Clear();
    // Empties the talent lists and sets the four talent bonuses to 0.
    void TalentClear();

    // Builds the state from the stored login and store replies.
    void InitPlayerData(const LoginData& login, const StoreData& store);
    void InitAllItemDatas(const LoginData& login);
    // Recomputes HP, ATK and the battle's gear-skill list.
    static void UpdataAttributeData();
};

}  // namespace game
