#pragma once
// The game-server's flags: --port, --host, --db, --tables, --seed.

#include "server/GameServer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct CommandLine {
    ServerSettings settings;
    std::filesystem::path tables;  // empty: run without tables
    bool help = false;
};

// Parses the arguments after the program name; throws std::invalid_argument
// with a message fit for the user.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The database file in the user's data folder: $XDG_DATA_HOME or
// ~/.local/share, then the game's folder.
std::filesystem::path defaultDatabasePath();

const char* commandLineUsage();

}  // namespace game
