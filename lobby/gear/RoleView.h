#pragma once
// The character list, reached from the equipment tab.

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "lobby/gear/RoleItem.h"

namespace game {

class RoleView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/RoleView";
    static constexpr const char* kRootName = "RoleView";

    static void RegisterPrefab();

    // The card template and the list the cards live in.
    std::string roleItemPre = RoleItem::kPrefabPath;
    engine::Ref<engine::RectTransform> rolesTra;
    // Holds the card of the hero in use, out of the list.
    engine::Ref<engine::Transform> Pool;

    // The list's order (1 by level).
    int sortIndex = 1;

    // Builds the hero cards from the inventory.
    void AddRoleItem();
    // The hero in use's texts; the hero shown; the upgrade effects.
    void RefreshRoleInfos();
    void RefreshShowRole();
    void PlayFxs();
    // A hero merge is possible.
    bool CanSyn() const;
};

}  // namespace game
