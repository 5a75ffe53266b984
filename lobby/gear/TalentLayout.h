#pragma once
// What the talent rows, core nodes and the view share: the row's size, the
// node button with its icon, the marker and unlock effect of a node, and the
// server's progress numbers.

#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "lobby/gear/CardLook.h"

namespace engine {
class Button;
class ParticleEffect;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class TalentLayout {
public:
    static constexpr float kRowWidth = 1040;
    static constexpr float kRowHeight = 240;
    static constexpr float kLineWidth = 14;
    static constexpr float kCoreX = 400;
    static constexpr engine::Vec2 kNodeSize{140, 140};
    static constexpr engine::Vec2 kIconSize{84, 84};
    // The icons' order: attack, health, damage reduction, healing.
    static constexpr const char* kBonusIcons[] = {"attack", "health", "block", "heal"};

    static constexpr engine::Vec2 RowSize() { return {kRowWidth, kRowHeight}; }
    // A button with the node's picture and its icon as child 0.
    static engine::Button& NodeButton(const char* name, engine::Transform& parent, engine::Vec2 at,
                                      const std::shared_ptr<const engine::Sprite>& picture);
    // The hidden ring of a node that can be unlocked.
    static engine::Transform& Marker(const char* name, engine::Transform& parent, engine::Vec2 at);
    static engine::ParticleEffect& UnlockEffect(const char* name, engine::Transform& parent, engine::Vec2 at);

    // The highest general and core talent the login reply says are unlocked.
    static int ServerGeneral();
    static int ServerCore();

    template <class T>
    static void SetShown(const engine::Ref<T>& object, bool shown) {
        CardLook::SetShown(object, shown);
    }
    static void SetShown(const engine::Ref<engine::Transform>& object, bool shown) {
        CardLook::SetShown(object.get(), shown);
    }
};

}  // namespace game
