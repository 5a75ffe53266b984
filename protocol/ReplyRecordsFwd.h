#pragma once
// What every reply record header needs: the JSON function declarations and
// the read error.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace game {

namespace replyjson {
class ReplyFastReader;
}

// A reply that is not JSON, or does not fit its record.
class ReplyReadError : public std::runtime_error {
public:
    ReplyReadError(std::string where, std::string problem)
        : std::runtime_error(where.empty() ? problem : where + ": " + problem),
          where_(std::move(where)),
          problem_(std::move(problem)) {}
    const std::string& where() const { return where_; }
    const std::string& problem() const { return problem_; }

private:
    std::string where_;
    std::string problem_;
};

// Reads a whole reply text into a new record; throws ReplyReadError.
template <class T>
T ParseReply(std::string_view text);

// The record as JSON text (absent optionals are left out).
template <class T>
std::string WriteReply(const T& record);

}  // namespace game

#define GAME_REPLY_JSON_DECLARE(Type)                 \
    void from_json(const nlohmann::json& j, Type& t); \
    void to_json(nlohmann::json& j, const Type& t);   \
    void ReadFast(::game::replyjson::ReplyFastReader& reader, Type& t)
