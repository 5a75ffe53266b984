#pragma once
// What the player state and the account layer use of the lobby's character card.

#include <string>
#include <vector>

namespace game {

class IRoleCard {
public:
    virtual ~IRoleCard() = default;
    virtual int ItemId() const = 0;                     // the inventory id
    virtual int HP() const = 0;                         // health at the card's level
    virtual int Dph() const = 0;                        // attack at the card's level
    virtual std::vector<int> weaponSkills() const = 0;  // gear-skill ids at the card's quality
    // (Re)initialises the card and redraws it.
    virtual void Init(int itemId, const std::string& charId, int level, int qualityType) = 0;
};

}  // namespace game
