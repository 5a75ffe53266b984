#include "account/AccountManager.h"
#include "account/DeviceUid.h"

#include <chrono>

#include "account/HttpController.h"
#include "engine/res/Preferences.h"

namespace game {
namespace {

constexpr const char* kOpenIdKey = "OpenID";
// A saved key shorter than this is not a key.
constexpr std::size_t kMinOpenIdLength = 2;

std::int64_t SystemNowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AccountManager& AccountManager::Instance() {
    // Lives for the whole process, across scene changes, and is never reset.
    static AccountManager* instance = new AccountManager;
    return *instance;
}

AccountManager::AccountManager(Services services) : services_(std::move(services)) {
    if (!services_.deviceUid) services_.deviceUid = DeviceUniqueIdentifier;
    if (!services_.nowMillis) services_.nowMillis = SystemNowMillis;
}

void AccountManager::SetNowMillis(std::function<std::int64_t()> nowMillis) {
    services_.nowMillis = nowMillis ? std::move(nowMillis) : SystemNowMillis;
}

HttpServerManager& AccountManager::Http() const {
    return services_.http ? *services_.http : HttpServerManager::Instance();
}

void AccountManager::Init(Callback action) {
    m_Action = std::move(action);
    VisitorLogin();
}

std::string AccountManager::OpenID() const {
    return engine::Preferences::instance().getString(kOpenIdKey);
}

std::int64_t AccountManager::GetUid() const {
    return LoginData ? LoginData->body.user.id : 0;
}

void AccountManager::VisitorLogin() {
    std::string key = OpenID();
    if (key.size() < kMinOpenIdLength) {
        // Saved before sending, so a retry and every later start reuse it.
        key = services_.deviceUid() + std::to_string(GetNowTime());
        engine::Preferences& prefs = engine::Preferences::instance();
        prefs.setString(kOpenIdKey, key);
        prefs.save();
    }
    // Not Begin: logging in does not hold Lock.
    m_TempDict.clear();
    m_TempDict.emplace_back("openId", key);
    Send<::game::LoginData>(
        HttpApi::visitorLogin, kExitQuits, m_Action, [this] { VisitorLogin(); }, &AccountManager::LoginData,
        [this](::game::LoginData&) { Http().SetUid(std::to_string(GetUid())); });
}

void AccountManager::Begin(std::initializer_list<std::pair<const char*, std::string>> fields) {
    Lock = true;
    m_TempDict.clear();
    for (const auto& [name, value] : fields) m_TempDict.emplace_back(name, value);
}

void AccountManager::Finish(const Callback& action) {
    if (action) action();
    Lock = false;
}

HttpServerManager::OnTimeOutAction AccountManager::TimeoutHandler(int exitType, Callback retry) {
    if (exitType == kNoTimeout) {
        // Nothing to show, but the request is over: the energy routine waits on Lock.
        return [this] { Lock = false; };
    }
    return [this, exitType, retry = std::move(retry)] {
        // A dialog that only closes ends the operation; Retry starts a new one.
        if (exitType == kExitCloses) Lock = false;
        Http().ShowServerTip(kConnectionTimedOut, exitType, retry);
    };
}

void AccountManager::Post(HttpApi api, HttpServerManager::OnResponseData onReply,
                          HttpServerManager::OnTimeOutAction onTimeout) {
    HttpController::RequestData(api, &m_TempDict, std::move(onReply), std::move(onTimeout), Http());
}

void AccountManager::SendUnread(HttpApi api, int exitType, Callback action, Callback retry, Callback effect) {
    auto onReply = [this, action, effect](const std::string&) {
        if (effect) effect();
        Finish(action);
        return true;
    };
    Post(api, std::move(onReply), TimeoutHandler(exitType, std::move(retry)));
}

}  // namespace game
