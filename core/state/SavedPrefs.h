#pragma once
// Saved preferences as the player state and the account layer use them
// ("OpenID", "HERO"). In memory unless the game installs its saved store.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SavedPrefs {
public:
    virtual ~SavedPrefs() = default;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;

    static SavedPrefs& Instance();
    // Installs the store (null: a fresh one in memory).
    static void SetInstance(std::shared_ptr<SavedPrefs> prefs);
};

class MemoryPrefs : public SavedPrefs {
public:
    std::optional<std::string> GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<int> GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;

private:
    std::map<std::string, std::string, std::less<>> strings_;
    std::map<std::string, int, std::less<>> ints_;
};

}  // namespace game
