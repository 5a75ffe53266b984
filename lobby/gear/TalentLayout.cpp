/*
 * Builds the small pieces that talent rows and core nodes are made of, and reads how far the
 * server says the player has got. The builders place each piece under the given parent and return
 * a reference for the caller to keep. The progress readers look at the login reply on each call
 * and store nothing.
 */
#include "lobby/gear/TalentLayout.h"

#include "account/AccountManager.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

namespace w = engine::widgets;

// 190 against the node's 140 leaves 25 of the ring showing on each side.
constexpr engine::Vec2 kMarkerSize{190, 190};
constexpr engine::Color kEffectColor{1.0f, 0.84f, 0.36f, 1};
constexpr float kEffectRadius = 110;

}  // namespace

engine::Button& TalentLayout::NodeButton(const char* name, engine::Transform& parent, engine::Vec2 at,
                                         const std::shared_ptr<const engine::Sprite>& picture) {
    engine::Button& button = w::button(name, parent, at, kNodeSize, engine::Color::white());
    if (auto* image = button.getComponent<engine::Image>()) image->setSprite(picture);
    // The icon has to be the first child, since rows look it up as child 0; it ignores presses so
    // that they reach the button.
    w::image("icon", button.transform(), {}, kIconSize, engine::Color::white()).setRaycastTarget(false);
    return button;
}

engine::Transform& TalentLayout::Marker(const char* name, engine::Transform& parent, engine::Vec2 at) {
    engine::Image& ring = w::image(name, parent, at, kMarkerSize, engine::Color::white(), "Sprite/deck_line");
    ring.setRaycastTarget(false);
    ring.sceneObject().setActive(false);
    return ring.transform();
}

engine::ParticleEffect& TalentLayout::UnlockEffect(const char* name, engine::Transform& parent,
                                                   engine::Vec2 at) {
    engine::SceneObject& fx = w::object(name, parent, at);
    auto& effect = fx.addComponent<engine::ParticleEffect>();
    effect.setPlayOnAwake(false);
    effect.setColor(kEffectColor);
    effect.setRadius(kEffectRadius);
    return effect;
}

// Without a login reply the result is 0, below the first OrderId of 1.
int TalentLayout::ServerGeneral() {
    const auto& login = AccountManager::Instance().LoginData;
    return login ? login->body.gameData.talent.general : 0;
}

int TalentLayout::ServerCore() {
    const auto& login = AccountManager::Instance().LoginData;
    return login ? login->body.gameData.talent.core : 0;
}

}  // namespace game
