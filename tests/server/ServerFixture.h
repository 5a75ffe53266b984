#pragma once
// A reference server on an ephemeral loopback port with the fixture tables, a
// manual clock and a fresh database, and a client that posts forms to it.

#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/Refusal.h"
#include "server/RuleConstants.h"
#include "server/ServerTables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace game {

// Failures name the code, not its number.
void PrintTo(RefusalCode code, std::ostream* out);

}  // namespace game

namespace game::test {

// Wednesday 2024-01-03 10:00 UTC; the fixture clock keeps UTC as local time.
inline constexpr std::int64_t kStartMs = 1704276000000;
inline constexpr std::int64_t kMinuteMs = 60'000;
inline constexpr std::int64_t kHourMs = 60 * kMinuteMs;
inline constexpr std::int64_t kDayMs = 24 * kHourMs;

using Fields = std::map<std::string, std::string>;

// A form field's value for an enumerated request field ("payType", "quickType").
template <class Enum>
std::string field(Enum value) {
    return std::to_string(static_cast<int>(value));
}

struct Reply {
    int status = 0;
    nlohmann::json json;
    std::string text;     // the reply as sent
    std::string refusal;  // the refusal header, empty when accepted

    // The refusal code of the reply; accepted replies carry 0, which names no refusal.
    RefusalCode code() const { return static_cast<RefusalCode>(json["header"]["code"].get<int>()); }
    const nlohmann::json& body() const { return json["body"]; }
    bool ok() const { return status == 200 && json["header"]["code"] == 0; }
};

// A folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The compiled fixture tables, loaded once per process.
const ServerTables& fixtureTables();
std::filesystem::path fixtureTablesFolder();

enum class Encoding { UrlEncoded, Multipart };

// Posts to a server at a port.
Reply post(int port, const std::string& path, const Fields& fields = {}, const std::string& uid = "",
           Encoding encoding = Encoding::UrlEncoded);

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts (or restarts) the server on the same database.
    void start();
    void stop();

    Reply post(const std::string& path, const Fields& fields = {}, const std::string& uid = "",
               Encoding encoding = Encoding::UrlEncoded) const;
    Reply game(const std::string& name, const Fields& fields = {}) const {
        return post("/game/" + name, fields, uid_);
    }
    // Logs a visitor in and makes it the account the calls above use.
    std::string login(const std::string& openId = "visitor-1");

    // Direct changes of the stored state, standing in for earlier play.
    void setAccount(const std::string& column, std::int64_t value) const;
    std::int64_t account(const std::string& column) const;
    std::int64_t addItem(const std::string& itemId, int type, int subtype, int quality, int lv = 1,
                         int status = 1) const;
    // Every stored row of every table, to show that a request wrote nothing.
    std::string snapshot() const;

    void advance(std::int64_t ms) const { clock_->advance(ms); }
    int port() const { return port_; }

    // Settings for the next start() beyond the fixture's port, database and seed.
    ServerSettings settings_;
    ServerTables tables_ = fixtureTables();
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(kStartMs);
    std::string uid_;

private:
    TempFolder folder_;
    std::unique_ptr<GameServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace game::test
