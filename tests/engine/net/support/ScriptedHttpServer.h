#pragma once
// A small scripted HTTP server on a loopback port for tests: records every
// request (form fields decoded in the order sent) and answers from a script
// per path. With tls it serves https with a fresh self-signed certificate,
// whose PEM file caFile() names for the client.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace httplib {
class Server;
}

namespace nettest {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    engine::HttpFields form;                     // decoded, in the order sent
    std::map<std::string, std::string> headers;  // names lower-cased

    bool hasHeader(const std::string& lowerName) const { return headers.count(lowerName) != 0; }
    std::string header(const std::string& lowerName) const;
};

struct ScriptedReply {
    int status = 200;
    std::string body = "{}";
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};
    // When set, the answer waits (up to 5 s) until this holds: a reply that
    // must arrive after another one, however loaded the machine is.
    std::function<bool()> holdUntil = nullptr;
};

class ScriptedHttpServer {
public:
    using Script = std::function<ScriptedReply(const RecordedRequest&)>;

    // port 0 takes a free one.
    explicit ScriptedHttpServer(bool tls = false, int port = 0);
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (https with tls), no trailing slash.
    std::string baseUrl() const;
    const std::string& caFile() const { return caFile_; }

    // Answers for one path; a path without a script gets 404 and "{}".
    void on(const std::string& path, Script script);
    void reply(const std::string& path, ScriptedReply reply);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    std::size_t count() const;
    void clear();

private:
    ScriptedReply answer(const RecordedRequest& request);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
    std::string tempDir_;
    std::string caFile_;
    mutable std::mutex mutex_;
    std::map<std::string, Script> scripts_;
    std::vector<RecordedRequest> requests_;
};

// Decodes "a=1&b=x%20y" into ordered pairs ('+' is a space).
engine::HttpFields decodeForm(const std::string& body);

// Listens on a loopback port, accepts every connection, reads and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const;
    int accepted() const;

private:
    void run();

    int listenFd_ = -1;
    int port_ = 0;
    int wakeFds_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<int> clients_;
};

}  // namespace nettest

namespace nettest {

// Calls poll() until done() holds or `max` passes; false on time-out.
bool pumpUntil(const std::function<void()>& poll, const std::function<bool()>& done,
               std::chrono::milliseconds max = std::chrono::seconds(5));

// A loopback port with nothing listening on it (connections are refused).
int closedPort();

}  // namespace nettest

namespace nettest {

// A listener whose accept queue is kept full, so new connections are never
// established and a client's connect time-out fires.
class FullBacklogServer {
public:
    FullBacklogServer();
    ~FullBacklogServer();
    FullBacklogServer(const FullBacklogServer&) = delete;
    FullBacklogServer& operator=(const FullBacklogServer&) = delete;
    std::string baseUrl() const;

private:
    int listenFd_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

}  // namespace nettest
