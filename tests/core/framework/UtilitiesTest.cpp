/*
 * Checks the framework's helpers that need no screen: checksums, encryption, counters, fixed
 * configuration, main-thread queues and an angle function. The CRC and AES tests compare against
 * known answers and run without the engine, using byte helpers and temporary files defined here.
 * The queue tests use the engine fixture, because posted actions wait until runner.step() runs
 * them on the test's thread. Anything those actions capture by reference must therefore outlive
 * the step, or the worker thread, that runs them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "core/framework/Aes256CBC.h"
#include "core/framework/CRC32.h"
#include "core/framework/CRCHelper.h"
#include "core/framework/ClientDataProperty.h"
#include "core/framework/GameConfig.h"
#include "core/framework/Loom.h"
#include "core/framework/MathTest.h"
#include "core/framework/ThreadManager.h"
#include "engine/base/Log.h"
#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Reads two digits per byte, so "6b" becomes 107. The input should have an even length, as a lone
// last digit would become a byte of its own; std::stoi throws where no digit can be read.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// Removed at the end of the test.
class TempFile {
public:
    explicit TempFile(const Bytes& bytes) {
        // The process id keeps test processes running side by side apart; the counter does the
        // same for several files within one process, as in HelperFormsAndComparisons.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("crc_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before path() is used.
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(CRC32Test, KnownValues) {
    Bytes pattern;
    // 200000 bytes make three full 64 KiB blocks and a rest of 3392. As 251 does not divide the
    // block size, each block starts at a different value, and a skipped or repeated block changes
    // the result.
    for (int i = 0; i < 200000; ++i) pattern.push_back(static_cast<std::uint8_t>(i % 251));
    // The long values were computed with zlib's crc32 over bit-reversed bytes,
    // reflected and inverted, which gives this (unreflected) variant.
    const std::vector<std::pair<Bytes, std::uint32_t>> cases{
        {BytesOf("abc"), 0x9B73448C},
        {BytesOf("123456789"), 0x0376E6E7},
        {{}, 0xFFFFFFFF},
        {BytesOf("The quick brown fox jumps over the lazy dog"), 0xBA62119E},
        {pattern, 0x643931E4},
    };
    // The empty case returns the starting value 0xFFFFFFFF, which shows that no final inversion is
    // applied.
    for (const auto& [bytes, crc] : cases) {
        EXPECT_EQ(CRC32::GetCRC32(bytes), crc) << bytes.size();
        TempFile file(bytes);  // the file form reads in 64 KiB blocks
        EXPECT_EQ(CRC32::GetCRC32FromFile(file.path()), crc) << bytes.size();
    }
    // In a table built from the top bit down, entry 1 is shifted until its bit drops out in the
    // last of eight steps, leaving just the polynomial. A reflected table would hold something
    // else there.
    EXPECT_EQ(CRC32::crcTable()[1], CRC32::kPolynomial);
}

TEST(CRC32Test, HelperFormsAndComparisons) {
    // The text form is lower case and keeps the leading zero, always filling eight digits.
    EXPECT_EQ(CRCHelper::GetCrc32X8(BytesOf("123456789")), "0376e6e7");
    TempFile a(BytesOf("abc"));
    TempFile b(BytesOf("abc"));
    TempFile c(BytesOf("abd"));
    EXPECT_EQ(CRCHelper::GetCrc32FromFileX8(a.path()), "9b73448c");

    int same = 0;
    int diff = 0;
    const auto onSame = [&same] { ++same; };
    const auto onDiff = [&diff] { ++diff; };
    EXPECT_TRUE(CRCHelper::CompareFileCRC(a.path(), 0x9B73448C, onSame, onDiff));
    EXPECT_FALSE(CRCHelper::CompareFileAndFileCRC(a.path(), c.path(), onSame, onDiff));
    // The callbacks are optional; without them the counters below stay at one each.
    EXPECT_TRUE(CRCHelper::CompareFileAndFileCRC(a.path(), b.path()));
    EXPECT_EQ(same, 1);
    EXPECT_EQ(diff, 1);
    // The log line prints checksums in decimal: 2608022668 is 0x9B73448C.
    EXPECT_EQ(CRCHelper::LogConfigCRC(a.path(), b.path()),
              a.path().string() + ":2608022668       " + b.path().string() + ":2608022668");
    // A file that cannot be read must throw, as returning the value for empty input would look
    // like a valid checksum.
    EXPECT_THROW(CRC32::GetCRC32FromFile("/nonexistent/file"), std::runtime_error);
}

// 64 digits make the 32 bytes the cipher demands, and the IV's 32 digits make 16.
// KeyAndIvComeFromTheSettings repeats both as text, so change them together.
const Bytes kKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes kIv = FromHex("000102030405060708090a0b0c0d0e0f");

// Padding always adds 1 to 16 bytes: 16 bytes of input grow to 32, 3 bytes to 16, none to 16, and
// the 43-byte sentence to 48.
TEST(Aes256CBCTest, KnownVectorsFromOpenSsl) {
    const Aes256CBC cipher(kKey, kIv);
    const std::vector<std::pair<Bytes, std::string>> cases{
        // The first block is the published CBC-AES256 example; then the padding block.
        {FromHex("6bc1bee22e409f96e93d7e117393172a"),
         "f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0"},
        {BytesOf("abc"), "83286afe49594ce405a251bdb203750f"},
        {{}, "7e9248e5d829ca7593f0c549db2f5b8c"},
        {BytesOf("The quick brown fox jumps over the lazy dog"),
         "993f48c817946d0ccba1d7c53813cf8441e613d2cb47645dc1825884add9b9c9b0b2a3596ecd601df726bbaa5c087b72"},
    };
    for (const auto& [plain, hex] : cases) {
        // One cipher object serves all cases, so each call has to start again from the configured
        // IV and carry nothing over from the call before.
        EXPECT_EQ(cipher.Encrypt(plain), FromHex(hex)) << hex;
        EXPECT_EQ(cipher.Decrypt(FromHex(hex)), plain) << hex;
    }
}

TEST(Aes256CBCTest, KeyAndIvSizesAreChecked) {
    struct Case {
        std::function<void(Aes256CBC&)> set;
        std::string message;
    };
    // The last case has neither key nor IV, and its message shows that the key is checked first.
    const std::vector<Case> cases{
        {[](Aes256CBC& c) { c.SetKey(Bytes(16)); }, "Aes Key Length: 16 != 32bytes 256bits"},
        {[](Aes256CBC& c) { c.SetKey(std::nullopt); }, "Aes Key null"},
        {[](Aes256CBC& c) { c.SetIV(Bytes(32)); }, "Aes IV Length: 32 != 16bytes 128bits"},
        {[](Aes256CBC& c) { c.SetIV(std::nullopt); }, "Aes IV null"},
        {[](Aes256CBC& c) { c.Encrypt(BytesOf("x")); }, "Aes Key null"},
    };
    for (const auto& c : cases) {
        // A new cipher per case, so no key or IV from an earlier case can hide an error.
        Aes256CBC cipher;
        try {
            c.set(cipher);
            // Reached only if the call throws nothing; an exception of another type leaves the
            // loop and fails the test.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // A key of the wrong length must not be kept after it was refused.
        EXPECT_FALSE(cipher.Key());
    }
}

TEST(Aes256CBCTest, TamperedDataDoesNotDecryptQuietly) {
    const Aes256CBC cipher(kKey, kIv);
    Bytes sealed = cipher.Encrypt(BytesOf("abc"));
    // The text fits in one block, so changing one bit scrambles all of it on decryption, including
    // the padding that Decrypt checks. Key, IV and text are fixed, so the outcome is the same on
    // each run.
    sealed.back() ^= 0x01;
    EXPECT_THROW(cipher.Decrypt(sealed), std::runtime_error);
    // Five bytes are not a whole number of 16-byte blocks.
    EXPECT_THROW(cipher.Decrypt(BytesOf("short")), std::runtime_error);
}

TEST(Aes256CBCTest, KeyAndIvComeFromTheSettings) {
    engine::Settings settings("AESTEST_");
    EXPECT_FALSE(Aes256CBC::FromSettings(settings).Key());  // nothing built in

    settings.set(Aes256CBC::kKeySetting, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    settings.set(Aes256CBC::kIvSetting, "000102030405060708090a0b0c0d0e0f");
    const Aes256CBC cipher = Aes256CBC::FromSettings(settings);
    EXPECT_EQ(cipher.Key(), kKey);
    EXPECT_EQ(cipher.IV(), kIv);

    // Capturing starts after the good settings were loaded, so the messages below belong to the
    // bad ones.
    engine::LogCapture log;
    // Two different failures: "00ff" is proper hex but only 2 bytes long, while "zz" is not hex at
    // all. FromSettings logs both and leaves the fields unset instead of throwing like SetKey and
    // SetIV.
    settings.set(Aes256CBC::kKeySetting, "00ff");
    settings.set(Aes256CBC::kIvSetting, "zz");
    const Aes256CBC bad = Aes256CBC::FromSettings(settings);
    EXPECT_FALSE(bad.Key());
    EXPECT_FALSE(bad.IV());
    EXPECT_TRUE(log.contains("Aes Key Length: 2 != 32bytes 256bits"));
    EXPECT_TRUE(log.contains("crypto.aes_iv"));
    // The log never shows the key itself.
    EXPECT_FALSE(log.contains("00ff"));
}

TEST(ClientDataPropertyTest, CountersByIndex) {
    ClientData::Property property;
    EXPECT_EQ(property.UpdateValue<int>(3, 2), 2);
    EXPECT_EQ(property.GetValue<int>(3), 2);
    EXPECT_EQ(property.epic, 2);
    // Index 5 lies past the last counter: nothing is stored and the result is 0.
    EXPECT_EQ(property.UpdateValue<int>(5, 2), 0);
    EXPECT_EQ(property.GetValue<int>(5), 0);
    // Counters hold whole numbers, so 4.7 is cut to 4 and reads back as 4.0 even when asked for as
    // a double.
    property.SetValue<float>(1, 4.7f);
    EXPECT_EQ(property.normal, 4);
    EXPECT_EQ(property.GetValue<double>(1), 4.0);
    property.SetValue<int>(0, 9);
    // Index 0 is ignored as well: the sum is still normal 4 plus epic 2, without the 9.
    EXPECT_EQ(property.normal + property.rare + property.epic + property.legend, 6);
}

TEST(GameConfigTest, FixedValuesAndPaths) {
    EXPECT_FALSE(GameConfig::IsTestMode);
    EXPECT_FALSE(GameConfig::DevelopMode());
    EXPECT_FALSE(GameConfig::CloudCheck());
    EXPECT_FALSE(GameConfig::GameUrlConfig());
    EXPECT_EQ(GameConfig::gameConfigPath().filename(), "GameConfig.txt");
    EXPECT_EQ(ILConfig::ILDevelopFilePath(), "");
    // The raw string keeps the backslashes as they are; in a plain literal they would start
    // escapes such as \0.
    EXPECT_TRUE(ILConfig::ILDevelopBindingCodePath().ends_with(
        R"(\0A2_Scripts\Framework\Modules\HotfixModule\ILRuntime\Generated)"));
    EXPECT_FALSE(GameConfig::LocalUrl().empty());
}

using MainThreadQueueTest = enginetest::EngineFixture;

TEST_F(MainThreadQueueTest, ThreadManagerRunsPostsFromAnyThreadOnTheMainThread) {
    // An action posted before Init is discarded, not saved up; if it were kept, the step below
    // would run it and fail the test.
    ThreadManager::PostAction([] { FAIL() << "dropped: no manager yet"; });
    bool finished = false;
    ThreadManager::Init([&finished] { finished = true; });
    // A second Init must not add another manager, which the count below confirms. The first one's
    // callback has run by the time Init returns.
    ThreadManager::Init();
    EXPECT_TRUE(finished);
    EXPECT_EQ(engine::SceneManager::findObjectsOfType<ThreadManager>().size(), 1u);

    std::atomic<int> ran{0};
    // Needs no lock as long as the actions all run on one thread, which is the very thing under
    // test.
    std::vector<std::thread::id> threads;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                ThreadManager::PostAction([&] {
                    ++ran;
                    threads.push_back(std::this_thread::get_id());
                });
            }
        });
    }
    // Joining first guarantees that all 4 * 100 actions are queued before the check that none has
    // run.
    for (auto& poster : posters) poster.join();
    EXPECT_EQ(ran, 0);  // nothing runs inside the posting threads
    // A single step has to empty the whole queue.
    runner.step();
    EXPECT_EQ(ran, 400);
    for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadQueueTest, LoomRunsDelayedActionsInTheFirstFrameDue) {
    std::vector<double> ranAt;
    // The -1 marks the action without delay, so it cannot be confused with a recorded time.
    Loom::QueueOnMainThread([&ranAt] { ranAt.push_back(-1); });
    Loom::QueueOnMainThread([&ranAt] { ranAt.push_back(engine::Time::timeAsDouble()); }, 0.5f);
    // Queueing alone has created the Loom; no Init call is needed.
    ASSERT_NE(Loom::Current(), nullptr);
    runner.step();
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_EQ(ranAt[0], -1);
    // Limited to 60 frames, so an action that never comes fails the test instead of hanging it.
    for (int i = 0; i < 60 && ranAt.size() < 2; ++i) runner.step();
    ASSERT_EQ(ranAt.size(), 2u);
    EXPECT_GE(ranAt[1], 0.5);
    // At most one frame late; the extra 1 % allows for rounding in the summed frame times.
    EXPECT_LT(ranAt[1], 0.5 + engine::HeadlessRunner::kStep * 1.01);
}

TEST_F(MainThreadQueueTest, LoomRunsAtMostEightJobsAtOnce) {
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::atomic<int> done{0};
    engine::LogCapture log;
    for (int i = 0; i < 20; ++i) {
        Loom::RunAsync([&, i] {
            const int now = ++running;
            // Raises peak to now unless it is already higher. When another job gets in first, the
            // failed exchange reloads seen: with now at 5 and peak just raised to 6, the loop ends
            // without writing.
            for (int seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
            }
            // Keeps jobs alive long enough to overlap; without it the peak might never reach 2.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --running;
            ++done;
            // Thrown after the counters are updated, so the wait below still reaches 20. That wait
            // also needs numThreads at zero, because done rises before the job has ended and its
            // error has been logged.
            if (i == 3) throw std::runtime_error("job three");
        });
    }
    while (done < 20 || Loom::numThreads() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_LE(peak, Loom::maxThreads);
    EXPECT_GE(peak, 2);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "job three"));

    std::atomic<bool> posted{false};
    // Queues from a thread that is gone before the action runs; posted belongs to the test body,
    // so the reference stays valid. The delay is about 6 frames, well inside the limit of 20.
    std::thread([&posted] { Loom::QueueOnMainThread([&posted] { posted = true; }, 0.1f); }).join();
    for (int i = 0; i < 20 && !posted; ++i) runner.step();
    EXPECT_TRUE(posted);
}

TEST_F(MainThreadQueueTest, MathTestTurnsByTheClockwiseAngle) {
    // The result serves as a z rotation that turns the up axis to the given direction: left needs
    // 90, and straight up gives 360, not 0.
    EXPECT_NEAR(MathTest::Angle({0, 1}), 360.0f, 1e-4f);
    EXPECT_NEAR(MathTest::Angle({-1, 0}), 90.0f, 1e-4f);
    // The probe vector points 30.963757 degrees to the right of up, which makes 329.036243.
    EXPECT_NEAR(MathTest::Angle(MathTest::kProbe), 360.0f - 30.963757f, 1e-3f);

    engine::LogCapture log;
    auto& target = engine::SceneObject::create("go1");
    auto& test = engine::SceneObject::create("MathTest").addComponent<MathTest>();
    // Has to be set before the step, in which the component turns this transform and logs the
    // angle.
    test.go1 = &target.transform();
    runner.step();
    EXPECT_NEAR(target.transform().eulerAngles().z, 329.03625f, 1e-3f);
    EXPECT_TRUE(log.contains("329.03"));
}

}  // namespace
}  // namespace game
