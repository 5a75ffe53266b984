/*
 * Builds the request path from the operation and passes it on with the caller's fields and
 * handlers.
 */
#include "account/HttpController.h"

namespace game {

// startGame gives "/game/startGame" and guideReward "/user/guideReward"; a value of 99 has no name
// and gives "/game/99".
std::string HttpController::PathOf(HttpApi httpApi) {
    const bool user = httpApi == HttpApi::visitorLogin || httpApi == HttpApi::noviceGuide ||
                      httpApi == HttpApi::guideReward;
    const std::string_view name = HttpApiName(httpApi);
    return std::string(user ? "/user/" : "/game/") +
           (name.empty() ? std::to_string(static_cast<int>(httpApi)) : std::string(name));
}

void HttpController::RequestData(HttpApi httpApi, const engine::HttpFields* fields,
                                 HttpServerManager::OnResponseData onResponseData,
                                 HttpServerManager::OnTimeOutAction onTimeout, HttpServerManager& server) {
    // The handlers are moved on, while the fields travel as a pointer that may be null.
    server.RequestData(PathOf(httpApi), fields, std::move(onResponseData), std::move(onTimeout));
}

}  // namespace game
