#include "protocol/ReplyFastReader.h"

namespace game::replyjson {
namespace {

// Deeper unknown values than this are left to the full reader rather than
// walked by recursion here.
constexpr int kMaxSkipDepth = 64;

// More digits than this may not fit 64 bits; the full reader then reads a float.
constexpr int kMaxDigits = 19;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

}  // namespace

void ReplyFastReader::Read(bool& out) {
    if (Peek() == 't') {
        ExpectWord("true");
        out = true;
    } else {
        ExpectWord("false");
        out = false;
    }
}

void ReplyFastReader::Read(std::string& out) {
    out.clear();
    if (TakeNull()) return;
    Expect('"');
    const char* start = p_;
    for (;;) {
        ScanPlainText();
        out.append(start, p_);
        if (*p_++ == '"') return;
        out.push_back(Unescape());
        start = p_;
    }
}

void ReplyFastReader::ExpectWord(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
        GiveUpHere();
    }
    p_ += word.size();
}

std::uint64_t ReplyFastReader::Digits() {
    if (!IsDigit(Peek())) GiveUpHere();
    // A leading 0 stands alone: in "01" the 1 then sits where a delimiter must follow.
    if (*p_ == '0') {
        ++p_;
        return 0;
    }
    const char* const first = p_;
    std::uint64_t value = 0;
    while (p_ < end_ && IsDigit(*p_)) value = value * 10 + static_cast<std::uint64_t>(*p_++ - '0');
    if (p_ - first > kMaxDigits) GiveUpHere();
    return value;
}

std::string_view ReplyFastReader::ReadKey() {
    Expect('"');
    const char* const start = p_;
    ScanPlainText();
    if (*p_ != '"') GiveUpHere();  // an escaped key
    return {start, static_cast<std::size_t>(p_++ - start)};
}

// Moves over the plain part of a text up to its closing quote or an escape
// (there on return); control characters and broken UTF-8 give up.
void ReplyFastReader::ScanPlainText() {
    while (p_ < end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\') return;
        if (c < 0x20) GiveUpHere();
        if (c < 0x80) {
            ++p_;
        } else {
            SkipUtf8Sequence();
        }
    }
    GiveUpHere();
}

// The well-formed UTF-8 sequences, as JSON readers must check them.
void ReplyFastReader::SkipUtf8Sequence() {
    const auto at = [this](std::ptrdiff_t i) {
        return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : static_cast<unsigned char>(0);
    };
    const unsigned char lead = at(0);
    const auto tail = [&](std::ptrdiff_t i) { return InRange(at(i), 0x80, 0xBF); };
    int length = 0;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = tail(1) ? 2 : 0;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        length = InRange(at(1), low, high) && tail(2) ? 3 : 0;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        length = InRange(at(1), low, high) && tail(2) && tail(3) ? 4 : 0;
    }
    if (length == 0) GiveUpHere();
    p_ += length;
}

// The character after a backslash; \u escapes are left to the full reader.
char ReplyFastReader::Unescape() {
    constexpr std::string_view kWritten = "\"\\/bfnrt";
    constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
    const std::size_t i = kWritten.find(Peek());
    if (i == std::string_view::npos) GiveUpHere();
    ++p_;
    return kMeant[i];
}

void ReplyFastReader::SkipText() {
    Expect('"');
    for (;;) {
        ScanPlainText();
        if (*p_++ == '"') return;
        Unescape();
    }
}

// An unknown member's value, checked as strictly as one that is read.
void ReplyFastReader::SkipValue(int depth) {
    if (depth > kMaxSkipDepth) GiveUpHere();
    switch (Peek()) {
        case '"':
            SkipText();
            return;
        case 't':
            ExpectWord("true");
            return;
        case 'f':
            ExpectWord("false");
            return;
        case 'n':
            ExpectWord("null");
            return;
        case '{':
        case '[':
            break;
        default:
            // The full reader refuses floats too large for a double; any float is left to it.
            Take('-');
            Digits();
            return;
    }
    const char close = *p_++ == '{' ? '}' : ']';
    SkipSpace();
    if (Take(close)) return;
    do {
        SkipSpace();
        if (close == '}') {
            SkipText();
            SkipSpace();
            Expect(':');
            SkipSpace();
        }
        SkipValue(depth + 1);
        SkipSpace();
    } while (Take(','));
    Expect(close);
}

}  // namespace game::replyjson
