/*
 * Launches the game server as a child process, learns its port from its output and ends it again.
 * Start forks with the child's standard output on a pipe, reads that pipe until the listening line
 * appears, then hands it to a drain thread. Stop reverses this in a fixed order: process, thread,
 * pipe. The process id, the pipe end and the thread are the state both share, and Start calls Stop
 * first, so one object can be started repeatedly.
 */
#include "tests/account/startup/support/GameServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <thread>
#include <vector>

namespace startuptest {
namespace {

constexpr std::chrono::milliseconds kStopGrace{3000};

}  // namespace

std::filesystem::path GameServerProcess::Program() { return std::filesystem::path(GAME_BINARY_DIR) / "server/game-server"; }

std::filesystem::path GameServerProcess::Tables() { return std::filesystem::path(GAME_BINARY_DIR) / "assets/Tabs"; }

bool GameServerProcess::Start(const std::filesystem::path& database, int port, std::chrono::milliseconds wait) {
    Stop();
    error_.clear();
    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends from leaking through exec; the copy dup2 makes on standard
    // output does not carry the flag, so it survives.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = "no pipe";
        return false;
    }
    const std::string program = Program().string();
    std::vector<std::string> args = {program,          "--port",   std::to_string(port), "--db",
                                     database.string(), "--tables", Tables().string()};
    if (seed_) {
        args.emplace_back("--seed");
        args.push_back(std::to_string(*seed_));
    }
    // These pointers refer into the strings of args, so args must not change from here until exec.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const std::string logFile = (database.parent_path() / "game-server.log").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) ::dup2(log, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, reads here reach end of file once the child's copies are
    // gone.
    output_ = pipeFds[0];
    if (pid_ < 0) {
        error_ = "fork failed";
        return false;
    }

    // "game-server listening on 127.0.0.1:<port> (database ...)"
    static const std::regex listening(R"(listening on [^:\s]+:(\d+))");
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{output_, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(1, left.count()))) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n <= 0) break;  // the server ended
        text.append(buffer, static_cast<std::size_t>(n));
        std::smatch match;
        if (std::regex_search(text, match, listening)) {
            port_ = std::stoi(match[1]);
            drain_ = std::thread([fd = output_] {
                char sink[256];
                while (::read(fd, sink, sizeof sink) > 0) {
                }
            });
            return true;
        }
    }
    // Stop leaves error_ alone, so the reason and the output read so far remain for the caller.
    error_ = "the server did not start: " + text;
    Stop();
    return false;
}

void GameServerProcess::Stop() {
    // The guard matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    pid_ = -1;
    if (drain_.joinable()) drain_.join();  // the pipe ended with the process
    // Closed only after the join, because the drain thread reads from this descriptor until the
    // end.
    if (output_ >= 0) ::close(output_);
    output_ = -1;
}

}  // namespace startuptest
