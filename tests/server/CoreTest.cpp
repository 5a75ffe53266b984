// The server's small parts: the calendar of the clock, strict numbers, the
// database's transactions, merge ids, the quality ladder, addresses, flags.

#include "server/Clock.h"
#include "server/CommandLine.h"
#include "server/Database.h"
#include "server/Form.h"
#include "server/GearRules.h"
#include "server/Refusal.h"
#include "server/Schema.h"
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace game::test {
namespace {

// Checks the server's building blocks by calling them directly, without starting a server or
// logging in. The calendar, number, merge and flag tests pass in values and compare results,
// mostly with a mix of accepted and refused input. The database tests work on files in a temporary
// folder, and the flag test changes environment variables that it has to put back or clear. No
// test builds on another.
TEST(Clock, DaysTurnAtLocalMidnightAndWeeksOnMonday) {
    // 2024-01-07 is a Sunday; the clock's zone is UTC+2.
    constexpr std::int64_t kSundayUtcMidnight = 1704585600000;
    constexpr std::int64_t kOffset = 2 * kHourMs;
    const ManualClock clock(kSundayUtcMidnight, kOffset);
    // Local time is two hours ahead, so local midnight falls at 22:00 UTC: 21:59 UTC is still
    // Sunday and one minute later it is Monday.
    const std::int64_t sundayLateLocal = kSundayUtcMidnight + 21 * kHourMs + 59 * kMinuteMs;  // 23:59 local
    const std::int64_t mondayLocal = kSundayUtcMidnight + 22 * kHourMs;                       // 00:00 local
    EXPECT_EQ(clock.dayIndex(sundayLateLocal) + 1, clock.dayIndex(mondayLocal));
    EXPECT_EQ(clock.weekIndex(sundayLateLocal) + 1, clock.weekIndex(mondayLocal));
    // Six days and 23 hours after Monday 00:00 is Sunday 23:00, still the same week.
    EXPECT_EQ(clock.weekIndex(mondayLocal), clock.weekIndex(mondayLocal + 6 * kDayMs + 23 * kHourMs));
    // 22:00 UTC on Saturday is already Sunday 00:00 local, so it shares its day with 02:00 local.
    EXPECT_EQ(clock.dayIndex(kSundayUtcMidnight - 2 * kHourMs), clock.dayIndex(kSundayUtcMidnight));
}

TEST(Form, NumbersAreReadStrictly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The last two cases sit on the edge of int: 2147483648 is one too many, while -2147483648
    // just fits. It is written as a subtraction because the literal 2147483648 is not an int.
    const Case cases[] = {{"12", 12},
                          {"-3", -3},
                          {"+4", 4},
                          {"0", 0},
                          {"", std::nullopt},
                          {"1.5", std::nullopt},
                          {"12a", std::nullopt},
                          {" 1", std::nullopt},
                          {"2147483648", std::nullopt},
                          {"-2147483648", -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(parseInt(c.text), c.value) << c.text;
}

TEST(Form, AMissingLongOrNonNumericFieldIsABadRequest) {
    Form form;
    form.set("n", "x");
    // One character over the limit, and made of digits, so that the length is checked as well as
    // the content.
    form.set("long", std::string(Form::kMaxFieldLength + 1, '1'));
    form.set("n", "5");  // the first value wins
    // "n" counts as non-numeric because its first value, "x", is kept over the later "5".
    for (const char* name : {"n", "missing", "long"}) {
        try {
            form.integer(name);
            ADD_FAILURE() << name;
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.code(), RefusalCode::BadRequest) << name;
        }
    }
    // peekInt() reports the same bad value as empty instead of throwing.
    EXPECT_EQ(form.peekInt("n"), std::nullopt);
}

TEST(Database, ATransactionLeftUncommittedWritesNothing) {
    // Declared before the database so that it is destroyed after it, when the file is closed.
    TempFolder folder;
    Database db(folder.path() / "db");
    db.runScript("CREATE TABLE t (v INTEGER);");
    {
        // Leaving the scope without commit() must undo the insert.
        Transaction tx(db);
        db.prepare("INSERT INTO t (v) VALUES (?1)").with(1).run();
    }
    {
        Transaction tx(db);
        db.prepare("INSERT INTO t (v) VALUES (?1)").with(2).run();
        tx.commit();
    }
    Statement& st = db.prepare("SELECT group_concat(v) FROM t");
    ASSERT_TRUE(st.step());
    // Had the first insert survived, the joined text would hold 1 as well.
    EXPECT_EQ(st.text(0), "2");
}

TEST(Database, AFileOfAnotherVersionIsRefused) {
    TempFolder folder;
    {
        Database db(folder.path() / "db");
        // The version is stored in the file, and the scope closes this connection, so the second
        // Database reads it back from disk.
        db.runScript("PRAGMA user_version = 99;");
    }
    Database db(folder.path() / "db");
    EXPECT_THROW(Schema::apply(db), DatabaseError);
}

TEST(Merge, IdsAndLadder) {
    EXPECT_EQ(parseMergeIds("[12,34]"), (std::vector<std::int64_t>{12, 34}));
    EXPECT_EQ(parseMergeIds("[1,2,3]"), (std::vector<std::int64_t>{1, 2, 3}));
    // Covers one id, four ids, missing brackets, a repeat, a space, a letter and a negative. An
    // empty result is the sign of refusal, so callers get no partial list.
    for (const char* bad : {"[12]", "12,34", "[1,2,3,4]", "[1,1]", "[1, 2]", "[1,x]", "[]", "[-1,2]", ""}) {
        EXPECT_TRUE(parseMergeIds(bad).empty()) << bad;
    }
    EXPECT_EQ(nextQuality(10), 20);
    EXPECT_EQ(nextQuality(42), 50);
    // Zero means there is no next step: 62 is the top, and 15 is not on the ladder at all.
    EXPECT_EQ(nextQuality(62), 0);
    EXPECT_EQ(nextQuality(15), 0);
}

TEST(CommandLine, FlagsDefaultsAndLoopbackOnly) {
    const CommandLine line =
        parseCommandLine({"--port", "0", "--db", "x.db", "--tables", "t", "--host", "::1"});
    // Port 0 is accepted; it asks the system to pick a free port.
    EXPECT_EQ(line.settings.port, 0);
    EXPECT_EQ(line.settings.database, "x.db");
    EXPECT_EQ(line.tables, "t");
    EXPECT_EQ(parseCommandLine({}).settings.port, 8891);
    EXPECT_EQ(parseCommandLine({}).settings.host, "127.0.0.1");
    EXPECT_EQ(parseCommandLine({}).settings.database.filename(), "game-server.db");
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--host", "0.0.0.0"}, {"--host", "192.168.1.2"}, {"--port", "70000"}, {"--port"}, {"--what"}}) {
        EXPECT_THROW(parseCommandLine(bad), std::invalid_argument) << bad.front();
    }
    const char* home = std::getenv("HOME");
    // Copied before the environment is changed, since a later setenv may invalidate the pointer
    // from getenv.
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(defaultDatabasePath(), std::filesystem::path("/data/home/invaders/game-server.db"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    // With XDG_DATA_HOME unset, the path falls back to .local/share under HOME.
    EXPECT_EQ(defaultDatabasePath(),
              std::filesystem::path("/home/player/.local/share/invaders/game-server.db"));
    ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(isLoopbackHost("127.1.2.3"));
    EXPECT_TRUE(isLoopbackHost("localhost"));
    // "::" listens on every interface, so it is not loopback, unlike "::1" above.
    EXPECT_FALSE(isLoopbackHost("::"));
}

}  // namespace
}  // namespace game::test
