#pragma once
// The lobby's main views; exactly one is shown at a time (LobbyUIController::OpenView).

namespace game {

enum class ViewType {
    Shop = 0,
    Equip = 1,
    Battle = 2,  // LobbyView: chapters and battle entry
    Base = 3,
    Function = 4,  // TalentView
    Role = 5,
    EquipSyn = 6,
    RoleSyn = 7,
    AniSyn = 8,
    GrowthFund = 9,
    Challenge = 10,
};

}  // namespace game
