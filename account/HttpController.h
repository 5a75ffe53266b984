#pragma once
// Turns an operation into its path and hands the request to the transport.

#include <string>

#include "account/HttpApi.h"
#include "account/HttpServerManager.h"

namespace game {

class HttpController {
public:
    // "/user/" for visitorLogin, noviceGuide and guideReward, "/game/" for the
    // others, followed by the member name (a value outside the table gives
    // its decimal number).
    static std::string PathOf(HttpApi httpApi);

    static void RequestData(HttpApi httpApi, const engine::HttpFields* fields,
                            HttpServerManager::OnResponseData onResponseData,
                            HttpServerManager::OnTimeOutAction onTimeout,
                            HttpServerManager& server = HttpServerManager::Instance());
};

}  // namespace game
