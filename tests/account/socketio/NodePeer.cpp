/*
 * Starts the Node peer with its stdin and stdout on pipes, learns its port from the first line it
 * prints, and ends it again. `Start` first calls `Stop`, so one object can run several peers in
 * turn, and its failures after the spawn also go through `Stop`, which resets the process id and
 * both pipe ends. The members hold -1 while there is nothing to signal or close.
 */
#include "tests/account/socketio/NodePeer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Covers the whole wait for the port line, not a single read.
constexpr auto StartLimit = 15s;
// Used once after SIGTERM and once more after SIGKILL, so a stop can take about twice this long.
constexpr auto StopLimit = 5s;
constexpr const char* ReadyLine = "LISTENING ";

std::string scriptPath() {
    return std::string(GAME_SOURCE_DIR) + "/tests/peers/socketio_server.js";
}

// Polls every 10 ms. A successful `waitpid` also reaps the child, so no zombie stays behind; an
// error means there is no such child to wait for and counts as gone.
bool waitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

}  // namespace

std::string NodePeer::FindNode() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        for (const char* name : {"node", "nodejs"}) {
            // An empty entry in PATH stands for the current directory.
            const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    return {};
}

bool NodePeer::Start(unsigned short port, const std::map<std::string, std::string>& environment,
                     std::string& error) {
    Stop();
    const std::string node = FindNode();
    if (node.empty()) {
        error = "node is not on PATH";
        return false;
    }
    // Close-on-exec keeps the raw pipe ends out of the child. The copies made by dup2 below do not
    // inherit the flag, so the child ends up with just its stdin and stdout.
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        error = "no pipes";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
    // Pointers are taken only once `env` is complete, because a growing vector moves its strings
    // and would leave earlier pointers dangling. The list must end with a null pointer.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string script = scriptPath();
    std::string portText = std::to_string(port);
    std::string program = node;
    char* argv[] = {program.data(), script.data(), portText.data(), nullptr};

    // `posix_spawn` returns the error number instead of setting errno, which is why `spawned` goes
    // to `strerror`.
    const int spawned = ::posix_spawn(&pid_, node.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // Only our two ends remain open here. With the child's write end closed on this side, `read`
    // reports the end of the stream once the child has exited.
    stdinWrite_ = in[1];
    stdoutRead_ = out[0];
    if (spawned != 0) {
        // The id is unspecified after a failed spawn, and `Stop` would otherwise send a signal to
        // it.
        pid_ = -1;
        error = std::string("could not start node: ") + std::strerror(spawned);
        Stop();
        return false;
    }

    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + StartLimit;
    // The line may arrive in pieces, so reading goes on until a newline, with the time left worked
    // out anew for each poll.
    while (output.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{stdoutRead_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            error = "the peer did not report its port in time";
            Stop();
            return false;
        }
        char buffer[256];
        const ssize_t n = ::read(stdoutRead_, buffer, sizeof buffer);
        if (n <= 0) {
            error =
                "the peer ended before listening (is tests/peers/node_modules installed? run "
                "scripts/deps.sh)";
            Stop();
            return false;
        }
        output.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t at = output.find(ReadyLine);
    if (at == std::string::npos) {
        error = "unexpected peer output: " + output;
        Stop();
        return false;
    }
    // `stoi` stops at the first character that is not a digit: "LISTENING 40123" and a newline
    // give 40123. This is how the real port is known when 0 was asked for.
    port_ = static_cast<unsigned short>(std::stoi(output.substr(at + std::strlen(ReadyLine))));
    return true;
}

// Asks with SIGTERM first and kills only if that wait runs out. A second call finds -1 everywhere
// and does nothing. `port_` keeps its last value.
void NodePeer::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!waitForExit(pid_, StopLimit)) {
            ::kill(pid_, SIGKILL);
            waitForExit(pid_, StopLimit);
        }
        pid_ = -1;
    }
    for (int* fd : {&stdinWrite_, &stdoutRead_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

}  // namespace game::testing
