#pragma once

#include <chrono>
#include <string>

#include "account/HttpSettings.h"

namespace game {

// Transport settings for `baseUrl` that give up on an unanswered request soon.
inline HttpSettings ShortTimeOut(const std::string& baseUrl, std::chrono::milliseconds timeout) {
    HttpSettings settings;
    settings.baseUrl = baseUrl;
    settings.requestTimeout = timeout;
    return settings;
}

}  // namespace game
