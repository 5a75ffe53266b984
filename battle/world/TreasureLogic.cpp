/*
 * Takes a placed chest through a chain of stages: InitTreasure stores the reward count and starts
 * a timer, the timer arms the touch check, update() measures the distance to the hero each frame,
 * and two tweens then carry the chest aside and into the hero. beginCheck is the one gate on the
 * polling and is cleared at the touch, so the chain runs once per arming. RegisterPrefab supplies
 * the object this logic sits on.
 */
#include "battle/world/TreasureLogic.h"

#include <string>

#include "battle/services/IBattleUI.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/HeroPlace.h"
#include "core/state/IHeroManager.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

namespace {

constexpr const char* kChestArt = "Sprite/treasure_chest";
constexpr const char* kGlowArt = "Fx/FX_magnet";
constexpr float kChestSize = 0.5f;
constexpr float kGlowSize = 0.8f;

// Without a hero manager the origin stands in for the hero, both for the touch test and for the
// flight.
engine::Vec3 HeroObjectPlace() {
    const IHeroManager* hero = IHeroManager::Instance();
    return hero ? hero->POS() : engine::Vec3{};
}

}  // namespace

void TreasureLogic::RegisterPrefab() {
    // Keeps a second call from adding a template under the same path.
    if (engine::Prefabs::contains(kPrefabPath)) return;
    engine::Prefabs::add(std::string(kPrefabPath), [](engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& chest = engine::SceneObject::create("TreasureBox", parent);
        engine::SceneObject& glow = engine::SceneObject::create(std::string(kGlowName), &chest.transform());
        glow.addComponent<engine::SpriteRenderer>().setSprite(kGlowArt);
        glow.transform().setLocalScale({kGlowSize, kGlowSize, 1});
        glow.transform().setLocalPosition({0, 0, 0.01f});
        engine::SceneObject& art = engine::SceneObject::create("Chest", &chest.transform());
        art.addComponent<engine::SpriteRenderer>().setSprite(kChestArt);
        art.transform().setLocalScale({kChestSize, kChestSize, 1});
        chest.addComponent<TreasureLogic>();
        return chest;
    });
}

void TreasureLogic::InitTreasure(int _res) {
    result = _res;
    invoke("checker", kArmDelay, [this] { checker(); });
}

void TreasureLogic::update() {
    if (!beginCheck) return;
    const engine::Vec3 chest = transform().position();
    if (PlanarDistance(chest, HeroObjectPlace()) >= kTouchDistance) return;
    // Cleared before the tween starts; otherwise the frames during the jump would each pick a side
    // and start another move.
    beginCheck = false;
    const int side = RandomInclusive(1, 2);
    if (engine::Transform* glow = transform().find(kGlowName)) glow->sceneObject().setActive(false);
    // A chest at (3, 5) jumps to (4, 6) when side is 1 and to (2, 6) when it is 2.
    const engine::Vec3 aside{chest.x + (side == 1 ? 1.0f : -1.0f), chest.y + 1, kFlyDepth};
    engine::tween::move(transform(), aside, kJumpSeconds).onComplete([this] { flyIntoHero(); });
}

void TreasureLogic::flyIntoHero() {
    // Read when the jump ends, so the flight aims at the hero's place at that moment and doesn't
    // follow later movement.
    const engine::Vec3 hero = HeroObjectPlace();
    engine::tween::move(transform(), {hero.x, hero.y, kFlyDepth}, kFlySeconds).onComplete([this] {
        // The reward count is a member of this component, so it is handed over before the object
        // is destroyed. Without a battle UI the chest still goes, but no wheel opens.
        if (IBattleUI* ui = IBattleUI::Instance()) ui->OpenTreasure(result);
        engine::SceneManager::destroy(sceneObject());
    });
}

}  // namespace game
