/*
 * Wraps one SQLite connection so that failures in preparing, binding and stepping surface as
 * DatabaseError. Callers prepare by SQL text, bind, then step and read columns before stepping
 * again. The statement is shared through the cache, so preparing the same text again resets a read
 * still in progress. Transaction brackets a group of such calls.
 */
#include "server/Database.h"

#include <sqlite3.h>

namespace game {
namespace {

// Waits this long for another process holding the file before giving up.
constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK) fail(db_, what);
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may point at a temporary that is
    // gone before the step.
    check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const std::string sql = sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "";
    // Ends the failed execution so the cached statement can be used again; sqlite3_reset repeats
    // the step's error, so the message is still there for fail.
    sqlite3_reset(stmt_);
    fail(db_, "step [" + sql + "]");
}

void Statement::run() {
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
    // The text call comes first because it may convert the value, and the byte count must describe
    // the converted form. NULL reads as an empty string; isNull tells the two apart.
    const auto* bytes = sqlite3_column_text(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string();
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps old bindings, so without this a parameter left unbound would reuse the
    // last caller's value instead of NULL.
    sqlite3_clear_bindings(stmt_);
}

Database::Database(const std::filesystem::path& file) {
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which must be closed here because the destructor
        // does not run when a constructor throws. The message is copied first, as closing frees
        // it.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    // The log makes a commit atomic and durable against the process being
    // killed at any point; NORMAL syncs at checkpoints, which only a power cut
    // could undo.
    runScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Database::~Database() {
    // Statements must be finalized first: sqlite3_close refuses to close a connection that still
    // has any.
    cache_.clear();
    sqlite3_close(db_);
}

Statement& Database::prepare(std::string_view sql) {
    auto found = cache_.find(sql);
    if (found != cache_.end()) {
        found->second->reset();
        return *found->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        fail(db_, "prepare [" + std::string(sql) + "]");
    }
    // The map holds pointers, so references already handed out stay valid as the cache grows.
    auto inserted = cache_.emplace(std::string(sql), std::make_unique<Statement>(db_, stmt));
    return *inserted.first->second;
}

void Database::runScript(std::string_view sql) {
    const char* next = sql.data();
    const char* end = sql.data() + sql.size();
    while (next < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, next, static_cast<int>(end - next), &stmt, &tail) != SQLITE_OK) {
            fail(db_, "prepare script");
        }
        if (!stmt) break;  // only white space or comments were left
        // Owning the handle here finalizes it on each pass, even when run throws.
        Statement once(db_, stmt);
        once.run();
        next = tail;
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

void Database::begin() {
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before any work
    // instead of at the first write.
    prepare("BEGIN IMMEDIATE").run();
}

void Database::commit() {
    prepare("COMMIT").run();
}

void Database::rollback() {
    // SQLite ends a transaction by itself on some errors, and a ROLLBACK with none open would
    // fail.
    if (!sqlite3_get_autocommit(db_)) prepare("ROLLBACK").run();
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.begin();
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        db_.rollback();
    } catch (const DatabaseError&) {
        // The connection already ended the transaction; nothing is left to undo.
    }
}

void Transaction::commit() {
    db_.commit();
    // Set only after COMMIT succeeds, so if it throws, the destructor still rolls back.
    open_ = false;
}

}  // namespace game
