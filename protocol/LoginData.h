#pragma once
// Reply of the visitor login: wallet, progress, inventory, talents and identity.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Header.h"
#include "protocol/LevelData.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct Wallet {
    int curGold = 0;
    int curDiamond = 0;
    int curEnergy = 0;
    std::int64_t energyTimer = 0;
    bool operator==(const Wallet&) const = default;
};
GAME_REPLY_JSON_DECLARE(Wallet);

struct Talent {
    int general = 0;  // progress of the general talent line (an EvolveId)
    int core = 0;     // progress of the core talent line
    int gene = 0;     // the talent currency
    bool operator==(const Talent&) const = default;
};
GAME_REPLY_JSON_DECLARE(Talent);

struct LoginGameData {
    int lv = 0;     // account level
    int exp = 0;    // experience within the level
    int level = 0;  // highest chapter unlocked
    std::vector<LevelData> levelData;
    int patrol = 0;
    std::vector<Backpack> backpack;  // the whole inventory
    Talent talent;
    int resurrection = 0;
    bool operator==(const LoginGameData&) const = default;
};
GAME_REPLY_JSON_DECLARE(LoginGameData);

struct User {
    std::int64_t id = 0;  // account id; its decimal text is the "uid" header
    std::string nickName;
    std::string openId;  // the visitor key: never logged
    std::string account;
    std::vector<std::string> noviceGuide;  // names of the finished tutorials
    bool operator==(const User&) const = default;
};
GAME_REPLY_JSON_DECLARE(User);

struct LoginBody {
    Wallet wallet;
    LoginGameData gameData;
    User user;
    bool operator==(const LoginBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(LoginBody);

struct LoginData {
    Header header;
    LoginBody body;
    bool operator==(const LoginData&) const = default;
};
GAME_REPLY_JSON_DECLARE(LoginData);

}  // namespace game
