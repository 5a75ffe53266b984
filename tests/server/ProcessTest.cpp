// The game-server program: its flags, a restart keeps every account, and a
// kill during a burst of requests loses none that was answered.

#include "tests/server/ServerFixture.h"

#include "server/Database.h"

#include <httplib.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace game::test {
namespace {

// These tests run the game server as a separate process and judge it from outside, by its first
// output line, its HTTP answers, its exit status and the database file it leaves behind. Building
// a ServerProcess starts the program and waits for that first line, so the port is known before a
// test posts. The restart and kill tests end one server in an inner block and then start a second
// on the same folder, so what the second reports can only have come from the file.
constexpr const char* kProgram = GAME_SERVER_EXE;

// The program started with some flags; its first output line names the port.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
            // execv takes non-const pointers but does not change the strings. They point into
            // kProgram and args, which stay alive until the new program replaces this one, and the
            // list must end with a null.
            std::vector<char*> argv{const_cast<char*>(kProgram)};
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(kProgram, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // With the parent's write end already closed, a child that exits without printing ends the
        // stream and fgets returns null. Otherwise the read would wait forever.
        output_ = ::fdopen(out[0], "r");
        char line[512] = {};
        if (std::fgets(line, sizeof line, output_)) {
            const std::string text(line);
            const std::size_t colon = text.find(':', text.find("127.0.0.1"));
            if (colon != std::string::npos) port_ = std::stoi(text.substr(colon + 1));
        }
    }

    // A process already waited for is not signalled again, since its pid may belong to another by
    // then. The test for pid_ > 0 matters too: kill with -1 would reach every process the user may
    // signal.
    ~ServerProcess() {
        if (pid_ > 0 && !exited_) signal(SIGKILL);
        if (output_) std::fclose(output_);
    }

    int port() const { return port_; }

    // Sends the signal and returns the exit status (-signal when killed by it).
    int signal(int number) {
        ::kill(pid_, number);
        return wait();
    }

    // An exit with 2 gives 2, a death by SIGKILL gives -9, and a failed execv gives 127. Call it
    // once per process: a second waitpid fails and leaves status at 0, which reads as a normal
    // exit.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    int port_ = 0;
    bool exited_ = false;
};

std::vector<std::string> flags(const TempFolder& folder) {
    return {"--port",   "0",
            "--db",     (folder.path() / "server.db").string(),
            "--tables", fixtureTablesFolder().string(),
            "--seed",   "3"};
}

std::string loginAt(int port, const std::string& openId) {
    const Reply reply = post(port, "/user/visitorLogin", {{"openId", openId}});
    return std::to_string(reply.body()["user"]["id"].get<std::int64_t>());
}

int gemsAt(int port, const std::string& openId) {
    return post(port, "/user/visitorLogin", {{"openId", openId}}).body()["wallet"]["curDiamond"];
}

TEST(ServerProgram, ARestartKeepsEveryAccountAndSigtermEndsCleanly) {
    TempFolder folder;
    {
        ServerProcess server(flags(folder));
        ASSERT_GT(server.port(), 0);
        const std::string uid = loginAt(server.port(), "keeper");
        ASSERT_TRUE(post(server.port(), "/game/purchaseDiamond",
                         {{"id", "1"}, {"payType", field(PayType::Store)}}, uid)
                        .ok());
        // signal() also waits for the exit, so the first server is gone before the second opens
        // the database.
        EXPECT_EQ(server.signal(SIGTERM), 0);
    }
    ServerProcess again(flags(folder));
    EXPECT_EQ(gemsAt(again.port(), "keeper"), fixtureTables().diamondPack(1)->diamonds);
}

TEST(ServerProgram, AKillDuringABurstLosesNothingThatWasAnswered) {
    TempFolder folder;
    constexpr int kAccounts = 4;
    // Each thread writes only its own element, and the counts are read after the joins, so they
    // need no lock.
    std::vector<int> answered(kAccounts, 0);
    {
        ServerProcess server(flags(folder));
        ASSERT_GT(server.port(), 0);
        std::vector<std::string> uids;
        for (int i = 0; i < kAccounts; ++i)
            uids.push_back(loginAt(server.port(), "burst-" + std::to_string(i)));
        std::atomic<bool> killed{false};
        std::vector<std::thread> burst;
        // One thread per account, one request at a time: at most one purchase per account can be
        // unanswered at the kill.
        for (int i = 0; i < kAccounts; ++i) {
            burst.emplace_back([&, i] {
                while (!killed) {
                    httplib::Client client("127.0.0.1", server.port());
                    const auto result =
                        client.Post("/game/purchaseDiamond", {{"uid", uids[static_cast<std::size_t>(i)]}},
                                    httplib::Params{{"id", "1"}, {"payType", field(PayType::Store)}});
                    if (result && result->status == 200) ++answered[static_cast<std::size_t>(i)];
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_EQ(server.signal(SIGKILL), -SIGKILL);
        killed = true;
        for (std::thread& thread : burst) thread.join();
    }
    {
        // The file is checked before the second server opens it, and the block closes this
        // connection again before that start.
        Database db(folder.path() / "server.db");
        Statement& check = db.prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.text(0), "ok");
    }
    ServerProcess again(flags(folder));
    const int pack = fixtureTables().diamondPack(1)->diamonds;
    for (int i = 0; i < kAccounts; ++i) {
        ASSERT_GT(answered[static_cast<std::size_t>(i)], 0);
        const int gems = gemsAt(again.port(), "burst-" + std::to_string(i));
        // Every answered purchase is kept; one more may have committed as the
        // kill cut its answer off. None is ever half there.
        EXPECT_EQ(gems % pack, 0);
        // With 7 answered purchases of a 60-gem pack, the balance must be 420 or 480.
        EXPECT_GE(gems, answered[static_cast<std::size_t>(i)] * pack);
        EXPECT_LE(gems, (answered[static_cast<std::size_t>(i)] + 1) * pack);
    }
}

TEST(ServerProgram, BadFlagsAndDamagedTablesStopItWithAReason) {
    TempFolder folder;
    ServerProcess open({"--host", "0.0.0.0", "--db", (folder.path() / "x.db").string()});
    // There is no signal here: the program has to end by itself, with 2 for a refused flag and 1
    // for tables it can't load.
    EXPECT_EQ(open.wait(), 2);
    ServerProcess missing(
        {"--port", "0", "--db", (folder.path() / "x.db").string(), "--tables", "/no/such/folder"});
    EXPECT_EQ(missing.wait(), 1);

    const std::filesystem::path damaged = folder.path() / "Tabs";
    std::filesystem::copy(fixtureTablesFolder(), damaged);
    std::filesystem::resize_file(damaged / "static_reward_data",
                                 std::filesystem::file_size(damaged / "static_reward_data") - 3);
    ServerProcess broken(
        {"--port", "0", "--db", (folder.path() / "x.db").string(), "--tables", damaged.string()});
    EXPECT_EQ(broken.wait(), 1);
}

}  // namespace
}  // namespace game::test
