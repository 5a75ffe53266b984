#pragma once
// The reference game server: POSTed form fields under "/user/" and "/game/"
// in, JSON out. Requests run one at a time, each in one SQLite transaction,
// and are answered only after it has committed, so a kill at any moment loses
// no answered request and leaves none half applied.

#include "server/Clock.h"
#include "server/Database.h"
#include "server/ServerTables.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace game {

class HttpFrontEnd;

class Form;
struct Operation;

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8891;  // 0 picks a free port
    std::filesystem::path database;
    std::uint64_t seed = std::random_device{}();
    // Bodies above this are refused unread; every real request is far smaller.
    std::size_t maxBodyBytes = 16 * 1024;
    // Threads that answer requests; a request holds one only once it is read whole.
    int threads = 16;
    // From a request's first byte to its last; a slower client is answered 408.
    std::chrono::milliseconds requestReadTimeout{10000};
    // How long a kept-alive connection may stay silent between requests.
    std::chrono::milliseconds keepAliveTimeout{5000};
};

// One answer: the HTTP status, the JSON text, and why it was refused (empty
// when it was not).
struct ServerReply {
    int status = 200;
    std::string body;
    std::string refusal;
};

class GameServer {
public:
    // Opens (or creates) the database; throws DatabaseError when it cannot.
    GameServer(ServerSettings settings, ServerTables tables, std::shared_ptr<const Clock> clock);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the address; returns the port (the chosen one for port 0). Throws
    // std::runtime_error for an address that is not loopback or cannot be bound.
    int bind();
    // Serves until stop(); call after bind().
    void serve();
    void stop();

    // Answers one request as the HTTP layer would; tests and benchmarks call it
    // to skip the sockets.
    ServerReply handle(std::string_view path, const std::optional<std::string>& uid, const Form& form);
    // The answer to the bytes a client sends on one connection, through the
    // HTTP layer but without a socket: for fuzzing.
    std::string answerBytes(std::string_view received);

private:
    ServerReply run(const Operation& op, const std::optional<std::string>& uid, const Form& form);
    ServerReply refuse(const Operation* op, std::optional<std::int64_t> account, const Form& form, int code,
                       const std::string& why, int status);
    std::string envelope(int code, const std::string& msg, const nlohmann::json& body) const;
    void installRoutes();
    // The envelope of a request refused before it reached its operation.
    ServerReply refuseRequest(std::string_view path, int status, const std::string& why);

    ServerSettings settings_;
    ServerTables tables_;
    std::shared_ptr<const Clock> clock_;
    Database db_;
    std::mt19937_64 random_;
    std::mutex mutex_;  // one request at a time on the one connection
    std::unique_ptr<HttpFrontEnd> http_;
};

// Whether a host text names a loopback address ("localhost", 127.0.0.0/8, ::1).
bool isLoopbackHost(const std::string& host);

}  // namespace game
