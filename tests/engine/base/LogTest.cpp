/*
 * Writes log lines while captures are alive and checks which of them each capture holds. A line
 * goes to the innermost capture, and lines below the minimum level reach none.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureSeesLinesWithLevelsAndNestedCapturesRestore) {
    LogCapture outer;
    Log::info("outer line");
    {
        LogCapture inner;
        Log::error("inner line");
        EXPECT_TRUE(inner.containsAt(LogLevel::Error, "inner"));
        EXPECT_FALSE(inner.contains("outer"));
    }
    // The inner capture has ended, so the outer one receives lines again, but not those logged in
    // between.
    Log::warning("after inner");
    EXPECT_TRUE(outer.contains("outer line"));
    EXPECT_FALSE(outer.contains("inner line"));
    EXPECT_TRUE(outer.containsAt(LogLevel::Warning, "after inner"));
}

TEST(Log, MinLevelDropsLowerLines) {
    LogCapture capture;
    Log::setMinLevel(LogLevel::Warning);
    Log::info("dropped");
    Log::error("kept");
    // The level is global, so it is put back for tests that run later.
    Log::setMinLevel(LogLevel::Debug);
    EXPECT_FALSE(capture.contains("dropped"));
    EXPECT_TRUE(capture.contains("kept"));
}
