/*
 * Lets the hero pick up items by touch and carries out the effect of each kind. An update first
 * tests the items against the hero's position; take() hands a touched one to the battle UI or the
 * hero manager, and its entity is destroyed through the context's commands. The update then looks
 * at canPickUp, which the magnet's callback sets, and widens the pick-up distance of the gems.
 */
#include <memory>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "core/audio/SoundManager.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

enum ItemKind { kMagnet = 1, kMeat = 2, kTreasure = 3 };
constexpr float kTouchDistance = 0.5f;
constexpr int kMagnetSound = 18;
constexpr float kEveryGem = 9999;  // the pick-up distance a magnet gives every gem

class Item final : public engine::System {
public:
    Item() : engine::System("ItemSystem") {}

    void onStart(engine::World& world) override {
        pickups_ = engine::Query<EntityGameObjectComponent, const Position, const ItemTag>(world);
        gems_ = engine::Query<const Position, ExpTag>(world);
    }

    void update(engine::SystemContext& context) override {
        IBattleHeroManager* heroManager = IBattleHeroManager::Instance();
        if (!heroManager) return;
        const engine::Vec3 hero = heroManager->POS();
        pickups_.forEach([&](engine::Entity pickup, std::uint32_t index, EntityGameObjectComponent& link,
                             const Position& position, const ItemTag& item) {
            if (PlanarDistance(position.Value, hero) > kTouchDistance) return;
            take(item, link.gameobject, *heroManager);
            // The visual is the hero manager's (or the wheel's) to end.
            context.commands().destroy(index, pickup);
        });
        if (heroManager->canPickUp) {
            gems_.forEach([](engine::Entity, std::uint32_t, const Position&, ExpTag& gem) {
                // This reaches the gems that exist during this pass; a gem created later keeps its
                // own distance.
                gem.checkDist = kEveryGem;
            });
            // Clearing the flag after the pass makes it run once per request. Magnets that arrive
            // before the same pass share it.
            heroManager->canPickUp = false;
        }
    }

private:
    static void take(const ItemTag& item, const engine::Ref<engine::SceneObject>& visual,
                     IBattleHeroManager& heroManager) {
        switch (item.Kind) {
            case kTreasure:
                if (IBattleUI* ui = IBattleUI::Instance()) ui->OpenTreasure(item.Value);
                break;
            case kMeat:
                heroManager.MeatAdd(visual);
                break;
            case kMagnet:
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kMagnetSound);
                // The callback looks the manager up again instead of capturing the reference, so
                // it does not depend on that object still existing when it runs. With no manager
                // by then, it does nothing.
                heroManager.PickupMagnet(visual, [] {
                    if (IBattleHeroManager* arrived = IBattleHeroManager::Instance())
                        arrived->canPickUp = true;
                });
                break;
            // An unknown kind has no effect, yet the caller still destroys its entity.
            default:
                break;
        }
    }

    engine::Query<EntityGameObjectComponent, const Position, const ItemTag> pickups_;
    engine::Query<const Position, ExpTag> gems_;
};

}  // namespace

std::unique_ptr<engine::System> MakeItemSystem() {
    return std::make_unique<Item>();
}

}  // namespace game
