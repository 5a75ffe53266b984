#include "lobby/shop/ShopView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty view with its title.

namespace game {

void ShopView::RegisterPrefab() {
    LobbyScreens::RegisterEmptyView<ShopView>(kPrefabPath, kRootName, "ui_shop_title");
}

void ShopView::OpenShopToSpecificPos(float) {}

}  // namespace game
