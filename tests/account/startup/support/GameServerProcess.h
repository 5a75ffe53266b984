#pragma once
// The reference game server as its own process on a loopback port, with its
// database in a folder of the caller's and the game's compiled tables.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace startuptest {

class GameServerProcess {
public:
    GameServerProcess() = default;
    ~GameServerProcess() { Stop(); }
    GameServerProcess(const GameServerProcess&) = delete;
    GameServerProcess& operator=(const GameServerProcess&) = delete;

    static std::filesystem::path Program();
    static std::filesystem::path Tables();

    // port 0 takes a free one. The server's log goes to game-server.log beside the database. Waits until the
    // server says it listens; false (with the reason in Error()) when it does not within the time given.
    bool Start(const std::filesystem::path& database, int port = 0,
               std::chrono::milliseconds wait = std::chrono::seconds(10));
    // The seed of the server's draws from the next start on, so a test's draws repeat.
    void SetSeed(std::uint64_t seed) { seed_ = seed; }
    // Ends it (SIGTERM, then SIGKILL after a while) and waits for it.
    void Stop();

    bool Running() const { return pid_ > 0; }
    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& Error() const { return error_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    int output_ = -1;
    std::optional<std::uint64_t> seed_;
    std::thread drain_;  // reads the server's output to its end, so it never blocks writing
    std::string error_;
};

}  // namespace startuptest
