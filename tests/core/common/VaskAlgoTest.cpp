/*
 * Pins down the text, random, date and geometry helpers of VaskAlgo, together with the escape
 * decoding of UnicodeEx, by example and mostly at their edges. Malformed input is the main theme:
 * some helpers skip it or return the text unchanged, others throw, and callers depend on which.
 * The random test seeds the shared generator, and the date test changes the process's time zone
 * and has to restore it.
 */
#include "core/common/VaskAlgo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "core/common/UnicodeEx.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace game {
namespace {

TEST(VaskAlgo, ParsesNumbersOutOfTableTexts) {
    using V = std::vector<int>;
    EXPECT_EQ(VaskAlgo::GetNumListFromString(""), V{});
    EXPECT_EQ(VaskAlgo::GetNumListFromString("10|20|"), (V{10, 20}));
    EXPECT_EQ(VaskAlgo::GetNumListFromString("3,4"), (V{3, 4}));
    EXPECT_EQ(VaskAlgo::GetNumListFromString("3|4"), (V{3, 4}));
    // Runs of digits are collected and anything else separates them, so 12x07 gives 12 and 7. A
    // minus sign is a separator as well, which is why -5 below reads as 5.
    EXPECT_EQ(VaskAlgo::GetNumListFromString("12x07"), (V{12, 7}));
    EXPECT_EQ(VaskAlgo::GetNumListFromString("-5"), V{5});
    EXPECT_THROW(VaskAlgo::GetNumListFromString("1|99999999999"), std::out_of_range);
    // The string form keeps leading zeros that the number form loses.
    EXPECT_EQ(VaskAlgo::GetStringListFromString("a007,8"), (std::vector<std::string>{"007", "8"}));
    // Joins all the digits into one number instead of splitting at the letter; with no digits
    // there is nothing to parse and it throws.
    EXPECT_EQ(VaskAlgo::GetNumFromString("a1b2"), 12);
    EXPECT_THROW(VaskAlgo::GetNumFromString("none"), std::invalid_argument);

    EXPECT_EQ(VaskAlgo::ParseTableArray("1,10|2,20"), (std::map<int, int>{{1, 10}, {2, 20}}));
    // A repeated key throws instead of overwriting the earlier value, and so does a pair without a
    // value.
    EXPECT_THROW(VaskAlgo::ParseTableArray("1,10|1,20"), std::invalid_argument);
    EXPECT_THROW(VaskAlgo::ParseTableArray("1,10|2"), std::invalid_argument);

    EXPECT_EQ(VaskAlgo::GetFloatListFromString("0.5| 1.25 |-2"), (std::vector<float>{0.5f, 1.25f, -2.0f}));
    // Stricter than the integer list: the empty piece after a trailing bar is an error here, not
    // skipped.
    EXPECT_THROW(VaskAlgo::GetFloatListFromString("0.5|"), std::invalid_argument);
    EXPECT_THROW(VaskAlgo::ParseFloat("0,5"), std::invalid_argument);
    EXPECT_EQ(VaskAlgo::ParseInt(" +42 "), 42);
    EXPECT_EQ(VaskAlgo::ParseInt("-2147483648"), INT32_MIN);
    EXPECT_THROW(VaskAlgo::ParseInt("2147483648"), std::out_of_range);
    EXPECT_FALSE(VaskAlgo::TryParseInt("4 2"));
}

TEST(VaskAlgo, EditsTexts) {
    EXPECT_EQ(
        VaskAlgo::RemoveRichTextColor("<color='#FF00aa'>red</color> <color=#FF00AA>kept</color> <b>b</b>"),
        "red <color=#FF00AA>kept <b>b</b>");
    // The index counts characters, not UTF-8 bytes: 1 is the second character, although it starts
    // at byte 3. An index outside the text leaves it unchanged.
    EXPECT_EQ(VaskAlgo::ReplaceString("攻击x", 1, "防"), "攻防x");
    EXPECT_EQ(VaskAlgo::ReplaceString("abc", 3, "z"), "abc");
    EXPECT_EQ(VaskAlgo::ReplaceString("abc", -1, "z"), "abc");

    EXPECT_EQ(UnicodeEx::UnEscape("\\u0041b"), "Ab");
    EXPECT_EQ(UnicodeEx::UnEscape("x\\u00e9\\u4e2d"), "xé中");
    // A surrogate pair is combined into one code point and written as four UTF-8 bytes.
    EXPECT_EQ(UnicodeEx::UnEscape("\\ud83d\\ude00"), "\xF0\x9F\x98\x80");
    // Incomplete or non-hex escapes are copied through as they stand, whereas UnEscapeToChar
    // throws on a bad digit.
    EXPECT_EQ(UnicodeEx::UnEscape("ab\\u004"), "ab\\u004");
    EXPECT_EQ(UnicodeEx::UnEscape("\\uzz41 tail"), "\\uzz41 tail");
    EXPECT_EQ(UnicodeEx::UnEscape("\\u0"), "\\u0");
    EXPECT_EQ(UnicodeEx::UnEscapeToChar("00Ff", 0), u'\u00FF');
    EXPECT_THROW(UnicodeEx::UnEscapeToChar("00g1", 0), std::invalid_argument);
}

TEST(VaskAlgo, RandomPicksAreDistinctAndNeverExceedTheRange) {
    engine::Random::seed(7);
    std::vector<int> all = VaskAlgo::GetRandom(1, 5, 5);
    // Five distinct picks from five values must be the whole range, so sorting makes the check
    // independent of the draw order.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(VaskAlgo::GetRandom(3, 3, 1), std::vector<int>{3});
    EXPECT_TRUE(VaskAlgo::GetRandom(1, 5, 0).empty());

    engine::LogCapture log;
    // Ten picks from three values are cut to three and logged; a reversed range, below, yields an
    // empty list.
    std::vector<int> capped = VaskAlgo::GetRandom(1, 3, 10);
    std::sort(capped.begin(), capped.end());
    EXPECT_EQ(capped, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.contains("GetRandom"));
    EXPECT_TRUE(VaskAlgo::GetRandom(5, 1, 2).empty());
}

TEST(VaskAlgo, DatesConvertWithAndWithoutTheLocalZone) {
    EXPECT_EQ(VaskAlgo::DateToTicks(DateTime::fromCivil(1970, 1, 1)), 0);
    // The default date is 1 January 1990: 7305 days of 86,400,000 ms after the epoch.
    EXPECT_EQ(VaskAlgo::DateToTicks(), 631152000000);
    EXPECT_EQ(VaskAlgo::DateToTicks(DateTime::fromCivil(1969, 12, 31, 23, 59, 59)), -1000);

    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. The pointer is later only
    // tested for null, to tell an unset variable from an empty one.
    const std::string savedTz = saved ? saved : "";
    setenv("TZ", "CST-8", 1);  // eight hours east, no daylight saving
    tzset();
    // 1,500 ms after the epoch is 08:00:01.5 in the zone set above.
    const DateTime local = VaskAlgo::TicksToDate(1'500);
    EXPECT_EQ(local,
              DateTime{DateTime::fromCivil(1970, 1, 1, 8).ticks + 1'500 * DateTime::kTicksPerMillisecond});
    EXPECT_EQ(VaskAlgo::TimestampToDateString(0, "%Y-%m-%d %H:%M"), "1970-01-01 08:00");
    EXPECT_FALSE(VaskAlgo::IsInToday(0));
    EXPECT_TRUE(VaskAlgo::IsInToday(static_cast<std::int64_t>(std::time(nullptr)) * 1000));
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // The last argument is in minutes: 90,000 ms is a minute and a half, while 59,999 ms falls one
    // millisecond short.
    EXPECT_TRUE(VaskAlgo::TimeSpansDistance(90'000, 0, 1));
    EXPECT_FALSE(VaskAlgo::TimeSpansDistance(59'999, 0, 1));
}

TEST(VaskAlgo, AnglesAndHexagons) {
    const engine::Vec3 origin{0, 0, 0};
    // Degrees of the direction from the second point to the first, with straight left giving 180,
    // not -180.
    EXPECT_FLOAT_EQ(VaskAlgo::GetAngleFormTwoPoint({0, 1, 0}, origin), 90.0f);
    EXPECT_FLOAT_EQ(VaskAlgo::GetAngleFormTwoPoint({0, -1, 0}, origin), -90.0f);
    EXPECT_FLOAT_EQ(VaskAlgo::GetAngleFormTwoPoint({-1, 0, 0}, origin), 180.0f);
    EXPECT_FLOAT_EQ(VaskAlgo::GetAngleFormTwoPoint({1, 0, 0}, origin), 0.0f);

    EXPECT_TRUE(VaskAlgo::HitHex(origin, origin, 1));
    // The hexagon has corners on the y axis at distance 1 and flat sides at about 0.866 along x,
    // so 0.9 misses sideways while 0.99 upwards still hits.
    EXPECT_FALSE(VaskAlgo::HitHex({0.9f, 0, 0}, origin, 1));
    EXPECT_TRUE(VaskAlgo::HitHex({0, 0.99f, 0}, origin, 1));
    EXPECT_FALSE(VaskAlgo::HitHex({0, 1.01f, 0}, origin, 1));

    EXPECT_TRUE(VaskAlgo::IsPointInHex(origin, {0, 0.4f, 0}, 1, 1, 1));
    EXPECT_FALSE(VaskAlgo::IsPointInHex(origin, {0, 0.6f, 0}, 1, 1, 1));
}

}  // namespace
}  // namespace game
