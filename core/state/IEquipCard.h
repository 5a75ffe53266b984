#pragma once
// What the player state and the account layer use of the lobby's equipment card.

#include <string>
#include <vector>

#include "core/state/EquipType.h"

namespace game {

class IEquipCard {
public:
    virtual ~IEquipCard() = default;
    virtual int ItemId() const = 0;  // the inventory id
    virtual ::game::EquipType EquipType() const = 0;
    virtual int Value() const = 0;      // attribute value at the card's level
    virtual int ValueType() const = 0;  // 1 attack, anything else health
    virtual std::vector<int> weaponSkills() const = 0;
    // (Re)initialises the card and redraws it.
    virtual void InitData(int itemId, const std::string& weaponId, bool isUse, int level, int qualityType,
                          bool inGameScene) = 0;
};

}  // namespace game
