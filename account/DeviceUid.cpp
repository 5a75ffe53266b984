/*
 * Reads the stored id from the preferences, or draws 32 random hex digits and stores them when the
 * stored text is empty.
 */
#include "account/DeviceUid.h"

#include <random>

#include "engine/res/Preferences.h"

namespace game {
namespace {

constexpr const char* kDeviceUidKey = "DeviceUID";
constexpr int kHexDigits = 32;

std::string RandomHex() {
    std::random_device device;
    static constexpr char hex[] = "0123456789abcdef";
    std::string uid;
    // Each draw yields one digit.
    for (int i = 0; i < kHexDigits; ++i) uid += hex[device() % 16];
    return uid;
}

}  // namespace

std::string DeviceUniqueIdentifier() {
    engine::Preferences& prefs = engine::Preferences::instance();
    std::string uid = prefs.getString(kDeviceUidKey);
    if (uid.empty()) {
        uid = RandomHex();
        prefs.setString(kDeviceUidKey, uid);
        // Saved at once, so that the next start can find the same id.
        prefs.save();
    }
    return uid;
}

}  // namespace game
