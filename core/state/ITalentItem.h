#pragma once
// The lobby's talent-tree node cell as the player state holds it: only kept in lists (weakly,
// so a cell destroyed with its scene is skipped) and cleared before its screen
// rebuilds them.

namespace game {

class ITalentItem {
public:
    virtual ~ITalentItem() = default;
};

}  // namespace game
