#pragma once
// Small helpers over table texts, random picks, dates and 2D geometry.
// Numbers in texts are decimal and floats always use "." whatever the locale.
// The parsers throw std::invalid_argument for a piece that is not a number and
// std::out_of_range for one too large; table texts are expected well formed.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/DateTime.h"
#include "engine/base/Math.h"

namespace game {

class VaskAlgo {
public:
    // Decimal integer with optional surrounding white space and a leading sign.
    static std::optional<int> TryParseInt(std::string_view str);
    static int ParseInt(std::string_view str);
    // Decimal number with a point (and optional exponent), white space and sign allowed.
    static std::optional<float> TryParseFloat(std::string_view str);
    static float ParseFloat(std::string_view str);

    // The runs of decimal digits, in order; any other character only ends a run.
    static std::vector<int> GetNumListFromString(std::string_view str);
    static std::vector<std::string> GetStringListFromString(std::string_view str);
    // All the digits of str read as one integer ("a1b2" gives 12).
    static int GetNumFromString(std::string_view str);
    // str split at every "|", each piece a float (an empty piece is an error).
    static std::vector<float> GetFloatListFromString(std::string_view str);
    // "1,10|2,20" gives {1: 10, 2: 20}; a repeated key or a pair without "," is an error.
    static std::map<int, int> ParseTableArray(std::string_view str);
    // Drops <color='#xxxxxx'> (quoted form only) and </color>.
    static std::string RemoveRichTextColor(std::string_view sourceText);
    // The code point at num replaced by repla; an unchanged copy when num is outside s.
    static std::string ReplaceString(std::string_view s, int num, std::string_view repla);

    // count distinct integers of minValue..maxValue (inclusive), in draw order.
    // Asking for more than the range holds logs an error and gives the whole range.
    static std::vector<int> GetRandom(int minValue, int maxValue, int count);

    // Milliseconds since 1970-01-01 00:00 of the date-time, with no zone
    // conversion; 1990-01-01 00:00 when none is given.
    static std::int64_t DateToTicks(std::optional<DateTime> time = std::nullopt);
    // Local date-time of a millisecond time stamp.
    static DateTime TicksToDate(std::int64_t timestamp);
    // TicksToDate(timest) formatted with strftime's format language.
    static std::string TimestampToDateString(std::int64_t timest, std::string_view format);
    // Whether newTs - oldTs (milliseconds) is at least mins minutes.
    static bool TimeSpansDistance(std::int64_t newTs, std::int64_t oldTs, int mins);
    // Whether the time stamp falls on today's local date.
    static bool IsInToday(std::int64_t newTs);

    // Degrees from the positive x axis, measured at `to` towards `from` (-180..180).
    static float GetAngleFormTwoPoint(engine::Vec3 from, engine::Vec3 to);
    static bool IsPointInHex(engine::Vec3 hexCenter, engine::Vec3 point, float size, float outerRadius,
                             float sideLength);
    // Hexagon with vertices up and down, sideLength its circumradius.
    static bool HitHex(engine::Vec3 point, engine::Vec3 cellPoint, float sideLength);
};

}  // namespace game
