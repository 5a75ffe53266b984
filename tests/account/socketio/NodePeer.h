#pragma once
// Runs the Node socket.io peer (tests/peers/socketio_server.js) as a child
// process on loopback, and stops it. Every wait is bounded.

#include <map>
#include <string>

#include <sys/types.h>

namespace game::testing {

class NodePeer {
public:
    // The node program on PATH, or empty when there is none.
    static std::string FindNode();

    NodePeer() = default;
    ~NodePeer() { Stop(); }
    NodePeer(const NodePeer&) = delete;
    NodePeer& operator=(const NodePeer&) = delete;

    // Port 0 lets the peer pick one. False, with the reason, when it does not
    // report that it listens in time.
    bool Start(unsigned short port, const std::map<std::string, std::string>& environment,
               std::string& error);
    void Stop();

    unsigned short Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    int stdinWrite_ = -1;  // the peer stops when this closes
    int stdoutRead_ = -1;
    unsigned short port_ = 0;
};

}  // namespace game::testing
