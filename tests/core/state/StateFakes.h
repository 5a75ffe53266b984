#pragma once
// Lobby cells and a hero manager for player-state tests, as scene behaviours so
// that destroying them (or their scene) behaves as it does in the game.

#include <vector>

#include "core/state/IAchievementItem.h"
#include "core/state/IEquipCard.h"
#include "core/state/IHeroManager.h"
#include "core/state/IMailItem.h"
#include "core/state/IMissionItem.h"
#include "engine/scene/Behaviour.h"

namespace game::testing {

class FakeMailCell : public engine::Behaviour, public IMailItem {};
class FakeMissionCell : public engine::Behaviour, public IMissionItem {};
class FakeAchievementCell : public engine::Behaviour, public IAchievementItem {};

class FakeEquipCell : public engine::Behaviour, public IEquipCard {
public:
    explicit FakeEquipCell(int itemId) : itemId_(itemId) {}
    int ItemId() const override { return itemId_; }
    ::game::EquipType EquipType() const override { return ::game::EquipType::Necklace; }
    int Value() const override { return 0; }
    int ValueType() const override { return 1; }
    std::vector<int> weaponSkills() const override { return {}; }
    void InitData(int, const std::string&, bool, int, int, bool) override {}

private:
    int itemId_;
};

class RecordingHeroManager : public engine::Behaviour, public IHeroManager {
public:
    void TotalManaChange() override { ++manaChanges; }
    engine::Vec3 POS() const override { return pos; }

    int manaChanges = 0;
    engine::Vec3 pos{};
};

// A component T on a new object named `name`.
template <class T, class... Args>
T& Spawn(const char* name, Args&&... args) {
    return engine::SceneObject::create(name).addComponent<T>(std::forward<Args>(args)...);
}

}  // namespace game::testing
