#pragma once
// One Socket.IO (protocol 5) packet and its text form:
//   <type>[<attachments>-][<namespace>,][<ack id>][<JSON data>]
// Binary packets are followed by their attachments as separate binary frames.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class SocketIOPacketType {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6
};

struct SocketIOPacket {
    using Bytes = std::vector<std::uint8_t>;
    static constexpr const char* RootNamespace = "/";
    // Deepest nesting of arrays and objects the data may have: copying,
    // printing and binary reconstruction walk the tree by recursion.
    static constexpr int MaxDataDepth = 64;

    SocketIOPacketType Type = SocketIOPacketType::Event;
    std::string Namespace = RootNamespace;
    std::optional<std::int64_t> Id;
    nlohmann::json Data;  // null when the packet has none
    int Attachments = 0;
    std::vector<Bytes> Buffers;

    bool IsBinary() const {
        return Type == SocketIOPacketType::BinaryEvent || Type == SocketIOPacketType::BinaryAck;
    }
    std::string Encode() const;
    // None, with the reason in `error`, for text that is not a valid packet,
    // announces more than maxAttachments attachments or nests its data deeper
    // than MaxDataDepth.
    static std::optional<SocketIOPacket> Decode(std::string_view text, int maxAttachments,
                                                std::string& error);

    // The event's name (events only) and the arguments a handler receives.
    std::string EventName() const;
    nlohmann::json Arguments() const;

    // Puts the received attachments where their placeholders stand.
    bool ReconstructBinary(std::string& error);
};

}  // namespace game
