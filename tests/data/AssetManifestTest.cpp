// The asset manifest against the build: every entry was made, every picture,
// clip, map and effect that the tables or the game name by path is in it, and
// the sprite sheets have the grids the battle cuts them by.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/data/TabManager.h"
#include "engine/res/Resources.h"
#include "tests/data/DataChecks.h"

namespace game::datacheck {
namespace {

// The manifest is read from the source tree, but the made assets lie under the build's binary
// directory, so these tests need the assets to be built first.
const std::filesystem::path kAssets = GAME_BINARY_DIR "/assets";

// A file that cannot be opened leaves the stream in a failed state, and parse then throws instead
// of returning an empty document, so a missing manifest fails the suite's setup.
nlohmann::json readManifest() {
    std::ifstream in(GAME_SOURCE_DIR "/data/assets/manifest.json");
    return nlohmann::json::parse(in);
}

// An entry without a kind gets the empty string and so counts as a picture, which sends it down
// the PNG branch.
bool isSound(const nlohmann::json& entry) {
    const std::string kind = entry.value("kind", std::string());
    return kind == "sound" || kind == "music";
}

// PNG stores its integers with the highest byte first: the bytes 00 00 02 00 give 512. The cast to
// unsigned char keeps a byte of 0x80 or more from being sign-extended over the bits already
// gathered. The caller must make sure that four bytes follow the offset.
std::uint32_t bigEndian(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
// WAV headers store the lowest byte first, so the loop takes the bytes from last to first: 22 56
// 00 00 gives 0x5622, which is 22050. The index is compared before it is lowered, so the unsigned
// counter ends the loop at 0 without being used below it.
std::uint32_t littleEndian(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Returns exactly the asked number of bytes or an empty vector. A missing file and one that is too
// short look the same to the callers, who must test for empty before they read at an offset.
std::vector<char> head(const std::filesystem::path& file, std::size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> out(bytes, 0);
    in.read(out.data(), static_cast<std::streamsize>(bytes));
    if (in.gcount() != static_cast<std::streamsize>(bytes)) out.clear();
    return out;
}

// Width and height from the PNG header, or nothing when the file is no PNG.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file) {
    // 24 bytes reach just past the two sizes: an 8-byte signature, 8 bytes of chunk length and
    // type, then the width at 16 and the height at 20.
    const auto b = head(file, 24);
    // The signature's first byte is not a letter, so the comparison starts at the second.
    if (b.empty() || std::string(b.data() + 1, 3) != "PNG") return std::nullopt;
    return std::pair{static_cast<int>(bigEndian(b, 16)), static_cast<int>(bigEndian(b, 20))};
}

// The tables, the manifest and the path set are filled once for the whole suite and shared by its
// tests, so a test must not change them.
class AssetManifest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::setRoot(kAssets);
        TabManager::Reset();
        TabManager::ThreadLoad();
        manifest_ = readManifest();
        // The set folds repeated paths into one, which is what lets the first test find duplicates
        // by comparing its size with the number of entries.
        for (const auto& entry : manifest_.at("entries")) paths_.insert(entry.at("path").get<std::string>());
    }
    static void TearDownTestSuite() { TabManager::Reset(); }

    // Returns the absent paths one per line, or an empty string when there are none. Comparing the
    // result with "" therefore shows all gaps in a single failure.
    static std::string missingFromManifest(const std::set<std::string>& wanted) {
        std::string missing;
        for (const auto& path : wanted) {
            if (!paths_.contains(path)) missing += path + "\n";
        }
        return missing;
    }

    static inline nlohmann::json manifest_;
    static inline std::set<std::string> paths_;
};

TEST_F(AssetManifest, EveryEntryIsBuiltIntoTheAssets) {
    // Without this an empty manifest would pass, because the loop below would have nothing to look
    // at.
    ASSERT_FALSE(paths_.empty());
    EXPECT_EQ(paths_.size(), manifest_.at("entries").size()) << "a path is listed twice";
    for (const auto& entry : manifest_.at("entries")) {
        const std::string path = entry.at("path");
        if (isSound(entry)) {
            // 44 bytes are the plain WAV header with its data chunk directly after the format
            // chunk. The fixed offsets below hold for that layout.
            const auto b = head(kAssets / (path + ".wav"), 44);
            ASSERT_FALSE(b.empty()) << path << ".wav is missing";
            // Bytes 4 to 7 hold a length that differs from file to file, so the two tags around it
            // are joined and compared.
            EXPECT_EQ(std::string(b.data(), 4) + std::string(b.data() + 8, 4), "RIFFWAVE") << path;
            EXPECT_EQ(littleEndian(b, 24), 22050u) << path << ": sample rate";
            // The field at 40 counts bytes of sample data, so the limit is in bytes and not in
            // samples.
            EXPECT_GT(littleEndian(b, 40), 1000u) << path << ": no samples";
        } else {
            const auto size = pngSize(kAssets / (path + ".png"));
            ASSERT_TRUE(size) << path << ".png is missing or no PNG";
            EXPECT_GT(size->first, 0) << path;
        }
    }
}

TEST_F(AssetManifest, EveryResourceTheTablesNameIsInTheManifest) {
    EXPECT_EQ(missingFromManifest(resourcesNamedByTables()), "");
}

TEST_F(AssetManifest, EveryPathTheGameLoadsByNameIsInTheManifest) {
    // These names stand in the game's code and not in a table cell, so resourcesNamedByTables
    // cannot find them. A new path loaded by name has to be added here by hand.
    std::set<std::string> wanted = {
        "Sprite/BG0",           "Sprite/BG2",        "Sprite/Filter_bg1", "Sprite/Filter_bg2",
        "Sprite/gem",           "Sprite/coin",       "Sprite/signin",     "Sprite/active pass",
        "Sprite/function icon", "Icons/GenRoleIcon", "Boss/Boss4State2",  "Boss/Boss4State3",
        "Fx/FX_Flower_1",       "Fx/FX_Flower_2",
    };
    // Adds Sprite/0 to Sprite/9, both ends included.
    for (int digit = 0; digit <= 9; ++digit) wanted.insert("Sprite/" + std::to_string(digit));
    for (int track = 0; track <= 3; ++track) wanted.insert("Sounds/bgm" + std::to_string(track));
    // Names without their folder, which is put in front below. The comparison heeds case, so
    // Fx_Trail and FX_hit must keep their different prefixes.
    for (const char* fx : {"Buff_baolei",
                           "Buff_shuailao",
                           "Buff_zhadan",
                           "Buff_zhiliao",
                           "FX_bianshen",
                           "FX_medbox",
                           "FX_magnet",
                           "FX_hit",
                           "FX_RZ_TY_ZB_random",
                           "FX_RZ_TY_ZB_random_Chip",
                           "Fx_Trail",
                           "FX_feixing_point",
                           "FX_feixing_hong",
                           "FX_feixing_huang",
                           "FX_J006_atkend_1",
                           "FX_J006_atkend_2",
                           "W006_Temp",
                           "UI_J006_atkend_1",
                           "FX_S006_atkend_2",
                           "shandian_X2",
                           "zhuanzhuanqiu_1",
                           "zhuanzhuanqiu_2",
                           "FX_Range_1",
                           "FX_Range_2",
                           "FX_feijian_1",
                           "FX_feijian_2",
                           "liedian_1",
                           "liedian_2",
                           "FX_W006_projectile_1",
                           "FX_W006_projectile_2",
                           "FX_Flower_gj",
                           "FX_W009",
                           "FX_W009_b",
                           "FX_W009_hit",
                           "FX_BossDie",
                           "FX_BossDie2",
                           "FX_BossChu",
                           "FX_Boss4_com",
                           "FX_Boss4_chu",
                           "FX_Boss5_com",
                           "FX_B006_S1_1",
                           "FX_B006_S1_2",
                           "FX_B006_G1_4_Trail",
                           "FX_B006_N1_2",
                           "FX_B006_N1_3",
                           "FX_B007_J1_1",
                           "FX_B007_S1_1_Trail",
                           "FX_B008_J1_1"}) {
        wanted.insert(std::string("Fx/") + fx);
    }
    EXPECT_EQ(missingFromManifest(wanted), "");
}

TEST_F(AssetManifest, SheetsHaveTheGridsTheBattleCutsThemBy) {
    // Material index of the spawner, sheet and grid (columns x rows).
    const std::map<std::string, std::array<int, 3>> grids = {
        {"Sheets/enemy_atlas", {0, 32, 16}},
        {"Sheets/digits", {1, 12, 1}},
        {"Sheets/poison_cloud", {2, 3, 4}},
        {"Sheets/burning_area", {3, 3, 3}},
        {"Sheets/blood_splash", {4, 6, 3}},
        {"Sheets/coin_shower", {5, 3, 3}},
        {"Sheets/gems", {6, 4, 1}},
        {"Sheets/explosion_small", {7, 4, 4}},
        {"Sheets/explosion_big", {8, 4, 4}},
        {"Sheets/flame", {9, 7, 4}},
        {"Sheets/death_explosion", {10, 4, 4}},
    };
    // Collects the material indices of the sheets found. The eleven sheets have eleven different
    // indices, so a smaller set at the end shows that one was absent.
    std::set<int> materials;
    for (const auto& entry : manifest_.at("entries")) {
        const std::string path = entry.at("path");
        const auto it = grids.find(path);
        if (it == grids.end()) continue;
        const auto [material, columns, rows] = it->second;
        // A sheet without a material is entered as -1, which is no index in the grid list, so the
        // comparison below fails for it.
        materials.insert(entry.value("material", -1));
        EXPECT_EQ(entry.value("material", -1), material) << path;
        EXPECT_EQ(entry.value("columns", 0), columns) << path;
        EXPECT_EQ(entry.value("rows", 0), rows) << path;
        const auto size = pngSize(kAssets / (path + ".png"));
        ASSERT_TRUE(size) << path;
        // The cells are cut by whole pixels: a sheet of 7 columns may be 700 wide, with cells of
        // 100, but 701 would leave one pixel over.
        EXPECT_EQ(size->first % columns, 0) << path << ": cells of unequal width";
        EXPECT_EQ(size->second % rows, 0) << path << ": cells of unequal height";
    }
    EXPECT_EQ(materials.size(), grids.size()) << "a sheet is missing from the manifest";
}

}  // namespace
}  // namespace game::datacheck
