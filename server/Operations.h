#pragma once
// The operations the server answers: name, path prefix, the rule that
// handles it, and the body it answers with when it refuses.

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>

namespace game {

class Form;
class Session;

using Handler = nlohmann::json (*)(Session&, const Form&);
// The body of a refused request: it must change nothing on the client. The
// session is null when the request names no account; the form may be the
// malformed one that caused the refusal.
using RefusalBody = nlohmann::json (*)(Session*, const Form&);

enum class PathPrefix { User, Game };

struct Operation {
    std::string_view name;
    PathPrefix prefix;
    Handler handle;
    RefusalBody refused;
};

inline constexpr std::string_view kVisitorLogin = "visitorLogin";

std::span<const Operation> allOperations();
const Operation* findOperation(PathPrefix prefix, std::string_view name);

// A refusal body that is the operation's record with every member at its default.
template <typename Body>
nlohmann::json defaultBody(Session*, const Form&) {
    return Body{};
}

}  // namespace game
