// Checks that screen captures show something: each PNG must decode and the
// brightness of its pixels must vary by more than a flat or nearly flat
// screen's. Prints one line per file; exit status 1 when any is blank.
//
//   capture_check FILE.png...

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Standard deviation of the brightness (0..255) below which a capture counts as blank.
constexpr double kMinDeviation = 12;

bool spread(const char* file, double& deviation) {
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    double sum = 0;
    double squares = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            const double brightness = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += brightness;
            squares += brightness * brightness;
        }
    }
    const double count = static_cast<double>(rgba->w) * rgba->h;
    SDL_FreeSurface(rgba);
    if (count <= 0) return false;
    const double mean = sum / count;
    deviation = std::sqrt(std::max(0.0, squares / count - mean * mean));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage: capture_check FILE.png...\n");
        return 2;
    }
    int blank = 0;
    for (int i = 1; i < argc; ++i) {
        double deviation = 0;
        if (!spread(argv[i], deviation)) {
            std::printf("%s: cannot read it: %s\n", argv[i], IMG_GetError());
            ++blank;
        } else if (deviation < kMinDeviation) {
            std::printf("%s: blank (brightness deviation %.1f)\n", argv[i], deviation);
            ++blank;
        } else {
            std::printf("%s: shows something (brightness deviation %.1f)\n", argv[i], deviation);
        }
    }
    return blank == 0 ? 0 : 1;
}
