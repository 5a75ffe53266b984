#include "tests/engine/net/support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace nettest {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Marks a character that is no hex digit; percentDecode tests for it before combining two
    // digits.
    return -1;
}

// Undoes form encoding: '+' and "%20" both give a space. A '%' without two hex digits after it is
// kept as written, so "5%" and "%zz" come through unchanged.
std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is given as both issuer and subject, since it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("cannot make certificate extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one still has to be freed here.
    X509_EXTENSION_free(ext);
}

// A self-signed certificate for 127.0.0.1 that is its own authority.
void writeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("cannot make key");
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts a minute in the past so that a small clock difference doesn't make it not yet valid;
    // it lasts one day.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equals subject, which makes the certificate self-signed.
    X509_set_issuer_name(cert, name);
    // Lets the same file serve as the trusted authority on the client side.
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes last because the signature covers every field and extension set above.
    X509_sign(cert, key, EVP_sha256());

    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    if (!c || !k) throw std::runtime_error("cannot write certificate files");
    PEM_write_X509(c, cert);
    // Written without a passphrase, so the server can load it unattended.
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(c);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nettest-XXXXXX").string();
    // mkdtemp creates the directory and overwrites the X's in place, so pattern then holds the
    // real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make temp dir");
    return pattern;
}

}  // namespace

// Expects a lower-case name, as the handler stores them that way. A missing header and an empty
// one both give an empty string.
std::string RecordedRequest::header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

// Splits at '&' and the first '=' before decoding, so an encoded "%26" or "%3D" stays inside its
// value. For example "a=1&&b" gives {a, 1} and {b, ""}: empty pairs are skipped and a name without
// '=' gets an empty value. Order and duplicates are kept.
engine::HttpFields decodeForm(const std::string& body) {
    engine::HttpFields fields;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (!pair.empty()) {
            fields.emplace_back(percentDecode(pair.substr(0, eq)),
                                eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

ScriptedHttpServer::ScriptedHttpServer(bool tls, int port) : tls_(tls) {
    if (tls) {
        tempDir_ = makeTempDir();
        caFile_ = tempDir_ + "/cert.pem";
        const std::string keyFile = tempDir_ + "/key.pem";
        writeSelfSignedCertificate(caFile_, keyFile);
        // The certificate files must exist by now, as the server loads them on construction.
        server_ = std::make_unique<httplib::SSLServer>(caFile_.c_str(), keyFile.c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    // Runs on the library's threads, possibly several at once, so shared state is touched only
    // through answer(), which locks.
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        // Names are lowered for look-up; if a header is repeated, the last value wins.
        for (const auto& [name, value] : req.headers) r.headers[lower(name)] = value;
        r.contentType = r.header("content-type");
        if (r.method == "POST") r.form = decodeForm(req.body);
        // Records the request before any waiting, so a test can see it while the reply is still
        // held back.
        const ScriptedReply reply = answer(r);
        if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
        if (reply.holdUntil) {
            // A hold ends after 5 s at the latest, so a condition that never comes true can't
            // block shutdown for good.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!reply.holdUntil() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    };
    // One request per connection: a client kept alive never holds up stop().
    server_->set_keep_alive_max_count(1);
    // Matches every path, so paths without a script are recorded too and get their 404 from
    // answer().
    server_->Post(".*", handle);
    server_->Get(".*", handle);
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        // This call reports only success or failure; -1 makes a failure look like that of the
        // other branch for the check below.
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0) throw std::runtime_error("cannot bind loopback port");
    // The port is bound before the thread starts, so baseUrl() is valid as soon as the constructor
    // returns.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the accept loop runs would be lost and the join would hang.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedHttpServer::~ScriptedHttpServer() {
    // Stopping ends the accept loop, which lets the join return; the certificate folder goes last,
    // when no thread is left.
    server_->stop();
    if (thread_.joinable()) thread_.join();
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_);
}

std::string ScriptedHttpServer::baseUrl() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void ScriptedHttpServer::on(const std::string& path, Script script) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(script);
}

void ScriptedHttpServer::reply(const std::string& path, ScriptedReply reply) {
    // The reply is copied into the script and returned again for each request to that path.
    on(path, [reply](const RecordedRequest&) { return reply; });
}

ScriptedReply ScriptedHttpServer::answer(const RecordedRequest& request) {
    // Copied out under the lock and run after it is released, so a script may call back into this
    // server and a slow one doesn't block other requests.
    Script script;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        auto it = scripts_.find(request.path);
        if (it != scripts_.end()) script = it->second;
    }
    if (!script) return ScriptedReply{404, "{}"};
    return script(request);
}

std::vector<RecordedRequest> ScriptedHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can read it while new requests keep arriving.
    return requests_;
}

std::vector<RecordedRequest> ScriptedHttpServer::requestsTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_) {
        if (r.path == path) out.push_back(r);
    }
    return out;
}

std::size_t ScriptedHttpServer::count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void ScriptedHttpServer::clear() {
    std::lock_guard lock(mutex_);
    // Only the records go; the scripts stay in force.
    requests_.clear();
}

SilentServer::SilentServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below tells which port it picked.
    addr.sin_port = 0;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 || ::pipe(wakeFds_) != 0) {
        throw std::runtime_error("cannot start silent server");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

SilentServer::~SilentServer() {
    const char stop = 1;
    // One byte in the pipe wakes the thread out of its endless poll. The join must come before the
    // closes, because the thread uses these descriptors until it returns.
    [[maybe_unused]] const auto written = ::write(wakeFds_[1], &stop, 1);
    thread_.join();
    for (int fd : clients_) ::close(fd);
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

std::string SilentServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

int SilentServer::accepted() const {
    std::lock_guard lock(mutex_);
    // Clients are kept until destruction, so the list's size is the number accepted so far.
    return static_cast<int>(clients_.size());
}

void SilentServer::run() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        // An interrupted poll is simply tried again.
        if (::poll(fds, 2, -1) < 0) continue;
        // The wake pipe is looked at first, so shutdown wins over a waiting connection.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(listenFd_, nullptr, nullptr);
            if (client >= 0) {
                std::lock_guard lock(mutex_);
                // Kept open and never read or answered: the client sees a live connection without
                // a response.
                clients_.push_back(client);
            }
        }
    }
}

}  // namespace nettest

namespace nettest {

// Checks done before anything else, so a condition that already holds returns true without
// polling, even when max is 0. Completions triggered by poll run on the calling thread, between
// two checks of done.
bool pumpUntil(const std::function<void()>& poll, const std::function<bool()>& done,
               std::chrono::milliseconds max) {
    const auto deadline = std::chrono::steady_clock::now() + max;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Binds to port 0 to learn a free port number, then closes the socket without ever listening, so a
// connection to that port is refused.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace nettest

namespace nettest {

FullBacklogServer::FullBacklogServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A backlog of 0 keeps the accept queue as short as the system allows, so a few connections
    // fill it.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 0) != 0) {
        throw std::runtime_error("cannot start full-backlog server");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Fill the queue with connections nobody accepts; later SYNs are dropped.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because the connects that no longer fit in the queue would otherwise hang
        // the constructor.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Kept open, since closing them could free the places they take in the queue.
        fillers_.push_back(fd);
    }
    // The connects above return before they finish, so this gives them time to fill the queue
    // before a test connects.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

FullBacklogServer::~FullBacklogServer() {
    for (int fd : fillers_) ::close(fd);
    ::close(listenFd_);
}

std::string FullBacklogServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace nettest
