/*
 * Frames outgoing protobuf messages and routes incoming packets to the code that waits for them.
 * CreatePacketMessage records the reply callback under the new message id and the parser under the
 * route; HandlerPacketMessage later uses both to read the body and pick the callback. A status
 * above zero leaves that path early and goes to the error handlers. The mutex covers only the
 * table lookups and changes, so callbacks run unlocked and may register handlers or create packets
 * themselves.
 */
#include "account/packet/ProtobufPacketHelper.h"

#include "account/packet/BigEndian.h"
#include "account/packet/TovrinPacketExtension.h"
#include "engine/base/Log.h"

#include <memory>

namespace game {

using engine::Log;

std::int16_t ProtobufPacketHelper::createMessageId() {
    return TovrinPacketExtension::createMessageId();
}

void ProtobufPacketHelper::RegisterDefaultErrorHandler(DefaultErrorCallback callback) {
    std::lock_guard lock(_mutex);
    _defaultErrorHanlder = std::move(callback);
}

void ProtobufPacketHelper::RegisterErrorHandler(std::int16_t code, ErrorCallback callback) {
    std::lock_guard lock(_mutex);
    // A second handler for the same code replaces the first.
    _mErrorHandler[code] = std::move(callback);
}

void ProtobufPacketHelper::RegisterEventHandler(const std::string& route, MessageParser parser,
                                                MessageCallback callback) {
    std::lock_guard lock(_mutex);
    // Registration overwrites the route's parser, whereas CreatePacketMessage only fills in a
    // missing one.
    _packetParsers[route] = parser;
    _mEventHandler[route] = std::move(callback);
}

std::optional<Bytes> ProtobufPacketHelper::CreatePacketMessage(const std::string& route,
                                                               const google::protobuf::Message& message) {
    // No callback is stored here, so a reply to this packet's id finds none waiting.
    return CreatePacketMessage(route, message, nullptr, nullptr);
}

std::optional<Bytes> ProtobufPacketHelper::CreatePacketMessage(const std::string& route,
                                                               const google::protobuf::Message& message,
                                                               MessageParser parser,
                                                               MessageCallback callback) {
    if (route.empty()) return std::nullopt;
    const std::string body = message.SerializeAsString();
    // Longer ones would be cut by their length fields and the server would misread the packet.
    if (route.size() > MaxRouteLength || body.size() > MaxBodyLength) {
        Log::error("packet for route '" + route.substr(0, MaxRouteLength) + "': route of " +
                   std::to_string(route.size()) + " or body of " + std::to_string(body.size()) +
                   " bytes does not fit its length field");
        return std::nullopt;
    }
    // The id is taken after the length checks, so a refused packet uses none up.
    const std::int16_t messageId = createMessageId();
    {
        std::lock_guard lock(_mutex);
        // A route keeps the parser it has; none given registers none.
        auto& known = _packetParsers[route];
        if (known == nullptr) known = parser;
        // Stored before the packet is handed back, so the reply cannot arrive ahead of its
        // callback. Ids repeat after 1000 packets, and a callback still waiting under the same id
        // is then replaced.
        if (callback && parser != nullptr) _mAsyncResponse[messageId] = std::move(callback);
    }
    // A route of 3 bytes and a body of 5 make 2 + 1 + 3 + 2 + 5 = 13 bytes.
    BigEndianWriter writer;
    writer.WriteInt16(messageId);
    writer.WriteByte(static_cast<std::uint8_t>(route.size()));
    writer.WriteBytes(route);
    // The casts keep the bit pattern: a length of 40000 is written as 9C 40, although it is
    // negative as a signed 16-bit number.
    writer.WriteInt16(static_cast<std::int16_t>(static_cast<std::uint16_t>(body.size())));
    writer.WriteBytes(body);
    return writer.Take();
}

void ProtobufPacketHelper::HandlerPacketMessage(const Bytes& rawData) {
    if (rawData.empty()) return;
    std::int16_t statusCode = 0;
    std::int16_t messageId = 0;
    std::string route;
    Bytes body;
    if (!TovrinPacketExtension::ParseSCPacketHeader(rawData, statusCode, messageId, route, body)) {
        Log::error("服务器数据包解析错误!");
        return;
    }
    // Zero and negative codes both continue as ordinary messages.
    if (statusCode > 0) {
        HandlerException(route, statusCode, body, "");
        return;
    }
    const MessageParser parser = ParserOf(route);
    if (parser == nullptr) {
        Log::warning("未注册包类型: " + route);
        return;
    }
    // The prototype makes an empty message of its own type. It is destroyed when this method
    // returns, so a callback must copy what it wants to keep.
    std::unique_ptr<google::protobuf::Message> message(parser->New());
    if (!message->ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        Log::error("消息解析错误： " + route);
        return;
    }
    const MessageCallback callback = TakeCallback(messageId, route);
    if (!callback) {
        Log::warning("忽略消息回包：" + route);
        return;
    }
    // An exception from a callback is logged here, so it does not reach the thread that delivered
    // the packet.
    try {
        callback(*message);
    } catch (const std::exception& e) {
        Log::error("业务回调有问题: " + route + ", " + e.what());
    }
}

void ProtobufPacketHelper::HandlerException(const std::string&, std::int16_t statusCode, const Bytes& bytes,
                                            const std::string& message) {
    // Copies are made so that the handlers can be called after the lock is released.
    ErrorCallback handler;
    DefaultErrorCallback fallback;
    {
        std::lock_guard lock(_mutex);
        if (const auto it = _mErrorHandler.find(statusCode); it != _mErrorHandler.end()) handler = it->second;
        fallback = _defaultErrorHanlder;
    }
    // A handler for the code wins only when there is no message text. Otherwise the default
    // handler gets the code, and with no default the error is dropped.
    if (message.empty() && handler) {
        handler(statusCode, bytes);
        return;
    }
    if (fallback) fallback(statusCode);
}

MessageParser ProtobufPacketHelper::ParserOf(const std::string& route) const {
    std::lock_guard lock(_mutex);
    const auto it = _packetParsers.find(route);
    // A route known only with a null parser looks the same to the caller as an unknown one.
    return it == _packetParsers.end() ? nullptr : it->second;
}

// A reply (id above 0) goes only to the callback waiting for that id; a pushed
// message goes to the route's handler.
MessageCallback ProtobufPacketHelper::TakeCallback(std::int16_t messageId, const std::string& route) {
    std::lock_guard lock(_mutex);
    if (messageId > 0) {
        const auto it = _mAsyncResponse.find(messageId);
        if (it == _mAsyncResponse.end()) return nullptr;
        // Moved out and erased under one lock, so a second reply with the same id finds nothing
        // and the callback runs once.
        MessageCallback callback = std::move(it->second);
        _mAsyncResponse.erase(it);
        return callback;
    }
    // The handler is copied and stays registered for the next pushed message.
    const auto it = _mEventHandler.find(route);
    return it == _mEventHandler.end() ? nullptr : it->second;
}

}  // namespace game
