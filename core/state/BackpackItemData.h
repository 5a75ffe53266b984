#pragma once
// One inventory entry (a character or a piece of equipment) on the client.

#include <string>

#include "core/state/BackpackItemType.h"
#include "core/state/EquipType.h"
#include "core/state/QualityType.h"

namespace game {

struct Backpack;

class BackpackItemData {
public:
    BackpackItemData() = default;
    BackpackItemData(int itemId, std::string nameId, int level, int count, BackpackItemType backpackItemType,
                     EquipType equipType, QualityType qualityType, int status)
        : ItemId(itemId),
          NameId(std::move(nameId)),
          Level(level),
          Count(count),
          EquipType(equipType),
          BackpackItemType(backpackItemType),
          QualityType(qualityType),
          Status(status) {}

    // Field by field from a server entry.
    static BackpackItemData FromBackpack(const Backpack& entry);

    int ItemId = 0;      // the server's inventory id
    std::string NameId;  // content id text (a character or gear id)
    int Level = 0;
    int Count = 0;
    ::game::EquipType EquipType = ::game::EquipType::Weapon;
    ::game::BackpackItemType BackpackItemType = ::game::BackpackItemType::Role;
    ::game::QualityType QualityType = ::game::QualityType::Q10;
    int Status = 0;  // 2 in use

    bool operator==(const BackpackItemData&) const = default;
};

}  // namespace game
