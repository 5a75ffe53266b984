/*
 * Replaces the player state; the new one is stored before it is filled, and the callback runs
 * last.
 */
#include "core/state/GameEntry.h"

#include "core/state/GameData.h"

namespace game {

void GameEntry::Entry(const LoginData& login, const StoreData& store, const std::function<void()>& action) {
    GameData::PlayerData = std::make_unique<::game::PlayerData>();
    GameData::PlayerData->InitPlayerData(login, store);
    if (action) action();
}

}  // namespace game
