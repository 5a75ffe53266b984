#pragma once
// A thin layer over one SQLite connection: prepared statements only (cached by
// their text), values bound by position, and a transaction guard that rolls
// back unless committed. Not thread-safe: the server serialises its requests.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace game {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in the SQL text's ?1, ?2, ...
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    // One call for several parameters, bound from 1 in order.
    template <typename... Values>
    Statement& with(const Values&... values) {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    // Advances to the next row; false when there is none (the statement is done).
    bool step();
    // Runs a statement that returns no rows.
    void run();

    std::int64_t integer(int column) const;
    int int32(int column) const { return static_cast<int>(integer(column)); }
    std::string text(int column) const;
    bool isNull(int column) const;
    int columnCount() const;

    void reset();

private:
    void check(int rc, const char* what) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class Database {
public:
    // Opens (creating when needed) the file in write-ahead-log mode.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The cached statement for this text, reset and with its bindings cleared.
    Statement& prepare(std::string_view sql);
    // Runs every statement of a script that binds nothing (the schema).
    void runScript(std::string_view sql);

    std::int64_t lastInsertId() const;
    int changes() const;

    void begin();
    void commit();
    void rollback();

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

// Begins an immediate transaction; rolls it back on destruction unless commit()
// was called, so a refused or failed request leaves no trace.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace game
