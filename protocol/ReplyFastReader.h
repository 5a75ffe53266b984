#pragma once
// Reads a plain reply text straight into its record, without building a JSON
// tree first (building the tree costs several times the reading itself).
// It takes only what it reads exactly as the full reader would: UTF-8 text
// with the one-letter escapes, whole numbers in range, true/false/null, each
// key of a record once. On anything else (a fault, a float, a \u escape, a
// repeated key) it gives up, and the caller reads the text again the full
// way, which decides the record or the error and its location.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ReplyRecordsFwd.h"

namespace game::replyjson {

// One record member: its JSON key and how to read a value into it.
template <class T>
struct FastField {
    std::string_view key;
    void (*read)(ReplyFastReader&, T&);
};

class ReplyFastReader {
public:
    explicit ReplyFastReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Reads the whole text into a default-made record; false when the text
    // needs the full reader (the record is then half-filled).
    template <class T>
    bool TryRead(T& record) {
        try {
            SkipSpace();
            ReadFast(*this, record);
            SkipSpace();
            return p_ == end_;
        } catch (const GiveUp&) {
            return false;
        }
    }

    void Read(int& out) { out = Whole<int>(); }
    void Read(std::int64_t& out) { out = Whole<std::int64_t>(); }
    void Read(bool& out);
    void Read(std::string& out);

    template <class T>
    void Read(std::vector<T>& out) {
        out.clear();
        if (TakeNull()) return;
        Expect('[');
        SkipSpace();
        if (Take(']')) return;
        do {
            SkipSpace();
            Read(out.emplace_back());
            SkipSpace();
        } while (Take(','));
        Expect(']');
    }

    template <class T>
    void Read(std::optional<T>& out) {
        if (TakeNull()) {
            out.reset();
            return;
        }
        Read(out.emplace());
    }

    // A nested record: its generated ReadFast (found by argument lookup).
    template <class T>
    void Read(T& record) {
        if (TakeNull()) {
            record = T{};
            return;
        }
        ReadFast(*this, record);
    }

    // The members of one record, by key; unknown keys are skipped.
    template <class T, std::size_t N>
    void ReadObject(T& record, const FastField<T> (&fields)[N]) {
        static_assert(N <= 64, "one bit per member marks the keys already read");
        Expect('{');
        SkipSpace();
        if (Take('}')) return;
        std::uint64_t seen = 0;
        std::size_t next = 0;
        do {
            SkipSpace();
            const std::string_view key = ReadKey();
            SkipSpace();
            Expect(':');
            SkipSpace();
            const std::size_t i = FindField(fields, key, next);
            if (i == N) {
                SkipValue(0);
            } else {
                const std::uint64_t bit = std::uint64_t{1} << i;
                if (seen & bit) GiveUpHere();  // the full reader keeps the last of repeated keys
                seen |= bit;
                fields[i].read(*this, record);
                next = i + 1;
            }
            SkipSpace();
        } while (Take(','));
        Expect('}');
    }

private:
    struct GiveUp {};
    [[noreturn]] static void GiveUpHere() { throw GiveUp{}; }

    // Replies list keys in the record's own order, so the search starts at
    // the member after the last one read and usually hits at once.
    template <class T, std::size_t N>
    static std::size_t FindField(const FastField<T> (&fields)[N], std::string_view key, std::size_t next) {
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t i = next + k < N ? next + k : next + k - N;
            if (fields[i].key == key) return i;
        }
        return N;
    }

    char Peek() const { return p_ < end_ ? *p_ : '\0'; }  // '\0' is no valid character outside a text
    bool Take(char c) {
        if (Peek() != c) return false;
        ++p_;
        return true;
    }
    void Expect(char c) {
        if (!Take(c)) GiveUpHere();
    }
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool TakeNull() {
        if (Peek() != 'n') return false;
        ExpectWord("null");
        return true;
    }
    void ExpectWord(std::string_view word);

    // A whole number's sign, digits and range. A float (17.0, 1e2) stops at
    // its point, where a delimiter must follow, and is left to the full reader.
    template <class Int>
    Int Whole() {
        const bool negative = Take('-');
        const std::uint64_t magnitude = Digits();
        using Limits = std::numeric_limits<Int>;
        if (negative) {
            if (magnitude > static_cast<std::uint64_t>(Limits::max()) + 1) GiveUpHere();
            return static_cast<Int>(static_cast<std::int64_t>(0 - magnitude));
        }
        if (magnitude > static_cast<std::uint64_t>(Limits::max())) GiveUpHere();
        return static_cast<Int>(magnitude);
    }
    std::uint64_t Digits();

    std::string_view ReadKey();
    void ScanPlainText();
    void SkipUtf8Sequence();
    char Unescape();
    void SkipText();
    void SkipValue(int depth);

    const char* p_;
    const char* end_;
};

}  // namespace game::replyjson
