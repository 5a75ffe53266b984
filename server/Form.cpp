/*
 * Keeps request fields as text under their names and checks them only when a rule reads them. The
 * strict getters go through raw, which refuses missing and overlong fields, and then add their own
 * checks.
 */
#include "server/Form.h"

#include "server/Refusal.h"

#include <charconv>

namespace game {

std::optional<int> parseInt(std::string_view text) {
    // from_chars accepts a minus sign but no plus sign, so a leading plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the letter, and 2147483648 does not fit an
    // int, so both give nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Form::set(std::string name, std::string value) {
    fields_.emplace(std::move(name), std::move(value));
}

bool Form::has(std::string_view name) const {
    return fields_.find(name) != fields_.end();
}

// The reference points into the form's own map, so it must not outlive the form.
const std::string& Form::raw(std::string_view name) const {
    const auto found = fields_.find(name);
    if (found == fields_.end()) throw Refusal(RefusalCode::BadRequest, "missing field " + std::string(name));
    if (found->second.size() > kMaxFieldLength) {
        throw Refusal(RefusalCode::BadRequest, "field " + std::string(name) + " is too long");
    }
    return found->second;
}

int Form::integer(std::string_view name) const {
    const std::optional<int> value = parseInt(raw(name));
    if (!value)
        throw Refusal(RefusalCode::BadRequest, "field " + std::string(name) + " is not a whole number");
    return *value;
}

int Form::integer(std::string_view name, int min, int max) const {
    const int value = integer(name);
    if (value < min || value > max) {
        throw Refusal(RefusalCode::BadRequest, "field " + std::string(name) + " is out of range");
    }
    return value;
}

const std::string& Form::text(std::string_view name) const {
    const std::string& value = raw(name);
    if (value.empty()) throw Refusal(RefusalCode::BadRequest, "field " + std::string(name) + " is empty");
    return value;
}

// Looks the field up without raw, whose checks would throw.
std::optional<int> Form::peekInt(std::string_view name) const {
    const auto found = fields_.find(name);
    if (found == fields_.end()) return std::nullopt;
    return parseInt(found->second);
}

std::optional<std::string> Form::optionalText(std::string_view name) const {
    // Only a missing field gives nothing; one that is present but empty is still refused by text.
    if (!has(name)) return std::nullopt;
    return text(name);
}

}  // namespace game
