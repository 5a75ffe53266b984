#pragma once
// Saved preferences: small int, float and string values by key that outlive a
// session ("HERO", "OpenID", the tutorial step counters). The store is either
// in memory (the default, and what tests use) or a file in the user's data
// folder. A save writes a temp file, syncs it and renames it over the old one,
// so a crash mid-write leaves the old or the new content, never a mix.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    // The game's one store. In memory until openFile() points it at a file.
    static Preferences& instance();

    // <XDG_DATA_HOME or ~/.local/share>/<gameFolder>: where the game keeps its files.
    static std::filesystem::path userDataFolder(std::string_view gameFolder);

    Preferences() = default;  // in memory

    // Switches to the file (loading what it holds) and saves there from now on.
    // Unsaved values of the previous store are dropped.
    void openFile(std::filesystem::path file);
    // Back to an empty store in memory.
    void useMemory();
    bool inMemory() const { return !file_; }

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the file when something changed since the last save. False (and
    // logged) when the write failed; the values stay in memory and dirty.
    bool save();
    bool dirty() const { return dirty_; }

private:
    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    void load();
    template <class T>
    const T* find(std::string_view key) const;
    void put(std::string_view key, Value value);

    std::optional<std::filesystem::path> file_;
    Map values_;
    bool dirty_ = false;
};

}  // namespace engine
