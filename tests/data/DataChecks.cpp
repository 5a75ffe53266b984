/*
 * Walks the loaded game tables and notes in a Report each cell or row that the game could not use,
 * going on after a problem so that one run lists as many as it can. Small templates hold the rules
 * common to many tables, such as unbroken keys and unique ids, and the check functions add the
 * rules of single tables. The tables must be loaded before any of this runs, because the rows are
 * reached through each table's static pointer. The walk over the level directors also yields map
 * ids, which the list of resource paths at the end uses again.
 */
#include "tests/data/DataChecks.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"

namespace game::datacheck {
namespace {

// Sound ids the battle, the lobby and the result screens play.
constexpr int kSoundsPlayed[] = {5,  7,  8,  9,  10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 25, 26,
                                 27, 28, 29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 45, 46, 48};
// Kept in ascending order, because the upgrade check compares the level cap of each quality with
// that of the one before it.
constexpr int kQualities[] = {10, 20, 30, 40, 41, 42, 50, 51, 52, 60, 61, 62};
constexpr int kHeroes = 6;
constexpr int kDefaultHero = 5;          // the preference "HERO" defaults to it
constexpr int kBossSummons = 5;          // boss 5 summons monster row 5
constexpr int kHeroWithShrinkingCd = 6;  // loses 0.5 s of interval per weapon level, five times
// Despite its name this is the whole loss over five levels, 0.5 * 5 = 2.5 s, and not the loss of
// one level.
constexpr float kShrinkPerLevel = 0.5f * 5;
constexpr int kDroneRow = 17;
constexpr int kChapters = 20;
constexpr int kBosses = 8;
constexpr int kBossesPerFight = 3;
// The atlas grid in cells. It has to agree with the columns and rows that the asset test expects
// of Sheets/enemy_atlas.
constexpr int kAtlasColumns = 32;
constexpr int kAtlasRows = 16;
// A cell of the enemy atlas, counted from 0, that is taken by the fence and so may not fall inside
// a monster's run of frames.
constexpr int kFenceColumn = 30, kFenceRow = 6;
// Templates are numbered 1 to 3; a PjId of 0 means that the monster has no projectile.
constexpr int kEnemyBulletTemplates = 3;
// Traps are numbered from 1, and 0 in a director row stands for no trap. The same count drives the
// list of trap resources.
constexpr int kTrapKinds = 3;
constexpr int kClockMargin = 30;  // a round ends at its first wave tick after its time
// Together with the margin this leaves 600 - 30 = 570 s for the ordinary rounds before the third
// boss.
constexpr int kFightClock = 600;
// The lobby's own energy constants, which the config rows must match.
constexpr int kEnergyCap = 30;
// Seconds, compared with config row "2" in checkTextsAndSounds; changing one side alone is
// reported there.
constexpr int kEnergySeconds = 360;
constexpr std::string_view kEnergyCapRow = "1", kEnergySecondsRow = "2";
// Config rows the lobby reads, and those the game server's limits come from.
constexpr std::string_view kLobbyConfigRows[] = {"8", "10", "12", "13", "14"};
// The two lists share no row and together cover "1" to "14". The energy rows "1" and "2" stand
// here too, so a missing one is reported through this list.
constexpr std::string_view kServerConfigRows[] = {"1", "2", "3", "4", "5", "6", "7", "9", "11"};
// The lobby opens chapters up to this one.
constexpr int kLastOpenChapter = 9;
// A target type of achievements, not a number of chapters, though it has the same value as
// kChapters.
constexpr int kChapterReached = 20;
constexpr int kChallengeRows[] = {11, 12, 13};
constexpr int kUnlockRows = 8;
constexpr int kItems = 24;
constexpr int kIdleGold = 23, kIdleExp = 24;
constexpr int kPillsItem = 5, kGemsItem = 2, kGeneItem = 4;
// Gem-priced goods: the hero and gear cards open the detail panels' buy mode,
// which pays with gems only.
constexpr int kCostGems = 2;
// The product indices from 4 to 6 are card offers; the switch in checkShop lists the same three,
// so both places must change together.
constexpr int kFirstCardIndex = 4, kLastCardIndex = 6;
// Items a mail can carry: the counters, bottles, drawings (one slot, or a
// slot picked on arrival) and patrol time; no gear or heroes.
const std::set<int> kMailItems = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 23, 24};
// Compared as a whole string, so another digit, space or star in the table makes the row something
// other than a pill offer.
constexpr std::string_view kPillsText = "经验药丸*10";
// The talent keys have a gap on purpose: 1 to 200 and 241 to 261 are expected, and nothing
// between.
constexpr int kDnaTreeLast = 200, kDnaCoreFirst = 241, kDnaCoreLast = 261;
// Items the activity-box preview can show.
constexpr int kBoxPreviewItems[] = {2, 11, 12, 13, 16, 23};
// Kinds of reward row, as the game server grants them (1 is an item).
constexpr int kGearRow = 2, kHeroRow = 3;
// Task kinds the game server counts for daily and weekly tasks, and for
// achievements (20 and 21 are measured); the kinds of each list whose go
// button the lobby sends to a shop section.
const std::set<int> kTaskTargetTypes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 25};
// Shares no number with the task kinds above, so a kind used in the wrong list is reported.
const std::set<int> kAchievementTargetTypes = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
const std::set<int> kTaskShopTypes = {4, 6, 10};
const std::set<int> kAchievementShopTypes = {19, 24};
constexpr std::string_view kShopGoto = "3";
// Weapons with a maker, and buffs with an effect on the battle.
const std::set<std::string> kSecondaryWeapons = {"W001", "W002", "W003", "W004",
                                                 "W006", "W007", "W008", "W009"};
// Ids are compared as whole strings: the last one is F0010, so a row written F010 would be
// reported as having no effect. F007 is not in the set either.
const std::set<std::string> kBuffs = {"F001", "F002", "F003", "F004", "F005",
                                      "F006", "F008", "F009", "F0010"};
// Rows the battle reads by key.
const std::map<int, std::string> kFixedWeaponRows = {{3, "W001"},  {5, "W002"},  {7, "W003"},  {9, "W004"},
                                                     {11, "W006"}, {13, "W007"}, {31, "W008"}, {33, "W009"}};
// Stars run from 1 to 6, and the row of star 6 is the evolved form.
constexpr int kWeaponStars = 6;
// Gear-skill ids the battle gives no effect to (zone, shield, tail).
const std::set<int> kSkillsWithoutEffect = {6, 7, 16, 22, 23};
// Keys of gear skills that are not plain bonuses must lie between these two, both included, and
// outside the set above.
constexpr int kFirstBattleSkill = 6, kLastBattleSkill = 31;

std::string str(int n) {
    return std::to_string(n);
}
// The quotes make an empty cell visible in a message, as "".
std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Hands out the table's own rows by reference, without a copy. The pointer is followed unchecked,
// so the tables must be loaded by then.
template <class T>
const auto& rowsOf() {
    return *T::Tables;
}

// Gives nothing when the text cannot be parsed, so callers can tell a bad cell from a real 0 or
// choose their own fallback with value_or.
std::optional<float> number(std::string_view text) {
    return VaskAlgo::TryParseFloat(text);
}
std::optional<int> integer(std::string_view text) {
    return VaskAlgo::TryParseInt(text);
}

// Problems of one table, so each check says its table once.
template <class T>
struct In {
    // Held by reference, so the report must outlive this object. Copies of it write to the same
    // report.
    Report& report;
    std::string_view table = T::kName;

    void add(int key, std::string_view column, std::string_view what) const {
        report.add(table, key, column, what);
    }
    void add(std::string_view what) const { report.add(table, what); }

    // An empty id and an unknown one get different messages. The lookup goes by language id and
    // answers 0 when no row has it, which is why keys of that table have to start at 1.
    void text(int key, std::string_view column, std::string_view id) const {
        if (id.empty()) {
            add(key, column, "is empty; it should name a static_language_list row");
        } else if (!TabGet::Get_static_language_list_ORDERID(id)) {
            add(key, column, "names " + quoted(id) + ", which static_language_list does not hold");
        }
    }
    void positive(int key, std::string_view column, std::string_view cell) const {
        const auto value = number(cell);
        if (!value || *value <= 0) add(key, column, quoted(cell) + " is not a number above 0 (with a point)");
    }
    void positive(int key, std::string_view column, int value) const {
        if (value <= 0) add(key, column, str(value) + " should be above 0");
    }
    // An id of 0 or below means that no skill is set and passes; a positive one must have a row.
    void gearSkill(int key, std::string_view column, int id) const {
        if (id > 0 && !static_gearskill_data::Find(id))
            add(key, column, "gear skill " + str(id) + " has no row");
    }
    // The id names a group, not a row key: one group can span several rows, and the lookup returns
    // the keys of all of them.
    void rewardGroup(int key, std::string_view column, int id) const {
        if (TabGet::Get_static_reward_data_ORDERIDs(id).empty()) {
            add(key, column, "reward group " + str(id) + " has no static_reward_data rows");
        }
    }
    // A group that a screen draws as item icons: every row must be an item.
    void itemGroup(int key, std::string_view column, int id) const {
        // An unknown group is reported here once; the loop then has no rows to visit and adds
        // nothing.
        rewardGroup(key, column, id);
        for (const int row : TabGet::Get_static_reward_data_ORDERIDs(id)) {
            // Find is followed without a null test because the key has just come from this same
            // table.
            if (static_reward_data::Find(row)->ItemType != 1) {
                add(key, column,
                    "reward group " + str(id) + " is shown as icons, but its row " + str(row) +
                        " is no item");
            }
        }
    }
};

template <class T>
In<T> in(Report& report) {
    return In<T>{report};
}

// With keys 1, 2 and 4 the row count is 3, so a scan looks at 1 to 3: key 3 is reported, and row 4
// is the one that no scan would reach. An empty table passes.
template <class T>
void keysRunFromOne(Report& report) {
    const auto& rows = rowsOf<T>();
    for (int key = 1; key <= static_cast<int>(rows.size()); ++key) {
        if (!rows.contains(key)) {
            in<T>(report).add(key, "OrderId",
                              "is missing: lookups scan keys 1 to the row count (" +
                                  str(static_cast<int>(rows.size())) + ")");
        }
    }
}

// Reports rows whose natural key, built by keyOf, was already seen. emplace leaves the first entry
// in place, so a third row with the same value is also told the key of the first and not of the
// second.
template <class T, class Key>
void naturalKeyOnce(Report& report, std::string_view column, Key keyOf) {
    std::map<std::string, int> seen;
    for (const auto& [key, row] : rowsOf<T>()) {
        const auto [it, fresh] = seen.emplace(keyOf(row), key);
        if (!fresh)
            in<T>(report).add(key, column,
                              "repeats row " + str(it->second) + "; lookups find only the first");
    }
}

// Looks for missing keys first and then compares the counts, which brings out surplus rows. If 1
// to 6 are expected and the table holds 1 to 5 and 9, key 6 is reported but the counts agree, so 9
// itself is not named. The list must hold no key twice.
template <class T>
void keysExactly(Report& report, const std::vector<int>& keys) {
    const auto& rows = rowsOf<T>();
    for (const int key : keys) {
        if (!rows.contains(key)) in<T>(report).add(key, "OrderId", "is missing");
    }
    if (rows.size() != keys.size()) {
        in<T>(report).add("holds " + str(static_cast<int>(rows.size())) + " rows, expected " +
                          str(static_cast<int>(keys.size())));
    }
}

// Both ends are included; when first lies above last the result is empty.
std::vector<int> range(int first, int last) {
    std::vector<int> keys;
    for (int k = first; k <= last; ++k) keys.push_back(k);
    return keys;
}

// Searches by the item's own id and not by row key; a key of 0 means not found.
bool isItem(int itemId) {
    return TabGet::Get_static_item_data_ORDERID(itemId) != 0;
}

// Builds C001 to C006. The two zeros are fixed, so the form holds for one-digit heroes; 10 would
// give C0010.
std::string heroId(int n) {
    return "C00" + str(n);
}

// Rows of one weapon id, by star.
std::map<std::string, std::map<int, int>> weaponRowsByStar() {
    // Maps a weapon id to its stars and each star to a row key. When a star occurs twice for one
    // id, the row met first is kept.
    std::map<std::string, std::map<int, int>> byId;
    for (const auto& [key, row] : rowsOf<static_weapon_attribute>()) {
        auto& stars = byId[row.WeaponId];
        if (!stars.contains(row.Star)) stars[row.Star] = key;
    }
    return byId;
}

// Scans upwards the way the game's lookups do, from 1 to the row count, but steps over gaps in the
// keys. Returns 0 when no row in that span has the id.
int lowestWeaponKey(std::string_view weaponId) {
    const int count = static_cast<int>(rowsOf<static_weapon_attribute>().size());
    for (int key = 1; key <= count; ++key) {
        const auto* row = static_weapon_attribute::Find(key);
        if (row && row->WeaponId == weaponId) return key;
    }
    return 0;
}

// One template serves the chapter directors and the gold-challenge directors. The problems go to
// the report, and the map id goes into the set shared by all directors, provided that it is a
// number above 0.
template <class T>
void checkDirector(Report& report, std::set<int>& maps) {
    const auto check = in<T>(report);
    keysRunFromOne<T>(report);
    const auto& rows = rowsOf<T>();
    // The MapKind column carries settings of the whole table in its first two rows: the kind of
    // map in row 1 and the map id in row 2. Without both rows the check stops here, since the rest
    // would say little.
    const auto* kindRow = T::Find(1);
    const auto* mapRow = T::Find(2);
    if (!kindRow || !mapRow)
        return check.add("needs rows 1 and 2, whose MapKind hold the map kind and map id");
    const auto kind = integer(kindRow->MapKind);
    if (!kind || *kind < 1 || *kind > 3)
        check.add(1, "MapKind", quoted(kindRow->MapKind) + " is no map kind 1 to 3");
    const auto map = integer(mapRow->MapKind);
    if (!map || *map <= 0)
        check.add(2, "MapKind", quoted(mapRow->MapKind) + " is no map id");
    else
        maps.insert(*map);

    // Running state of the fight: bosses met so far, seconds of ordinary rounds before the third
    // boss, and the key of the row visited last. It relies on the rows coming in ascending key
    // order.
    int bosses = 0, clock = 0, lastKey = 0;
    for (const auto& [key, row] : rows) {
        lastKey = key;
        const auto seconds = integer(row.TimeGive);
        if (!seconds || *seconds < 0)
            check.add(key, "TimeGive", quoted(row.TimeGive) + " is no whole number");
        if (!integer(row.MapKind)) check.add(key, "MapKind", quoted(row.MapKind) + " is no whole number");
        check.positive(key, "MonsterStrength", row.MonsterStrength);
        if (row.Property3 < 0 || row.Property3 > kTrapKinds)
            check.add(key, "Property3", "trap " + str(row.Property3) + " does not exist");
        // A value above 0 is the id of the boss of this round. Such a row needs no length, paths
        // or monsters, so it leaves the loop before those checks.
        if (row.EventWave > 0) {
            ++bosses;
            if (!static_boss_attribute::Find(row.EventWave)) {
                check.add(key, "EventWave",
                          "boss " + str(row.EventWave) + " has no static_boss_attribute row");
            }
            continue;
        }
        // 0 and -1 are ordinary rounds. A lower value is reported, but the row is still examined
        // as an ordinary round.
        if (row.EventWave < -1) check.add(key, "EventWave", str(row.EventWave) + " is no round kind");
        // Rounds after the third boss do not count. Three stretches of 180 s with a boss after
        // each add up to 540 and fit; three of 200 s make 600 and are reported at the end. An
        // unreadable length adds 0 here and has its own report.
        if (bosses < kBossesPerFight) clock += seconds.value_or(0);
        if (seconds.value_or(0) <= 0) check.add(key, "TimeGive", "an ordinary round needs its length");
        // The cell can list several paths. An empty list is reported, and then each listed path
        // must have a row.
        const auto paths = VaskAlgo::GetNumListFromString(row.PathId);
        if (paths.empty()) check.add(key, "PathId", "names no spawn path");
        for (const int path : paths) {
            if (!static_path_data::Find(path))
                check.add(key, "PathId", "path " + str(path) + " has no static_path_data row");
        }
        const auto monsters = VaskAlgo::GetNumListFromString(row.MonsterId);
        if (monsters.empty()) check.add(key, "MonsterId", "names no monster");
        for (const int monster : monsters) {
            if (!static_monster_attribute::Find(monster)) {
                check.add(key, "MonsterId",
                          "monster " + str(monster) + " has no static_monster_attribute row");
            }
        }
        // 0 means that the round has no special group; only with a monster set does the size
        // matter.
        if (row.SpecialMonster != 0) {
            if (!static_monster_attribute::Find(row.SpecialMonster)) {
                check.add(key, "SpecialMonster", "monster " + str(row.SpecialMonster) + " has no row");
            }
            if (row.SpecialNum <= 0) check.add(key, "SpecialNum", "a special group needs its size");
        }
        if (row.MonsterGive <= 0) check.add(key, "MonsterGive", "an ordinary round needs a spawn budget");
    }
    if (bosses != kBossesPerFight)
        check.add("holds " + str(bosses) + " boss rounds; a fight is won by the third boss");
    // Counting three bosses is not enough: a round placed after the third one would leave the
    // director's last row without a boss.
    if (lastKey && rows.find(lastKey)->EventWave <= 0) {
        check.add(lastKey, "EventWave", "the last round must be the third boss, or the fight cannot be won");
    }
    // A sum of exactly 570 s still passes.
    if (clock > kFightClock - kClockMargin) {
        check.add("the rounds before the third boss last " + str(clock) +
                  " s; the clock stops ending rounds at " + str(kFightClock) + " s, so they must fit in " +
                  str(kFightClock - kClockMargin) + " s");
    }
}

// The comma fold runs the directors one after another in the order they are listed, so the report
// keeps that order and all of them fill the same set.
template <class... T>
void checkDirectors(Report& report, std::set<int>& maps) {
    (checkDirector<T>(report, maps), ...);
}

// Checks every chapter and gold-challenge director; the map ids they name.
std::set<int> checkAllDirectors(Report& report) {
    // Directors that use the same map add it once.
    std::set<int> maps;
    // A new director has to be added to this list, or it gets no check here and its map is not
    // among the resources that the asset test asks for.
    checkDirectors<
        static_level_director1, static_level_director2, static_level_director3, static_level_director4,
        static_level_director5, static_level_director6, static_level_director7, static_level_director8,
        static_level_director9, static_level_director10, static_level_director11, static_level_director12,
        static_level_director13, static_level_director14, static_level_director15, static_level_director16,
        static_level_director17, static_level_director18, static_level_director19, static_level_director20,
        static_3mins_director1, static_3mins_director2, static_3mins_director3>(report, maps);
    return maps;
}

// The cell text gives the first frame as column and row, and the animation runs to the right from
// there for length frames. Starting at column 28, four frames cover 28 to 31 and fit in the 32
// columns; a fifth would leave the atlas.
void checkAtlasCells(const In<static_monster_attribute>& check, int key, std::string_view column,
                     std::string_view cells, int length) {
    const auto cell = VaskAlgo::GetNumListFromString(cells);
    if (cell.size() < 2) return check.add(key, column, quoted(cells) + " needs a column and a row");
    const int x = cell[0], y = cell[1];
    if (y >= kAtlasRows || x + length > kAtlasColumns) {
        check.add(key, column,
                  "frames " + str(x) + ".." + str(x + length - 1) + " of row " + str(y) +
                      " leave the enemy atlas (32 x 16)");
    }
    // True when column 30 lies within the run. On row 6, three frames from column 28 cover 28, 29
    // and 30 and are reported, while two end at 29 and pass.
    if (y == kFenceRow && x <= kFenceColumn && kFenceColumn < x + length) {
        check.add(key, column, "covers the fence's cell (30, 6)");
    }
}

}  // namespace

// The lookups on these tables go through keys 1 to the row count and take the first match. A gap
// in the keys therefore hides the last rows, and a repeated id hides the later row, so both rules
// are applied. Tables that are looked up by an id of their own appear in both groups of calls.
void checkScannedTables(Report& report) {
    keysRunFromOne<static_character_attribute>(report);
    keysRunFromOne<static_gear_data>(report);
    keysRunFromOne<static_language_list>(report);
    keysRunFromOne<static_upgrade_data>(report);
    keysRunFromOne<static_award_level>(report);
    keysRunFromOne<static_item_data>(report);
    keysRunFromOne<static_combine_formula>(report);
    keysRunFromOne<static_product_data>(report);
    keysRunFromOne<static_fund_level>(report);
    keysRunFromOne<static_mission_data>(report);
    keysRunFromOne<static_checkin_cum>(report);
    keysRunFromOne<static_account_level>(report);
    keysRunFromOne<static_reward_data>(report);
    keysRunFromOne<static_weapon_attribute>(report);  // the pause panel and the wheel scan it
    keysRunFromOne<static_gold_purchase>(report);     // the shop makes one card per key 1..count
    keysRunFromOne<static_drawbox_data>(report);
    naturalKeyOnce<static_character_attribute>(report, "CharacterId",
                                               [](const auto& r) { return r.CharacterId; });
    naturalKeyOnce<static_gear_data>(report, "WeaponId", [](const auto& r) { return r.WeaponId; });
    naturalKeyOnce<static_language_list>(report, "LanguageId", [](const auto& r) { return r.LanguageId; });
    // Slot and quality form the key together. The slash keeps pairs apart that would otherwise
    // read the same, such as 1 and 23 against 12 and 3.
    naturalKeyOnce<static_upgrade_data>(report, "CharacterId",
                                        [](const auto& r) { return str(r.Code) + "/" + str(r.CharacterId); });
    naturalKeyOnce<static_award_level>(report, "Sector",
                                       [](const auto& r) { return str(r.Level) + "/" + str(r.Sector); });
    naturalKeyOnce<static_item_data>(report, "ItemId", [](const auto& r) { return str(r.ItemId); });
    naturalKeyOnce<static_combine_formula>(report, "QualityId",
                                           [](const auto& r) { return str(r.QualityId); });
    naturalKeyOnce<static_product_data>(report, "ProductId", [](const auto& r) { return str(r.ProductId); });
    naturalKeyOnce<static_fund_level>(report, "Level", [](const auto& r) { return str(r.Level); });
    naturalKeyOnce<static_mission_data>(report, "TaskId", [](const auto& r) { return str(r.TaskId); });
    naturalKeyOnce<static_checkin_cum>(report, "Day", [](const auto& r) { return str(r.Day); });
    naturalKeyOnce<static_account_level>(report, "AccountLv", [](const auto& r) { return str(r.AccountLv); });
    // The talent table has the gap in its keys, so it cannot use the unbroken rule. The two ranges
    // are joined to 200 + 21 = 221 expected keys.
    std::vector<int> dnaKeys = range(1, kDnaTreeLast);
    const auto core = range(kDnaCoreFirst, kDnaCoreLast);
    dnaKeys.insert(dnaKeys.end(), core.begin(), core.end());
    keysExactly<static_dna_data>(report, dnaKeys);
}

// Ties heroes, weapons, buffs and gear skills to the ids and row numbers that the battle reads
// directly. A row moved to another key can break the battle even if its content is right.
void checkHeroesAndWeapons(Report& report) {
    const auto heroes = in<static_character_attribute>(report);
    keysExactly<static_character_attribute>(report, range(1, kHeroes));
    if (!static_character_attribute::Find(kDefaultHero))
        heroes.add("hero 5 is missing; the battle defaults to it");
    for (const auto& [key, row] : rowsOf<static_character_attribute>()) {
        // The id follows from the key, so row 3 must be C003.
        if (row.CharacterId != heroId(key))
            heroes.add(key, "CharacterId", "should be " + quoted(heroId(key)));
        heroes.text(key, "Name", row.Name);
        heroes.positive(key, "Hp", row.Hp);
        heroes.positive(key, "Dph", row.Dph);
        heroes.positive(key, "MoveSpeed", row.MoveSpeed);
        heroes.positive(key, "CritDamage", row.CritDamage);
        heroes.positive(key, "ExpLevelPlus", row.ExpLevelPlus);
        heroes.positive(key, "ExpLevel", row.ExpLevel);
        heroes.positive(key, "SkillRecharge", row.SkillRecharge);
        for (const auto& [column, id] : {std::pair{"GreenSkill", row.GreenSkill},
                                         {"BlueSkill", row.BlueSkill},
                                         {"PurpleSkill", row.PurpleSkill},
                                         {"GoldSkill", row.GoldSkill},
                                         {"RedSkill", row.RedSkill}}) {
            heroes.gearSkill(key, column, id);
        }
        const auto* weapon = static_weapon_attribute::Find(row.Weapon);
        // The null test comes first, so the row is read only when it exists. The interval check in
        // the next branch runs only once the right weapon row is known.
        if (!weapon || weapon->WeaponId != "J00" + str(key) || weapon->Star != 1) {
            heroes.add(key, "Weapon", "should name the star-1 row of J00" + str(key));
        } else if (key == kHeroWithShrinkingCd && number(weapon->CD).value_or(0) <= kShrinkPerLevel) {
            // A CD of 3 s leaves 0.5 s after five levels, while 2.5 s would leave none. An
            // unreadable CD counts as 0 and is reported here as well.
            heroes.add(key, "Weapon", "hero 6's interval drops 0.5 s per level; its CD must exceed 2.5 s");
        }
        // The id must fit the hero, as S003 for row 3; the star of a skill row is not asked for.
        const auto* skill = static_weapon_attribute::Find(row.Skill);
        if (!skill || skill->WeaponId != "S00" + str(key)) {
            heroes.add(key, "Skill", "should name the weapon row of the skill S00" + str(key));
        }
    }

    const auto weapons = in<static_weapon_attribute>(report);
    for (const auto& [key, row] : rowsOf<static_weapon_attribute>()) {
        weapons.positive(key, "DpgRate", row.DpgRate);
        // Here the CD only has to be readable, so 0 passes. Rows that need a CD above 0, such as
        // the drones' row, are looked at separately.
        if (!number(row.CD)) weapons.add(key, "CD", quoted(row.CD) + " is not a number");
        if (!number(row.MoveSpeed)) weapons.add(key, "MoveSpeed", quoted(row.MoveSpeed) + " is not a number");
        if (row.EnglishName.empty()) weapons.add(key, "EnglishName", "is empty; the cards show it");
        if (row.Skill.empty()) weapons.add(key, "Skill", "is empty; the cards show it");
        if (row.SkillUpDesc.empty()) weapons.add(key, "SkillUpDesc", "is empty; the cards show it");
        // Only ids starting with W are held against the set of secondary weapons; heroes' weapons
        // (J) and skills (S) follow the rules above.
        if (row.WeaponId.starts_with("W") && !kSecondaryWeapons.contains(row.WeaponId)) {
            weapons.add(key, "WeaponId",
                        row.WeaponId + " has no maker in the battle; its card would do nothing");
        }
    }
    // The battle reads these rows by number, so the weapon must stay at its key.
    for (const auto& [key, id] : kFixedWeaponRows) {
        const auto* row = static_weapon_attribute::Find(key);
        if (!row || row->WeaponId != id || row->Star != 1)
            weapons.add(key, "WeaponId", "the battle reads " + id + " (star 1) here");
    }
    const auto* drones = static_weapon_attribute::Find(kDroneRow);
    if (!drones || number(drones->CD).value_or(0) <= 0)
        weapons.add(kDroneRow, "CD", "the drones fire at this row's CD");
    for (const auto& [id, stars] : weaponRowsByStar()) {
        // Skills have no ladder of stars, so the rules for stars and evolved forms do not apply to
        // them.
        if (id.starts_with("S")) continue;
        for (int star = 1; star <= kWeaponStars; ++star) {
            if (!stars.contains(star)) weapons.add(id + " has no row of star " + str(star));
        }
        // The first two rows of a weapon have fixed roles: star 1, then star 6 directly after it.
        // W001 starts at key 3, so its evolved form must be at key 4, and the rows of stars 2 to 5
        // may lie anywhere else.
        const int first = lowestWeaponKey(id);
        const auto* evolved = static_weapon_attribute::Find(first + 1);
        // contains is asked first because at would throw for a weapon without a star-1 row.
        if (!stars.contains(1) || stars.at(1) != first)
            weapons.add(first, "Star", id + "'s first row must be its star-1 row");
        if (!evolved || evolved->WeaponId != id || evolved->Star != kWeaponStars) {
            weapons.add(first + 1, "Star",
                        "the treasure wheel shows " + id + "'s evolved form from the row after its first");
        }
    }

    const auto buffs = in<static_buff_data>(report);
    // Filled while the rows are read: a failed insert shows a repeated buff, and the finished set
    // then shows which of the expected buffs are absent.
    std::set<std::string> buffIds;
    for (const auto& [key, row] : rowsOf<static_buff_data>()) {
        if (!kBuffs.contains(row.WeaponId))
            buffs.add(key, "WeaponId", row.WeaponId + " changes nothing in the battle");
        if (!buffIds.insert(row.WeaponId).second) {
            buffs.add(key, "WeaponId",
                      row.WeaponId + " again: every buff row is one more entry of the offer pool");
        }
        if (row.EnglishName.empty() || row.ChineseName.empty())
            buffs.add(key, "EnglishName", "the card shows both names");
    }
    for (const auto& id : kBuffs) {
        if (!buffIds.contains(id)) buffs.add(id + " is missing");
    }

    const auto skills = in<static_gearskill_data>(report);
    for (const auto& [key, row] : rowsOf<static_gearskill_data>()) {
        if (row.SkillShortDESC.empty())
            skills.add(key, "SkillShortDESC", "is empty; the merge screen shows it");
        // Type 1 is a plain bonus and needs a kind and an amount. Any other type is a battle
        // skill, where the key itself must be one that the battle acts on.
        if (row.SkillType == 1) {
            if (row.ExtraType1 != 1 && row.ExtraType1 != 2)
                skills.add(key, "ExtraType1", "a bonus is 1 attack or 2 health");
            skills.positive(key, "Param1", row.Param1);
        } else if (key < kFirstBattleSkill || key > kLastBattleSkill || kSkillsWithoutEffect.contains(key)) {
            skills.add(key, "SkillType", "battle skill " + str(key) + " has no effect in the battle");
        }
    }
    // The loop above looks at Param1 only for plain bonuses, so the halo in row 8 needs its own
    // test of the amount.
    const auto* halo = static_gearskill_data::Find(8);
    if (!halo || halo->Param1 <= 0) skills.add(8, "Param1", "the halo's damage factor must be above 0");
}

// Besides the cells of each row this makes sure that the table as a whole still offers the sorts
// of monster named in the list of flags, and that the fixed rows for bosses, spawn patterns and
// gems exist.
void checkMonstersAndBosses(Report& report) {
    const auto monsters = in<static_monster_attribute>(report);
    if (!static_monster_attribute::Find(kBossSummons)) monsters.add("row 5 is missing; boss 5 summons it");
    // Each flag turns true as soon as one row fits its description and stays so; those still false
    // after the loop are reported against the table, not against a row.
    bool poisoner = false, shooter = false, elite = false, small = false, charger = false, ambusher = false;
    for (const auto& [key, row] : rowsOf<static_monster_attribute>()) {
        monsters.positive(key, "Ms1", row.Ms1);
        monsters.positive(key, "Scale", row.Scale);
        monsters.positive(key, "Hp", row.Hp);
        monsters.positive(key, "MoveLen", row.MoveLen);
        monsters.positive(key, "DeadLen", row.DeadLen);
        checkAtlasCells(monsters, key, "MoveKey", row.MoveKey, row.MoveLen);
        // The golden variants have their own start cells but share the frame counts of the normal
        // ones.
        checkAtlasCells(monsters, key, "GoldmoveKey", row.GoldmoveKey, row.MoveLen);
        checkAtlasCells(monsters, key, "DeadKey", row.DeadKey, row.DeadLen);
        checkAtlasCells(monsters, key, "GolddeadKey", row.GolddeadKey, row.DeadLen);
        if (row.PjId < 0 || row.PjId > kEnemyBulletTemplates)
            monsters.add(key, "PjId", "bullet template " + str(row.PjId) + " does not exist");
        // Parsing the list can throw. Catching it here turns a bad cell into one more line of the
        // report and lets the remaining monsters be checked.
        try {
            const auto drop = VaskAlgo::GetFloatListFromString(row.Drop);
            // This is true for an empty list too, so the size is tested as well.
            const bool chances =
                std::all_of(drop.begin(), drop.end(), [](float p) { return p >= 0 && p <= 1; });
            if (drop.size() != 4 || !chances)
                monsters.add(key, "Drop", "needs four chances from 0 to 1, one per gem kind");
        } catch (const std::exception&) {
            monsters.add(key, "Drop", quoted(row.Drop) + " is not a list of chances");
        }
        // An unreadable scale counts as 1, which makes the monster neither elite nor small; the
        // cell itself has already been reported.
        const float scale = number(row.Scale).value_or(1);
        poisoner |= row.Type == 3 && row.PjId == 0;
        shooter |= row.PjId > 0;
        // Only a scale of exactly 2 counts, so 1.9 or 2.5 does not make an elite.
        elite |= scale == 2;
        small |= scale < 1;
        charger |= number(row.Ms1).value_or(0) >= 50;
        ambusher |= row.CharacterId == "M101";
    }
    for (const auto& [kind, found] : {std::pair{"a poisoner (Type 3, no projectile)", poisoner},
                                      {"a shooter (PjId above 0)", shooter},
                                      {"an elite (Scale 2)", elite},
                                      {"a small monster (Scale below 1)", small},
                                      {"a fast charger", charger},
                                      {"the ambusher M101", ambusher}}) {
        if (!found) monsters.add(std::string("has no ") + kind);
    }
    keysExactly<static_boss_attribute>(report, range(1, kBosses));
    const auto bosses = in<static_boss_attribute>(report);
    for (const auto& [key, row] : rowsOf<static_boss_attribute>()) {
        bosses.positive(key, "Ms1", row.Ms1);
        bosses.positive(key, "Hp", row.Hp);
        if (row.EnglishName.empty()) bosses.add(key, "EnglishName", "is empty; the boss bar shows it");
    }
    const auto paths = in<static_path_data>(report);
    // Spawn patterns 20 and 21 are required by number, whether or not a director names them.
    for (const int theme : {20, 21}) {
        if (!static_path_data::Find(theme)) paths.add("the circle (20) and line (21) patterns are missing");
    }
    for (const auto& [key, row] : rowsOf<static_path_data>()) {
        paths.positive(key, "AoutputTime", row.AoutputTime);
        paths.positive(key, "MonsterNum", row.MonsterNum);
    }
    const auto gems = in<static_item_director>(report);
    const auto* stones = static_item_director::Find(1);
    // Leaving early skips nothing else, because the gem values are the last thing checked in this
    // function. A check added below would be skipped too when row 1 is missing.
    if (!stones) return gems.add("row 1 holds the gems' experience");
    for (const auto& [column, value] : {std::pair{"Stone1", stones->Stone1},
                                        {"Stone2", stones->Stone2},
                                        {"Stone3", stones->Stone3},
                                        {"Stone4", stones->Stone4}}) {
        gems.positive(1, column, value);
    }
}

// Runs the shared walk for its report and drops the map ids it returns.
void checkDirectors(Report& report) {
    checkAllDirectors(report);
}

namespace {

// Genes the account level rewards have given on reaching `level`: the row of
// a level gives its group when the level is passed.
int genesGivenBy(int level) {
    int genes = 0;
    for (const auto& [key, row] : rowsOf<static_account_level>()) {
        // A row counts only when its level lies below the given one: the reward of level 4 is
        // there on reaching 5, but not yet on reaching 4. A Reward of 0 means that the level gives
        // nothing.
        if (row.AccountLv >= level || !row.Reward) continue;
        for (const int line : TabGet::Get_static_reward_data_ORDERIDs(row.Reward)) {
            const auto& reward = *static_reward_data::Find(line);
            // An item id that cannot be parsed compares unequal and adds nothing. The smaller
            // amount is summed; checkRewardsAndItems demands that both amounts are equal, so this
            // is also what the server grants.
            if (reward.ItemType == 1 && integer(reward.ItemId) == kGeneItem) genes += reward.ItemMinNum;
        }
    }
    return genes;
}

// A new account holds no gene and each core talent takes one: by the level a
// core talent opens, the level-up rewards must have given one per core talent.
void checkCoreTalentGenes(Report& report) {
    const auto talents = in<static_dna_data>(report);
    // Counts the core talents up to the current row, so it is the number of genes spent once this
    // one is taken. If the third opens at a level by which the rewards have given two genes, it is
    // reported, and so is any later one still short.
    int needed = 0;
    for (const auto& [key, row] : rowsOf<static_dna_data>()) {
        if (key < kDnaCoreFirst || key > kDnaCoreLast) continue;
        ++needed;
        const int given = genesGivenBy(row.PlayerLevel);
        if (given < needed) {
            talents.add(key, "PlayerLevel",
                        "core talent " + str(needed) + " opens at level " + str(row.PlayerLevel) +
                            ", but the level-up rewards give " + str(given) + " genes by then");
        }
    }
}

}  // namespace

// Looks across tables: gear against skills and texts, upgrade curves against cost rows, and the
// talent tree against the account levels. Several limits, such as the highest level, are taken
// from the data and not from constants, so raising a cap also asks for more cost rows.
void checkGearAndGrowth(Report& report) {
    const auto gear = in<static_gear_data>(report);
    for (const auto& [key, row] : rowsOf<static_gear_data>()) {
        if (row.Type < 2 || row.Type > 6)
            gear.add(key, "Type", "slot " + str(row.Type) + " is no gear slot (2 to 6)");
        if (row.WeaponId.starts_with("C"))
            gear.add(key, "WeaponId", "ids starting with C are heroes to the shop");
        gear.text(key, "Name", row.Name);
        gear.text(key, "Desc", row.Desc);
        if (row.ImageId.empty()) gear.add(key, "ImageId", "is empty; the card shows Icons/ + ImageId");
        for (const auto& [column, id] : {std::pair{"GreenSkill", row.GreenSkill},
                                         {"BlueSkill", row.BlueSkill},
                                         {"PurpleSkill", row.PurpleSkill},
                                         {"GoldSkill", row.GoldSkill},
                                         {"RedSkill", row.RedSkill}}) {
            gear.gearSkill(key, column, id);
        }
    }

    const auto curves = in<static_upgrade_data>(report);
    int topLevel = 0;
    // Within one slot the level cap may stay equal from quality to quality but may not fall: 20,
    // 30, 25 is reported at 25. The cap starts again at 0 for each slot, while topLevel keeps the
    // highest cap of all slots.
    for (int code = 1; code <= 6; ++code) {
        int cap = 0;
        for (const int quality : kQualities) {
            const int key = TabGet::Get_static_upgrade_data_ORDERID(code, quality);
            // The lookup answers 0 when the pair has no row. Skipping it leaves cap as it was, so
            // the next quality is compared with the last one found.
            if (!key) {
                curves.add("slot " + str(code) + " at quality " + str(quality) + " has no row");
                continue;
            }
            const auto& row = *static_upgrade_data::Find(key);
            curves.text(key, "QualityDesc", row.QualityDesc);
            if (row.LevelCap < cap) curves.add(key, "LevelCap", "drops below the quality before it");
            cap = row.LevelCap;
            topLevel = std::max(topLevel, cap);
            // Slot 1 is exempt; gear itself uses the slots 2 to 6.
            if (code != 1 && gearAttributeAt(row, 1).Value <= 0)
                curves.add(key, "BaseAtk", "the item would add nothing at level 1");
        }
    }
    // The highest level is included, so a cap of 30 needs cost rows for 1 to 30 in both tables.
    for (int level = 1; level <= topLevel; ++level) {
        // A card reads the row of its own level, also at the top level.
        if (!static_gear_paper::Find(level))
            in<static_gear_paper>(report).add(level, "OrderId", "level " + str(level) + " has no cost row");
        if (!static_character_upgrade::Find(level)) {
            in<static_character_upgrade>(report).add(level, "OrderId",
                                                     "level " + str(level) + " has no cost row");
        }
    }
    // The amounts are checked in all rows, including those above the highest level in use.
    for (const auto& [key, row] : rowsOf<static_gear_paper>()) {
        in<static_gear_paper>(report).positive(key, "Amount", row.Amount);
    }
    for (const auto& [key, row] : rowsOf<static_character_upgrade>()) {
        in<static_character_upgrade>(report).positive(key, "Amount", row.Amount);
    }

    const auto merges = in<static_combine_formula>(report);
    // Goes by the list of qualities and not by the rows, so a quality without a merge row is
    // noticed.
    for (const int quality : kQualities) {
        const int key = TabGet::Get_static_combine_formula_ORDERID(quality);
        if (!key) {
            merges.add("quality " + str(quality) + " has no merge row");
            continue;
        }
        const auto& row = *static_combine_formula::Find(key);
        if (row.CostType != 1 && row.CostType != 2)
            merges.add(key, "CostType", "is 1 (same item) or 2 (same slot)");
        if (row.CostNum != 1 && row.CostNum != 2)
            merges.add(key, "CostNum", "the screens hold one or two materials");
    }

    const auto talents = in<static_dna_data>(report);
    // The tree and the core talents each keep their own last value, because one climbs by evolve
    // id and the other by player level.
    int lastEvolve = 0, lastCoreLevel = 0, topTalentLevel = 0;
    for (const auto& [key, row] : rowsOf<static_dna_data>()) {
        // Splits the table at key 241. Keys that belong to neither range are reported by
        // checkScannedTables.
        const bool core = key >= kDnaCoreFirst;
        if (row.Core != (core ? 1 : 0))
            talents.add(key, "Core", core ? "keys 241..261 are core talents" : "keys 1..200 are the tree");
        // Looking up the evolve id must lead back to this same row. If two rows share an id, the
        // lookup finds one of them and the other is reported.
        if (TabGet::Get_static_dna_data_ORDERID(row.EvolveId) != key) {
            talents.add(
                key, "EvolveId",
                str(row.EvolveId) + " is found at another key; unlocking it would mark the wrong talent");
        }
        talents.text(key, "Name", row.Name);
        talents.text(key, "Desc", row.Desc);
        topTalentLevel = std::max(topTalentLevel, row.PlayerLevel);
        // A core talent is paid in genes (Dna) and must open at a higher level than the one
        // before; a tree talent is paid in gold and must have a higher evolve id than the one
        // before.
        if (core) {
            if (row.PlayerLevel <= lastCoreLevel)
                talents.add(key, "PlayerLevel", "core talents climb one level frame each");
            lastCoreLevel = row.PlayerLevel;
            talents.positive(key, "Dna", row.Dna);
        } else {
            if (row.EvolveId <= lastEvolve)
                talents.add(key, "EvolveId", "the tree unlocks in ascending evolve ids");
            lastEvolve = row.EvolveId;
            talents.positive(key, "Gold", row.Gold);
        }
    }
    for (int level = 1; level <= topTalentLevel; ++level) {
        const auto nodes = TabGet::Get_static_dna_data_ORDERIDS(level);
        // Odd levels hold three talents and even levels two, so level 7 needs three and level 8
        // needs two. Tree and core talents are both counted in the highest level.
        const std::size_t expected = level % 2 ? 3 : 2;
        if (nodes.size() != expected) {
            talents.add("level " + str(level) + " has " + str(static_cast<int>(nodes.size())) +
                        " talents, expected " + str(static_cast<int>(expected)));
        }
    }

    checkCoreTalentGenes(report);
    const auto levels = in<static_account_level>(report);
    // The row count stands for the highest level. That holds because the keys must run unbroken
    // from 1 and each row's level must equal its key.
    const int topAccountLevel = static_cast<int>(rowsOf<static_account_level>().size());
    if (topAccountLevel < topTalentLevel)
        levels.add("the talent tree reaches level " + str(topTalentLevel) +
                   ", the account levels stop before");
    for (const auto& [key, row] : rowsOf<static_account_level>()) {
        if (row.AccountLv != key) levels.add(key, "AccountLv", "the row is read by the level as its key");
        levels.positive(key, "AccountExp", row.AccountExp);
        if (row.Reward) levels.rewardGroup(key, "Reward", row.Reward);
    }
}

// Item ids double as row keys here, and rewards point to items, gear or heroes by a text id whose
// meaning depends on the kind of the row.
void checkRewardsAndItems(Report& report) {
    const auto items = in<static_item_data>(report);
    keysExactly<static_item_data>(report, range(1, kItems));
    for (const auto& [key, row] : rowsOf<static_item_data>()) {
        if (row.ItemId != key) items.add(key, "ItemId", "reward icons show the row keyed by the item id");
        items.text(key, "ItemName", row.ItemName);
        items.text(key, "ItemDesc", row.ItemDesc);
        if (row.Pic.empty()) items.add(key, "Pic", "is empty; icons show Sprite/ + Pic");
        if (std::find(std::begin(kQualities), std::end(kQualities), row.Quality) == std::end(kQualities)) {
            items.add(key, "Quality", str(row.Quality) + " is no quality");
        }
    }
    // A missing row is passed over silently, since the exact key list above has already reported
    // it.
    if (const auto* gold = static_item_data::Find(kIdleGold); gold && gold->PatrolGold <= 0) {
        items.add(kIdleGold, "PatrolGold", "idle gold needs its minutes per unit");
    }
    if (const auto* exp = static_item_data::Find(kIdleExp); exp && exp->PatrolExp <= 0) {
        items.add(kIdleExp, "PatrolExp", "idle experience needs its minutes per unit");
    }

    const auto rewards = in<static_reward_data>(report);
    for (const auto& [key, row] : rowsOf<static_reward_data>()) {
        // For an item the id must be a number, while for gear and heroes it is used as text in
        // their own tables.
        if (row.ItemType == 1) {
            const auto id = integer(row.ItemId);
            if (!id || !isItem(*id))
                rewards.add(key, "ItemId", quoted(row.ItemId) + " is no static_item_data item");
        } else if (row.ItemType == kGearRow) {
            if (!TabGet::Get_static_gear_data_ORDERID(row.ItemId))
                rewards.add(key, "ItemId", quoted(row.ItemId) + " is no gear");
        } else if (row.ItemType == kHeroRow) {
            if (!TabGet::Get_static_character_attribute_ORDERID(row.ItemId))
                rewards.add(key, "ItemId", quoted(row.ItemId) + " is no hero");
        } else {
            rewards.add(key, "ItemType", str(row.ItemType) + " is no kind (1 item, 2 gear, 3 hero)");
        }
        rewards.positive(key, "ItemMinNum", row.ItemMinNum);
        if (row.ItemMaxNum != row.ItemMinNum)
            rewards.add(key, "ItemMaxNum", "screens show one and the server grants the other");
        if (std::find(std::begin(kQualities), std::end(kQualities), row.ItemQuality) ==
            std::end(kQualities)) {
            rewards.add(key, "ItemQuality", str(row.ItemQuality) + " is no quality");
        }
    }
}

void checkShop(Report& report) {
    const auto goods = in<static_product_data>(report);
    for (const auto& [key, row] : rowsOf<static_product_data>()) {
        goods.text(key, "ProductName", row.ProductName);
        if (row.CostId != 0 && row.CostId != 2 && row.CostId != 3)
            goods.add(key, "CostId", "is 0 none, 2 gems or 3 gold");
        // Goods without a currency need no price.
        if (row.CostId != 0) goods.positive(key, "CostNum", row.CostNum);
        goods.rewardGroup(key, "Reward", row.Reward);
        if (row.Index >= kFirstCardIndex && row.Index <= kLastCardIndex && row.CostId != kCostGems)
            goods.add(key, "CostId",
                      "a card offer is bought in the hero or gear panel, which pays with gems only");
        if (!row.Rebate.empty() && !number(row.Rebate))
            goods.add(key, "Rebate", quoted(row.Rebate) + " is no number");
        const auto lines = TabGet::Get_static_reward_data_ORDERIDs(row.Reward);
        // The empty group was reported above, and taking the front of an empty list would be
        // undefined.
        if (lines.empty()) continue;
        // The first row of the group stands for the whole offer in the rules below; further rows
        // are not looked at here.
        const auto& first = *static_reward_data::Find(lines.front());
        // An id that is no number becomes 0, which matches none of the items asked for below.
        const auto item = integer(first.ItemId).value_or(0);
        const bool pills = row.ProductDESC == kPillsText;
        // The index decides which kind of offer the product is, and so what its first reward must
        // be. Other indices have no rule of their own.
        switch (row.Index) {
            case 1:
                if (item != kGemsItem) goods.add(key, "Reward", "a gem offer's first reward row gives gems");
                break;
            case 2:
                if (!pills || item != kPillsItem)
                    goods.add(key, "ProductDESC",
                              "a pill offer reads exactly " + quoted(kPillsText) + " and gives item 5");
                break;
            // Must not carry the pill text, even if its reward is a drawing.
            case 3:
                if (pills || !((item >= 6 && item <= 10) || item == 16))
                    goods.add(key, "Reward", "a drawings offer gives drawings (6 to 10 or 16)");
                break;
            case 4:
            case 5:
            case 6:
                if (first.ItemType != kGearRow && first.ItemType != kHeroRow)
                    goods.add(key, "Reward", "a card offer gives a hero or a piece of gear");
                break;
            default:
                break;
        }
    }
    keysExactly<static_drawbox_data>(report, range(1, 3));
    const auto crates = in<static_drawbox_data>(report);
    for (const auto& [key, row] : rowsOf<static_drawbox_data>()) {
        crates.text(key, "Name", row.Name);
        crates.text(key, "Desc", row.Desc);
        if (row.CostKey != 12 && row.CostKey != 13)
            crates.add(key, "CostKey", "is a crate key item (12 or 13)");
        if (!isItem(row.CostId)) crates.add(key, "CostId", "is no item");
        // Crate 3 is priced by its ten-draw cost and the other two by the cost of one draw, so
        // only the column that applies is tested.
        crates.positive(key, key == 3 ? "TenCostNum" : "OneCostNum",
                        key == 3 ? row.TenCostNum : row.OneCostNum);
        crates.positive(key, "GuaranteesTimes", row.GuaranteesTimes);
        crates.rewardGroup(key, "Reward", row.Reward);
        crates.rewardGroup(key, "GuaranteesReward", row.GuaranteesReward);
    }
    const auto packs = in<static_gold_purchase>(report);
    for (const auto& [key, row] : rowsOf<static_gold_purchase>()) {
        packs.text(key, "GoldDesc", row.GoldDesc);
        packs.positive(key, "Cost", row.Cost);
        packs.positive(key, "RewardHours", row.RewardHours);
    }
    const auto gemPacks = in<static_diamond_data>(report);
    for (const auto& [key, row] : rowsOf<static_diamond_data>()) {
        gemPacks.positive(key, "DiamondNum", row.DiamondNum);
        if (row.Icon.empty()) gemPacks.add(key, "Icon", "is empty; the card shows Sprite/ + Icon");
    }
}

// Covers chapters, the gold challenge, box tiers, tasks, check-in, the fund, mails and feature
// unlocks. Most rewards here are drawn as icons, so their groups must consist of items and not
// just exist.
void checkActivities(Report& report) {
    keysExactly<static_level_info>(report, range(1, kChapters));
    const auto chapters = in<static_level_info>(report);
    for (const auto& [key, row] : rowsOf<static_level_info>()) {
        if (row.LevelId != key) chapters.add(key, "LevelId", "the start request sends the chapter number");
        chapters.text(key, "Name", row.Name);
        if (row.EnergyCost <= 0 || row.EnergyCost > kEnergyCap)
            chapters.add(key, "EnergyCost", "must lie in 1..30, the energy cap");
    }
    const auto challenge = in<static_level_data>(report);
    for (const int key : kChallengeRows) {
        const auto* row = static_level_data::Find(key);
        if (!row) {
            challenge.add(key, "OrderId", "the challenge panel reads rows 11 to 13");
            continue;
        }
        // Chapters use the ids 1 to 20, so a challenge row needs an id outside that span.
        if (row->LevelId >= 1 && row->LevelId <= kChapters) {
            challenge.add(key, "LevelId", "equals a chapter; winning it would open the next chapter");
        }
        for (const auto& [column, id] : {std::pair{"RewardBoss1", row->RewardBoss1},
                                         {"RewardBoss2", row->RewardBoss2},
                                         {"RewardBoss3", row->RewardBoss3},
                                         {"RewardComplete", row->RewardComplete}}) {
            challenge.rewardGroup(key, column, id);
        }
    }
    const auto boxes = in<static_award_level>(report);
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        // Each of the 20 chapters needs three tiers, which makes 60 pairs to look up; a key of 0
        // means that the pair is absent.
        for (int sector = 1; sector <= 3; ++sector) {
            const int key = TabGet::Get_static_award_level_ORDERID(chapter, sector);
            if (!key) {
                boxes.add("chapter " + str(chapter) + " has no box tier " + str(sector));
                continue;
            }
            const auto& row = *static_award_level::Find(key);
            boxes.itemGroup(key, "RewardId", row.RewardId);
            boxes.positive(key, "GoldPerMin", row.GoldPerMin);
            boxes.positive(key, "ExpPerMin", row.ExpPerMin);
            boxes.positive(key, "EquipmentDropInterval", row.EquipmentDropInterval);
            boxes.positive(key, "PaperDropInterval", row.PaperDropInterval);
            boxes.positive(key, "PillDropInterval", row.PillDropInterval);
        }
    }

    const auto tasks = in<static_mission_data>(report);
    // Row 10 is not in the daily list, so its type is not fixed here.
    for (const int key : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        const auto* row = static_mission_data::Find(key);
        if (!row || row->Type != 1) tasks.add(key, "Type", "the daily list shows this row as a daily task");
    }
    for (int key = 12; key <= 17; ++key) {
        const auto* row = static_mission_data::Find(key);
        if (!row || row->Type != 2) tasks.add(key, "Type", "the weekly list shows this row as a weekly task");
    }
    for (const auto& [key, row] : rowsOf<static_mission_data>()) {
        tasks.text(key, "TaskText", row.TaskText);
        // Exactly one character from 1 to 7. The length is tested first, so "12" is not accepted
        // for its leading 1.
        if (row.Goto.size() != 1 || row.Goto[0] < '1' || row.Goto[0] > '7')
            tasks.add(key, "Goto", quoted(row.Goto) + " leads nowhere (1 to 7)");
        tasks.itemGroup(key, "Reward", row.Reward);
        // An unreadable target becomes 0, so it is reported in the same way as a goal of 0.
        if (!integer(row.Target).value_or(0)) tasks.add(key, "Target", quoted(row.Target) + " is no goal");
        // Types 1 and 2 are daily and weekly tasks, and any other type is treated as an
        // achievement. This choice selects the two sets used below.
        const bool task = row.Type == 1 || row.Type == 2;
        if (!(task ? kTaskTargetTypes : kAchievementTargetTypes).contains(row.TargetType)) {
            tasks.add(key, "TargetType",
                      str(row.TargetType) + " is nothing the server counts for " +
                          (task ? "a task" : "an achievement"));
        }
        // The rule works in both directions: a task of kind 4 that leads to "1" is reported, and
        // so is one of kind 5 that leads to "3".
        const bool shopKind = (task ? kTaskShopTypes : kAchievementShopTypes).contains(row.TargetType);
        if (shopKind && row.Goto != kShopGoto)
            tasks.add(key, "Goto", quoted(row.Goto) + " for a shop task; the shop is \"3\"");
        if (!shopKind && row.Goto == kShopGoto)
            tasks.add(key, "Goto", "\"3\" binds no shop section for this kind; the button would do nothing");
        // Such an achievement with a target of 12 is reported, because the lobby stops at chapter
        // 9; a target of 9 passes.
        if (!task && row.TargetType == kChapterReached &&
            integer(row.Target).value_or(0) > kLastOpenChapter) {
            tasks.add(key, "Target",
                      "chapter " + row.Target + " is never reached: the lobby opens chapters up to " +
                          str(kLastOpenChapter));
        }
        if (row.Type == 1) tasks.positive(key, "DailyPoint", row.DailyPoint);
        if (row.Type == 2) tasks.positive(key, "WeeklyPoint", row.WeeklyPoint);
    }
    const auto activity = in<static_mission_reward>(report);
    for (const int key : {1, 2}) {
        const auto* row = static_mission_reward::Find(key);
        if (!row) {
            activity.add(key, "OrderId", "rows 1 (daily) and 2 (weekly) hold the activity boxes");
            continue;
        }
        const auto points = VaskAlgo::GetNumListFromString(row->Point);
        if (points.size() != 5 || !std::is_sorted(points.begin(), points.end()))
            activity.add(key, "Point", "needs five rising thresholds");
        const auto groups = VaskAlgo::GetNumListFromString(row->Reward);
        if (groups.size() != 5) activity.add(key, "Reward", "needs five reward groups");
        for (const int id : groups) {
            activity.itemGroup(key, "Reward", id);
            for (const int line : TabGet::Get_static_reward_data_ORDERIDs(id)) {
                // The id is looked up in the short list of items that the preview can show. An id
                // that is no number becomes 0 and is reported with the rest.
                const int item = integer(static_reward_data::Find(line)->ItemId).value_or(0);
                if (std::find(std::begin(kBoxPreviewItems), std::end(kBoxPreviewItems), item) ==
                    std::end(kBoxPreviewItems)) {
                    activity.add(key, "Reward",
                                 "group " + str(id) + " gives item " + str(item) +
                                     ", which the box preview cannot show");
                }
            }
        }
    }
    const auto days = in<static_checkin_dailyreward>(report);
    for (const auto& [key, row] : rowsOf<static_checkin_dailyreward>()) {
        if (row.Day != key) days.add(key, "Day", "a day cell reads the row keyed by its day");
        days.itemGroup(key, "Reward", row.Reward);
    }
    for (const auto& [key, row] : rowsOf<static_checkin_cum>())
        in<static_checkin_cum>(report).itemGroup(key, "Reward", row.Reward);
    const auto fund = in<static_fund_level>(report);
    // Starting from 0 means that the first level must be at least 1, and an equal level is
    // reported as well as a lower one.
    int lastLevel = 0;
    for (const auto& [key, row] : rowsOf<static_fund_level>()) {
        if (row.Level <= lastLevel) fund.add(key, "Level", "fund levels rise row by row");
        lastLevel = row.Level;
        if (!static_account_level::Find(row.Level))
            fund.add(key, "Level", "level " + str(row.Level) + " cannot be reached");
        for (const auto& [column, id] :
             {std::pair{"Reward1", row.Reward1}, {"Reward2", row.Reward2}, {"Reward3", row.Reward3}}) {
            fund.itemGroup(key, column, id);
        }
    }
    for (const auto& [key, row] : rowsOf<static_mail_data>()) {
        const auto mail = in<static_mail_data>(report);
        if (row.Title.empty() || row.Text.empty()) mail.add(key, "Title", "a mail needs its title and text");
        // An AwardType of 0 is a mail without an attachment, so neither the item nor the amount is
        // tested for it.
        if (row.AwardType != 0 && !kMailItems.contains(row.AwardType))
            mail.add(key, "AwardType", "item " + str(row.AwardType) + " cannot travel in a mail");
        if (row.AwardType != 0 && row.Sum <= 0) mail.add(key, "Sum", "an attachment needs an amount above 0");
    }
    keysExactly<static_system_unlock>(report, range(1, kUnlockRows));
    const auto unlocks = in<static_system_unlock>(report);
    for (const auto& [key, row] : rowsOf<static_system_unlock>()) {
        unlocks.text(key, "SystemName", row.SystemName);
        unlocks.text(key, "UnlockTips", row.UnlockTips);
        // Compares two truth values, so it is true when both are set or neither is. Chapter 3 with
        // level 0 passes, while 3 with 5, or 0 with 0, is reported.
        if ((row.Chapter > 0) == (row.Level > 0))
            unlocks.add(key, "Level", "a feature opens by level or by chapter, not both");
    }
}

void checkTextsAndSounds(Report& report) {
    const auto texts = in<static_language_list>(report);
    for (const auto& [key, row] : rowsOf<static_language_list>()) {
        if (row.En.empty()) texts.add(key, "En", "is empty; the screens show it");
        if (row.Zh.empty()) texts.add(key, "Zh", "is empty");
    }
    for (const int key : {92, 93}) {
        if (!static_language_list::Find(key)) texts.add(key, "OrderId", "the crate buttons show this row");
    }
    // The line is filled with one value. The second search starts just behind the first hit, so
    // "%s of %s" is reported as well as a text without any %s. A missing row yields npos and is
    // caught by the first half of the condition, before the row is read.
    for (const int key : {341, 342}) {
        const auto* row = static_language_list::Find(key);
        const auto at = row ? row->En.find("%s") : std::string::npos;
        if (at == std::string::npos || row->En.find("%s", at + 1) != std::string::npos) {
            texts.add(key, "En", "the crate guarantee line needs exactly one %s");
        }
    }
    const auto sounds = in<static_sfx_table>(report);
    for (const int id : kSoundsPlayed) {
        const auto* row = static_sfx_table::Find(id);
        // A row without a clip is as bad as no row, since the id would have nothing to play.
        if (!row || row->SfxId.empty())
            sounds.add(id, "SfxId", "sound " + str(id) + " is played but has no clip");
    }
    // Takes the table's name because it serves heroes as well as monsters. An id of 0 means that
    // no sound is set.
    const auto needSound = [&](std::string_view table, int key, std::string_view column, int id) {
        if (id != 0 && !static_sfx_table::Find(id))
            report.add(table, key, column, "sound " + str(id) + " has no row");
    };
    for (const auto& [key, row] : rowsOf<static_character_attribute>()) {
        needSound(static_character_attribute::kName, key, "CharacterDieSfx", row.CharacterDieSfx);
        needSound(static_character_attribute::kName, key, "CharacterSpawnSfx", row.CharacterSpawnSfx);
    }
    for (const auto& [key, row] : rowsOf<static_monster_attribute>()) {
        needSound(static_monster_attribute::kName, key, "OnhitSfx", row.OnhitSfx);
        needSound(static_monster_attribute::kName, key, "MuzzleSfx", row.MuzzleSfx);
    }
    const auto config = in<static_config_value>(report);
    // Config rows are found by a text id, while the report wants a number as key, so the id is
    // parsed once more for the message.
    const auto needWholeNumber = [&](std::string_view id, std::string_view reader) {
        const auto* row = static_config_value::Find(id);
        if (!row || integer(row->Value).value_or(0) <= 0) {
            config.add(integer(id).value_or(0), "Value",
                       std::string(reader) + " reads a whole number above 0 here");
        }
    };
    for (const std::string_view id : kLobbyConfigRows) needWholeNumber(id, "the lobby");
    for (const std::string_view id : kServerConfigRows) needWholeNumber(id, "the game server");
    for (const auto& [id, value] :
         {std::pair{kEnergyCapRow, kEnergyCap}, {kEnergySecondsRow, kEnergySeconds}}) {
        const auto* row = static_config_value::Find(id);
        // A missing row is not reported again, since both energy rows are already in the server's
        // list. An unreadable value compares unequal and is reported here too.
        if (row && integer(row->Value) != value) {
            config.add(integer(id).value_or(0), "Value",
                       quoted(row->Value) + ": the lobby counts energy with " + str(value) + " of its own");
        }
    }
}

// Builds the paths the way the game names them, without a file extension, for the asset test to
// look up in the manifest. The set folds repeats, such as one picture used by several rows. An
// empty cell leaves the bare folder prefix in the set, so it shows up as missing there.
std::set<std::string> resourcesNamedByTables() {
    std::set<std::string> paths;
    for (const auto& [key, row] : rowsOf<static_gear_data>()) paths.insert("Icons/" + row.ImageId);
    for (const auto& [key, row] : rowsOf<static_character_attribute>()) {
        paths.insert("Icons/" + row.CharacterId);
        paths.insert("Heroes/Hero" + str(key));
    }
    // A weapon has two pictures, one ending in A and one in B, whatever its number of star rows.
    // Skills are left out.
    for (const auto& [id, stars] : weaponRowsByStar()) {
        if (id.starts_with("S")) continue;
        paths.insert("Icons/" + id + "A");
        paths.insert("Icons/" + id + "B");
    }
    for (const auto& [key, row] : rowsOf<static_weapon_attribute>()) {
        // The cell holds a full path, so no folder is put in front, and an empty cell means no
        // effect to load.
        if (!row.Effect.empty()) paths.insert(row.Effect);
    }
    for (const auto& [key, row] : rowsOf<static_buff_data>()) paths.insert("Icons/" + row.WeaponId);
    for (const auto& [key, row] : rowsOf<static_item_data>()) paths.insert("Sprite/" + row.Pic);
    for (const auto& [key, row] : rowsOf<static_diamond_data>()) paths.insert("Sprite/" + row.Icon);
    for (const auto& [key, row] : rowsOf<static_gold_purchase>())
        paths.insert("Sprite/RZ_SD_jinbi_" + str(key));
    for (const auto& [key, row] : rowsOf<static_sfx_table>()) paths.insert("Sounds/" + row.SfxId);
    for (const auto& [key, row] : rowsOf<static_level_info>()) paths.insert("MapIcon/" + str(row.LevelId));
    for (const auto& [key, row] : rowsOf<static_boss_attribute>()) paths.insert("Boss/Boss" + str(key));
    // Only the map ids are wanted here. The findings of this second walk are thrown away because
    // checkDirectors reports them.
    Report ignored;
    for (const int map : checkAllDirectors(ignored)) paths.insert("Maps/" + str(map));
    for (int trap = 1; trap <= kTrapKinds; ++trap) {
        // Each trap needs two resources: for trap 2 they are Traps/Trap2 and Traps/Trap2_2.
        paths.insert("Traps/Trap" + str(trap));
        paths.insert("Traps/Trap" + str(trap) + "_" + str(trap));
    }
    return paths;
}

}  // namespace game::datacheck
