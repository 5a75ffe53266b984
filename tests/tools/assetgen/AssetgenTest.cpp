// The asset generator: the same manifest always gives the same files, a bad
// entry is reported by its path without stopping the others, and the sounds
// have the lengths the game expects (music loops of whole bars).

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace {

// The painter is built on the first call and shared by the tests until the process ends, so the
// font files are not opened anew for each entry.
TextPainter& fonts() {
    static TextPainter painter({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
    return painter;
}

// The process id in the name keeps test runs side by side apart. Two objects in one process would
// share a folder, and the first to go would delete the other's files, so only one may live at a
// time.
class TempDir {
public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Compares floats exactly, since repeated painting has to give identical values and not merely
// close ones. The size check comes first because b is read at a's coordinates.
bool samePixels(const Canvas& a, const Canvas& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.at(x, y), q = b.at(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    }
    return true;
}

TEST(Assetgen, PaintingTheSameEntryTwiceGivesTheSamePixels) {
    const auto entries = nlohmann::json::parse(R"([
        {"path": "Icons/X", "kind": "badge", "shape": "hexagon", "color": "#336699", "glyph": "★", "label": "X1"},
        {"path": "Maps/X", "kind": "ground", "size": [64, 64], "pattern": "lava"},
        {"path": "Sheets/X", "kind": "animation", "columns": 3, "rows": 2, "cell": 32, "style": "splash"},
        {"path": "Fx/X", "kind": "effect", "style": "burst", "size": [48, 48]}])");
    for (const auto& entry : entries) {
        const auto first = paint(entry, fonts()), second = paint(entry, fonts());
        // Must stop the test here, as an empty result may not be dereferenced below.
        ASSERT_TRUE(first && second) << entry["path"];
        EXPECT_TRUE(samePixels(*first, *second)) << entry["path"];
    }
    const Canvas sheet = *paint(entries[2], fonts());
    // 3 columns of 32 pixels make 96, and 2 rows make 64.
    EXPECT_EQ(sheet.width(), 96);
    EXPECT_EQ(sheet.height(), 64);
}

TEST(Assetgen, ABadEntryIsReportedByItsPathAndTheOthersAreStillWritten) {
    TempDir dir;
    // The bad entry stands between two good ones, so the sound after it proves that the run went
    // on.
    const auto manifest = nlohmann::json::parse(R"({"entries": [
        {"path": "Icons/Good", "kind": "badge", "size": [32, 32]},
        {"path": "Icons/Odd", "kind": "hologram"},
        {"path": "Sounds/beep", "kind": "sound", "voice": "click", "length": 0.05}]})");
    const Outcome outcome = generate(manifest, dir.path(), fonts());
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors[0], "Icons/Odd: unknown kind \"hologram\"");
    EXPECT_EQ(outcome.images, 1);
    EXPECT_EQ(outcome.sounds, 1);
    Canvas loaded(1, 1);
    std::string error;
    ASSERT_TRUE(Canvas::loadPng(dir.path() / "Icons/Good.png", loaded, error)) << error;
    EXPECT_EQ(loaded.width(), 32);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "Sounds/beep.wav"));
}

TEST(Assetgen, MusicLoopsAreWholeBarsAndEffectsFitTheirLength) {
    // 8 bars of 4 beats at the battle's 132 beats a minute.
    const Samples battle = synthMusic(nlohmann::json{{"mood", "battle"}, {"bars", 8}});
    // 32 beats at 132 a minute last about 14.55 seconds. The cast drops the last partial sample,
    // as the generator must do for the sizes to match.
    EXPECT_EQ(battle.size(), static_cast<std::size_t>(8 * 4 * 60.0f / 132 * kSampleRate));
    const Samples click = synthEffect(nlohmann::json{{"voice", "click"}, {"length", 0.1}});
    // The effect runs 0.02 seconds past the requested 0.1, with 5 milliseconds of tolerance.
    EXPECT_NEAR(static_cast<double>(click.size()) / kSampleRate, 0.12, 0.005);
    float peak = 0;
    for (const float v : battle) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);

    TempDir dir;
    std::string error;
    ASSERT_TRUE(writeWav(dir.path() / "loop.wav", battle, error)) << error;
    // A plain PCM WAV header takes 44 bytes, followed by 2 bytes for each 16-bit mono sample.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "loop.wav"), 44 + battle.size() * 2);
}

}  // namespace
}  // namespace assetgen
