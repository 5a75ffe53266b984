#pragma once
// Accounts by visitor key: creating a new one with its starting state, the
// visitor login, and the per-day and per-week refresh that every request runs
// before its rule.

#include "server/Session.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace game {

class Form;

// The stored form of a visitor key: its SHA-256 digest in hexadecimal, so the
// database never holds the credential itself.
std::string visitorKeyHash(std::string_view openId);

class AccountRules {
public:
    // The account of this visitor key, made with its starting state when new.
    static std::int64_t findOrCreate(ServerContext& context, const std::string& openId);
    // Brings time-driven state up to now: daily and weekly allowances, energy.
    static void refresh(Session& session);

    static nlohmann::json visitorLogin(Session& session, const Form& form);
};

}  // namespace game
