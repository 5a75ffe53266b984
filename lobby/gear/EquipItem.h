#pragma once
// An equipment card: each owned piece of equipment is exactly one card, both
// the item's model and its widget; display-only copies show in reward lists.

#include <string>
#include <vector>

#include "core/state/EquipType.h"
#include "core/state/IEquipCard.h"
#include "core/state/QualityType.h"
#include "engine/scene/Behaviour.h"

namespace game {

class EquipItem : public engine::Behaviour, public IEquipCard {
public:
    static constexpr const char* kPrefabPath = "UI/EquipItem";
    static constexpr const char* kRootName = "EquipItem";

    // Registers the card template under kPrefabPath.
    static void RegisterPrefab();

    // IEquipCard.
    int ItemId() const override { return itemId_; }
    ::game::EquipType EquipType() const override { return equipType_; }
    int Value() const override { return value_; }
    int ValueType() const override { return valueType_; }
    std::vector<int> weaponSkills() const override { return weaponSkills_; }
    void InitData(int itemId, const std::string& weaponId, bool isUse, int level, int qualityType,
                  bool inGameScene) override;

    const std::string& WeaponId() const { return weaponId_; }
    bool IsUse() const { return isUse_; }
    bool InGameScene() const { return inGameScene_; }
    int level() const { return level_; }
    ::game::QualityType QualityType() const { return qualityType_; }

    // Switches the card's press on or off.
    void setBtnClick(bool on);
    // Shows or hides the card's "can upgrade" arrow.
    void setImgUpActive(bool on);

protected:
    int itemId_ = 0;
    std::string weaponId_;
    bool isUse_ = false;
    bool inGameScene_ = false;
    int level_ = 0;
    ::game::QualityType qualityType_ = ::game::QualityType::Q10;
    ::game::EquipType equipType_ = ::game::EquipType::Necklace;
    int value_ = 0;
    int valueType_ = 0;
    std::vector<int> weaponSkills_;
    bool btnClick_ = true;
    bool imgUp_ = false;
};

}  // namespace game
