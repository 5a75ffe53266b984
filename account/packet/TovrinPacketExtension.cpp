/*
 * Numbers client packets and takes server packets apart. The id counter is shared by the whole
 * process and has its own mutex. Parsing reads the header fields in wire order, checks the
 * declared body length against what is left, and only then copies and, if flagged, expands the
 * body.
 */
#include "account/packet/TovrinPacketExtension.h"

#include "account/packet/BigEndian.h"
#include "engine/base/Log.h"

namespace game {

std::int16_t TovrinPacketExtension::_messageId = 0;
std::mutex TovrinPacketExtension::_syncMessageByte;

std::int16_t TovrinPacketExtension::createMessageId() {
    std::lock_guard lock(_syncMessageByte);
    // 0 gives 1, 999 gives 1000, and 1000 gives 1. Ids thus stay above zero, which TakeCallback
    // relies on to tell replies from pushed messages.
    _messageId = static_cast<std::int16_t>(_messageId % MaxMessageId + 1);
    return _messageId;
}

bool TovrinPacketExtension::ParseSCPacketHeader(const Bytes& rawData, std::int16_t& statusCode,
                                                std::int16_t& messageId, std::string& routeName, Bytes& bytes,
                                                std::size_t maxBodySize) {
    BigEndianReader reader(rawData);
    std::uint8_t routeLength = 0;
    std::uint8_t compressFlag = 0;
    std::int32_t dataLength = 0;
    // The order of the reads is the packet layout, and the first failure stops the chain. Outputs
    // read before it keep their new values, so callers must not use them after false.
    if (!reader.ReadInt16(messageId) || !reader.ReadByte(routeLength) ||
        !reader.ReadText(routeLength, routeName) || !reader.ReadInt16(statusCode) ||
        !reader.ReadByte(compressFlag) || !reader.ReadInt32(dataLength)) {
        engine::Log::warning("server packet: header cut short");
        return false;
    }
    // A body shorter than declared is a cut packet, not one to pad with zeros.
    if (dataLength < 0 || static_cast<std::size_t>(dataLength) != reader.Remaining()) {
        engine::Log::warning("server packet: declares " + std::to_string(dataLength) + " body bytes, holds " +
                             std::to_string(reader.Remaining()));
        return false;
    }
    bytes.assign(rawData.begin() + static_cast<long>(reader.Position()), rawData.end());
    // With any other flag value the body is passed on as received.
    if (compressFlag != CompressedFlag) return true;
    auto plain = GZipUtils::UnGZip(bytes, maxBodySize);
    if (!plain) return false;
    bytes = std::move(*plain);
    return true;
}

}  // namespace game
