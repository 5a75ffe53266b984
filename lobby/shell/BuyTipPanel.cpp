#include "lobby/shell/BuyTipPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void BuyTipPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<BuyTipPanel>(kPrefabPath, kRootName, "ui_buy");
}

void BuyTipPanel::awake() {
    instance_ = this;
}

void BuyTipPanel::OpenPanel(int tipType, int, int) {
    TipType = tipType;
    sceneObject().setActive(true);
}

void BuyTipPanel::OpenPanel(int tipType, int) {
    TipType = tipType;
    sceneObject().setActive(true);
}

void BuyTipPanel::OpenPanel(int tipType, const Reward&, int) {
    TipType = tipType;
    sceneObject().setActive(true);
}

void BuyTipPanel::OpenPanel(int tipType) {
    TipType = tipType;
    sceneObject().setActive(true);
}

void BuyTipPanel::OnClickBtnClose() {
    sceneObject().setActive(false);
}

void BuyTipPanel::OnClickBtnJump() {}

void BuyTipPanel::OnClickBtnBuy() {}

void BuyTipPanel::OnClickBtnAds() {}

void BuyTipPanel::Hide(int) {}

}  // namespace game
