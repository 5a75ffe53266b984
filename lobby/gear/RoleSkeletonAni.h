#pragma once
// A lobby hero model: shortly after it is shown it clears its glow and
// petrify looks and plays its entrance ("Show") once, then idles; one model
// keeps repeating its entrance instead.

#include <memory>
#include <string_view>

#include "engine/gfx/Material.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class RoleSkeletonAni : public engine::Behaviour {
public:
    static constexpr std::string_view GlowLerp = engine::Material::kGlowLerp;
    static constexpr std::string_view ShiHuaLerp = "_ShiHuaLerp";
    static constexpr const char* kShowAnimation = "Show";
    static constexpr const char* kIdleAnimation = "Idle";
    // The model whose entrance is its idle.
    static constexpr const char* kShowLoopModel = "C002";
    static constexpr float kShowDelay = 0.1f;

    // Lengths of the models' clips.
    static constexpr float kShowSeconds = 1.2f;
    static constexpr float kIdleSeconds = 1.6f;
    // The art is drawn this many times its size on the lobby canvas.
    static constexpr float kModelScale = 2.4f;

    // One hidden model per row of static_character_attribute under `holder`,
    // named by character id.
    static void BuildModels(engine::Transform& holder);
    // Of the models under `holder`, exactly the one named `charId` is shown.
    static void ShowOnly(engine::Transform& holder, std::string_view charId);

    engine::Ref<engine::SkeletonAnimation> sa;
    std::shared_ptr<engine::Material> _material;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void Play();
    void OnComplete(const engine::TrackEntry& entry);
};

}  // namespace game
