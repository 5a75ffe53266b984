/*
 * Answers typed lookups by key from environment variables and from values held in a map.
 * loadFile() and set() fill the map, later values replacing earlier ones. The getters go through
 * lookup(), which asks the environment first, then convert the text and return the caller's
 * fallback when it is missing or does not parse.
 */
#include "engine/res/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The cast matters because isspace() is undefined for negative char values. Trimming also removes
// the carriage return that getline() leaves on lines ending in CR LF.
std::string_view trim(std::string_view s) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::Settings(std::string envPrefix) : envPrefix_(std::move(envPrefix)) {}

// Adds to the values already present, so a second file overrides the first key by key. Only a file
// that cannot be opened gives false; bad lines are skipped with a warning.
bool Settings::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trim(line);
        if (text.empty() || text.front() == '#') continue;
        // Only the first '=' separates, so "url = a=b" gives the value "a=b". A line without '='
        // or with nothing before it ends up with an empty key.
        const std::size_t eq = text.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(text.substr(0, eq));
        if (key.empty()) {
            Log::warning("settings: " + file.string() + ":" + std::to_string(number) +
                         ": expected key = value, line skipped");
            continue;
        }
        set(key, trim(text.substr(eq + 1)));
    }
    return true;
}

void Settings::set(std::string_view key, std::string_view value) {
    fileValues_.insert_or_assign(std::string(key), std::string(value));
}

void Settings::clear() { fileValues_.clear(); }

// With the prefix P_, "net.timeout" becomes P_NET_TIMEOUT. Keys that differ only in case or
// punctuation, such as "a.b" and "a-b", share one variable.
std::string Settings::envName(std::string_view key) const {
    std::string name = envPrefix_;
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return name;
}

// A variable that is set but empty still wins over the map. The environment is read again on each
// call, so no value is cached.
std::optional<std::string> Settings::lookup(std::string_view key) const {
    if (const char* env = std::getenv(envName(key).c_str())) return std::string(env);
    const auto it = fileValues_.find(key);
    if (it != fileValues_.end()) return it->second;
    return std::nullopt;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    auto value = lookup(key);
    return value ? std::move(*value) : std::string(fallback);
}

int Settings::getInt(std::string_view key, int fallback) const {
    const auto value = lookup(key);
    if (!value) return fallback;
    const std::string_view text = trim(*value);
    int result = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    // The whole trimmed text must be a number in int range: "42" and "-7" pass, while "42ms", "+5"
    // and "99999999999" give the fallback.
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        // The value itself stays out of the log: it may be a key.
        Log::warning("settings: " + std::string(key) + " is not a whole number; using " +
                     std::to_string(fallback));
        return fallback;
    }
    return result;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const auto value = lookup(key);
    if (!value) return fallback;
    // Case and surrounding blanks do not matter, so " Yes " counts as on. Other text, even a
    // number such as 2, falls through to the warning.
    const std::string text = lower(trim(*value));
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    Log::warning("settings: " + std::string(key) + " is not an on/off switch; using " +
                 (fallback ? "on" : "off"));
    return fallback;
}

}  // namespace engine
