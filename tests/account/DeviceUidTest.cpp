/*
 * Checks that the device id is 32 lowercase hex characters, is stored under DeviceUID on first
 * use, and stays the same until the preferences start afresh.
 */
#include <gtest/gtest.h>

#include "account/DeviceUid.h"
#include "engine/res/Preferences.h"

namespace {

TEST(DeviceUidTest, MadeOnceKeptInThePreferencesAndTheSameOnEveryLaterCall) {
    engine::Preferences& prefs = engine::Preferences::instance();
    prefs.useMemory();
    const std::string first = game::DeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(prefs.getString("DeviceUID"), first);
    EXPECT_EQ(game::DeviceUniqueIdentifier(), first);

    // Another device (fresh preferences) gets another id.
    prefs.useMemory();
    EXPECT_NE(game::DeviceUniqueIdentifier(), first);
    // Leaves no stored id behind in the shared preferences instance.
    prefs.useMemory();
}

}  // namespace
