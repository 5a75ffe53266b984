#include "core/common/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace game::utf8 {
namespace {

// Well-formed by walking the sequences one by one.
bool wellFormed(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = sequenceLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

// Bytes at the edges of every lead and continuation range.
constexpr unsigned char kEdges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                    0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                    0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};

void expectAgrees(const std::string& text) {
    const bool expected = wellFormed(text);
    ASSERT_EQ(isValid(text), expected) << ::testing::PrintToString(text);
    ASSERT_EQ(isValidScalar(text), expected) << ::testing::PrintToString(text);
}

// The checks go 16 bytes at a time: every pair of bytes, and every triple of
// edge bytes, on both sides of a block's end and at the end of the text.
TEST(Utf8Validity, AgreesWithTheSequenceWalkAcrossBlockEnds) {
    for (const std::size_t before : {0, 13, 14, 15, 16, 30}) {
        SCOPED_TRACE(before);
        const std::string lead(before, 'a');
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                const std::string pair = {static_cast<char>(a), static_cast<char>(b)};
                expectAgrees(lead + pair);
                expectAgrees(lead + pair + "z");
            }
        }
        for (const unsigned char a : kEdges) {
            for (const unsigned char b : kEdges) {
                for (const unsigned char c : kEdges) {
                    for (const unsigned char d : {0x41, 0x80, 0xBF}) {
                        const std::string quad = {static_cast<char>(a), static_cast<char>(b),
                                                  static_cast<char>(c), static_cast<char>(d)};
                        expectAgrees(lead + quad);
                    }
                }
            }
        }
    }
}

// Inside a larger buffer the check may look past the text, but judges the text alone.
TEST(Utf8Validity, ATextInABufferIsJudgedWithoutTheBytesAfterIt) {
    const std::string buffer = "攻击 W00 宝箱 desc_3|4|5 \xE6\x94 攻击宝箱攻击宝箱 \xFF";
    const char* end = buffer.data() + buffer.size();
    for (std::size_t from = 0; from < buffer.size(); ++from) {
        for (std::size_t length = 0; from + length <= buffer.size(); ++length) {
            const std::string_view text(buffer.data() + from, length);
            ASSERT_EQ(isValid(text, end), wellFormed(text)) << from << " " << length;
        }
    }
}

TEST(Utf8Validity, AgreesOnLongMixedTexts) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const auto length = random() % 70;
        for (std::size_t k = 0; k < length; ++k)
            text += static_cast<char>(kEdges[random() % std::size(kEdges)]);
        expectAgrees(text);
    }
    // Well-formed texts of every sequence width.
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        for (int k = 0; k < 12; ++k) {
            const char32_t widths[] = {0x41, 0x3B1, 0x653B, 0x1F600};
            append(text, widths[random() % 4] + random() % 8);
        }
        ASSERT_TRUE(isValid(text)) << ::testing::PrintToString(text);
        ASSERT_TRUE(isValidScalar(text));
    }
}

}  // namespace
}  // namespace game::utf8
