// assetgen <manifest.json> <asset folder> [--contact-sheet <file.png>]
// Draws every picture and synthesises every sound of the manifest into the
// asset folder, then copies the manifest there (the build's stamp). With
// --contact-sheet it instead lays the generated pictures out on one sheet.

#include <cstdio>
#include <fstream>

#include "tools/assetgen/Generator.h"

namespace {

// A manifest without "fonts" gives an empty list, and the painter then reports that it is not
// ready.
std::vector<std::filesystem::path> fontsOf(const nlohmann::json& manifest) {
    std::vector<std::filesystem::path> fonts;
    for (const auto& font : manifest.value("fonts", nlohmann::json::array()))
        fonts.emplace_back(font.get<std::string>());
    return fonts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--contact-sheet")) {
        std::fprintf(stderr, "usage: assetgen <manifest.json> <asset folder> [--contact-sheet <file.png>]\n");
        // Wrong usage exits with 2, failures during the work with 1.
        return 2;
    }
    const std::filesystem::path manifestFile = argv[1], assets = argv[2];
    nlohmann::json manifest;
    try {
        std::ifstream in(manifestFile);
        // A file that cannot be opened also ends in the catch below, because parsing an empty
        // stream throws.
        manifest = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s: %s\n", manifestFile.c_str(), e.what());
        return 1;
    }
    assetgen::TextPainter text(fontsOf(manifest));
    // Only a warning: the run goes on.
    if (!text.ready()) std::fprintf(stderr, "assetgen: no font found; pictures are drawn without glyphs\n");
    // This branch returns before generate and the manifest copy, so it leaves the stamp as it was.
    if (argc == 5) {
        std::string error;
        if (!assetgen::writeContactSheet(manifest, assets, argv[4], text, error)) {
            std::fprintf(stderr, "assetgen: contact sheet: %s\n", error.c_str());
            return 1;
        }
        std::printf("assetgen: contact sheet written to %s\n", argv[4]);
        return 0;
    }
    const assetgen::Outcome outcome = assetgen::generate(manifest, assets, text);
    for (const auto& error : outcome.errors) std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    // All errors are printed before leaving, and the manifest is not copied, so a failed run does
    // not renew the stamp.
    if (!outcome.errors.empty()) return 1;
    std::error_code ec;
    // Must stay after generation, as the copy marks the assets as complete. Without
    // overwrite_existing, a second run would fail on the copy left by the first.
    std::filesystem::copy_file(manifestFile, assets / "manifest.json",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: %s\n", ec.message().c_str());
        return 1;
    }
    std::printf("assetgen: %d pictures and %d sounds in %s\n", outcome.images, outcome.sounds,
                assets.c_str());
    return 0;
}
