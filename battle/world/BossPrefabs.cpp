/*
 * Registers one builder per boss path with the engine's prefab table. When a path is instantiated,
 * its builder makes the figure, adds the boss behaviour and then runs an optional step that adds
 * children and hands their references to the behaviour. Figures take their skeletons from a table
 * that is read from a resource on first use and shared by later builds.
 */
#include "battle/world/BossPrefabs.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/world/Boss1.h"
#include "battle/world/Boss2.h"
#include "battle/world/Boss3.h"
#include "battle/world/Boss4.h"
#include "battle/world/Boss5.h"
#include "battle/world/Boss6.h"
#include "battle/world/Boss7.h"
#include "battle/world/Boss8.h"
#include "battle/world/WorldText.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

constexpr engine::Color kLineColor{1, 0.15f, 0.1f, 0.4f};
constexpr engine::Color kShieldTextColor{1, 0.92f, 0.4f, 1};
constexpr engine::Vec3 kTextPlace{0, 1.1f, 0};
constexpr int kGroupPieces = 4;
constexpr float kGroupRadius = 0.9f;
constexpr engine::Vec2 kGroupPieceSize{0.18f, 0.18f};
constexpr engine::Color kGroupColor{0.85f, 1, 0.4f, 0.9f};

using SkeletonTable = std::map<std::string, std::shared_ptr<const engine::SkeletonData>>;

// Figures by template path; a missing or broken list is logged and the
// figures play their clips at the default length.
const SkeletonTable& Skeletons() {
    // The table is kept once it has entries. While it is empty, after a failed read for instance,
    // the next call reads the resource again and logs again if that fails.
    static SkeletonTable table;
    if (!table.empty()) return table;
    const std::optional<std::string> text = engine::Resources::loadText(BossPrefabs::kSkeletonsPath);
    // Parsing runs with exceptions off, so broken text gives a discarded value. That is not an
    // object, so the check below catches it together with a missing resource.
    const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("skeletons") || !doc["skeletons"].is_object()) {
        engine::Log::error(std::string("bosses: cannot read the figures of ") + BossPrefabs::kSkeletonsPath);
        return table;
    }
    for (const auto& [path, entry] : doc["skeletons"].items()) {
        // An entry that does not parse is left out and the rest still load.
        if (auto data = engine::SkeletonData::parse(path, entry.dump())) table.emplace(path, std::move(data));
    }
    return table;
}

// For "Boss/Boss4State2" this is "Boss4State2". Without a slash, rfind gives npos, adding 1 wraps
// to 0, and the whole path comes back.
std::string LastPart(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Builds the part common to all bosses. A path absent from the skeleton table still yields an
// object, just without a skeleton set.
engine::SceneObject& Figure(const std::string& path, engine::Transform* parent) {
    engine::SceneObject& object = engine::SceneObject::create(LastPart(path), parent);
    auto& figure = object.addComponent<engine::SkeletonAnimation>();
    const SkeletonTable& skeletons = Skeletons();
    if (const auto found = skeletons.find(path); found != skeletons.end()) figure.setSkeleton(found->second);
    // The material is made anew for each figure, so changing the fade on one boss leaves the
    // others as they are. The fade property is written here so that it starts at 0.
    auto look = std::make_shared<engine::Material>(LastPart(path));
    look->setFloat(BossBase::kFadeProperty, 0);
    figure.setMaterial(std::move(look));
    return object;
}

void AddRedLine(engine::SceneObject& boss) {
    engine::SceneObject& line = engine::SceneObject::create(BossPrefabs::kLineName, &boss.transform());
    auto& sprite = line.addComponent<engine::SpriteRenderer>();
    sprite.setColor(kLineColor);
    sprite.setSize(RushBoss::kLineStart);
    sprite.setSortingOrder(-1);  // under the boss
}

// Makes a child effect that does not start by itself: the behaviour holding the returned Ref has
// to play it. With loop off, the effect is a single run of the given duration.
engine::Ref<engine::ParticleEffect> Particle(engine::SceneObject& boss, const char* name, engine::Color color,
                                             float duration, bool loop) {
    engine::SceneObject& object = engine::SceneObject::create(name, &boss.transform());
    auto& effect = object.addComponent<engine::ParticleEffect>();
    effect.setPlayOnAwake(false);
    effect.setColor(color);
    effect.setDuration(duration);
    effect.setLoop(loop);
    return engine::Ref<engine::ParticleEffect>(&effect);
}

// Fills the references Boss6 works through, so a particle added to that class needs its line here
// or its Ref stays empty. The looping ones suit states that last, such as running or the shield;
// the others are one-shot bursts.
void AddStoneBossParts(engine::SceneObject& object, Boss6& boss) {
    object.setTag(Boss6::kTag);
    boss.collectionParticle = Particle(object, "collectionParticle", {1, 0.8f, 0.3f, 1}, 0.8f, false);
    boss.runParticle = Particle(object, "runParticle", {0.8f, 0.7f, 0.5f, 1}, 1, true);
    boss.shieldParticle = Particle(object, "shieldParticle", {0.4f, 0.8f, 1, 1}, 1, true);
    boss.shieldDisappearParticle =
        Particle(object, "shieldDisappearParticle", {0.6f, 0.9f, 1, 1}, 0.6f, false);
    boss.dizzleParticle = Particle(object, "dizzleParticle", {1, 1, 0.3f, 1}, 1, true);
    boss.skill1Particle = Particle(object, "skill1Particle", {1, 0.5f, 0.2f, 1}, 0.6f, false);
    boss.skill2Particle = Particle(object, "skill2Particle", {0.5f, 0.6f, 1, 1}, 0.6f, false);
    boss.skill3Particle = Particle(object, "skill3Particle", {1, 0.3f, 0.2f, 1}, 1, true);
    engine::SceneObject& textObject =
        engine::SceneObject::create(BossPrefabs::kTextName, &object.transform());
    textObject.transform().setLocalPosition(kTextPlace);
    auto& label = textObject.addComponent<WorldText>();
    label.setColor(kShieldTextColor);
    boss.text = &label;
    // The label starts inactive and stays hidden until its object is activated.
    textObject.setActive(false);
}

void AddTurningGroup(engine::SceneObject& object, Boss8& boss) {
    engine::SceneObject& group = engine::SceneObject::create(BossPrefabs::kGroupName, &object.transform());
    for (int i = 0; i < kGroupPieces; ++i) {
        engine::SceneObject& piece =
            engine::SceneObject::create("piece" + std::to_string(i + 1), &group.transform());
        // Spaces the pieces evenly over a full turn: with four pieces, i = 1 gives a quarter turn
        // and the place (0, 0.9), i = 2 gives (-0.9, 0).
        const float a = static_cast<float>(i) * 6.2831853f / kGroupPieces;
        piece.transform().setLocalPosition({std::cos(a) * kGroupRadius, std::sin(a) * kGroupRadius, 0});
        auto& sprite = piece.addComponent<engine::SpriteRenderer>();
        sprite.setColor(kGroupColor);
        sprite.setSize(kGroupPieceSize);
    }
    // The pieces are children of the group, so turning this one transform carries them all round
    // the boss.
    boss.group = &group.transform();
}

// The builder runs long after this call returns, so it captures path and parts by value. parts
// comes last because it needs both the object and the finished behaviour; an empty function means
// the boss has no extra children.
template <class TBoss>
void AddBoss(const std::string& path, std::function<void(engine::SceneObject&, TBoss&)> parts = {}) {
    engine::Prefabs::add(path, [path, parts](engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& object = Figure(path, parent);
        TBoss& boss = object.addComponent<TBoss>();
        if (parts) parts(object, boss);
        return object;
    });
}

}  // namespace

// The three Boss4 paths share one behaviour class but are separate templates, so each looks up its
// own skeleton. The names must match what BossFactory builds: kBossPrefix plus the id, so id 6
// asks for "Boss/Boss6".
void BossPrefabs::Register() {
    AddBoss<Boss1>("Boss/Boss1");
    AddBoss<Boss2>("Boss/Boss2", [](engine::SceneObject& object, Boss2&) { AddRedLine(object); });
    AddBoss<Boss3>("Boss/Boss3", [](engine::SceneObject& object, Boss3&) { AddRedLine(object); });
    AddBoss<Boss4>("Boss/Boss4");
    AddBoss<Boss4>("Boss/Boss4State2");
    AddBoss<Boss4>("Boss/Boss4State3");
    AddBoss<Boss5>("Boss/Boss5");
    AddBoss<Boss6>("Boss/Boss6", AddStoneBossParts);
    AddBoss<Boss7>("Boss/Boss7");
    AddBoss<Boss8>("Boss/Boss8", AddTurningGroup);
}

}  // namespace game
