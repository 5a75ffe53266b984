/*
 * Checks that engine::Resources serves files below the folder given to setRoot and refuses paths
 * that lead out of it.
 */
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

TEST(Resources, ReadsByPathReportsMissingAndRefusesEscapes) {
    const fs::path dir = fs::temp_directory_path() / "res_test_assets";
    fs::create_directories(dir / "Tabs");
    std::ofstream(dir / "Tabs" / "table", std::ios::binary) << "abc";
    // This file really exists one level above the root, so the failed load of "../outside.txt"
    // below cannot be put down to a missing file.
    std::ofstream(dir.parent_path() / "outside.txt") << "secret";
    engine::Resources::setRoot(dir);

    EXPECT_EQ(engine::Resources::loadText("Tabs/table"), "abc");
    EXPECT_TRUE(engine::Resources::exists("Tabs/table"));
    EXPECT_FALSE(engine::Resources::loadBytes("Tabs/none"));
    EXPECT_FALSE(engine::Resources::exists("Tabs"));
    EXPECT_FALSE(engine::Resources::loadBytes("Tabs"));  // a folder is not a resource

    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::loadText("../outside.txt"));
    EXPECT_FALSE(engine::Resources::loadText("/etc/hostname"));
    EXPECT_TRUE(log.contains("refused"));
    fs::remove_all(dir);
}
