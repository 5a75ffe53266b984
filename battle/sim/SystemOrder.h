#pragma once
// The one fixed order of the battle's simulation systems. Every system of the
// battle is listed here, once, with its thread and the orderings it declares;
// the step runs them top to bottom, then plays back the command buffer.
//
//  1. positions of the hero and the bosses first;
//  2. enemy and bullet movement (flags a hit sets act from the next frame);
//  3. hero weapon motion, so the damage passes see this frame's weapon places;
//  4. the damage passes;
//  5. what the damage passes decide: deaths, drops, dead fences, late ranges;
//  6. bullets against the hero and the weapons;
//  7. gems, pickups and hazards;
//  8. hit reactions, digits and crit marks (the flash starts in the frame of the hit);
//  9. entity links and lifetimes;
// 10. sprite frames, then the sprite batches of the frame.
//
// A system that is not built yet stands in the step as a no-op of the same
// name, so the order and the declared orderings hold from the first day.

#include <array>
#include <memory>
#include <string_view>

namespace engine {
class System;
class SystemGroup;
}  // namespace engine

namespace game {

enum class SystemThread { Main, Parallel };

using SystemFactory = std::unique_ptr<engine::System> (*)();

struct SystemSlot {
    std::string_view name;
    SystemThread thread;
    // Systems this one must follow (the orderings the battle relies on).
    std::array<std::string_view, 2> after;
    SystemFactory make;  // null result: not built yet
};

inline constexpr std::size_t kBattleSystemCount = 35;

// In step order.
const std::array<SystemSlot, kBattleSystemCount>& BattleSystemOrder();

// Adds every battle system to the group in the fixed order; systems not built
// yet are no-ops under their name.
void AddBattleSystems(engine::SystemGroup& group);

}  // namespace game
