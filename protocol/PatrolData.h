/*
 * Splits the state into two records under body: the running patrol, and the quick patrol's own
 * counters. The Patrol record is also embedded in the reply to collecting.
 */
#pragma once
// Reply of the patrol state.

#include <cstdint>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct Patrol {
    // Needs 64 bits: epoch milliseconds such as 1,700,000,000,000 exceed a 32-bit int's
    // 2,147,483,647.
    std::int64_t patrolTime = 0;  // moment the current patrol period began (epoch ms)
    int gold = 0;
    int exp = 0;
    int gear = 0;
    int paper = 0;
    int expBottle = 0;
    bool operator==(const Patrol&) const = default;
};
GAME_REPLY_JSON_DECLARE(Patrol);

struct QuickPatrol {
    int free = 0;
    int watchAds = 0;
    int energy = 0;
    bool operator==(const QuickPatrol&) const = default;
};
GAME_REPLY_JSON_DECLARE(QuickPatrol);

// Each half is read by its own key, so a reply with just one leaves the other at its defaults.
struct PatrolBody {
    Patrol patrol;
    QuickPatrol quickPatrol;
    bool operator==(const PatrolBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(PatrolBody);

struct PatrolData {
    Header header;
    PatrolBody body;
    bool operator==(const PatrolData&) const = default;
};
GAME_REPLY_JSON_DECLARE(PatrolData);

}  // namespace game
