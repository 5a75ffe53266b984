#pragma once
// The file where the analytics and attribution stand-ins keep what the game
// sent: one JSON object per line, appended, readable by its user only. Without
// a file the events only go to the log.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class EventFile {
public:
    // The stand-ins' one file (unset until the game names one).
    static EventFile& instance();

    void setPath(std::optional<std::filesystem::path> path) { path_ = std::move(path); }
    const std::optional<std::filesystem::path>& path() const { return path_; }

    // Appends the line (with a "time" in epoch milliseconds first) and logs it.
    // A file that cannot be written is logged; the event still reaches the log.
    void append(const std::string& service, nlohmann::ordered_json fields) const;

private:
    std::optional<std::filesystem::path> path_;
};

}  // namespace engine
