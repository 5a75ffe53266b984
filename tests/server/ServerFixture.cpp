/*
 * Runs a GameServer inside the test process on its own thread and lets tests reach it from two
 * sides: over HTTP through post(), and through the database file with short-lived connections.
 * start() and stop() bracket the server's life; because the file stays in folder_, stopping and
 * starting again acts as a restart that keeps the data. login() stores the account id in uid_,
 * which setAccount(), account() and addItem() rely on, so it has to come first.
 */
#include "tests/server/ServerFixture.h"

#include "server/Database.h"
#include "server/TableLoader.h"

#include "engine/base/Log.h"

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <random>

namespace game {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCode. Failed comparisons then print names instead of bare numbers.
void PrintTo(RefusalCode code, std::ostream* out) {
    switch (code) {
        case RefusalCode::BadRequest:
            *out << "BadRequest";
            return;
        case RefusalCode::UnknownAccount:
            *out << "UnknownAccount";
            return;
        case RefusalCode::UnknownOperation:
            *out << "UnknownOperation";
            return;
        case RefusalCode::BodyTooLarge:
            *out << "BodyTooLarge";
            return;
        case RefusalCode::NotEnough:
            *out << "NotEnough";
            return;
        case RefusalCode::AlreadyDone:
            *out << "AlreadyDone";
            return;
        case RefusalCode::NotAvailable:
            *out << "NotAvailable";
            return;
        case RefusalCode::NotAllowed:
            *out << "NotAllowed";
            return;
        case RefusalCode::Internal:
            *out << "Internal";
            return;
    }
    // Reached for values without a name: 0 prints as "accepted (0)", 42 would print as "code 42".
    const int number = static_cast<int>(code);
    if (number == 0) {
        *out << "accepted (0)";
    } else {
        *out << "code " << number;
    }
}

}  // namespace game

namespace game::test {
namespace {

constexpr const char* kTablesFolder = SERVER_TABLES;

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device random;
    // The counter separates folders within one process, the process id separates parallel runs,
    // and the random part avoids a folder left by an earlier run with the same id.
    path_ =
        std::filesystem::temp_directory_path() / ("game-server-test-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(counter++) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed delete, which matters in a
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path fixtureTablesFolder() {
    return kTablesFolder;
}

const ServerTables& fixtureTables() {
    // Loaded on the first call and shared by all later ones, so the reference stays valid until
    // the program ends.
    static const ServerTables tables = loadServerTables(kTablesFolder);
    return tables;
}

Reply post(int port, const std::string& path, const Fields& fields, const std::string& uid,
           Encoding encoding) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    // An empty uid sends no header at all, as in a login.
    if (!uid.empty()) headers.emplace("uid", uid);
    httplib::MultipartFormDataItems items;
    for (const auto& [name, value] : fields) items.push_back({name, value, "", ""});
    const httplib::Result result =
        encoding == Encoding::Multipart
            ? client.Post(path, headers, items)
            : client.Post(path, headers, httplib::Params(fields.begin(), fields.end()));
    Reply reply;
    // Without an answer the test is marked as failed and the caller gets a default Reply. Any HTTP
    // status counts as an answer.
    if (!result) {
        ADD_FAILURE() << "no answer to " << path;
        return reply;
    }
    reply.status = result->status;
    reply.text = result->body;
    // A body that is not JSON throws here and so fails the test.
    reply.json = nlohmann::json::parse(result->body);
    reply.refusal = result->get_header_value("X-Game-Refusal");
    return reply;
}

void ServerTest::SetUp() {
    engine::Log::setMinLevel(engine::LogLevel::Warning);
    start();
}

void ServerTest::TearDown() {
    // The server stops before the log level drops, so its last messages are still filtered.
    stop();
    engine::Log::setMinLevel(engine::LogLevel::Debug);
}

void ServerTest::start() {
    stop();
    // A copy, so the test's own settings_ survive a restart while port, database and seed are
    // fixed here.
    ServerSettings settings = settings_;
    settings.port = 0;
    settings.database = folder_.path() / "server.db";
    settings.seed = 7;
    server_ = std::make_unique<GameServer>(settings, tables_, clock_);
    // Binding happens before the thread starts, so the port is known to the probe and to every
    // later post.
    port_ = server_->bind();
    thread_ = std::thread([this] { server_->serve(); });
    // One answered request shows the server serves: a stop() before that
    // would be lost and leave the thread waiting.
    httplib::Client probe("127.0.0.1", port_);
    // At most 100 tries with 10 ms between them, about a second of pauses. Any response ends the
    // loop, even an error status.
    for (int attempt = 0; attempt < 100 && !probe.Get("/"); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ServerTest::stop() {
    // Makes a second call harmless, as when a test has stopped the server before TearDown. The
    // join must come before the reset, because the thread still uses the server.
    if (!server_) return;
    server_->stop();
    thread_.join();
    server_.reset();
}

Reply ServerTest::post(const std::string& path, const Fields& fields, const std::string& uid,
                       Encoding encoding) const {
    return game::test::post(port_, path, fields, uid, encoding);
}

std::string ServerTest::login(const std::string& openId) {
    const Reply reply = post("/user/visitorLogin", {{"openId", openId}});
    EXPECT_TRUE(reply.ok());
    uid_ = std::to_string(reply.body()["user"]["id"].get<std::int64_t>());
    return uid_;
}

void ServerTest::setAccount(const std::string& column, std::int64_t value) const {
    Database db(folder_.path() / "server.db");
    // SQL can't bind a column name, so it is joined into the text; the value and the id are bound.
    db.prepare("UPDATE accounts SET " + column + " = ?1 WHERE id = ?2").with(value, std::stoll(uid_)).run();
}

std::int64_t ServerTest::account(const std::string& column) const {
    Database db(folder_.path() / "server.db");
    Statement& st = db.prepare("SELECT " + column + " FROM accounts WHERE id = ?1");
    st.bind(1, std::stoll(uid_));
    // A missing row reads as -1.
    const std::int64_t value = st.step() ? st.integer(0) : -1;
    st.reset();
    return value;
}

std::int64_t ServerTest::addItem(const std::string& itemId, int type, int subtype, int quality, int lv,
                                 int status) const {
    Database db(folder_.path() / "server.db");
    db.prepare(
          "INSERT INTO inventory (account_id, item_id, type, subtype, quality, lv, status) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .with(std::stoll(uid_), itemId, type, subtype, quality, lv, status)
        .run();
    // The id belongs to this connection's last insert, so it must be read from the same db object.
    return db.lastInsertId();
}

std::string ServerTest::snapshot() const {
    Database db(folder_.path() / "server.db");
    std::vector<std::string> tables;
    {
        Statement& st = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (st.step()) tables.push_back(st.text(0));
    }
    std::string text;
    for (const std::string& table : tables) {
        // Sorting makes equal contents give equal text. Each table needs at least two columns, or
        // SQLite rejects the statement.
        Statement& st = db.prepare("SELECT * FROM " + table + " ORDER BY 1, 2");
        text += "[" + table + "]\n";
        while (st.step()) {
            for (int column = 0; column < st.columnCount(); ++column) text += st.text(column) + ",";
            text += "\n";
        }
    }
    return text;
}

}  // namespace game::test
