/*
 * Copies a text while replacing the string values of "openId" members. It scans for the key,
 * checks that a colon and an opening quote follow, and appends the stretch before the value plus
 * the mask. It works on raw text without parsing, so broken JSON passes through too.
 */
#include "account/LogMask.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::string_view kKey = "openId";
constexpr std::string_view kMask = "***";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    return i;
}

// End of a JSON string whose opening quote is at `open`: the closing quote, or npos.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Skips the escaped character, so \" does not end the string.
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

// {"openId":"abc"} becomes {"openId":"***"}. `copied` marks how far the input is dealt with; after
// a mask it stands on the closing quote, which the next append brings along.
std::string MaskOpenId(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t at = text.find(kKey);
    while (at != std::string_view::npos) {
        const std::size_t after = at + kKey.size();
        std::size_t valueStart = std::string_view::npos;
        std::size_t valueEnd = std::string_view::npos;
        // Quotes on both sides are required, so a longer name such as "myopenId" is left alone.
        if (at > 0 && text[at - 1] == '"' && after < text.size() && text[after] == '"') {
            std::size_t i = SkipSpaces(text, after + 1);
            if (i < text.size() && text[i] == ':') {
                i = SkipSpaces(text, i + 1);
                if (i < text.size() && text[i] == '"') {
                    valueStart = i + 1;
                    valueEnd = StringEnd(text, i);
                    // A value cut off before its closing quote is masked to the end of the text.
                    if (valueEnd == std::string_view::npos) valueEnd = text.size();
                }
            }
        }
        if (valueStart != std::string_view::npos) {
            out.append(text.substr(copied, valueStart - copied));
            out.append(kMask);
            copied = valueEnd;
        }
        // Resumes behind this key, or behind the masked value, so text inside that value is not
        // searched.
        at = text.find(kKey, std::max(after, copied));
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace game
