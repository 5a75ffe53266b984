#pragma once
// Reading and writing the server's reply records by field name, strictly:
// keys match exactly (case included), unknown keys are skipped, a missing key
// keeps the member's default, null leaves a record, list, text or optional
// empty, and a value of the wrong kind (text for a number, 1.5 for an int, a
// number out of range) is a ReplyReadError naming where it sits.
// Each record's member list gives both readers: the fast one for plain
// replies (ReplyFastReader) and the full one below over a JSON tree, which
// decides whatever the fast one leaves.
// Only the records' .cpp files and readers of raw JSON need this header.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/ReplyFastReader.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game::replyjson {

[[noreturn]] void Fail(std::string_view what);

// Rethrows a read error with ".key" or "[i]" put in front of its location;
// the location text is only built when something failed.
[[noreturn]] inline void Rethrow(const ReplyReadError& e, std::string_view step) {
    throw ReplyReadError(std::string(step) + e.where(), e.problem());
}

void RequireObject(const nlohmann::json& j);

void Read(const nlohmann::json& j, int& out);
void Read(const nlohmann::json& j, std::int64_t& out);
void Read(const nlohmann::json& j, bool& out);
void Read(const nlohmann::json& j, std::string& out);

template <class T>
void Read(const nlohmann::json& j, T& out) {
    if (j.is_null()) {
        out = T{};
        return;
    }
    from_json(j, out);
}

template <class T>
void Read(const nlohmann::json& j, std::vector<T>& out) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_array()) Fail("expected a list");
    out.resize(j.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        try {
            Read(j[i], out[i]);
        } catch (const ReplyReadError& e) {
            Rethrow(e, "[" + std::to_string(i) + "]");
        }
    }
}

template <class T>
void Read(const nlohmann::json& j, std::optional<T>& out) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    out.emplace();
    Read(j, *out);
}

template <class T>
void ReadField(const nlohmann::json& object, const char* key, T& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    try {
        Read(*it, out);
    } catch (const ReplyReadError& e) {
        Rethrow(e, std::string(".") + key);
    }
}

template <class T>
void WriteField(nlohmann::json& object, const char* key, const T& value) {
    object[key] = value;
}

template <class T>
void WriteField(nlohmann::json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = *value;
}

}  // namespace game::replyjson

#define GAME_REPLY_READ_FIELD(f) ::game::replyjson::ReadField(nlohmann_json_j, #f, nlohmann_json_t.f);
#define GAME_REPLY_WRITE_FIELD(f) ::game::replyjson::WriteField(nlohmann_json_j, #f, nlohmann_json_t.f);
#define GAME_REPLY_FAST_FIELD(f) \
    {#f, [](::game::replyjson::ReplyFastReader& reader, Self& record) { reader.Read(record.f); }},

// Defines from_json/to_json and the fast reading of a record from its member
// list (the JSON keys).
#define GAME_REPLY_JSON(Type, ...)                                                          \
    void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {          \
        ::game::replyjson::RequireObject(nlohmann_json_j);                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GAME_REPLY_READ_FIELD, __VA_ARGS__))       \
    }                                                                                       \
    void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {            \
        nlohmann_json_j = nlohmann::json::object();                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GAME_REPLY_WRITE_FIELD, __VA_ARGS__))      \
    }                                                                                       \
    void ReadFast(::game::replyjson::ReplyFastReader& reader, Type& record) {               \
        using Self = Type;                                                                  \
        static constexpr ::game::replyjson::FastField<Self> kFields[] = {                   \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GAME_REPLY_FAST_FIELD, __VA_ARGS__))}; \
        reader.ReadObject(record, kFields);                                                 \
    }
