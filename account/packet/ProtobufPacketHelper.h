#pragma once
// Builds client packets with protobuf bodies and dispatches server packets to
// handlers by route, to one-shot reply callbacks by message id, and to error
// handlers by status code. Callbacks run on the thread that hands in a packet.
//
// Client packet, big-endian: id (2), route length n (1), route (n, UTF-8),
// body length m (2), body (m bytes).

#include "account/packet/PacketConstant.h"

#include <google/protobuf/message.h>

#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace game {

// The prototype of the message type a route's body is read into, e.g.
// &MyReply::default_instance().
using MessageParser = const google::protobuf::Message*;
using MessageCallback = std::function<void(const google::protobuf::Message&)>;
using DefaultErrorCallback = std::function<void(std::int16_t statusCode)>;
using ErrorCallback = std::function<void(std::int16_t statusCode, const Bytes& body)>;

class ProtobufPacketHelper {
public:
    static constexpr std::size_t MaxRouteLength = std::numeric_limits<std::uint8_t>::max();
    static constexpr std::size_t MaxBodyLength = std::numeric_limits<std::uint16_t>::max();

    static std::int16_t createMessageId();

    void RegisterDefaultErrorHandler(DefaultErrorCallback callback);
    void RegisterErrorHandler(std::int16_t code, ErrorCallback callback);
    void RegisterEventHandler(const std::string& route, MessageParser parser, MessageCallback callback);

    // None for an empty route, and for a route or body too long for its length field.
    std::optional<Bytes> CreatePacketMessage(const std::string& route,
                                             const google::protobuf::Message& message);
    std::optional<Bytes> CreatePacketMessage(const std::string& route,
                                             const google::protobuf::Message& message, MessageParser parser,
                                             MessageCallback callback);

    void HandlerPacketMessage(const Bytes& rawData);
    void HandlerException(const std::string& routeName, std::int16_t statusCode, const Bytes& bytes,
                          const std::string& message);

private:
    MessageParser ParserOf(const std::string& route) const;
    MessageCallback TakeCallback(std::int16_t messageId, const std::string& route);

    mutable std::mutex _mutex;
    DefaultErrorCallback _defaultErrorHanlder;
    std::unordered_map<std::int16_t, MessageCallback> _mAsyncResponse;
    std::unordered_map<std::int16_t, ErrorCallback> _mErrorHandler;
    std::unordered_map<std::string, MessageCallback> _mEventHandler;
    std::unordered_map<std::string, MessageParser> _packetParsers;
};

}  // namespace game
