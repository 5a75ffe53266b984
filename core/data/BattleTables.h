/*
 * Declares the rows of the battle tables through column lists: each list is a macro that applies
 * its parameter C to a type and a name for every column, and the record macros receive that list
 * by name. Tables with the same layout share one row type, as monsters and bosses do, and so do
 * the twenty chapter directors and the three gold-challenge ones. The director lists are put
 * together from a common head and tail, so a change in either reaches both kinds. Many numbers are
 * kept as text and parsed only by their readers, so a malformed one need not show up at load time.
 */
#pragma once
// Record types of the tables that drive the battle. Columns are in file order.
// Texts marked "float text" hold a decimal number with a point, "number list"
// the runs of digits read by VaskAlgo::GetNumListFromString, "decimal text"
// a whole number; their readers parse them.

#include <string>

#include "core/data/TableSchema.h"
#include "core/data/baseTable.h"
#include "core/data/configTable.h"

namespace game {

// A declaration is enough here because battleRecordTypes only hands out pointers to it. Code that
// looks inside a record type needs the full definition. The pointers are const and the vector is
// returned by const reference, so callers can neither change the list nor the types through it.
class RecordType;

// Heroes 1 to 6; the hero in use is found by CharacterId.
#define GAME_STATIC_CHARACTER_ATTRIBUTE(C)                                     \
    C(int, OrderId)                                                            \
    C(std::string, CharacterId)                                                \
    C(std::string, Name)                                                       \
    C(std::string, ChineseName)                                                \
    C(int, StoreId)                                                            \
    C(int, RaceType)                                                           \
    C(int, Hp)                                                                 \
    C(int, Dph)                                                                \
    C(int, Crit)                                                               \
    C(std::string, CritDamage) /* float text */                                \
    C(int, SkillCost)                                                          \
    C(int, Weapon) /* OrderId of the main weapon in static_weapon_attribute */ \
    C(int, Skill)                                                              \
    C(int, GreenSkill) /* static_gearskill_data ids by quality colour */       \
    C(int, BlueSkill)                                                          \
    C(int, PurpleSkill)                                                        \
    C(int, GoldSkill)                                                          \
    C(int, RedSkill)                                                           \
    C(std::string, MoveSpeed) /* float text */                                 \
    C(int, ExpLevel)                                                           \
    C(std::string, ExpLevelPlus) /* float text */                              \
    C(int, CharacterDieSfx)                                                    \
    C(int, CharacterSpawnSfx)                                                  \
    C(int, SkillRecharge)
// Takes the list macro by its bare name, without arguments, so that the record macro can supply C
// itself. The order of the list is the order of the columns in the file: a column added, removed
// or moved here has to change in the table data as well, or the fields after it are read from the
// wrong place. Notes inside a list must use the block form, because the backslash joins the lines
// before comments are removed and a line comment would swallow every column after it.
GAME_RECORD(static_character_attribute, GAME_STATIC_CHARACTER_ATTRIBUTE)

// One row per weapon ("J001".."J009" main, "W001".."W009" secondary) and star.
#define GAME_STATIC_WEAPON_ATTRIBUTE(C)          \
    C(int, OrderId)                              \
    C(int, Star)                                 \
    C(std::string, WeaponId)                     \
    C(std::string, EnglishName)                  \
    C(std::string, ChineseName)                  \
    C(int, Quality)                              \
    C(int, Dph)                                  \
    C(int, DphAdd)                               \
    C(int, QuDphAdd)                             \
    C(int, QuDphAddPlus)                         \
    C(std::string, DpgRate) /* float text */     \
    C(int, DpgMutiply)                           \
    C(std::string, CD) /* float text, seconds */ \
    C(std::string, ON)                           \
    C(std::string, MoveSpeed) /* float text */   \
    C(int, ColliderSize)                         \
    C(std::string, Effect)                       \
    C(std::string, Skill)                        \
    C(std::string, SkillUpDesc)                  \
    C(int, PjId)                                 \
    C(int, IconID)
GAME_RECORD(static_weapon_attribute, GAME_STATIC_WEAPON_ATTRIBUTE)

// Passive buffs "F001".."F0010", one row per buff and star.
#define GAME_STATIC_BUFF_DATA(C) \
    C(int, OrderId)              \
    C(int, Star)                 \
    C(std::string, WeaponId)     \
    C(std::string, EnglishName)  \
    C(std::string, ChineseName)  \
    C(int, Quality)              \
    C(std::string, Skill)        \
    C(std::string, Attribute)    \
    C(int, IconID)
GAME_RECORD(static_buff_data, GAME_STATIC_BUFF_DATA)

#define GAME_STATIC_GEARSKILL_DATA(C)                            \
    C(int, OrderId)                                              \
    C(std::string, SkillDesc)                                    \
    C(std::string, SkillShortDESC)                               \
    C(std::string, SkillLongDESC)                                \
    C(int, SkillType) /* 1: lobby attribute bonus */             \
    C(int, EffectType)                                           \
    C(int, ExtraType1) /* for SkillType 1: 1 attack, 2 health */ \
    C(int, Param1)     /* percent */                             \
    C(int, Param2)                                               \
    C(std::string, Param3)                                       \
    C(std::string, Param4)
GAME_RECORD(static_gearskill_data, GAME_STATIC_GEARSKILL_DATA)

// Monsters and bosses share their 38 columns.
#define GAME_MONSTER_COLUMNS(C)                                              \
    C(int, OrderId)                                                          \
    C(std::string, CharacterId) /* sprite sheet */                           \
    C(std::string, EnglishName)                                              \
    C(std::string, ChineseName)                                              \
    C(int, Type)                                                             \
    C(int, Ad)                                                               \
    C(std::string, LevelAdd)                                                 \
    C(int, Hp)                                                               \
    C(int, HpAdd)                                                            \
    C(int, Dph)                                                              \
    C(int, DphAdd)                                                           \
    C(std::string, Crit)                                                     \
    C(std::string, CritDamage)                                               \
    C(std::string, React)                                                    \
    C(std::string, Ms1) /* float text, movement speed */                     \
    C(std::string, Ms2)                                                      \
    C(std::string, Hps)                                                      \
    C(int, PjId) /* 0 none, else the spawner's projectile template from 1 */ \
    C(int, PjATK)                                                            \
    C(int, PjATKadd)                                                         \
    C(std::string, PjSpeed)                                                  \
    C(std::string, ON)                                                       \
    C(int, PjReact)                                                          \
    C(std::string, Skill)                                                    \
    C(std::string, MoveKey)     /* number list, chapter maps */              \
    C(std::string, GoldmoveKey) /* number list, gold-challenge maps */       \
    C(int, MoveLen)                                                          \
    C(std::string, DeadKey)     /* number list */                            \
    C(std::string, GolddeadKey) /* number list */                            \
    C(int, DeadLen)                                                          \
    C(int, EffectType)                                                       \
    C(int, OnhitSfx)                                                         \
    C(int, MuzzleSfx)                                                        \
    C(int, CharacterDieSfx)                                                  \
    C(int, CharacterSpawnSfx)                                                \
    C(int, CharacterMaxlv)                                                   \
    C(std::string, Drop)  /* float list split at "|" */                      \
    C(std::string, Scale) /* float text */
GAME_TABLE_ROW(MonsterAttributeRow, GAME_MONSTER_COLUMNS)
GAME_RECORD_OF(static_monster_attribute, MonsterAttributeRow, GAME_MONSTER_COLUMNS)
GAME_RECORD_OF(static_boss_attribute, MonsterAttributeRow, GAME_MONSTER_COLUMNS)

// Wave directors: one row per round, in key order. The chapter directors have
// 18 columns; the gold-challenge ones add PaperNum after EventWave.
#define GAME_DIRECTOR_HEAD(C)                             \
    C(int, OrderId)                                       \
    C(std::string, Time)                                  \
    C(std::string, TimeGive) /* decimal text, KeepTime */ \
    C(int, MonsterTotal)                                  \
    C(int, MonsterGive) /* Budget */                      \
    C(int, DirectorTake)                                  \
    C(std::string, PathId)    /* number list */           \
    C(std::string, MonsterId) /* number list */           \
    C(int, SpecialMonster)                                \
    C(int, SpecialType)                                   \
    C(int, SpecialNum)                                    \
    C(int, EventWave)
#define GAME_DIRECTOR_TAIL(C)                        \
    C(int, RogueSpin)                                \
    C(std::string, MapKind) /* decimal text */       \
    C(std::string, Property1)                        \
    C(std::string, MonsterStrength) /* float text */ \
    C(int, Property3)               /* trap id */    \
    C(int, Property4)
#define GAME_LEVEL_DIRECTOR_COLUMNS(C) GAME_DIRECTOR_HEAD(C) GAME_DIRECTOR_TAIL(C)
#define GAME_3MINS_DIRECTOR_COLUMNS(C) GAME_DIRECTOR_HEAD(C) C(int, PaperNum) GAME_DIRECTOR_TAIL(C)
GAME_TABLE_ROW(LevelDirectorRow, GAME_LEVEL_DIRECTOR_COLUMNS)
GAME_TABLE_ROW(ChallengeDirectorRow, GAME_3MINS_DIRECTOR_COLUMNS)

#define GAME_LEVEL_DIRECTOR(n) \
    GAME_RECORD_OF(static_level_director##n, LevelDirectorRow, GAME_LEVEL_DIRECTOR_COLUMNS)
GAME_LEVEL_DIRECTOR(1)
GAME_LEVEL_DIRECTOR(2)
GAME_LEVEL_DIRECTOR(3)
GAME_LEVEL_DIRECTOR(4)
GAME_LEVEL_DIRECTOR(5)
GAME_LEVEL_DIRECTOR(6)
GAME_LEVEL_DIRECTOR(7)
GAME_LEVEL_DIRECTOR(8)
GAME_LEVEL_DIRECTOR(9)
GAME_LEVEL_DIRECTOR(10)
GAME_LEVEL_DIRECTOR(11)
GAME_LEVEL_DIRECTOR(12)
GAME_LEVEL_DIRECTOR(13)
GAME_LEVEL_DIRECTOR(14)
GAME_LEVEL_DIRECTOR(15)
GAME_LEVEL_DIRECTOR(16)
GAME_LEVEL_DIRECTOR(17)
GAME_LEVEL_DIRECTOR(18)
GAME_LEVEL_DIRECTOR(19)
GAME_LEVEL_DIRECTOR(20)
GAME_RECORD_OF(static_3mins_director1, ChallengeDirectorRow, GAME_3MINS_DIRECTOR_COLUMNS)
GAME_RECORD_OF(static_3mins_director2, ChallengeDirectorRow, GAME_3MINS_DIRECTOR_COLUMNS)
GAME_RECORD_OF(static_3mins_director3, ChallengeDirectorRow, GAME_3MINS_DIRECTOR_COLUMNS)

// Spawn paths by theme id.
#define GAME_STATIC_PATH_DATA(C)                                    \
    C(int, OrderId)                                                 \
    C(std::string, AoutputTime) /* float text, spawns per second */ \
    C(int, MonsterNum)
GAME_RECORD(static_path_data, GAME_STATIC_PATH_DATA)

// Experience gems; only Stone1..Stone4 of row 1 are read.
#define GAME_STATIC_ITEM_DIRECTOR(C)      \
    C(int, OrderId)                       \
    C(std::string, Time)                  \
    C(int, Stone1)                        \
    C(int, Stone2)                        \
    C(int, Stone3)                        \
    C(int, Stone4)                        \
    C(std::string, NormalMonsterDropRate) \
    C(std::string, NormalGreenStone)      \
    C(std::string, NormalbigGreenStone)   \
    C(std::string, NormalBlueStone)       \
    C(int, EliteMonsterDropRate)          \
    C(int, NormalYellowStone)             \
    C(std::string, BoxDropNum)            \
    C(std::string, BoxDropType)           \
    C(std::string, BoxDropRate)
GAME_RECORD(static_item_director, GAME_STATIC_ITEM_DIRECTOR)

// Chapters, keyed by chapter number.
#define GAME_STATIC_LEVEL_INFO(C) \
    C(int, OrderId)               \
    C(int, LevelId)               \
    C(std::string, Name)          \
    C(int, EnergyCost)
GAME_RECORD(static_level_info, GAME_STATIC_LEVEL_INFO)

// Gold-challenge levels.
#define GAME_STATIC_LEVEL_DATA(C) \
    C(int, OrderId)               \
    C(int, LevelId)               \
    C(int, Type)                  \
    C(std::string, GoldNum)       \
    C(std::string, KillNum)       \
    C(int, RewardBoss1)           \
    C(int, RewardBoss2)           \
    C(int, RewardBoss3)           \
    C(int, RewardComplete)
GAME_RECORD(static_level_data, GAME_STATIC_LEVEL_DATA)

// Sound effects by id; SfxId is the clip name under "Sounds/".
#define GAME_STATIC_SFX_TABLE(C) \
    C(int, OrderId)              \
    C(std::string, SfxId)        \
    C(std::string, Discrib)
GAME_RECORD(static_sfx_table, GAME_STATIC_SFX_TABLE)

// Named constants, found by the text of their OrderId ("14").
#define GAME_STATIC_CONFIG_VALUE(C) \
    C(int, OrderId)                 \
    C(int, Id)                      \
    C(std::string, Value)           \
    C(std::string, DESC)
GAME_CONFIG_RECORD(static_config_value, GAME_STATIC_CONFIG_VALUE)

#define GAME_STATIC_MONSTER_SKILL(C) \
    C(int, OrderId)                  \
    C(std::string, CharacterId)      \
    C(std::string, EnglishName)      \
    C(std::string, Behavior1)        \
    C(std::string, Behavior2)        \
    C(std::string, Skill)            \
    C(std::string, Hps)
GAME_RECORD(static_monster_skill, GAME_STATIC_MONSTER_SKILL)

#define GAME_STATIC_ROGUE_DIRECTOR(C) \
    C(int, OrderId)                   \
    C(std::string, Name)              \
    C(int, Exp)
GAME_RECORD(static_rogue_director, GAME_STATIC_ROGUE_DIRECTOR)

// The battle record types, in load order.
const std::vector<const RecordType*>& battleRecordTypes();

}  // namespace game
