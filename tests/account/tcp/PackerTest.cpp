/*
 * Checks how packers turn a byte stream into messages and messages back into bytes, and how a
 * buffer manager deals out blocks. The read tests build their streams with the packer's own
 * writing side, while one write test pins the exact bytes: a four-byte little-endian length, then
 * the body. A read moves the caller's position on by reference, and a finished message is taken
 * before the packer is reset for the next.
 */
#include "account/tcp/BasePacker.h"
#include "account/tcp/BufferManager.h"
#include "account/tcp/IoOperation.h"
#include "account/tcp/LengthPacker.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

Bytes frame(const std::string& body) {
    LengthPacker packer;
    packer.Reset(Bytes(body.begin(), body.end()));
    return *packer.GetBuffer();
}

Bytes concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Feeds the stream in two receives cut at `cut` and returns the messages read.
std::vector<std::string> readInTwoPieces(const Bytes& stream, int cut) {
    LengthPacker packer;
    std::vector<std::string> messages;
    auto feed = [&](int begin, int end) {
        int position = begin;
        while (position < end) {
            EXPECT_TRUE(packer.ReadBuffer(stream.data(), position, end));
            // An incomplete message has used up this piece. The packer keeps what it holds, so the
            // next feed carries on inside the same prefix or body.
            if (!packer.IsReadCompleted()) break;
            messages.emplace_back(packer.Data()->begin(), packer.Data()->end());
            packer.Reset(std::nullopt);
        }
    };
    feed(0, cut);
    feed(cut, static_cast<int>(stream.size()));
    return messages;
}

TEST(LengthPacker, EveryCutOfTwoFramesYieldsEachMessageOnceWhole) {
    const Bytes stream = concat(frame("hello"), frame("second message"));
    // The stream has 27 bytes, 4 + 5 and 4 + 14, so the cuts fall at each place inside both
    // prefixes and bodies. At 0 and 27 one piece is empty and its feed loop does not run.
    for (int cut = 0; cut <= static_cast<int>(stream.size()); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        EXPECT_EQ(readInTwoPieces(stream, cut), (std::vector<std::string>{"hello", "second message"}));
    }
}

TEST(LengthPacker, EmptyFrameCompletesAtOnce) {
    // The first frame is four zero bytes, so the cut at 4 ends the first piece right after its
    // prefix, with no body byte left to wait for.
    const Bytes stream = concat(frame(""), frame("x"));
    EXPECT_EQ(readInTwoPieces(stream, 4), (std::vector<std::string>{"", "x"}));
}

TEST(LengthPacker, RefusesNegativeAndOversizedLengthsBeforeAllocating) {
    struct Case {
        Bytes head;
        const char* what;
    };
    // The bytes are little-endian: 01 00 10 00 reads as 0x100001, one more than the bound of
    // 0x100000 given below. Just the prefix is fed, so the refusal can't depend on a body.
    const Case cases[] = {
        {{0xff, 0xff, 0xff, 0xff}, "-1"},
        {{0x00, 0x00, 0x00, 0x80}, "most negative"},
        {{0xff, 0xff, 0xff, 0x7f}, "2 GiB"},
        {{0x01, 0x00, 0x10, 0x00}, "one past the bound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        LengthPacker packer(0x100000);
        int position = 0;
        EXPECT_FALSE(packer.ReadBuffer(c.head.data(), position, 4));
        EXPECT_FALSE(packer.Data().has_value());
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "frame length"));
    }
    LengthPacker atBound(8);
    const Bytes head{8, 0, 0, 0};
    int position = 0;
    EXPECT_TRUE(atBound.ReadBuffer(head.data(), position, 4));
}

TEST(LengthPacker, WritesPrefixThenBodyInPiecesAndConfirmsPartialSends) {
    LengthPacker packer;
    packer.Reset(Bytes{'a', 'b', 'c', 'd', 'e', 'f'});
    ASSERT_EQ(*packer.GetBuffer(), (Bytes{6, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f'}));

    Bytes out;
    Bytes block(4);
    while (!packer.IsWriteCompleted()) {
        int count = 0;
        packer.WriteBuffer(block.data(), 0, 4, count);
        // The socket takes only part of what was offered.
        int sent = std::min(count, 3);
        // Ten bytes leave as 3, 3, 3 and 1. Confirming lowers `sent` to what it could not account
        // for, so the bytes are copied out before that call.
        out.insert(out.end(), block.begin(), block.begin() + sent);
        packer.ConfirmWriteLength(sent);
        EXPECT_EQ(sent, 0);
    }
    EXPECT_EQ(out, *packer.GetBuffer());

    int extra = 5;
    packer.ConfirmWriteLength(extra);
    EXPECT_EQ(extra, 5);  // nothing was left to confirm
}

TEST(BasePacker, EachReadIsOneMessageAndNoMessageMeansWriteDone) {
    BasePacker packer;
    EXPECT_TRUE(packer.IsWriteCompleted());
    EXPECT_EQ(packer.GetBuffer(), nullptr);
    const Bytes data{'x', 'y', 'z'};
    int position = 1;
    EXPECT_TRUE(packer.ReadBuffer(data.data(), position, 3));
    EXPECT_EQ(position, 3);
    ASSERT_TRUE(packer.IsReadCompleted());
    EXPECT_EQ(*packer.Data(), (Bytes{'y', 'z'}));
}

TEST(BufferManager, HandsOutBlocksReusesFreedOnesAndFailsWhenExhausted) {
    BufferManager manager(2, 16);
    IoOperation a, b, c;
    manager.SetBuffer(a);
    manager.SetBuffer(b);
    // Both blocks lie in one shared buffer and differ by their offset alone.
    EXPECT_EQ(a.Offset, 0);
    EXPECT_EQ(b.Offset, 16);
    EXPECT_EQ(a.Buffer, b.Buffer);
    try {
        manager.SetBuffer(c);
        FAIL() << "a third block was handed out";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not enough memory to use");
    }
    manager.FreeBuffer(a);
    EXPECT_EQ(a.Buffer, nullptr);
    manager.SetBuffer(c);
    EXPECT_EQ(c.Offset, 0);
}

}  // namespace
}  // namespace game
