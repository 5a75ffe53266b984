#pragma once
// Checks of the loaded data set: each reads the tables the game has loaded
// (their Tables) and adds every problem to the report. They read the texts
// with the game's own parsers, so what passes here parses in the game.

#include <set>
#include <string>

#include "tests/data/DataReport.h"

namespace game::datacheck {

// Keys 1..N without gaps in every table that a lookup scans by its row count,
// and each natural key once.
void checkScannedTables(Report& report);
void checkHeroesAndWeapons(Report& report);
void checkMonstersAndBosses(Report& report);
// Every chapter and gold-challenge director: map rows, rounds, and the third boss last.
void checkDirectors(Report& report);
void checkGearAndGrowth(Report& report);
void checkRewardsAndItems(Report& report);
void checkShop(Report& report);
void checkActivities(Report& report);
void checkTextsAndSounds(Report& report);

// Resource paths the tables name (icons, sprites, clips, maps, effects), for
// the manifest check.
std::set<std::string> resourcesNamedByTables();

}  // namespace game::datacheck
