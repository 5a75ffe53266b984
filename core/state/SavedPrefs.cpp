/*
 * Gives the process one current preference store, at first an empty MemoryPrefs, which keeps
 * strings and ints in separate maps, so one key can hold a value of each kind.
 */
#include "core/state/SavedPrefs.h"

namespace game {
namespace {

std::shared_ptr<SavedPrefs>& Current() {
    static std::shared_ptr<SavedPrefs> prefs = std::make_shared<MemoryPrefs>();
    return prefs;
}

template <class Map>
auto Lookup(const Map& map, std::string_view key) -> std::optional<typename Map::mapped_type> {
    // The maps compare with std::less<>, so find takes a string_view without building a
    // std::string.
    const auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace

SavedPrefs& SavedPrefs::Instance() { return *Current(); }

void SavedPrefs::SetInstance(std::shared_ptr<SavedPrefs> prefs) {
    // The old store may be destroyed here, so a reference from Instance() must not be kept across
    // this call.
    Current() = prefs ? std::move(prefs) : std::make_shared<MemoryPrefs>();
}

std::optional<std::string> MemoryPrefs::GetString(std::string_view key) const { return Lookup(strings_, key); }

void MemoryPrefs::SetString(std::string_view key, std::string_view value) { strings_[std::string(key)] = value; }

std::optional<int> MemoryPrefs::GetInt(std::string_view key) const { return Lookup(ints_, key); }

void MemoryPrefs::SetInt(std::string_view key, int value) { ints_[std::string(key)] = value; }

}  // namespace game
