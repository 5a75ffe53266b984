#pragma once
// Settings that are not game data: server address, SDK keys, log switches.
// Values come from a settings file ("key = value" lines, '#' comments) and
// from the environment, which wins over the file; the caller gives the
// default. Nothing secret is compiled in: a key that no file or variable sets
// falls back to the caller's (safe) default.
//
// The environment name of a key is the prefix plus the key in upper case with
// every other character turned into '_': "server.address" -> GAME_SERVER_ADDRESS.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static constexpr std::string_view kDefaultEnvPrefix = "GAME_";

    static Settings& instance();

    explicit Settings(std::string envPrefix = std::string(kDefaultEnvPrefix));

    // Reads the file, adding to (and overriding) values read before. A missing
    // file is no error (false, nothing changes); a malformed line is logged and
    // skipped.
    bool loadFile(const std::filesystem::path& file);
    // Sets a value as if a settings file held it.
    void set(std::string_view key, std::string_view value);
    void clear();

    std::string getString(std::string_view key, std::string_view fallback) const;
    // A value that is not a whole number is logged and gives the fallback.
    int getInt(std::string_view key, int fallback) const;
    // 1/0, true/false, yes/no, on/off (any case); anything else is logged.
    bool getBool(std::string_view key, bool fallback) const;

    std::string envName(std::string_view key) const;

private:
    std::optional<std::string> lookup(std::string_view key) const;

    std::string envPrefix_;
    std::map<std::string, std::string, std::less<>> fileValues_;
};

}  // namespace engine
