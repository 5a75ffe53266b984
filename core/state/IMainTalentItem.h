#pragma once
// The lobby's main-talent (or main-talent line) cell as the player state holds it: only kept in lists
// (weakly, so a cell destroyed with its scene is skipped) and cleared before its screen rebuilds them.

namespace game {

class IMainTalentItem {
public:
    virtual ~IMainTalentItem() = default;
};

}  // namespace game
