/*
 * Sends data through the gzip and Base64 functions and back, alone and chained, and feeds them
 * broken input. A failure comes back as an empty optional, so the refusals are checked on the
 * result alone.
 */
#include "account/packet/GZipUtils.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(GZipUtils, RoundTripsAndWritesAGzipStream) {
    for (const std::string& text : {std::string(), std::string("hello"), std::string(100000, 'q')}) {
        const Bytes packed = GZipUtils::GZip(bytesOf(text));
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], 0x1f);  // gzip magic
        EXPECT_EQ(packed[1], 0x8b);
        const auto plain = GZipUtils::UnGZip(packed);
        ASSERT_TRUE(plain);
        EXPECT_EQ(*plain, bytesOf(text));
    }
    // Empty input is no failure: the result holds a value, which has no bytes.
    EXPECT_EQ(GZipUtils::UnGZip({}), Bytes{});
}

TEST(GZipUtils, RefusesBrokenCutAndOversizedBodies) {
    engine::LogCapture log;
    EXPECT_FALSE(GZipUtils::UnGZip(bytesOf("plainly not gzip")));

    Bytes cut = GZipUtils::GZip(bytesOf(std::string(5000, 'x') + "tail"));
    // Keeps a valid gzip header but loses the end of the stream.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(GZipUtils::UnGZip(cut));

    // A small stream that inflates far past the bound.
    const Bytes bomb = GZipUtils::GZip(Bytes(4u << 20, 0));
    EXPECT_LT(bomb.size(), 10000u);
    // The limit is inclusive: 4 MiB of zeros is refused at 1 MiB but accepted at exactly 4 MiB.
    EXPECT_FALSE(GZipUtils::UnGZip(bomb, 1u << 20));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "exceeds"));
    EXPECT_TRUE(GZipUtils::UnGZip(bomb, 4u << 20));
}

TEST(GZipUtils, Base64PairIsAnInverse) {
    const std::string text = "路由 route ✓ and a longer line to compress";
    const std::string encoded = GZipUtils::GZipWithBase64Encode(text);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(GZipUtils::Base64DecodeWithUnGZip(encoded), text);

    engine::LogCapture log;
    EXPECT_FALSE(GZipUtils::Base64DecodeWithUnGZip("not base64!"));
    // Valid Base64 this time, so the refusal comes from the gzip step.
    EXPECT_FALSE(GZipUtils::Base64DecodeWithUnGZip(GZipUtils::Base64Encode(bytesOf("not gzip"))));
}

TEST(GZipUtils, Base64MatchesKnownValues) {
    // Covers each padding length: one byte leaves two "=", two bytes leave one, three leave none.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(GZipUtils::Base64Encode(bytesOf(plain)), encoded);
        EXPECT_EQ(GZipUtils::Base64Decode(encoded), bytesOf(plain));
    }
}

}  // namespace
}  // namespace game
