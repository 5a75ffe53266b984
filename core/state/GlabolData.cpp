/*
 * Resets the shared battle settings, passes attack-speed changes on to the hero manager and turns
 * weapon numbers into content ids. A full reset goes through the per-fight one first, then
 * restores the fields that outlast a fight.
 */
#include "core/state/GlabolData.h"

#include <cstdio>

#include "core/state/IHeroManager.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"

namespace game {
namespace {

constexpr int kSecondaryWeaponFirst = 1;
constexpr int kSecondaryWeaponLast = 9;
constexpr int kMainWeaponFirst = 101;
constexpr int kMainWeaponLast = 109;

std::string ContentId(char letter, int number) {
    char buffer[16];
    // Pads the number with zeros to three digits, so 'W' and 7 give "W007".
    std::snprintf(buffer, sizeof buffer, "%c%03d", letter, number);
    return buffer;
}

}  // namespace

int GlabolData::HP() {
    return PlayerData::HP;
}
int GlabolData::ATK() {
    return PlayerData::ATK;
}

void GlabolData::RefreshData() {
    BulletScale = 0;
    BulletSpdPlus = 0;
    ReductionDmg = 0;
    ExpPlus = 0;
    HpRegen = 0;
    BulletLifeCirclePlus = 0;
    MoveSpeedLv = 0;
    MoreAckSpdLv = 0;
    MoreDmgLv = 0;
    MoreDmgPer = 0;
    InHexCheck = false;
}

void GlabolData::BulletCDLevel(int lv) {
    engine::Log::info(std::to_string(MoreAckSpdLv) + "  AAA " + std::to_string(lv));
    if (lv == MoreAckSpdLv) return;
    // Stored before the manager is called, so a read of the level during the rescale gets the new
    // one.
    MoreAckSpdLv = lv;
    if (auto* heroManager = IHeroManager::Instance()) {
        heroManager->TotalManaChange();
    } else {
        engine::Log::warning(
            "GlabolData: attack-speed level changed with no hero manager to rescale the charge");
    }
}

std::string GlabolData::GetWeaponNameByWeaponId(int weaponID) {
    if (weaponID >= kSecondaryWeaponFirst && weaponID <= kSecondaryWeaponLast)
        return ContentId('W', weaponID);
    if (weaponID >= kMainWeaponFirst && weaponID <= kMainWeaponLast) {
        // Main weapons are renumbered from 1: 103 - 101 + 1 is 3, which gives "J003".
        return ContentId('J', weaponID - kMainWeaponFirst + 1);
    }
    return {};
}

void GlabolData::ResetStatics() {
    // Clears the buff levels and the hexagon check, which are therefore not repeated below.
    RefreshData();
    BulletCD = 0;
    MirrorPos = {};
    WeaponSkillList.clear();
    GameTimeScale = 1;
    CurMapKind = kChapterMap;
    CurMapID = 1;
    Boss4State2Times = 0;
    Boss4State3Times = 0;
    Boss4FirstPosX = 0;
    OverrideZ = 0;
}

}  // namespace game
