#pragma once
// Message ids of client packets and the header of server packets.
//
// Server packet, big-endian: id (2), route length n (1), route (n, UTF-8),
// status (2), compression flag (1), data length d (4), body (d bytes).

#include "account/packet/GZipUtils.h"

#include <mutex>
#include <string>

namespace game {

class TovrinPacketExtension {
public:
    static constexpr std::int16_t MaxMessageId = 1000;
    static constexpr std::uint8_t CompressedFlag = 1;

    // 1, 2, ..., 1000, then 1 again.
    static std::int16_t createMessageId();

    // False for a packet that does not hold exactly its declared body, or whose
    // compressed body does not decompress within maxBodySize bytes.
    static bool ParseSCPacketHeader(const Bytes& rawData, std::int16_t& statusCode, std::int16_t& messageId,
                                    std::string& routeName, Bytes& bytes,
                                    std::size_t maxBodySize = GZipUtils::DefaultMaxSize);

private:
    static std::int16_t _messageId;
    static std::mutex _syncMessageByte;
};

}  // namespace game
