/*
 * Hands out one open font per pixel size, opened on first request from the first file in the list
 * that works and kept until setFiles() or program exit. Measuring and line heights go through the
 * same get(), so they share its cache and its clamped sizes. When no font is available they return
 * zeros.
 */
#include "engine/gfx/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

struct FontState {
    std::vector<std::filesystem::path> files{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    std::map<int, TTF_Font*> open;
    bool reportedMissing = false;

    ~FontState() { closeAll(); }
    void closeAll() {
        for (auto& [size, font] : open) {
            if (font) TTF_CloseFont(font);
        }
        open.clear();
    }
};

// Fonts are used from the main thread only.
FontState& state() {
    static FontState s;
    return s;
}

bool ttfReady() {
    // The result of the one TTF_Init() call is kept, so a failure is not retried.
    static const bool ready = TTF_Init() == 0;
    return ready;
}

TTF_Font* openFirst(const std::vector<std::filesystem::path>& files, int size) {
    for (const auto& file : files) {
        if (TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, 0)) return font;
    }
    return nullptr;
}

}  // namespace

TTF_Font* Fonts::get(int pixelSize) {
    if (!ttfReady()) return nullptr;
    FontState& s = state();
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = s.open.find(pixelSize); it != s.open.end()) return it->second;
    TTF_Font* font = openFirst(s.files, pixelSize);
    if (!font && !s.reportedMissing) {
        s.reportedMissing = true;
        Log::error("no font file could be opened; texts will not be drawn");
    }
    // A failed open is stored as null too, so later requests for that size do not try the files
    // again.
    s.open.emplace(pixelSize, font);
    return font;
}

Vec2 Fonts::measure(std::string_view utf8, int pixelSize) {
    TTF_Font* font = get(pixelSize);
    if (!font || utf8.empty()) return {};
    int w = 0, h = 0;
    // TTF_SizeUTF8() needs a terminating null, which a string_view does not promise.
    const std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

int Fonts::lineHeight(int pixelSize) {
    TTF_Font* font = get(pixelSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

void Fonts::setFiles(std::vector<std::filesystem::path> files) {
    FontState& s = state();
    // Pointers handed out earlier by get() dangle from here on.
    s.closeAll();
    s.files = std::move(files);
    s.reportedMissing = false;
}

const std::vector<std::filesystem::path>& Fonts::files() {
    return state().files;
}

}  // namespace engine
