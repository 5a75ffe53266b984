// The bytes of one client connection, answered by the server on an in-memory
// database the way a socket would be: every answer is a whole HTTP reply with
// a JSON envelope, and nothing crashes, whatever the request.

#include "engine/base/Log.h"
#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::int64_t kStartMs = 1704276000000;

game::GameServer& server() {
    static game::GameServer* const instance = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        game::ServerSettings settings;
        settings.database = ":memory:";
        settings.seed = 7;
        settings.threads = 1;
        auto* s = new game::GameServer(settings, game::loadServerTables(SERVER_TABLES),
                                       std::make_shared<game::ManualClock>(kStartMs));
        // The seeds name account 1.
        s->answerBytes(
            "POST /user/visitorLogin HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 13\r\n\r\nopenId=seed-1");
        return s;
    }();
    return *instance;
}

// The first answer: a status line, a head, and a JSON envelope of
// Content-Length bytes (an answer to HEAD has none).
void checkFirstAnswer(std::string_view received, std::string_view answers) {
    if (answers.empty()) return;
    if (!answers.starts_with("HTTP/1.1 ")) std::abort();
    constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    if (answers.starts_with(kContinue)) answers.remove_prefix(kContinue.size());
    const std::size_t headEnd = answers.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) std::abort();
    if (received.starts_with("HEAD")) return;  // the method may be all that was read
    const std::string_view head = answers.substr(0, headEnd);
    answers.remove_prefix(headEnd + 4);
    constexpr std::string_view kLength = "Content-Length: ";
    const std::size_t at = head.find(kLength);
    if (at == std::string_view::npos) std::abort();
    const std::size_t length = std::stoul(std::string(head.substr(at + kLength.size())));
    if (length > answers.size()) std::abort();
    const auto reply = nlohmann::json::parse(answers.substr(0, length), nullptr, false);
    if (reply.is_discarded() || !reply.contains("header") || !reply["header"].contains("code")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    checkFirstAnswer(received, server().answerBytes(received));
    return 0;
}
