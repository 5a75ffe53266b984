/*
 * Plain structs that convert to and from JSON through functions the nlohmann macro generates. The
 * members listed in each macro are the JSON keys, so renaming one changes the payload, and a
 * member left off the list is not converted. On reading, an absent key takes the member's default,
 * while a value of the wrong type, null included, throws. Inner structs are declared before the
 * ones that hold them, which need the complete type.
 */
#pragma once
// JSON shapes of the game server's socket.io event payloads. Field names and
// order are the wire's.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

struct SocketIOJsonDefine {
    struct JsonGround {
        std::string id;
        std::string name;
        int exp = 0;
        int gold = 0;
        int diamond = 0;
        // For {"id":"7","gold":5} this gives id "7" and gold 5, with name empty and exp and
        // diamond 0.
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(JsonGround, id, name, exp, gold, diamond)
    };

    struct UserInfo {
        std::string id;
        std::string name;
        int pos = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UserInfo, id, name, pos)
    };

    struct RoomUser {
        std::vector<UserInfo> data;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RoomUser, data)
    };

    struct RoomInfo {
        std::string systemEvent;
        // Two levels of data: the users sit at {"data":{"data":[...]}}, since RoomUser is itself
        // an object around the array.
        RoomUser data;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RoomInfo, systemEvent, data)
    };

    struct DollInfo {
        int id = 0;
        int score = 0;
        int status = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DollInfo, id, score, status)
    };

    struct data {
        std::vector<DollInfo> dollList;
        std::vector<int> picList;
        int speed = 0;
        int bullet = 0;
        int time = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(data, dollList, picList, speed, bullet, time)
    };

    struct EventDoll {
        std::string systemEvent;
        // The qualified name is needed because the member shares the type's name: a bare data
        // would change meaning inside this struct, which compilers may reject.
        struct SocketIOJsonDefine::data data;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(EventDoll, systemEvent, data)
    };

    struct statusData {
        int time = 0;
        int dollIndex = 0;
        int gunIndex = 0;
        int status = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(statusData, time, dollIndex, gunIndex, status)
    };

    struct EventStatus {
        std::string systemEvent;
        statusData data;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(EventStatus, systemEvent, data)
    };

    struct DollData {
        // Text here, whereas DollInfo and DollNewDoll hold an int id; a JSON number in this place
        // throws.
        std::string id;
        int time = 0;
        int score = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DollData, id, time, score)
    };

    struct DollDrop {
        std::string systemEvent;
        DollData data;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DollDrop, systemEvent, data)
    };

    struct DollDecal {
        std::string systemEvent;
        // Flat, beside systemEvent: a position inside a data object would not be read, and this
        // would stay 0.
        int position = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DollDecal, systemEvent, position)
    };

    struct DollNewDoll {
        int id = 0;
        int index = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DollNewDoll, id, index)
    };

    struct DollNewData {
        int time = 0;
        // In a DollNew the index is therefore at data.doll.index; without a doll key both its
        // fields are 0.
        DollNewDoll doll;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DollNewData, time, doll)
    };

    struct DollNew {
        std::string systemEvent;
        DollNewData data;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DollNew, systemEvent, data)
    };

    struct newRotaryTableGame {
        int id = 0;
        int score = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(newRotaryTableGame, id, score)
    };

    struct BonusData {
        int kind = 0;
        std::vector<newRotaryTableGame> list;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BonusData, kind, list)
    };

    struct GameBonus {
        std::string systemEvent;
        BonusData data;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GameBonus, systemEvent, data)
    };

    struct BonusResultDetial {
        int kind = 0;
        // Text, unlike the int id of newRotaryTableGame, so comparing the two needs a conversion.
        std::string id;
        int index = 0;
        int score = 0;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BonusResultDetial, kind, id, index, score)
    };

    struct BonusResult {
        std::string systemEvent;
        BonusResultDetial data;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BonusResult, systemEvent, data)
    };
};

}  // namespace game
