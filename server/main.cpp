// game-server: the local reference game server.

#include "server/CommandLine.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"

#include "engine/base/Log.h"

#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

// Exit codes: 2 for a command line that does not parse, 0 for help or an orderly stop, 1 for an
// exception while setting up or serving.
int main(int argc, char** argv) {
    game::CommandLine line;
    try {
        line = game::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "game-server: %s\n%s", error.what(), game::commandLineUsage());
        return 2;
    }
    if (line.help) {
        std::fputs(game::commandLineUsage(), stdout);
        return 0;
    }

    // SIGINT and SIGTERM end the server from one waiting thread; block them
    // before any other thread starts so that only it receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit this mask from their creator, and sigwait() needs its signals blocked in the
    // waiting thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        std::filesystem::create_directories(line.settings.database.parent_path());
        game::ServerTables tables =
            line.tables.empty() ? game::ServerTables{} : game::loadServerTables(line.tables);
        if (line.tables.empty()) engine::Log::warning("no --tables given: costs and rewards are empty");
        game::GameServer server(line.settings, std::move(tables), std::make_shared<game::SystemClock>());
        const int port = server.bind();
        std::printf("game-server listening on %s:%d (database %s)\n", line.settings.host.c_str(), port,
                    line.settings.database.string().c_str());
        // Piped output is buffered in blocks, so without the flush a process waiting for this line
        // would not see it while serve() blocks.
        std::fflush(stdout);

        // The lambda refers to `server` itself, so this thread has to be joined before the try
        // block ends.
        std::thread stopper([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        server.serve();
        // serve() also returns when listening fails; wake the waiter then.
        pthread_kill(stopper.native_handle(), SIGTERM);
        // Until this join the handle stays valid, so the pthread_kill above also suits a waiter
        // that has already returned after a real signal.
        stopper.join();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "game-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
