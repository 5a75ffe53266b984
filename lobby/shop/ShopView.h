#pragma once
// The shop tab: daily goods, supply crates and gold packs in one scroll view.

#include "engine/scene/Behaviour.h"

namespace game {

class ShopView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ShopView";
    static constexpr const char* kRootName = "ShopView";

    static void RegisterPrefab();

    // Scrolls the shop to a normalised position.
    void OpenShopToSpecificPos(float pos);
};

}  // namespace game
