#pragma once
// Pieces the shop's cards are built from: a card that is its own button,
// labels that let taps through, the red dot, and the shop's colours.

#include <string>

#include "engine/base/Math.h"

namespace engine {
class Component;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ShopCardParts {
public:
    static constexpr engine::Color kDailyColor{0.20f, 0.25f, 0.38f, 1};
    static constexpr engine::Color kGoldColor{0.33f, 0.26f, 0.14f, 1};
    static constexpr engine::Color kPriceColor{0.13f, 0.16f, 0.24f, 1};
    static constexpr engine::Color kFreeColor{0.20f, 0.55f, 0.30f, 1};
    static constexpr engine::Color kGemButtonColor{0.22f, 0.40f, 0.66f, 1};
    static constexpr engine::Color kKeyButtonColor{0.45f, 0.35f, 0.62f, 1};
    static constexpr engine::Color kSoftText{0.78f, 0.82f, 0.92f, 1};
    static constexpr const char* kVideoSprite = "Sprite/video";
    static constexpr const char* kGemSprite = "Sprite/gem";

    static engine::RectTransform& Rect(engine::SceneObject& object);
    // Shows or hides the object (or the object of the component); nothing when unset.
    static void Show(engine::SceneObject* object, bool shown);
    static void Show(const engine::Component* component, bool shown);
    // A card's root: a coloured image that is also its button (under `parent`, or a root).
    static engine::SceneObject& CardRoot(const char* name, engine::Transform* parent, engine::Vec2 size,
                                         engine::Color color);
    // A text that takes no taps.
    static engine::Text& Label(const char* name, engine::Transform& parent, engine::Vec2 position,
                               engine::Vec2 size, std::string content, int fontSize,
                               engine::Color color = engine::Color{1, 1, 1, 1});
    // A hidden red dot at the top-right corner of `owner`.
    static engine::Transform& RedDot(engine::Transform& owner, engine::Vec2 ownerSize,
                                     const char* name = "redPoint");
};

}  // namespace game
