/*
 * Declares the rows of the lobby tables as column lists, which the record macros turn into types
 * with one field per column. The same list supplies the columns that RecordTypeOf reports and the
 * parse follows, so a field and its place in the file are changed together, in one line. Tables
 * refer to each other by plain numbers or text, and nothing here checks that the row referred to
 * exists. A record declared here takes part in loading and in lookup by name only when
 * lobbyRecordTypes lists it too; that list keeps the order of the declarations.
 */
#pragma once
// Record types of the tables that the lobby and the account layer read.
// Columns are in file order.

#include <string>
#include <vector>

#include "core/data/TableSchema.h"
#include "core/data/baseTable.h"

namespace game {

// Declaring the name is enough here, because lobbyRecordTypes deals only in pointers to it. Code
// that calls a member through such a pointer, such as name() or parse(), needs
// core/data/RecordType.h as well, where the class is complete.
class RecordType;

// Gear and characters.

#define GAME_STATIC_GEAR_DATA(C)                                         \
    C(int, OrderId)                                                      \
    C(std::string, WeaponId) /* content id, the natural key */           \
    C(std::string, Name)     /* static_language_list keys */             \
    C(std::string, Desc)                                                 \
    C(std::string, ChineseName)                                          \
    C(std::string, ChineseDESC)                                          \
    C(int, Type)                                                         \
    C(int, Artifact)                                                     \
    C(int, GreenSkill) /* static_gearskill_data ids by quality colour */ \
    C(int, BlueSkill)                                                    \
    C(int, PurpleSkill)                                                  \
    C(int, GoldSkill)                                                    \
    C(int, RedSkill)                                                     \
    C(std::string, ImageId)                                              \
    C(int, Paper)
// Column order is the file format: strings vary in length, so a column moved, added or dropped
// shifts the reading of whatever follows it. With a WeaponId of 3 bytes, OrderId takes 4 bytes and
// WeaponId 2 + 3, so Name starts 9 bytes after OrderId does. Nine ints and six strings make a row
// at least 9 * 4 + 6 * 2 = 48 bytes long. Notes inside a list have to be block comments: the
// backslashes join the lines before comments are removed, so a // would swallow the columns after
// it.
GAME_RECORD(static_gear_data, GAME_STATIC_GEAR_DATA)

// Attribute curves by slot (Code, an EquipType) and quality (CharacterId, a QualityType).
#define GAME_STATIC_UPGRADE_DATA(C)            \
    C(int, OrderId)                            \
    C(int, Code)                               \
    C(int, CharacterId)                        \
    C(std::string, QualityDesc)                \
    C(int, BaseAtk)                            \
    C(int, UpgradeATK) /* per level above 1 */ \
    C(int, EvolveATK)                          \
    C(int, BaseHp)                             \
    C(int, UpgradeHp)                          \
    C(int, EvolveHp)                           \
    C(int, LevelCap)
GAME_RECORD(static_upgrade_data, GAME_STATIC_UPGRADE_DATA)

// An equipment card's attribute at a level: health when its row has a base
// health, otherwise attack.
struct GearAttribute {
    // The ValueType that gearAttributeAt gives when BaseHp is exactly 0. It is also the answer for
    // a row whose attack columns are 0, so this value alone does not show that the card adds any
    // attack; Value has to be looked at too.
    static constexpr int kAttack = 1;
    // The ValueType given for a nonzero BaseHp, whatever the attack columns hold. EvolveHp and
    // UpgradeHp do not take part in the choice: a row with BaseHp 0 and UpgradeHp 5 still yields
    // attack, and its health columns go unread.
    static constexpr int kHealth = 2;
    // Says which of the two constants above Value is to be read as. It has to stay the first data
    // member, because gearAttributeAt fills the struct by position, kind and then amount; both are
    // int, so swapping them would still compile and would exchange their meanings. The default
    // matches the fallback branch there, so an untouched GearAttribute reads as attack 0.
    int ValueType = kAttack;
    // The full amount at the level asked for, not the gain over the level before: with base 100,
    // evolve 20 and upgrade 5, level 3 holds 130, not 5. To show what one more level brings,
    // subtract two results taken from the same row, which leaves that row's upgrade column. The
    // sum is made in int, so the columns and the level have to be small enough for it to fit.
    int Value = 0;
};
// Levels count from 1, and the evolve amount is part of the result from level 1 on. A row with
// BaseHp 200, EvolveHp 50 and UpgradeHp 10 gives health 200 + 50 + 10 * 4 = 290 at level 5. When a
// row has both a base health and a base attack, only the health comes back. LevelCap is not
// consulted, so the caller decides how far a level may go; level 0 would come out one upgrade step
// below level 1. The caller also picks the row, by slot and quality, since the function sees only
// the one it is given.
GearAttribute gearAttributeAt(const static_upgrade_data& row, int level);

// Cost of each level: experience bottles for characters, drawings for gear.
#define GAME_LEVEL_COST_COLUMNS(C) \
    C(int, OrderId)                \
    C(int, Level)                  \
    C(int, Amount)                 \
    C(int, Gold)
// One row layout serves the two record types after it, so an edit to the list changes the format
// of both files at once, and both have to be rebuilt with it. They are still two separate types
// with a registry entry each: recordTypes picks its entries by type and would not compile if the
// two names meant the same one. Four ints make each row 16 bytes, with no text to vary the length.
// DayRewardRow and SevenDayRow further down are shared by two record types each in the same way.
GAME_TABLE_ROW(LevelCostRow, GAME_LEVEL_COST_COLUMNS)
GAME_RECORD_OF(static_character_upgrade, LevelCostRow, GAME_LEVEL_COST_COLUMNS)
GAME_RECORD_OF(static_gear_paper, LevelCostRow, GAME_LEVEL_COST_COLUMNS)

#define GAME_STATIC_COMBINE_FORMULA(C) \
    C(int, OrderId)                    \
    C(int, QualityId)                  \
    C(int, CostType)                   \
    C(int, CostNum)
GAME_RECORD(static_combine_formula, GAME_STATIC_COMBINE_FORMULA)

// Talents: keys 1..200 are the tree, 241..261 the rows found by evolve id.
#define GAME_STATIC_DNA_DATA(C)                   \
    C(int, OrderId)                               \
    C(int, EvolveId)                              \
    C(int, PlayerLevel) /* tier of the tree */    \
    C(int, Core)        /* 1 for a core talent */ \
    C(int, Gold)                                  \
    C(int, Dna)                                   \
    C(int, AttackAdd)                             \
    C(int, HpAdd)                                 \
    C(int, BlockAdd)                              \
    C(int, HealAdd)                               \
    C(int, CoreBuff)                              \
    C(std::string, Name)                          \
    C(std::string, Desc)
GAME_RECORD(static_dna_data, GAME_STATIC_DNA_DATA)

// Shop, draws and purchases.

#define GAME_STATIC_PRODUCT_DATA(C) \
    C(int, OrderId)                 \
    C(int, ProductId)               \
    C(int, ProductType)             \
    C(int, Index)                   \
    C(int, UnlockChapter)           \
    C(std::string, ProductName)     \
    C(std::string, ProductDESC)     \
    C(int, FreeTimes)               \
    C(int, FreeAdsTimes)            \
    C(int, CostId)                  \
    C(int, CostNum)                 \
    C(std::string, ShowBasePrice)   \
    C(std::string, ShowPrice)       \
    C(std::string, Google)          \
    C(std::string, Ios)             \
    C(int, Limit)                   \
    C(int, RefreshTime)             \
    C(std::string, Rebate)          \
    C(int, Reward)                  \
    C(std::string, Icon)            \
    C(std::string, RewardShow)      \
    C(int, ProductPriority)
GAME_RECORD(static_product_data, GAME_STATIC_PRODUCT_DATA)

#define GAME_STATIC_DRAWBOX_DATA(C)         \
    C(int, OrderId)                         \
    C(int, Id)                              \
    C(std::string, Name)                    \
    C(std::string, Desc)                    \
    C(int, Type)                            \
    C(int, CostKey)                         \
    C(int, CostId)                          \
    C(int, OneCostNum) /* crates 1 and 2 */ \
    C(int, TenCostNum) /* crate 3 */        \
    C(std::string, ImageId)                 \
    C(int, FreeInterval)                    \
    C(int, FreeTimes)                       \
    C(int, FreeAdsTimes)                    \
    C(int, DrawTimes)                       \
    C(int, ResetTime)                       \
    C(int, Reward)                          \
    C(int, GuaranteesTimes)                 \
    C(int, GuaranteesReward)                \
    C(int, GuaranteesQuality)               \
    C(int, GetGold)
GAME_RECORD(static_drawbox_data, GAME_STATIC_DRAWBOX_DATA)

#define GAME_STATIC_GOLD_PURCHASE(C) \
    C(int, OrderId)                  \
    C(int, GoldId)                   \
    C(std::string, GoldDesc)         \
    C(int, FreeInterval)             \
    C(int, FreeTimes)                \
    C(int, FreeAdsTimes)             \
    C(int, Cost)                     \
    C(int, RewardHours)
GAME_RECORD(static_gold_purchase, GAME_STATIC_GOLD_PURCHASE)

// Gem packs (ProductId is text here, unlike static_product_data).
#define GAME_STATIC_DIAMOND_DATA(C) \
    C(int, OrderId)                 \
    C(std::string, ProductId)       \
    C(std::string, ProductName)     \
    C(std::string, Google)          \
    C(std::string, Ios)             \
    C(int, Index)                   \
    C(std::string, ShowPrice)       \
    C(int, DiamondNum)              \
    C(int, DiamondExtraNum)         \
    C(std::string, Icon)
GAME_RECORD(static_diamond_data, GAME_STATIC_DIAMOND_DATA)

// Rewards and items.

// A reward group is every row with one RewardId, in key order.
#define GAME_STATIC_REWARD_DATA(C)                                \
    C(int, OrderId)                                               \
    C(int, RewardId)                                              \
    C(int, RewardType)                                            \
    C(int, ItemType)                                              \
    C(std::string, ItemId) /* for items, the text of an ItemId */ \
    C(int, ItemQuality)                                           \
    C(int, ItemMinNum)                                            \
    C(int, ItemMaxNum)                                            \
    C(int, DropRate)
GAME_RECORD(static_reward_data, GAME_STATIC_REWARD_DATA)

#define GAME_STATIC_ITEM_DATA(C)                               \
    C(int, OrderId)                                            \
    C(int, ItemId)                                             \
    C(std::string, ItemName)                                   \
    C(std::string, ItemNameDESC)                               \
    C(std::string, ItemDesc)                                   \
    C(std::string, ItemDescDESC)                               \
    C(int, Type)                                               \
    C(int, SubType)                                            \
    C(int, Quality)                                            \
    C(std::string, Pic)                                        \
    C(int, Reward)                                             \
    C(int, PatrolGold) /* minutes of patrol income per unit */ \
    C(int, PatrolExp)
GAME_RECORD(static_item_data, GAME_STATIC_ITEM_DATA)

// Patrol rates and chapter boxes, one row per chapter and box tier.
#define GAME_STATIC_AWARD_LEVEL(C)     \
    C(int, OrderId)                    \
    C(int, Level)                      \
    C(int, Sector) /* box tier 1..3 */ \
    C(int, RewardId)                   \
    C(int, RewardId1)                  \
    C(int, GoldPerMin)                 \
    C(int, RewardId2)                  \
    C(int, ExpPerMin)                  \
    C(int, EquipmentDrop)              \
    C(int, EquipmentDropInterval)      \
    C(int, PaperDrop)                  \
    C(int, PaperDropInterval)          \
    C(int, PillDrop)                   \
    C(int, PillDropInterval)
GAME_RECORD(static_award_level, GAME_STATIC_AWARD_LEVEL)

#define GAME_STATIC_ACCOUNT_LEVEL(C) \
    C(int, OrderId)                  \
    C(int, AccountLv)                \
    C(int, AccountExp)               \
    C(int, Reward)
GAME_RECORD(static_account_level, GAME_STATIC_ACCOUNT_LEVEL)

// Activities.

#define GAME_STATIC_MISSION_DATA(C) \
    C(int, OrderId)                 \
    C(int, TaskId)                  \
    C(int, TaskGroup)               \
    C(int, PreTask)                 \
    C(int, NextTask)                \
    C(int, ShowPriority)            \
    C(std::string, TaskText)        \
    C(std::string, DESC)            \
    C(int, Type)                    \
    C(int, TargetType)              \
    C(std::string, Target)          \
    C(int, Reward)                  \
    C(int, DailyPoint)              \
    C(int, WeeklyPoint)             \
    C(int, ResetTime)               \
    C(std::string, Goto)
GAME_RECORD(static_mission_data, GAME_STATIC_MISSION_DATA)

#define GAME_STATIC_MISSION_REWARD(C) \
    C(int, OrderId)                   \
    C(int, Type)                      \
    C(std::string, Point)             \
    C(std::string, Reward)            \
    C(int, ResetTime)
GAME_RECORD(static_mission_reward, GAME_STATIC_MISSION_REWARD)

#define GAME_DAY_REWARD_COLUMNS(C) \
    C(int, OrderId)                \
    C(int, Day)                    \
    C(int, Reward)
GAME_TABLE_ROW(DayRewardRow, GAME_DAY_REWARD_COLUMNS)
GAME_RECORD_OF(static_checkin_cum, DayRewardRow, GAME_DAY_REWARD_COLUMNS)
GAME_RECORD_OF(static_checkin_dailyreward, DayRewardRow, GAME_DAY_REWARD_COLUMNS)

#define GAME_STATIC_FUND_LEVEL(C) \
    C(int, OrderId)               \
    C(int, Level)                 \
    C(int, Reward1)               \
    C(int, Reward2)               \
    C(int, Reward3)
GAME_RECORD(static_fund_level, GAME_STATIC_FUND_LEVEL)

#define GAME_STATIC_MAIL_DATA(C) \
    C(int, OrderId)              \
    C(int, Day)                  \
    C(int, AwardType)            \
    C(int, Sum)                  \
    C(std::string, Text)         \
    C(std::string, Title)
GAME_RECORD(static_mail_data, GAME_STATIC_MAIL_DATA)

// Interface.

#define GAME_STATIC_LANGUAGE_LIST(C) \
    C(int, OrderId)                  \
    C(std::string, LanguageId)       \
    C(std::string, Zh)               \
    C(std::string, En)
GAME_RECORD(static_language_list, GAME_STATIC_LANGUAGE_LIST)

#define GAME_STATIC_SYSTEM_UNLOCK(C)                          \
    C(int, OrderId)                                           \
    C(int, SystemId)                                          \
    C(std::string, SystemName)                                \
    C(std::string, SystemDESC)                                \
    C(int, Chapter) /* open once LockLevelCount exceeds it */ \
    C(int, Level)   /* open once PlayerLevel reaches it */    \
    C(std::string, UnlockTips)                                \
    C(std::string, UnlockTipsDESC)
GAME_RECORD(static_system_unlock, GAME_STATIC_SYSTEM_UNLOCK)

// Loaded, read by no code.

#define GAME_SEVEN_DAY_COLUMNS(C) \
    C(int, OrderId)               \
    C(int, Day)                   \
    C(std::string, RewardId)      \
    C(std::string, Amount)
GAME_TABLE_ROW(SevenDayRow, GAME_SEVEN_DAY_COLUMNS)
GAME_RECORD_OF(static_award_7days, SevenDayRow, GAME_SEVEN_DAY_COLUMNS)
GAME_RECORD_OF(static_award_new7, SevenDayRow, GAME_SEVEN_DAY_COLUMNS)

#define GAME_STATIC_AWARD_DATA(C) \
    C(int, OrderId)               \
    C(std::string, AwardName)     \
    C(std::string, RewardId)      \
    C(std::string, PaperClass)    \
    C(std::string, HeroClass)     \
    C(std::string, GearClass)     \
    C(std::string, BoxClass)
GAME_RECORD(static_award_data, GAME_STATIC_AWARD_DATA)

#define GAME_STATIC_BOX_DATA(C)  \
    C(int, OrderId)              \
    C(std::string, BoxName)      \
    C(int, BoxId)                \
    C(std::string, BoxContent)   \
    C(std::string, SmallContent) \
    C(std::string, Quality)      \
    C(std::string, ContentNum)
GAME_RECORD(static_box_data, GAME_STATIC_BOX_DATA)

#define GAME_STATIC_FUND_DATA(C) \
    C(int, OrderId)              \
    C(int, FundId)               \
    C(int, IsFree)               \
    C(std::string, ShowPrice)    \
    C(std::string, Google)       \
    C(std::string, Ios)
GAME_RECORD(static_fund_data, GAME_STATIC_FUND_DATA)

#define GAME_STATIC_GROW_DATA(C) \
    C(int, OrderId)              \
    C(int, PlayerLevel)          \
    C(int, GrowFree)             \
    C(int, FreeAmount)           \
    C(int, GrowBuy1)             \
    C(int, Buy1Amount)           \
    C(int, GrowBuy2)             \
    C(int, Buy2Amount)
GAME_RECORD(static_grow_data, GAME_STATIC_GROW_DATA)

#define GAME_STATIC_GUIDE_LIST(C) \
    C(int, OrderId)               \
    C(std::string, GuideId)       \
    C(std::string, GuideDesc)
GAME_RECORD(static_guide_list, GAME_STATIC_GUIDE_LIST)

#define GAME_STATIC_PAPER_DATA(C) \
    C(int, OrderId)               \
    C(std::string, PaperName)     \
    C(int, PaperId)
GAME_RECORD(static_paper_data, GAME_STATIC_PAPER_DATA)

#define GAME_STATIC_PATROL_DATA(C) \
    C(int, OrderId)                \
    C(int, LevelPassed)            \
    C(int, LevelChallenge)         \
    C(int, PatrolGold)             \
    C(int, PatrolExp)              \
    C(int, RandomPaper)            \
    C(int, RandomGear)
GAME_RECORD(static_patrol_data, GAME_STATIC_PATROL_DATA)

#define GAME_STATIC_STORE_DATA(C)   \
    C(int, OrderId)                 \
    C(std::string, AwardName)       \
    C(std::string, RewardId)        \
    C(std::string, ClassId)         \
    C(int, RewardNum)               \
    C(std::string, PriceType)       \
    C(int, Price)                   \
    C(int, AdPrice)                 \
    C(int, AdType)                  \
    C(int, AdLimit)                 \
    C(int, AdTime)                  \
    C(std::string, ImageId)         \
    C(std::string, ImagebgId)       \
    C(std::string, GoogleproductId) \
    C(std::string, AdId)
GAME_RECORD(static_store_data, GAME_STATIC_STORE_DATA)

// The lobby record types, in load order.
const std::vector<const RecordType*>& lobbyRecordTypes();

}  // namespace game
