/*
 * Moves experience gems from rest to the hero and pays out their value. Each gem keeps its own
 * progress in ExpTag: isAni turns on when the hero comes within checkDist, then part leads it
 * through the hop and the flight. Collection adds the experience, leaves a flash if one is set,
 * and destroys the gem. Nothing moves while there is no hero manager.
 */
#include <memory>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// A gem rests, hops a little aside and up once the hero is near, then flies in.
enum GemPart { kHop = 0, kFly = 1, kCollected = 2 };
constexpr float kHopHeightMin = 0.5f;
constexpr float kHopHeightMax = 1.5f;
constexpr float kMovingDepth = 3;  // the flash shows at this depth too
constexpr float kHopSpeed = 5;
constexpr float kFlySpeed = 25;
constexpr float kHopDone = 0.1f;
constexpr float kCollectDistance = 0.4f;

using engine::Vec3;

// p.xy moves `distance` along v's direction taken over all three axes.
void StepToward(Vec3& p, const Vec3& v, float distance) {
    // Depth counts in the length but isn't moved, so a depth gap shortens the planar step: 3
    // across and 4 deep gives length 5, and p covers 3/5 of distance. The early return avoids
    // dividing by a length near zero.
    const float length = v.length();
    if (length <= kZeroLength) return;
    p.x += v.x / length * distance;
    p.y += v.y / length * distance;
}

class Exp final : public engine::System {
public:
    Exp() : engine::System("ExpSystem") {}

    void onStart(engine::World& world) override { gems_ = engine::Query<ExpTag, Position>(world); }

    void update(engine::SystemContext& context) override {
        IBattleHeroManager* heroManager = IBattleHeroManager::Instance();
        if (!heroManager) return;
        const Vec3 hero = heroManager->POS();
        const float dt = context.deltaTime();
        const float dect = static_cast<float>(heroManager->Dect());
        gems_.forEach([&](engine::Entity gem, std::uint32_t index, ExpTag& exp, Position& position) {
            Vec3& p = position.Value;
            if (!exp.isAni) {
                if (PlanarDistance(p, hero) <= exp.checkDist) {
                    // The target is fixed once, dect to the side and a random 0.5 to 1.5 up.
                    // Because isAni stays on, the gem keeps coming even if the hero walks away.
                    exp.targetPos = {p.x + dect, p.y + RandomBetween(kHopHeightMin, kHopHeightMax),
                                     kMovingDepth};
                    exp.isAni = true;
                }
                return;
            }
            if (exp.part == kHop) {
                StepToward(p, exp.targetPos - p, kHopSpeed * dt);
                p.z = kMovingDepth;
                if (PlanarDistance(p, exp.targetPos) < kHopDone) exp.part = kFly;
            } else if (exp.part == kFly) {
                // Aims at the hero's place of this update, so the flight bends after a moving
                // hero.
                StepToward(p, hero - p, kFlySpeed * dt);
                p.z = kMovingDepth;
                if (PlanarDistance(p, hero) < kCollectDistance)
                    collect(context, gem, index, exp, p, *heroManager);
            }
        });
    }

private:
    static void collect(engine::SystemContext& context, engine::Entity gem, std::uint32_t index, ExpTag& exp,
                        const Vec3& p, IBattleHeroManager& heroManager) {
        // Neither branch of the update handles kCollected, so a gem met again before its destroy
        // takes effect can't pay twice.
        exp.part = kCollected;
        // Without a hero base the experience is not granted, yet the gem still goes.
        if (IHeroBase* hero = heroManager.heroBase.get()) hero->AddExp(exp.ExpValue);
        engine::CommandWriter& commands = context.commands();
        if (!exp.expFxEntity.isNull()) {
            const engine::Entity flash = commands.instantiate(index, exp.expFxEntity);
            commands.set(index, flash, Position{{p.x, p.y, kMovingDepth}});
        }
        commands.destroy(index, gem);
    }

    engine::Query<ExpTag, Position> gems_;
};

}  // namespace

std::unique_ptr<engine::System> MakeExpSystem() {
    return std::make_unique<Exp>();
}

}  // namespace game
