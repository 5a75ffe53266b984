/*
 * Builds POST and GET requests, hands them to the HTTP client and routes each outcome. A request
 * and its handlers live together in one shared Pending record, which the completion callback holds
 * and a retry sends again. Sending first makes sure the pump exists, since its updates call Poll,
 * which drives the client. An answer goes to the reply handler, a time-out to the time-out
 * handler, and a transport error or a refused reply to the dialog.
 */
#include "account/HttpServerManager.h"

#include "account/HttpPump.h"
#include "account/LogMask.h"
#include "core/common/GameDebug.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

namespace game {
namespace {

void LogNetwork(const std::string& text) {
    GameDebug::LogShowy(text, LogKind::Network);
}

}  // namespace

HttpServerManager& HttpServerManager::Instance() {
    // Never destroyed: requests may still complete while the process winds down.
    static HttpServerManager* instance = new HttpServerManager(HttpSettings::FromGameSettings());
    return *instance;
}

// The client reads caFile from settings_, not from the parameter, which has been moved from by
// then; this relies on settings_ being declared before client_.
HttpServerManager::HttpServerManager(HttpSettings settings)
    : settings_(std::move(settings)), client_(engine::HttpClientOptions{settings_.caFile}) {}

// The pump holds a plain pointer to this manager and its holder outlasts scene changes, so the
// pointer is cut before the holder is destroyed.
HttpServerManager::~HttpServerManager() {
    if (HttpPump* pump = pump_.get()) {
        pump->Detach();
        engine::destroy(pump->sceneObject());
    }
}

void HttpServerManager::EnsurePump() {
    // One pump is enough for all requests; a second one would poll twice per frame.
    if (pump_) return;
    engine::SceneObject& holder = engine::SceneObject::create("HttpServerManager");
    engine::SceneManager::dontDestroyOnLoad(holder);
    pump_ = &holder.addComponent<HttpPump>(*this);
}

// The client keeps its own options, so a new caFile has to be pushed to it. Requests already built
// keep their address and time-outs, even when retried.
void HttpServerManager::SetSettings(HttpSettings settings) {
    settings_ = std::move(settings);
    client_.setOptions(engine::HttpClientOptions{settings_.caFile});
}

void HttpServerManager::RequestData(const std::string& path, const engine::HttpFields* fields,
                                    OnResponseData onResponseData, OnTimeOutAction onTimeout) {
    auto pending = std::make_shared<Pending>();
    pending->onResponseData = std::move(onResponseData);
    pending->onTimeout = std::move(onTimeout);
    engine::HttpRequest& request = pending->request;
    request.method = engine::HttpMethod::Post;
    // Joined as plain text, so the path must bring its own leading slash.
    request.url = settings_.baseUrl + path;
    if (fields) request.fields = *fields;
    request.connectTimeout = settings_.connectTimeout;
    request.totalTimeout = settings_.requestTimeout;
    LogNetwork("请求BASEURL----   " + request.url);
    // The id is read when the request is built; a later SetUid does not alter a request waiting
    // for a retry.
    if (!uid_.empty()) request.headers.emplace_back("uid", uid_);
    Send(pending);
}

// Takes the address as given, without baseUrl, and uses the separate GET connect time-out.
void HttpServerManager::RequestData(const std::string& url, OnResponseData onResponseData,
                                    OnTimeOutAction onTimeout) {
    auto pending = std::make_shared<Pending>();
    pending->onResponseData = std::move(onResponseData);
    pending->onTimeout = std::move(onTimeout);
    pending->request.method = engine::HttpMethod::Get;
    pending->request.url = url;
    pending->request.connectTimeout = settings_.getConnectTimeout;
    pending->request.totalTimeout = settings_.requestTimeout;
    Send(pending);
}

void HttpServerManager::Poll() {
    client_.poll();
}

// Serves first sends and retries alike. The callback's copy of the shared pointer keeps the
// handlers alive until the outcome arrives, and its plain this requires the manager to outlive the
// callback.
void HttpServerManager::Send(const std::shared_ptr<Pending>& pending) {
    EnsurePump();
    client_.send(pending->request, [this, pending](const engine::HttpResponse& response) {
        OnRequestFinished(pending, response);
    });
}

void HttpServerManager::OnRequestFinished(const std::shared_ptr<Pending>& pending,
                                          const engine::HttpResponse& response) {
    switch (response.state) {
        case engine::HttpState::Finished:
            // Any status counts as answered; the handler judges the text.
            engine::Log::info(MaskOpenId(response.body));
            // Without a reply handler the answer counts as accepted; false from the handler leads
            // to the dialog, whatever the status.
            if (pending->onResponseData && !pending->onResponseData(response.body)) {
                engine::Log::error("http: unreadable reply from " + pending->request.url + " (status " +
                                   std::to_string(response.status) + ")");
                ShowNetworkError(pending);
            }
            break;
        case engine::HttpState::Error:
            engine::Log::error("http: " + pending->request.url + ": " + response.error);
            ShowNetworkError(pending);
            break;
        case engine::HttpState::ConnectionTimedOut:
        case engine::HttpState::TimedOut:
            engine::Log::warning("http: " + pending->request.url + ": " + response.error);
            // No dialog opens here: the caller decides what a time-out means, and without a
            // handler the warning is the sole trace.
            if (pending->onTimeout) pending->onTimeout();
            break;
    }
}

// The retry closure shares ownership of the record, so it can be sent again long after the first
// callback ended. Nothing limits the number of retries.
void HttpServerManager::ShowNetworkError(const std::shared_ptr<Pending>& pending) {
    // Retry sends this very request again: same address, fields, header and handlers.
    ShowServerTip(kRequestNetworkError, kExitQuits, [this, pending] { Send(pending); });
}

void HttpServerManager::ShowServerTip(const std::string& tips, int exitType, std::function<void()> retry) {
    if (!dialog_) {
        // With no dialog installed the retry action is dropped and the request ends here.
        engine::Log::error("http: no server-error dialog to show \"" + tips + "\"");
        return;
    }
    dialog_->OpenPanel(tips, exitType, std::move(retry));
}

}  // namespace game
