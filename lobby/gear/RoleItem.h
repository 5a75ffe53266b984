#pragma once
// A character card: each owned hero is exactly one card, both the hero's model
// and its widget; display-only copies show in reward lists.

#include <string>
#include <vector>

#include "core/state/IRoleCard.h"
#include "core/state/QualityType.h"
#include "engine/scene/Behaviour.h"

namespace game {

class RoleItem : public engine::Behaviour, public IRoleCard {
public:
    static constexpr const char* kPrefabPath = "UI/RoleItem";
    static constexpr const char* kRootName = "RoleItem";

    // Registers the card template under kPrefabPath.
    static void RegisterPrefab();

    // IRoleCard.
    int ItemId() const override { return itemId_; }
    int HP() const override { return hp_; }
    int Dph() const override { return dph_; }
    std::vector<int> weaponSkills() const override { return weaponSkills_; }
    void Init(int itemId, const std::string& charId, int level, int qualityType) override;

    const std::string& CharId() const { return charId_; }
    int OrderId() const { return orderId_; }
    int Level() const { return level_; }
    ::game::QualityType QualityType() const { return qualityType_; }

    // The hero can be upgraded with what the player holds.
    bool CanUpgrade() const;
    // Switches the card's press on or off.
    void setBtnClick(bool on);

protected:
    int itemId_ = 0;
    std::string charId_;
    int orderId_ = 0;
    int level_ = 0;
    ::game::QualityType qualityType_ = ::game::QualityType::Q10;
    int hp_ = 0;
    int dph_ = 0;
    std::vector<int> weaponSkills_;
    bool btnClick_ = true;
};

}  // namespace game
