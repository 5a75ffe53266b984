/*
 * Turns packets into text and back, and puts binary attachments into their data. Decode moves one
 * index from left to right and knows each optional part by its first character, so the parts must
 * be read in this order. A binary packet takes two steps: Decode sets the expected count, then,
 * once Buffers is filled, ReconstructBinary swaps the placeholders in Data. Failures are reported
 * through a return value and an error text.
 */
#include "account/socketio/SocketIOPacket.h"

#include <array>
#include <charconv>

namespace game {
namespace {

using nlohmann::json;

// Must name the highest enumerator: Decode checks the type digit against it before casting.
constexpr int LastPacketType = static_cast<int>(SocketIOPacketType::BinaryAck);
// The largest 18-digit number, 999999999999999999, is below the 64-bit limit of about 9.22e18, so
// converting an id cannot overflow.
constexpr std::size_t MaxIdDigits = 18;  // stays inside a 64-bit id

// Names the server may not send as events: the client raises them itself.
constexpr std::array<std::string_view, 6> ReservedEvents = {
    "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts [5,"a"] and ["chat",1] but refuses [] and ["connect"]. EventName relies on it too, so a
// reserved name reads as empty there.
bool isEventData(const json& data) {
    if (!data.is_array() || data.empty()) return false;
    if (data[0].is_number()) return true;
    if (!data[0].is_string()) return false;
    const auto& name = data[0].get_ref<const std::string&>();
    for (std::string_view reserved : ReservedEvents) {
        if (name == reserved) return false;
    }
    return true;
}

// The present flag separates missing data from a literal null, which both leave Data null: "1" is
// a valid disconnect, "1null" is not.
bool isValidData(SocketIOPacketType type, const json& data, bool present) {
    switch (type) {
        case SocketIOPacketType::Connect:
            return !present || data.is_object();
        case SocketIOPacketType::Disconnect:
            return !present;
        case SocketIOPacketType::ConnectError:
            return present && (data.is_string() || data.is_object());
        case SocketIOPacketType::Event:
        case SocketIOPacketType::BinaryEvent:
            return present && isEventData(data);
        case SocketIOPacketType::Ack:
        case SocketIOPacketType::BinaryAck:
            return present && data.is_array();
    }
    return false;
}

// Whether the JSON text nests arrays and objects deeper than `limit`, found
// by a flat scan before any tree is built; brackets inside texts do not count.
bool nestsDeeperThan(std::string_view text, int limit) {
    // Unbalanced closing brackets can take this below zero; such text is not JSON, and the parse
    // that follows in Decode refuses it.
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // Skips the escaped character, so \" does not end the text.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool replacePlaceholders(json& node, std::vector<SocketIOPacket::Bytes>& buffers, std::string& error) {
    if (node.is_object()) {
        const auto placeholder = node.find("_placeholder");
        // Only a boolean true marks a placeholder; {"_placeholder":1} is walked as ordinary data.
        if (placeholder != node.end() && placeholder->is_boolean() && placeholder->get<bool>()) {
            const auto num = node.find("num");
            // Refuses negative and fractional numbers before the index is used; with two buffers,
            // num may be 0 or 1.
            if (num == node.end() || !num->is_number_unsigned() ||
                num->get<std::size_t>() >= buffers.size()) {
                error = "attachment placeholder out of range";
                return false;
            }
            // The buffer is copied, so two placeholders may share a num. The assignment destroys
            // the object that placeholder and num point into, so neither may be used after it.
            node = json::binary(buffers[num->get<std::size_t>()]);
            return true;
        }
        for (auto& [key, value] : node.items()) {
            if (!replacePlaceholders(value, buffers, error)) return false;
        }
    } else if (node.is_array()) {
        for (auto& value : node) {
            if (!replacePlaceholders(value, buffers, error)) return false;
        }
    }
    return true;
}

}  // namespace

// An event in the root namespace with id 12 and data ["a",1] becomes 212["a",1].
std::string SocketIOPacket::Encode() const {
    std::string text(1, static_cast<char>('0' + static_cast<int>(Type)));
    // Written from Attachments, not from the size of Buffers, so the two must be kept in step by
    // whoever fills them.
    if (IsBinary()) text += std::to_string(Attachments) + "-";
    if (!Namespace.empty() && Namespace != RootNamespace) text += Namespace + ",";
    if (Id) text += std::to_string(*Id);
    if (!Data.is_null()) text += Data.dump(-1, ' ', false, json::error_handler_t::replace);
    return text;
}

// For 51-/a,7["x"] this reads type 5, one attachment, namespace /a, id 7 and data ["x"].
std::optional<SocketIOPacket> SocketIOPacket::Decode(std::string_view text, int maxAttachments,
                                                     std::string& error) {
    if (text.empty() || !isDigit(text[0]) || text[0] - '0' > LastPacketType) {
        error = "unknown packet type";
        return std::nullopt;
    }
    SocketIOPacket packet;
    packet.Type = static_cast<SocketIOPacketType>(text[0] - '0');
    std::size_t i = 1;

    if (packet.IsBinary()) {
        const std::size_t dash = text.find('-', i);
        int count = -1;
        // Without a dash this is empty and is refused below. A dash found inside the data, as in
        // 5["a-b"], gives text that is not a number and fails the same check.
        const auto digits = text.substr(i, dash == std::string_view::npos ? 0 : dash - i);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (dash == std::string_view::npos || digits.empty() || ec != std::errc() ||
            end != digits.data() + digits.size()) {
            error = "illegal attachments";
            return std::nullopt;
        }
        if (count < 0 || count > maxAttachments) {
            error = "too many attachments (" + std::string(digits) + ")";
            return std::nullopt;
        }
        packet.Attachments = count;
        i = dash + 1;
    }

    if (i < text.size() && text[i] == '/') {
        const std::size_t comma = text.find(',', i);
        // Without a comma the rest of the text is the namespace, as in 1/admin.
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        packet.Namespace = std::string(text.substr(i, end - i));
        i = comma == std::string_view::npos ? text.size() : comma + 1;
    }

    std::size_t idEnd = i;
    while (idEnd < text.size() && isDigit(text[idEnd])) ++idEnd;
    // No packet type takes a bare number as data, so leading digits can only be an id.
    if (idEnd > i) {
        if (idEnd - i > MaxIdDigits) {
            error = "ack id too long";
            return std::nullopt;
        }
        std::int64_t id = 0;
        std::from_chars(text.data() + i, text.data() + idEnd, id);
        packet.Id = id;
        i = idEnd;
    }

    const bool present = i < text.size();
    if (present) {
        const std::string_view data = text.substr(i);
        // Checked before parsing, so no deeper tree is ever built; 65 nested brackets are refused.
        if (nestsDeeperThan(data, MaxDataDepth)) {
            error = "data nested deeper than " + std::to_string(MaxDataDepth) + " levels";
            return std::nullopt;
        }
        // With exceptions off, bad JSON or trailing text gives a discarded value instead of a
        // throw.
        packet.Data = json::parse(data, nullptr, false);
        if (packet.Data.is_discarded()) {
            error = "data is not JSON";
            return std::nullopt;
        }
    }
    if (!isValidData(packet.Type, packet.Data, present)) {
        error = "data does not fit the packet type";
        return std::nullopt;
    }
    return packet;
}

// A numeric name comes back as text, so [5,"a"] gives "5". It looks at Data and not at Type, so an
// ack holding ["ok"] would give "ok".
std::string SocketIOPacket::EventName() const {
    if (!isEventData(Data)) return {};
    return Data[0].is_string() ? Data[0].get<std::string>() : Data[0].dump();
}

nlohmann::json SocketIOPacket::Arguments() const {
    switch (Type) {
        case SocketIOPacketType::Event:
        case SocketIOPacketType::BinaryEvent:
            // Drops the name: ["chat",1,2] gives [1,2], and ["chat"] gives an empty array.
            return Data.is_array() && !Data.empty() ? json(Data.begin() + 1, Data.end()) : json::array();
        case SocketIOPacketType::Ack:
        case SocketIOPacketType::BinaryAck:
            return Data.is_array() ? Data : json::array();
        default:
            // Wraps a single value, so handlers get an array here too: {"message":"x"} becomes
            // [{"message":"x"}].
            return Data.is_null() ? json::array() : json::array({Data});
    }
}

// Call it once all attachments are in Buffers. A count mismatch leaves Data untouched, but a bad
// placeholder can fail after earlier ones were replaced.
bool SocketIOPacket::ReconstructBinary(std::string& error) {
    if (static_cast<int>(Buffers.size()) != Attachments) {
        error = "attachment count mismatch";
        return false;
    }
    return replacePlaceholders(Data, Buffers, error);
}

}  // namespace game
