/*
 * Parses numbers out of table texts, draws random picks, converts time stamps and runs small 2D
 * geometry tests, without keeping any state between calls. The throwing parsers run the
 * optional-returning ones first and only after a failure scan the text again to choose the
 * exception. The list and pair readers cut the text into views and hand each piece to those
 * parsers, so one bad piece ends the whole call with an exception. The date functions share one
 * conversion from milliseconds to local calendar fields.
 */
#include "core/common/VaskAlgo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "core/common/GameDebug.h"
#include "core/common/Utf8.h"
#include "engine/base/Random.h"

namespace game {
namespace {

// 7305 days after 1970-01-01 (20 years, 5 of them leap) times 86'400'000 ms.
constexpr std::int64_t kDefaultDateMs = 631'152'000'000;  // 1990-01-01 00:00
constexpr float kHexCos30 = 0.866f;
constexpr float kHexSqrt3 = 1.732f;
constexpr float kPi = 3.1415927f;

// The range from tab to carriage return covers the codes 9 to 13. Comparing characters directly
// keeps the result independent of the locale and well defined for bytes above 127, where char may
// be negative.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only moves the ends of the view, so the result still points into the caller's buffer. A text of
// nothing but white space comes back empty, which the parsers treat as not a number.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Turns the empty result of a Try parser into an exception. The overflows predicate runs only
// after a failed parse and separates a well-formed number that does not fit from a text that is no
// number at all; both messages quote the untrimmed text.
template <class Number>
Number orThrow(std::optional<Number> value, std::string_view str, bool (*overflows)(std::string_view)) {
    if (value) return *value;
    if (overflows(str)) throw std::out_of_range("number too large: " + std::string(str));
    throw std::invalid_argument("not a number: \"" + std::string(str) + "\"");
}

// Splits the optional sign off a trimmed number; from_chars takes no "+".
std::string_view unsign(std::string_view s, bool& negative) {
    negative = false;
    // At most one sign is taken off. In "+-5" the "-" stays in front, and the callers have to
    // reject it themselves.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    return s;
}

// Meant for texts TryParseInt has already refused: if one sign and digits are all there is, size
// was the only reason left for the refusal. "99999999999" gives true, "12x" and "" give false.
bool intOverflows(std::string_view str) {
    bool negative = false;
    const std::string_view digits = unsign(trim(str), negative);
    if (digits.empty()) return false;
    for (char c : digits) {
        if (!isDigit(c)) return false;
    }
    return true;
}

bool floatOverflows(std::string_view str) {
    bool negative = false;
    const std::string_view s = unsign(trim(str), negative);
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // On a range error from_chars still moves end past the whole number, so comparing it with the
    // end of the text tells "1e99" from "1e99x".
    return ec == std::errc::result_out_of_range && end == s.data() + s.size();
}

// Digit runs, each as a view into str.
std::vector<std::string_view> digitRuns(std::string_view str) {
    std::vector<std::string_view> runs;
    std::size_t i = 0;
    while (i < str.size()) {
        if (!isDigit(str[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < str.size() && isDigit(str[i])) ++i;
        runs.push_back(str.substr(start, i - start));
    }
    return runs;
}

// Yields one piece more than there are separators, empty ones included: "" gives one empty piece
// and "1||2" gives "1", "" and "2". Callers that parse each piece therefore throw on an empty text
// or a trailing separator.
std::vector<std::string_view> split(std::string_view str, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = str.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(str.substr(start));
            return pieces;
        }
        pieces.push_back(str.substr(start, at - start));
        start = at + 1;
    }
}

bool isWordChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Length of a quoted opening colour tag at pos, or 0.
std::size_t quotedColorTagAt(std::string_view s, std::size_t pos) {
    constexpr std::string_view kOpen = "<color='#";
    constexpr std::size_t kDigits = 6;
    constexpr std::string_view kClose = "'>";
    if (s.substr(pos, kOpen.size()) != kOpen) return 0;
    const std::size_t digitsAt = pos + kOpen.size();
    // Has to come before the loop, which indexes s without a check of its own.
    if (digitsAt + kDigits + kClose.size() > s.size()) return 0;
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (!isWordChar(s[digitsAt + i])) return 0;
    }
    if (s.substr(digitsAt + kDigits, kClose.size()) != kClose) return 0;
    return kOpen.size() + kDigits + kClose.size();
}

std::tm localTm(std::int64_t timestampMs) {
    // Rounds down for negative stamps too, where plain division would round towards zero: -1500
    // gives -((1500 + 999) / 1000) = -2 seconds. TicksToDate relies on this, as it adds a
    // millisecond part that is never negative.
    const std::int64_t seconds = timestampMs >= 0 ? timestampMs / 1000 : -((-timestampMs + 999) / 1000);
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // The reentrant form fills the caller's tm, so no static buffer is shared between threads.
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

// Accumulates the digits without their sign in 64 bits and applies the sign at the end. Empty
// texts, a lone sign, inner spaces and a second sign give nullopt.
std::optional<int> VaskAlgo::TryParseInt(std::string_view str) {
    bool negative = false;
    const std::string_view digits = unsign(trim(str), negative);
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through because "-2147483648" is a valid int; without the minus sign the
        // range check after the loop refuses it. Stopping here also keeps value far from the
        // 64-bit limit however many digits follow.
        if (value > static_cast<std::int64_t>(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

int VaskAlgo::ParseInt(std::string_view str) {
    return orThrow(TryParseInt(str), str, intOverflows);
}

std::optional<float> VaskAlgo::TryParseFloat(std::string_view str) {
    bool negative = false;
    const std::string_view s = unsign(trim(str), negative);
    // from_chars accepts a leading "-" itself, so without this check "+-5" would be read as -5.
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The parse must reach the end of the trimmed text; "1.5x" stops at the "x" and gives nullopt.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return negative ? -value : value;
}

float VaskAlgo::ParseFloat(std::string_view str) {
    return orThrow(TryParseFloat(str), str, floatOverflows);
}

// Runs hold digits only, so the numbers are never negative: "5-7" gives 5 and 7. A run too large
// for an int throws std::out_of_range, and a text without digits gives an empty list.
std::vector<int> VaskAlgo::GetNumListFromString(std::string_view str) {
    std::vector<int> numbers;
    for (std::string_view run : digitRuns(str)) numbers.push_back(ParseInt(run));
    return numbers;
}

// Keeps each run as text, so leading zeros survive ("007" stays "007") and no run is too long. The
// strings are copies and do not depend on str.
std::vector<std::string> VaskAlgo::GetStringListFromString(std::string_view str) {
    std::vector<std::string> texts;
    for (std::string_view run : digitRuns(str)) texts.emplace_back(run);
    return texts;
}

int VaskAlgo::GetNumFromString(std::string_view str) {
    std::string digits;
    for (char c : str) {
        if (isDigit(c)) digits.push_back(c);
    }
    // Without a single digit in str the collected text is empty and ParseInt throws
    // std::invalid_argument.
    return ParseInt(digits);
}

std::vector<float> VaskAlgo::GetFloatListFromString(std::string_view str) {
    std::vector<float> numbers;
    for (std::string_view piece : split(str, '|')) numbers.push_back(ParseFloat(piece));
    return numbers;
}

std::map<int, int> VaskAlgo::ParseTableArray(std::string_view str) {
    std::map<int, int> pairs;
    for (std::string_view piece : split(str, '|')) {
        // Only the first two parts are used, so "1,10,5" gives the pair 1 and 10. White space
        // around either number is fine, because ParseInt trims.
        const std::vector<std::string_view> parts = split(piece, ',');
        if (parts.size() < 2)
            throw std::invalid_argument("pair without \",\": \"" + std::string(piece) + "\"");
        const int key = ParseInt(parts[0]);
        // emplace leaves an existing entry alone and reports false, which is how a repeated key is
        // noticed instead of silently losing one of its values.
        if (!pairs.emplace(key, ParseInt(parts[1])).second) {
            throw std::invalid_argument("repeated key " + std::to_string(key) + " in \"" + std::string(str) +
                                        "\"");
        }
    }
    return pairs;
}

// Makes a single pass over the source and copies every byte that starts no tag, so multi-byte
// characters pass through intact. The removed text is not scanned again once its neighbours have
// joined. Opening and closing tags are not paired: a closing tag goes even when its opening tag
// was of another form and stayed.
std::string VaskAlgo::RemoveRichTextColor(std::string_view sourceText) {
    constexpr std::string_view kEnd = "</color>";
    std::string out;
    out.reserve(sourceText.size());
    std::size_t pos = 0;
    while (pos < sourceText.size()) {
        if (const std::size_t tag = quotedColorTagAt(sourceText, pos)) {
            pos += tag;
        } else if (sourceText.substr(pos, kEnd.size()) == kEnd) {
            pos += kEnd.size();
        } else {
            out.push_back(sourceText[pos++]);
        }
    }
    return out;
}

std::string VaskAlgo::ReplaceString(std::string_view s, int num, std::string_view repla) {
    if (num < 0) return std::string(s);
    const std::size_t at = utf8::offsetOfCodePoint(s, static_cast<std::size_t>(num));
    if (at == std::string_view::npos) return std::string(s);
    // sequenceLength gives 0 for a stray byte, which still counts as one code point, so at least
    // one byte is replaced. In "aéb" with num 1 the offset is 1 and the length 2, which leaves "a"
    // and "b" around repla.
    const std::size_t len = std::max<std::size_t>(utf8::sequenceLength(s, at), 1);
    std::string out(s.substr(0, at));
    out.append(repla).append(s.substr(at + len));
    return out;
}

// Draws from a pool of all the values and removes each one drawn, which makes the picks distinct.
// The whole range is built first, so cost and memory grow with its width and not just with count.
// A count of zero or less gives an empty list.
std::vector<int> VaskAlgo::GetRandom(int minValue, int maxValue, int count) {
    std::vector<int> pool;
    // The 64-bit counter lets the loop end when maxValue is the largest int; an int counter would
    // overflow on the last step.
    for (std::int64_t v = minValue; v <= maxValue; ++v) pool.push_back(static_cast<int>(v));
    if (count > static_cast<int>(pool.size())) {
        GameDebug::LogError("GetRandom: " + std::to_string(count) + " picks asked from " +
                            std::to_string(pool.size()) + " values");
        count = static_cast<int>(pool.size());
    }
    std::vector<int> picks;
    for (int i = 0; i < count; ++i) {
        // The upper bound passed is the current pool size, so the draw must stay below it for the
        // index to be valid. The pool shrinks by one each round, and the clamp on count keeps it
        // from running empty.
        const int index = engine::Random::range(0, static_cast<int>(pool.size()));
        picks.push_back(pool[static_cast<std::size_t>(index)]);
        pool.erase(pool.begin() + index);
    }
    return picks;
}

std::int64_t VaskAlgo::DateToTicks(std::optional<DateTime> time) {
    if (!time) return kDefaultDateMs;
    // Reads the date-time as if it were UTC while TicksToDate produces local time, so sending a
    // stamp through both shifts it by the zone's offset: two hours ahead of UTC adds 7'200'000.
    return (time->ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
}

DateTime VaskAlgo::TicksToDate(std::int64_t timestamp) {
    const std::tm tm = localTm(timestamp);
    // The remainder of a negative number is negative in C++, so it is moved into 0..999: -1500
    // gives 500, which with the -2 seconds from localTm makes -1.5 seconds again.
    const std::int64_t millis = ((timestamp % 1000) + 1000) % 1000;
    // tm counts years from 1900 and months from 0, hence the two corrections.
    DateTime local = DateTime::fromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                         static_cast<unsigned>(tm.tm_mday), tm.tm_hour, tm.tm_min, tm.tm_sec);
    local.ticks += millis * DateTime::kTicksPerMillisecond;
    return local;
}

std::string VaskAlgo::TimestampToDateString(std::int64_t timest, std::string_view format) {
    const std::tm tm = localTm(timest);
    // strftime needs a terminated format, which a string_view does not promise.
    const std::string fmt(format);
    char buffer[256];
    // Returns 0 when the result does not fit the buffer with its terminator, so a text of 256
    // bytes or more comes back empty.
    const std::size_t n = std::strftime(buffer, sizeof buffer, fmt.c_str(), &tm);
    return std::string(buffer, n);
}

bool VaskAlgo::TimeSpansDistance(std::int64_t newTs, std::int64_t oldTs, int mins) {
    constexpr double kMsPerMinute = 60'000.0;
    // Compares fractions of a minute and does not round: 59'999 ms is not yet one minute, 60'000
    // ms is. The difference is signed, so a newTs earlier than oldTs never reaches a positive
    // mins.
    return static_cast<double>(newTs - oldTs) / kMsPerMinute >= mins;
}

bool VaskAlgo::IsInToday(std::int64_t newTs) {
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // Both stamps go through the same local conversion, so the day changes at local midnight and
    // not at midnight UTC.
    return TicksToDate(newTs).date() == TicksToDate(nowMs).date();
}

float VaskAlgo::GetAngleFormTwoPoint(engine::Vec3 from, engine::Vec3 to) {
    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    // acos yields radians from 0 to pi, and the nested division is the same as multiplying by 180
    // / pi. It cannot tell above from below, so the sign of dy decides that next: dx 0 and dy -1
    // give 90 here and -90 as the result.
    const float a = 180.0f / (kPi / std::acos(dx / std::sqrt(dx * dx + dy * dy)));
    if (dy < 0) return -a;
    // Straight to the left the answer is set to exactly 180 rather than left to the rounding of
    // acos and kPi.
    if (dy == 0 && dx < 0) return 180.0f;
    return a;
}

// Tests a hexagon with vertices to the left and right, r from the centre. Despite its name,
// sideLength divides the height and must be positive; about 0.577 makes the hexagon regular, as r
// / 2 / 0.577 is 0.866 r.
bool VaskAlgo::IsPointInHex(engine::Vec3 hexCenter, engine::Vec3 point, float size, float outerRadius,
                            float sideLength) {
    const float r = size * outerRadius;
    const float dx = std::fabs(point.x - hexCenter.x);
    // Half the height at this dx: constant up to r / 2, then falling evenly to 0 at r. With r 2
    // and sideLength 0.5 it is 2 at dx 0, 1 at dx 1.5 and 0 at dx 2. Further out it is negative
    // and the strict comparisons below refuse every point.
    const float h = (r - std::fmax(dx, r / 2)) / sideLength;
    return hexCenter.y - h < point.y && point.y < hexCenter.y + h;
}

bool VaskAlgo::HitHex(engine::Vec3 point, engine::Vec3 cellPoint, float sideLength) {
    const float dy = std::fabs(point.y - cellPoint.y);
    const float dx = std::fabs(point.x - cellPoint.x);
    // The first two tests bound the box around the hexagon and the third cuts off its slanted
    // corners. With sideLength 2 and dx 1.5, dy must stay below 2 - 1.5 / 1.732, about 1.13, so
    // 1.1 hits and 1.2 misses. Points exactly on the edge are outside.
    return dy <= sideLength && dx < sideLength * kHexCos30 && sideLength - dy > dx / kHexSqrt3;
}

}  // namespace game
