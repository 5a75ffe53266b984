#pragma once
// The end of start-up: the player state built from the stored replies.

#include <functional>

namespace game {

struct LoginData;
struct StoreData;

class GameEntry {
public:
    // A new PlayerData in GameData, built from the login and store replies,
    // then `action` when one is given.
    static void Entry(const LoginData& login, const StoreData& store, const std::function<void()>& action);
};

}  // namespace game
