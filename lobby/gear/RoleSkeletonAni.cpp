/*
 * Builds the lobby's hero models and drives the animation of each. BuildModels makes a hidden
 * object per table row and ShowOnly switches them on or off by name. Switching one on starts a
 * short timer that leads to Play, whose completion callback, OnComplete, picks the clip to loop.
 * Switching it off drops the timer and the callback, so the next showing starts afresh.
 */
#include "lobby/gear/RoleSkeletonAni.h"

#include <string>

#include "core/data/BattleTables.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

constexpr const char* kArtPrefix = "Heroes/Hero";  // + the row's OrderId
constexpr const char* kShowTimer = "RoleSkeletonAni.Show";
constexpr engine::Vec2 kModelSize{128, 160};

}  // namespace

void RoleSkeletonAni::BuildModels(engine::Transform& holder) {
    if (!static_character_attribute::Tables) return;
    for (const auto& [key, row] : *static_character_attribute::Tables) {
        engine::SceneObject& model = engine::widgets::object(row.CharacterId, holder, {}, kModelSize);
        model.transform().setLocalScale({kModelScale, kModelScale, 1});
        auto& skeleton = model.addComponent<engine::SkeletonAnimation>();
        skeleton.setSkeleton(engine::SkeletonData::make(
            engine::Sprites::load(kArtPrefix + std::to_string(key)),
            {{kShowAnimation, kShowSeconds, nullptr}, {kIdleAnimation, kIdleSeconds, nullptr}}));
        // Each model gets a material of its own, so the resets in Play touch this hero alone.
        skeleton.setMaterial(std::make_shared<engine::Material>(row.CharacterId));
        model.addComponent<RoleSkeletonAni>();
        model.setActive(false);
    }
}

void RoleSkeletonAni::ShowOnly(engine::Transform& holder, std::string_view charId) {
    for (int i = 0; i < holder.childCount(); ++i) {
        engine::SceneObject& model = holder.child(i)->sceneObject();
        model.setActive(model.name() == charId);
    }
}

void RoleSkeletonAni::onEnable() {
    invoke(kShowTimer, kShowDelay, [this] { Play(); });
}

void RoleSkeletonAni::onDisable() {
    // A model hidden within the 0.1 s delay must not start playing afterwards. The completion
    // callback holds a bare this, so it goes too.
    cancelInvoke(kShowTimer);
    if (engine::SkeletonAnimation* skeleton = sa.get()) skeleton->onComplete = nullptr;
}

void RoleSkeletonAni::Play() {
    // Skeleton and material are looked up once and kept. Without a material the entrance still
    // plays; without a skeleton nothing does.
    if (!sa) sa = getComponent<engine::SkeletonAnimation>();
    engine::SkeletonAnimation* skeleton = sa.get();
    if (!_material && skeleton) _material = skeleton->material();
    if (_material) {
        _material->setFloat(GlowLerp, 0);
        _material->setFloat(ShiHuaLerp, 0);
        _material->setColor(engine::Material::kMainColor, engine::Color::white());
    }
    if (!skeleton) return;
    skeleton->setAnimation(0, kShowAnimation, false);
    skeleton->onComplete = [this](engine::TrackEntry& entry) { OnComplete(entry); };
}

void RoleSkeletonAni::OnComplete(const engine::TrackEntry& entry) {
    engine::SkeletonAnimation* skeleton = sa.get();
    // A looping entrance completes every round; it is already what should play.
    if (!skeleton || entry.animation != kShowAnimation || entry.loop) return;
    // For C002 the entrance restarts with loop set, so its later completions stop at the check
    // above. For other models the clip becomes Idle, which that check turns away as well.
    const bool showLoops = sceneObject().name() == kShowLoopModel;
    skeleton->setAnimation(0, showLoops ? kShowAnimation : kIdleAnimation, true);
}

}  // namespace game
