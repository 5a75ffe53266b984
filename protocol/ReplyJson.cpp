/*
 * Converts JSON tree values to plain members and rejects values of the wrong kind or range. Errors
 * start here without a location; the field and list readers that call these functions add it while
 * the exception passes through them.
 */
#include "protocol/ReplyJson.h"

namespace game::replyjson {
namespace {

template <class Int>
Int WholeNumber(const nlohmann::json& j) {
    using Limits = std::numeric_limits<Int>;
    // Must come before the integer test, which is also true for unsigned values; reading those as
    // signed could wrap past the range check.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) Fail("number out of range");
        return static_cast<Int>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max())) {
            Fail("number out of range");
        }
        return static_cast<Int>(v);
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // 17.0 passes as 17, while 1.5 fails.
        if (std::trunc(v) != v) Fail("expected a whole number");
        // Bounds as doubles: Int's max may not be representable, so compare with 2^(bits-1).
        const double limit = std::ldexp(1.0, Limits::digits);
        // For int the limit is 2147483648: its negative still fits, the positive value does not.
        if (v < -limit || v >= limit) Fail("number out of range");
        return static_cast<Int>(v);
    }
    Fail("expected a number");
}

}  // namespace

void Fail(std::string_view what) {
    // The empty location grows outwards: a bad gold becomes ".gold", then ".body.gold".
    throw ReplyReadError("", std::string(what));
}

void RequireObject(const nlohmann::json& j) {
    if (!j.is_object()) Fail("expected an object");
}

void Read(const nlohmann::json& j, int& out) {
    out = WholeNumber<int>(j);
}

void Read(const nlohmann::json& j, std::int64_t& out) {
    out = WholeNumber<std::int64_t>(j);
}

void Read(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) Fail("expected true or false");
    out = j.get<bool>();
}

void Read(const nlohmann::json& j, std::string& out) {
    if (j.is_null()) {
        out.clear();
        return;
    }
    if (!j.is_string()) Fail("expected a text");
    out = j.get_ref<const std::string&>();
}

}  // namespace game::replyjson
