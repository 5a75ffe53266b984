/*
 * Builds the UI pieces the shop cards have in common: a tappable root, labels and a red dot. A
 * card's Build function starts from CardRoot, hangs the other pieces under it, and the card later
 * switches parts on and off through Show. The helpers are static and keep no state, so the caller
 * stores what they return.
 */
#include "lobby/shop/ShopCardParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

namespace w = engine::widgets;

constexpr engine::Vec2 kDotSize{40, 40};
constexpr float kDotInset = 12;

}  // namespace

// The cast is unchecked, so the object must have been created with a RectTransform, as CardRoot
// does for a card without a parent.
engine::RectTransform& ShopCardParts::Rect(engine::SceneObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

void ShopCardParts::Show(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void ShopCardParts::Show(const engine::Component* component, bool shown) {
    if (component) component->sceneObject().setActive(shown);
}

engine::SceneObject& ShopCardParts::CardRoot(const char* name, engine::Transform* parent, engine::Vec2 size,
                                             engine::Color color) {
    if (parent) return w::button(name, *parent, {}, size, color).sceneObject();
    // With no parent the root is put together by hand, Image and Button included, so a caller's
    // getComponent for the button finds one here too.
    engine::SceneObject& root = engine::SceneObject::create<engine::RectTransform>(name);
    Rect(root).setSizeDelta(size);
    root.addComponent<engine::Image>().setColor(color);
    root.addComponent<engine::Button>();
    return root;
}

engine::Text& ShopCardParts::Label(const char* name, engine::Transform& parent, engine::Vec2 position,
                                   engine::Vec2 size, std::string content, int fontSize,
                                   engine::Color color) {
    engine::Text& text = w::text(name, parent, position, size, std::move(content), fontSize,
                                 engine::TextAnchor::MiddleCenter, color);
    text.setRaycastTarget(false);
    return text;
}

engine::Transform& ShopCardParts::RedDot(engine::Transform& owner, engine::Vec2 ownerSize, const char* name) {
    // Offsets run from the owner's centre: a 320 by 520 card puts the dot at 160 - 12 = 148 and
    // 260 - 12 = 248.
    const engine::Vec2 at{ownerSize.x / 2 - kDotInset, ownerSize.y / 2 - kDotInset};
    engine::Image& dot = w::image(name, owner, at, kDotSize, engine::Color::white(), "Sprite/red_dot");
    dot.setRaycastTarget(false);
    dot.sceneObject().setActive(false);
    return dot.transform();
}

}  // namespace game
