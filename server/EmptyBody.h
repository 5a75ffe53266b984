#pragma once
// The body of the operations whose reply the client does not read: an empty
// object, so the reply is still a well-formed envelope.

#include <nlohmann/json.hpp>

namespace game {

struct EmptyBody {};

inline void to_json(nlohmann::json& j, const EmptyBody&) {
    j = nlohmann::json::object();
}

}  // namespace game
