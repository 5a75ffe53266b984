/*
 * Turns a JSON manifest into asset files and then into one summary picture. In generate, several
 * threads claim entry numbers from an atomic counter; for each, make works out the file name,
 * picks the sound synthesiser or the painter table by the entry's kind, and writes the result.
 * Failures travel as strings, empty meaning success, and are tallied once the threads have joined.
 * writeContactSheet reads the PNG files back from disk, so it has to run after they have been
 * written.
 */
#include "tools/assetgen/Generator.h"

#include <atomic>
#include <map>
#include <thread>

#include "tools/assetgen/Painters.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace {

// The first caller builds this static table; C++ runs that initialisation once even when several
// workers arrive together, and afterwards the table is read without a lock.
const std::map<std::string, Canvas (*)(const Entry&, TextPainter&)>& painters() {
    static const std::map<std::string, Canvas (*)(const Entry&, TextPainter&)> table = {
        {"badge", paintBadge},       {"character", paintCharacter},
        {"effect", paintEffect},     {"ground", paintGround},
        {"scene", paintScene},       {"enemy_atlas", paintEnemyAtlas},
        {"digits", paintDigitSheet}, {"animation", paintAnimationSheet},
    };
    return table;
}

// A missing kind becomes an empty string, which is neither a sound nor in the painter table and so
// ends as an unknown kind. A kind that is not a string makes value() throw, which make turns into
// an error text.
std::string kindOf(const nlohmann::json& entry) {
    return entry.value("kind", std::string());
}

}  // namespace

bool isSound(const nlohmann::json& entry) {
    const std::string kind = kindOf(entry);
    return kind == "sound" || kind == "music";
}

std::filesystem::path fileOf(const nlohmann::json& entry) {
    // The extension is appended to the text, so a dot inside the path survives: "a/b.c" gives
    // "a/b.c.png".
    return entry.value("path", std::string()) + (isSound(entry) ? ".wav" : ".png");
}

std::optional<Canvas> paint(const nlohmann::json& entry, TextPainter& text) {
    const auto it = painters().find(kindOf(entry));
    if (it == painters().end()) return std::nullopt;
    return it->second(entry, text);
}

namespace {

// Writes one entry's file; the error text, empty on success.
std::string make(const nlohmann::json& entry, const std::filesystem::path& assets, TextPainter& text) {
    std::string error;
    // An exception that leaves a thread's function ends the whole program, so it is turned into
    // this entry's error text here and the other entries carry on.
    try {
        const std::filesystem::path file = assets / fileOf(entry);
        if (isSound(entry)) {
            const Samples samples = kindOf(entry) == "music" ? synthMusic(entry) : synthEffect(entry);
            writeWav(file, samples, error);
        } else if (auto picture = paint(entry, text)) {
            picture->savePng(file, error);
        } else {
            error = "unknown kind \"" + kindOf(entry) + "\"";
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    return error;
}

}  // namespace

Outcome generate(const nlohmann::json& manifest, const std::filesystem::path& assets, TextPainter& text) {
    const auto& entries = manifest.at("entries");
    // One slot per entry, sized before the threads start. A worker writes just the slots it
    // claimed, so no lock is needed, but the vector must not be resized while they run.
    std::vector<std::string> errors(entries.size());
    // The entries are independent: draw them on every core, then report in manifest order.
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < entries.size(); i = next++)
            errors[i] = make(entries[i], assets, text);
    };
    // hardware_concurrency may return 0 when the count is unknown, and one worker is still needed
    // then.
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) worker = std::thread(work);
    // Joining also makes the workers' writes to errors visible to the loop below.
    for (auto& worker : workers) worker.join();
    Outcome outcome;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!errors[i].empty()) {
            outcome.errors.push_back(entries[i].value("path", std::string()) + ": " + errors[i]);
        } else if (isSound(entries[i])) {
            ++outcome.sounds;
        } else {
            ++outcome.images;
        }
    }
    return outcome;
}

namespace {

constexpr int kTile = 128;  // one picture and its caption
constexpr int kPicture = 100;
constexpr int kColumns = 14;
constexpr int kMargin = 16;
constexpr int kTitle = 40;

// A section collects the pictures whose path starts with one of its prefixes; a path that matches
// no section stays off the sheet.
struct Section {
    std::string title;
    std::vector<std::string> prefixes;
    bool wide = false;  // sheets and maps: fewer, larger tiles
};

// Keeps the proportions: a 128x160 picture in a box of 100 is scaled by 0.625 to 80x100. Smaller
// pictures are enlarged, and a very thin one keeps at least one pixel.
Canvas fitted(const Canvas& picture, int box) {
    const float scale =
        std::min(static_cast<float>(box) / picture.width(), static_cast<float>(box) / picture.height());
    return picture.scaled(std::max(1, static_cast<int>(picture.width() * scale)),
                          std::max(1, static_cast<int>(picture.height() * scale)));
}

}  // namespace

bool writeContactSheet(const nlohmann::json& manifest, const std::filesystem::path& assets,
                       const std::filesystem::path& out, TextPainter& text, std::string& error) {
    const std::vector<Section> sections = {
        {"Weapons, buffs, heroes and gear (Icons/)", {"Icons/"}},
        {"Items and interface (Sprite/)", {"Sprite/"}},
        {"Heroes, bosses and traps", {"Heroes/", "Boss/", "Traps/"}},
        {"Effects (Fx/)", {"Fx/"}},
        {"Chapters (MapIcon/)", {"MapIcon/"}},
        {"Maps and sprite sheets", {"Maps/", "Sheets/"}, true},
    };
    std::vector<std::pair<const Section*, std::vector<std::string>>> groups;
    for (const auto& section : sections) {
        std::vector<std::string> paths;
        for (const auto& entry : manifest.at("entries")) {
            const std::string path = entry.value("path", std::string());
            if (isSound(entry)) continue;
            for (const auto& prefix : section.prefixes) {
                if (path.rfind(prefix, 0) == 0) paths.push_back(path);
            }
        }
        groups.emplace_back(&section, std::move(paths));
    }
    // This sum must match the way y advances in the drawing loop below. Rows round up, so 15 plain
    // pictures at 14 per row need (15 + 13) / 14 = 2 rows, and the section takes 40 + 2 * 128 + 16
    // = 312 pixels. An empty section still takes its title and margin.
    int height = kMargin;
    for (const auto& [section, paths] : groups) {
        const int per = section->wide ? kColumns / 2 : kColumns;
        const int tile = section->wide ? kTile * 2 : kTile;
        height += kTitle + static_cast<int>((paths.size() + per - 1) / per) * tile + kMargin;
    }
    const int width = kMargin * 2 + kColumns * kTile;
    Canvas sheet(width, height);
    sheet.fillColor(
        [&](float px, float py) {
            return sdf::roundBox(px, py, width / 2.0f, height / 2.0f, width / 2.0f, height / 2.0f, 0);
        },
        parseColor("#1B2233"));
    int y = kMargin;
    for (const auto& [section, paths] : groups) {
        text.draw(sheet, section->title, kMargin, static_cast<float>(y), width - 2.0f * kMargin,
                  kTitle - 8.0f, parseColor("#FFD54F"), {0, 0, 0, 0}, 0, 28);
        y += kTitle;
        const int per = section->wide ? kColumns / 2 : kColumns;
        const int tile = section->wide ? kTile * 2 : kTile;
        const int picture = section->wide ? kPicture * 2 + 40 : kPicture;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const int tx = kMargin + static_cast<int>(i % per) * tile;
            const int ty = y + static_cast<int>(i / per) * tile;
            sheet.fill(
                tx, ty, tx + tile, ty + tile,
                [&](float px, float py) {
                    return sdf::roundBox(px, py, tx + tile / 2.0f, ty + tile / 2.0f, tile / 2.0f - 3,
                                         tile / 2.0f - 3, 8);
                },
                [](float, float) { return parseColor("#2A3550"); });
            Canvas loaded(1, 1);
            // One picture that cannot be loaded abandons the sheet, and nothing is written to out.
            if (!Canvas::loadPng(assets / (paths[i] + ".png"), loaded, error)) return false;
            const Canvas small = fitted(loaded, picture);
            // Centred across the tile, and down it in the height left after 22 pixels are set
            // aside for the caption.
            sheet.draw(small, tx + (tile - small.width()) / 2, ty + (tile - 22 - small.height()) / 2 + 2);
            // Drops the first folder, so "Icons/W001A" is captioned "W001A". The prefixes above
            // all end in a slash, so one is found.
            const std::string name = paths[i].substr(paths[i].find('/') + 1);
            text.draw(sheet, name, tx + 4.0f, ty + tile - 24.0f, tile - 8.0f, 18, parseColor("#CFD8DC"),
                      {0, 0, 0, 0}, 0, 15);
        }
        y += static_cast<int>((paths.size() + per - 1) / per) * tile + kMargin;
    }
    return sheet.savePng(out, error);
}

}  // namespace assetgen
