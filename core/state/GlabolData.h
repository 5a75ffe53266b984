#pragma once
// Settings the whole battle shares: the buff levels the level-up cards raise
// (reset at each fight's start), the gear skills the lobby derived, the
// fight's time scale, the map being played and values bosses share with the
// hero and the hit systems.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace game {

class GlabolData {
public:
    static inline int BulletScale = 0;    // buff "F001" (bullet size)
    static inline int BulletCD = 0;       // not read
    static inline int BulletSpdPlus = 0;  // buff "F003" (bullet speed)
    static inline int ReductionDmg = 0;   // buff "F004" (damage reduction)
    static inline int ExpPlus = 0;        // buff "F005" (experience bonus)
    static inline int HpRegen = 0;        // buff "F006" (health regeneration)
    static inline int BulletLifeCirclePlus = 0;
    static inline int MoveSpeedLv = 0;   // buff "F008" (move speed)
    static inline int MoreAckSpdLv = 0;  // attack-speed level ("F009"; "F002", "F0010" through BulletCDLevel)
    static inline int MoreDmgLv = 0;     // extra-damage level
    static inline float MoreDmgPer = 0;  // extra-damage fraction (the double-sword state)
    static inline bool InHexCheck = false;   // boss 7's rage: moves must stay inside its hexagon
    static inline engine::Vec3 MirrorPos{};  // centre of that hexagon
    // Gear skills of the equipped gear and hero that act in battle, ascending.
    static inline std::vector<int> WeaponSkillList;
    static inline float GameTimeScale = 1;  // the time scale of a running fight
    static inline int CurMapKind = 1;       // 1 chapter level, 2 gold challenge
    static inline int CurMapID = 1;         // the chapter, or the challenge stage 1 to 3
    static inline int Boss4State2Times = 0;
    static inline int Boss4State3Times = 0;
    static inline float Boss4FirstPosX = 0;
    static inline float OverrideZ = 0;  // depth written by boss 6, read by the hero's movement

    // Map kinds.
    static constexpr int kChapterMap = 1;
    static constexpr int kGoldChallengeMap = 2;

    // The player's totals.
    static int HP();
    static int ATK();

    // A fight begins: every buff level, the extra damage and the hexagon
    // check back to 0; the map, gear skills, time scale and boss values stay.
    static void RefreshData();
    // Logs the old and new attack-speed level; a different level is stored
    // and the hero manager rescales the main weapon's charge time.
    static void BulletCDLevel(int lv);
    // 1..9 -> "W001".."W009", 101..109 -> "J001".."J009", else "".
    static std::string GetWeaponNameByWeaponId(int weaponID);

    // Every field back to its default (a new run of the game, tests).
    static void ResetStatics();
};

// Depth layers (no users yet).
enum class GameLayer : std::int32_t {
    LayerF100 = -100,
    LayerF50 = -50,
    LayerF1 = -1,
    LayerZero = 0,
    Layer1 = 1,
    Layer2 = 2,
    Layer10 = 10,
    Layer20 = 20,
};

class LayerData {};

}  // namespace game
