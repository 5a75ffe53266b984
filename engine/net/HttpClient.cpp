/*
 * Runs HTTP requests as libcurl easy handles attached to one multi handle. send() creates a
 * handle, stores its Transfer in a map keyed by that handle and attaches it; poll() drives the
 * multi handle, turns ended transfers into an HttpResponse and calls their completions. Whether a
 * transfer ends in poll(), cancel() or the destructor, its handle is detached before it is freed.
 * Requests that libcurl refuses to attach wait in failedToStart, so their completions also run
 * from poll() and not from inside send().
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Works byte by byte: a space (0x20) becomes %20 and the UTF-8 pair C3 A9 becomes %C3%A9. The loop
// variable is unsigned because a negative char would index outside hex.
void appendEncoded(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
}

// libcurl may call this many times for one reply, hence the append. Returning anything but the
// number of bytes offered would abort the transfer as a write error.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// libcurl holds raw pointers to body and errorText, so a Transfer must stay at one address while
// its handle lives. The nodes of the unordered_map guarantee that, even when the table rehashes.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpClient::Completion completion;
};

// The handle must be detached from the multi handle, or never have been added. libcurl only
// borrows the header list, so it is freed here.
void release(Transfer& t) {
    curl_slist_free_all(t.headers);
    curl_easy_cleanup(t.easy);
    t.headers = nullptr;
    t.easy = nullptr;
}

// Must run before release(), because the status and connect time are read from the handle. On
// success the body is moved out of the transfer.
HttpResponse responseOf(Transfer& t, CURLcode result) {
    HttpResponse r;
    if (result == CURLE_OK) {
        r.state = HttpState::Finished;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(t.body);
        return r;
    }
    r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    if (result == CURLE_OPERATION_TIMEDOUT) {
        // A connect time still at zero is taken as no connection made; 35000 microseconds, say,
        // gives TimedOut instead.
        curl_off_t connected = 0;
        curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
        r.state = connected == 0 ? HttpState::ConnectionTimedOut : HttpState::TimedOut;
    } else {
        r.state = HttpState::Error;
    }
    return r;
}

}  // namespace

const char* httpStateName(HttpState state) {
    switch (state) {
        case HttpState::Finished:
            return "Finished";
        case HttpState::Error:
            return "Error";
        case HttpState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case HttpState::TimedOut:
            return "TimedOut";
    }
    return "?";
}

struct HttpClient::Impl {
    HttpClientOptions options;
    CURLM* multi = nullptr;
    HttpRequestId nextId = 1;
    std::unordered_map<CURL*, Transfer> transfers;
    // Requests that could not even start; reported by the next poll().
    std::vector<std::pair<Completion, HttpResponse>> failedToStart;

    void configure(Transfer& t, const HttpRequest& request) {
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        // Only the web protocols, whatever the address setting says.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.body);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
        if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
        if (request.method == HttpMethod::Post) {
            const std::string form = encodeForm(request.fields);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
            // libcurl takes its copy here, using the size set just before. A borrowed pointer
            // would dangle, since form dies with this block and the transfer runs later, in
            // poll().
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form.c_str());
            t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
            // Small forms: skip the 100-continue round trip.
            t.headers = curl_slist_append(t.headers, "Expect:");
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : request.headers) {
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        }
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    }

    void dropAll() {
        for (auto& [easy, t] : transfers) {
            curl_multi_remove_handle(multi, easy);
            release(t);
        }
        transfers.clear();
    }
};

HttpClient::HttpClient(HttpClientOptions options) : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    impl_->dropAll();
    curl_multi_cleanup(impl_->multi);
}

// Transfers already sent keep the certificate file they were configured with; only later send()
// calls read the new options.
void HttpClient::setOptions(HttpClientOptions options) {
    impl_->options = std::move(options);
}

const HttpClientOptions& HttpClient::options() const {
    return impl_->options;
}

HttpRequestId HttpClient::send(const HttpRequest& request, Completion completion) {
    CURL* easy = curl_easy_init();
    Transfer& t = impl_->transfers[easy];
    t.id = impl_->nextId++;
    t.easy = easy;
    t.completion = std::move(completion);
    impl_->configure(t, request);
    // Copied because t refers into the map and is gone after the erase in the failure branch. The
    // caller gets an id in that case too.
    const HttpRequestId id = t.id;
    const CURLMcode added = curl_multi_add_handle(impl_->multi, easy);
    if (added != CURLM_OK) {
        HttpResponse failed;
        failed.error = std::string("cannot start request: ") + curl_multi_strerror(added);
        Log::error("http: " + failed.error);
        impl_->failedToStart.emplace_back(std::move(t.completion), std::move(failed));
        release(t);
        impl_->transfers.erase(easy);
    }
    return id;
}

bool HttpClient::cancel(HttpRequestId id) {
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end(); ++it) {
        if (it->second.id != id) continue;
        curl_multi_remove_handle(impl_->multi, it->first);
        release(it->second);
        impl_->transfers.erase(it);
        return true;
    }
    return false;
}

void HttpClient::poll() {
    int running = 0;
    curl_multi_perform(impl_->multi, &running);

    // Collect first, call after: completions may send or cancel requests.
    std::vector<std::pair<Completion, HttpResponse>> done = std::move(impl_->failedToStart);
    // A moved-from vector has unspecified content; clearing it gives completions that call send()
    // an empty list to add to.
    impl_->failedToStart.clear();
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Detaching the handle invalidates msg, so the handle and result are copied out first.
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        auto it = impl_->transfers.find(easy);
        if (it == impl_->transfers.end()) continue;
        HttpResponse response = responseOf(it->second, result);
        done.emplace_back(std::move(it->second.completion), std::move(response));
        curl_multi_remove_handle(impl_->multi, easy);
        release(it->second);
        impl_->transfers.erase(it);
    }
    // These transfers have already left the map, so inFlight() no longer counts them and cancel()
    // cannot stop a completion waiting in this list.
    for (auto& [completion, response] : done) {
        if (completion) completion(response);
    }
}

std::size_t HttpClient::inFlight() const {
    return impl_->transfers.size();
}

void HttpClient::waitForActivity(std::chrono::milliseconds max) {
    // Returns at once when nothing is in flight, or when a failed start is waiting for poll() to
    // report it.
    if (impl_->transfers.empty() || !impl_->failedToStart.empty()) return;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(max.count()), nullptr);
}

std::string HttpClient::encodeForm(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After one pair out holds at least '=', so this test finds the first pair even when its
        // name and value are empty.
        if (!out.empty()) out += '&';
        appendEncoded(out, name);
        out += '=';
        appendEncoded(out, value);
    }
    return out;
}

}  // namespace engine
