/*
 * Animates one float of the line's material up to kSpinSpeed and back to zero; the tween's
 * callbacks capture the material and a Ref to the line object, so they don't rely on this
 * function's locals.
 */
#include "lobby/gear/ServiceDeckLine.h"

#include <memory>

#include "engine/gfx/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

engine::Sequence ServiceDeckLine::ShownLine(engine::Transform& deck) {
    engine::Transform* line = deck.child(0);
    engine::Image* image = line ? line->sceneObject().getComponent<engine::Image>() : nullptr;
    if (!image) return {};
    line->sceneObject().setActive(true);
    // Created when the image has no material yet; later plays find it on the image and reuse it.
    if (!image->material()) image->setMaterial(std::make_shared<engine::Material>("ServiceDeckLine"));
    const std::shared_ptr<engine::Material> material = image->material();
    const auto get = [material] { return material->getFloat(engine::Material::kRotateSpeed); };
    const auto set = [material](float speed) { material->setFloat(engine::Material::kRotateSpeed, speed); };
    const engine::Ref<engine::SceneObject> lineObject = &line->sceneObject();
    return engine::tween::sequence()
        .append(engine::tween::to(get, set, kSpinSpeed, kRampSeconds))
        .append(engine::tween::to(get, set, 0.0f, kRampSeconds))
        .setTarget(line->sceneObject())
        .onComplete([lineObject] {
            // Runs one second in, after two 0.5-second ramps, by which time the line object may be
            // gone.
            if (engine::SceneObject* object = lineObject.get()) object->setActive(false);
        });
}

}  // namespace game
