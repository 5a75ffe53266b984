/*
 * Cuts one HTTP request off the front of a byte buffer and rewrites it so that its length is
 * stated once. Nothing is kept between calls, so the caller passes the buffer from its start again
 * when more bytes have arrived. The head is checked first, then its lines are copied or dropped
 * while the length is gathered, and the body is taken last. Refusals rest on the head alone and do
 * not wait for the body.
 */
#include "server/RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace game {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";
// More digits than this cannot be a length any limit allows.
constexpr std::size_t kMaxLengthDigits = 18;

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts are needed because std::tolower is undefined for a negative char, which
               // a byte above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Plain decimal digits only: a sign, a blank or a list is malformed.
std::optional<std::size_t> parseLength(std::string_view text) {
    if (text.empty() || text.size() > kMaxLengthDigits) return std::nullopt;
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so the end check refuses "12a" and "5, 5" instead
    // of reading 12 or 5.
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '+') return std::nullopt;
    return value;
}

// The target of the request line, without its query, for the refusal's body.
std::string pathOf(std::string_view requestLine) {
    const std::size_t start = requestLine.find(' ');
    if (start == std::string_view::npos) return {};
    const std::size_t end = requestLine.find_first_of(" ?", start + 1);
    // For "GET /a?x=1 HTTP/1.1" start is 3 and end is 6, which gives the two characters "/a";
    // without an end the rest of the line is taken.
    return std::string(requestLine.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
}

// Whether a CR or LF stands outside a CRLF pair.
bool hasLoneBreak(std::string_view head) {
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '\r' && (i + 1 == head.size() || head[i + 1] != '\n')) return true;
        if (head[i] == '\n' && (i == 0 || head[i - 1] != '\r')) return true;
    }
    return false;
}

FramedRequest refused(int status, std::string reason, std::string path) {
    FramedRequest framed;
    framed.state = FramedRequest::State::Refused;
    framed.status = status;
    framed.reason = std::move(reason);
    framed.path = std::move(path);
    return framed;
}

}  // namespace

FramedRequest frameRequest(std::string_view buffered, const FramingLimits& limits) {
    const std::size_t headEnd = buffered.find(kEndOfHead);
    // A head may fill the limit exactly, blank line included. Without a blank line, a buffer below
    // the limit is Incomplete, while one at the limit is refused because the head could only end
    // beyond it.
    if (headEnd == std::string_view::npos || headEnd + kEndOfHead.size() > limits.maxHeadBytes) {
        if (buffered.size() < limits.maxHeadBytes) return {};
        const std::size_t lineEnd = buffered.find(kLineEnd);
        return refused(
            431, "request head too large",
            lineEnd == std::string_view::npos ? std::string() : pathOf(buffered.substr(0, lineEnd)));
    }
    // Keeps the CRLF of the last line, so the searches for a line end below always find one, even
    // when there are no header lines.
    const std::string_view head = buffered.substr(0, headEnd + kLineEnd.size());
    const std::size_t firstLineEnd = head.find(kLineEnd);
    const std::string_view requestLine = head.substr(0, firstLineEnd);
    // A lone CR or LF would split lines differently behind: one reading only.
    if (hasLoneBreak(head)) {
        return refused(400, "malformed request head", pathOf(requestLine));
    }

    std::string rebuilt(requestLine);
    rebuilt += kLineEnd;
    std::optional<std::size_t> contentLength;
    bool expectsContinue = false;
    for (std::size_t at = firstLineEnd + kLineEnd.size(); at < head.size();) {
        const std::size_t end = head.find(kLineEnd, at);
        const std::string_view line = head.substr(at, end - at);
        at = end + kLineEnd.size();
        const std::size_t colon = line.find(':');
        // A line without a colon counts as a name with an empty value, so a bare "Content-Length"
        // is refused as malformed.
        const std::string_view name = colon == std::string_view::npos ? line : line.substr(0, colon);
        const std::string_view value = colon == std::string_view::npos ? "" : trimmed(line.substr(colon + 1));
        if (sameName(name, "Content-Length")) {
            const std::optional<std::size_t> length = parseLength(value);
            // Repeats are accepted only when they agree as numbers: 10 and 010 pass, 10 and 11 do
            // not.
            if (!length || (contentLength && *contentLength != *length)) {
                return refused(400, "malformed Content-Length", pathOf(requestLine));
            }
            contentLength = length;
        } else if (sameName(name, "Transfer-Encoding")) {
            return refused(411, "a body needs a Content-Length", pathOf(requestLine));
        } else if (sameName(name, "Expect")) {
            expectsContinue = sameName(value, "100-continue");
        } else {
            rebuilt.append(line);
            rebuilt += kLineEnd;
        }
    }
    const std::size_t bodyLength = contentLength.value_or(0);
    if (bodyLength > limits.maxBodyBytes) return refused(413, "request body too large", pathOf(requestLine));

    const std::size_t headLength = headEnd + kEndOfHead.size();
    // Subtracting cannot wrap, since the blank line was found inside the buffer.
    if (buffered.size() - headLength < bodyLength) {
        FramedRequest framed;
        framed.headComplete = true;
        framed.expectsContinue = expectsContinue;
        return framed;
    }
    FramedRequest framed;
    framed.state = FramedRequest::State::Complete;
    // Bytes past this length stay out of the result and belong to the next request: a head of 60
    // bytes with a body of 5 takes 65.
    framed.length = headLength + bodyLength;
    rebuilt += "Content-Length: " + std::to_string(bodyLength);
    rebuilt += kEndOfHead;
    rebuilt.append(buffered.substr(headLength, bodyLength));
    framed.request = std::move(rebuilt);
    return framed;
}

}  // namespace game
