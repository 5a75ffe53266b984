/*
 * Copies the hero's position on each update; without a hero manager the object stays put.
 */
#include "core/state/FollowPlayer.h"

#include "core/state/IHeroManager.h"
#include "engine/scene/Transform.h"

namespace game {

void FollowPlayer::update() {
    if (const IHeroManager* heroManager = IHeroManager::Instance())
        transform().setPosition(heroManager->POS());
}

}  // namespace game
