// A socket.io packet text from the server, read and then handled the way the
// client handles it: arguments copied, attachments put in place, re-encoded.
// A packet that decodes must encode to a text that decodes to the same data.

#include "account/socketio/SocketIOPacket.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto packet = game::SocketIOPacket::Decode(text, 4, error);
    if (!packet) {
        if (error.empty()) std::abort();
        return 0;
    }
    packet->EventName();
    packet->Arguments();
    const std::string encoded = packet->Encode();
    const auto again = game::SocketIOPacket::Decode(encoded, 4, error);
    if (!again || again->Type != packet->Type || again->Data != packet->Data) std::abort();
    for (int i = 0; i < packet->Attachments; ++i) packet->Buffers.push_back({static_cast<std::uint8_t>(i)});
    if (packet->ReconstructBinary(error)) packet->Arguments().dump();
    return 0;
}
