/*
 * Reads the arguments in one pass from left to right, where a flag with a value consumes the next
 * argument and a repeated flag overwrites the earlier one. Bad input throws at once, and the
 * default database path is filled in after the loop.
 */
#include "server/CommandLine.h"

#include "server/Form.h"

#include "engine/res/Preferences.h"

#include <stdexcept>

namespace game {
namespace {

constexpr const char* kGameFolder = "invaders";
constexpr const char* kDatabaseFile = "game-server.db";
constexpr int kMaxPort = 65535;

// Moves the caller's index onto the value, so the loop's own increment then steps past it: for
// "--port 80", i goes from 0 to 1 here and to 2 in the loop.
const std::string& valueOf(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

}  // namespace

const char* commandLineUsage() {
    return "usage: game-server [--port N] [--host ADDRESS] [--db FILE] [--tables FOLDER] [--seed N]\n"
           "  --port    port to listen on (default 8891; 0 picks a free one)\n"
           "  --host    loopback address to listen on (default 127.0.0.1)\n"
           "  --db      database file (default in the user's data folder)\n"
           "  --tables  folder of the compiled game tables\n"
           "  --seed    seed of the draws, for repeatable runs\n";
}

std::filesystem::path defaultDatabasePath() {
    return engine::Preferences::userDataFolder(kGameFolder) / kDatabaseFile;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad flag later in the list still throws.
            line.help = true;
        } else if (flag == "--port") {
            const std::optional<int> port = parseInt(valueOf(args, i));
            if (!port || *port < 0 || *port > kMaxPort)
                throw std::invalid_argument("--port needs a port number");
            line.settings.port = *port;
        } else if (flag == "--host") {
            line.settings.host = valueOf(args, i);
            if (!isLoopbackHost(line.settings.host)) {
                throw std::invalid_argument(
                    "--host must be a loopback address (127.0.0.1, ::1 or localhost)");
            }
        } else if (flag == "--db") {
            line.settings.database = valueOf(args, i);
        } else if (flag == "--tables") {
            line.tables = valueOf(args, i);
        } else if (flag == "--seed") {
            const std::optional<int> seed = parseInt(valueOf(args, i));
            // The sign is checked before the cast, since -1 would turn into a huge unsigned seed.
            // Parsing as int also caps the seed at that type's maximum.
            if (!seed || *seed < 0) throw std::invalid_argument("--seed needs a whole number");
            line.settings.seed = static_cast<std::uint64_t>(*seed);
        } else {
            throw std::invalid_argument("unknown flag " + flag);
        }
    }
    // An empty value given to --db ends up here too.
    if (line.settings.database.empty()) line.settings.database = defaultDatabasePath();
    return line;
}

}  // namespace game
