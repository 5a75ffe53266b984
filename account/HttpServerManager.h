#pragma once
// Sends the server operations: one POST of form fields per request, the "uid"
// header once logged in, and the outcome routed to that request's own reply
// handler, its own time-out handler, or the server-error dialog. Replies are
// delivered by Poll(): the first request makes a hidden object kept across
// scenes whose behaviour calls it once per frame on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "account/HttpSettings.h"
#include "account/IServerErrorDialog.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Ref.h"

namespace game {

class HttpPump;

class HttpServerManager {
public:
    // Takes the reply text; false when the reply did not fit (not JSON, wrong
    // kinds): the request then goes the way of a transport error.
    using OnResponseData = std::function<bool(const std::string& text)>;
    using OnTimeOutAction = std::function<void()>;

    // The one the game uses; lives for the whole process.
    static HttpServerManager& Instance();

    explicit HttpServerManager(HttpSettings settings = {});
    ~HttpServerManager();
    HttpServerManager(const HttpServerManager&) = delete;
    HttpServerManager& operator=(const HttpServerManager&) = delete;

    // POST to the base address + `path` ("/game/startGame"); `fields` may be
    // null and is copied, so the caller may refill it at once.
    void RequestData(const std::string& path, const engine::HttpFields* fields, OnResponseData onResponseData,
                     OnTimeOutAction onTimeout);
    // GET of an absolute address; no header, no log line.
    void RequestData(const std::string& url, OnResponseData onResponseData, OnTimeOutAction onTimeout);

    // Moves the transfers on and runs the handlers of those that ended.
    void Poll();
    std::size_t InFlight() const { return client_.inFlight(); }

    // The account id as decimal text; empty until the visitor login has answered.
    const std::string& Uid() const { return uid_; }
    void SetUid(std::string uid) { uid_ = std::move(uid); }

    const HttpSettings& Settings() const { return settings_; }
    void SetSettings(HttpSettings settings);
    void SetBaseUrl(std::string baseUrl) { settings_.baseUrl = std::move(baseUrl); }

    void SetServerErrorDialog(std::shared_ptr<IServerErrorDialog> dialog) { dialog_ = std::move(dialog); }
    // Opens the server-error dialog (logged when none is installed).
    void ShowServerTip(const std::string& tips, int exitType, std::function<void()> retry);

private:
    struct Pending {
        engine::HttpRequest request;
        OnResponseData onResponseData;
        OnTimeOutAction onTimeout;
    };

    void EnsurePump();
    void Send(const std::shared_ptr<Pending>& pending);
    void OnRequestFinished(const std::shared_ptr<Pending>& pending, const engine::HttpResponse& response);
    void ShowNetworkError(const std::shared_ptr<Pending>& pending);

    HttpSettings settings_;
    engine::HttpClient client_;
    std::string uid_;
    std::shared_ptr<IServerErrorDialog> dialog_;
    engine::Ref<HttpPump> pump_;
};

}  // namespace game
