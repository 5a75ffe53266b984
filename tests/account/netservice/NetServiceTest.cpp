/*
 * Checks with a table how NetService::SplitMessage takes a two-byte id off the front of the data
 * and leaves the rest as the body.
 */
#include "account/netservice/NetService.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(NetService, SplitsALittleEndianIdOffTheBody) {
    struct Case {
        Bytes data;
        std::optional<std::int16_t> id;
        Bytes body;
    };
    // The low byte comes first, so 0x34 0x12 is 0x1234. Fewer than two bytes yield no message.
    const Case cases[] = {
        {{0x01, 0x00, 'a', 'b'}, 1, {'a', 'b'}},
        {{0x34, 0x12}, 0x1234, {}},
        {{0xff, 0xff, 'z'}, -1, {'z'}},
        {{0x01}, std::nullopt, {}},
        {{}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const auto message = NetService::SplitMessage(c.data);
        ASSERT_EQ(message.has_value(), c.id.has_value());
        if (!message) continue;
        EXPECT_EQ(message->MessageId, *c.id);
        EXPECT_EQ(message->Body, c.body);
    }
}

}  // namespace
}  // namespace game
