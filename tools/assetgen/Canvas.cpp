/*
 * Holds an image as float RGBA pixels with straight alpha, composites onto it and moves it to and
 * from PNG files through SDL. Single pixels and whole canvases are laid over earlier content by
 * blend, while scaling and loading fill a fresh canvas directly. The sdf functions give signed
 * distances, negative inside a shape, and its point builders return the flat x, y list that
 * polygon reads. Colours run from 0 to 1 and become bytes only when saved.
 */
#include "tools/assetgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

namespace assetgen {

namespace {

// Needs two hex digits at the position, since stoi throws on other text; parseColor checks this
// beforehand.
float channel(std::string_view hex, std::size_t at) {
    return static_cast<float>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)) / 255.0f;
}

// Clamps before the cast, since a value above 1 would not fit a byte. Rounding makes this the
// exact inverse of channel: 128 / 255 comes back as 128.
std::uint8_t byteOf(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Rgba parseColor(std::string_view hex) {
    const bool valid = (hex.size() == 7 || hex.size() == 9) && hex[0] == '#' &&
                       hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
    // Malformed text gives opaque magenta, so a bad colour shows in the image and does not throw.
    if (!valid) return {1, 0, 1, 1};
    // "#336699" gives 0.2, 0.4, 0.6 and, without a fourth pair, alpha 1.
    return {channel(hex, 1), channel(hex, 3), channel(hex, 5), hex.size() == 9 ? channel(hex, 7) : 1.0f};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white target takes c's own alpha, so the mix changes the colour and leaves the opacity
// alone. darken does the same towards black.
Rgba lighten(Rgba c, float amount) {
    return mix(c, {1, 1, 1, c.a}, amount);
}
Rgba darken(Rgba c, float amount) {
    return mix(c, {0, 0, 0, c.a}, amount);
}
Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0}),
      clip_{0, 0, width, height} {}

// Source-over compositing, with coverage scaling the colour's alpha. Pixels outside the canvas are
// ignored, so shapes may hang over its edge.
void Canvas::blend(int x, int y, Rgba color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    const float outA = sa + dst.a * (1 - sa);
    // Both pixels are fully transparent here, and the division by outA below would be by zero.
    if (outA <= 0) return;
    // Dividing by outA returns the sum to straight alpha. Half-opaque red on an empty pixel gives
    // (1 * 0.5 + 0) / 0.5 = 1, so it stays pure red at alpha 0.5.
    const auto over = [&](float s, float d) { return (s * sa + d * dst.a * (1 - sa)) / outA; };
    dst = {over(color.r, dst.r), over(color.g, dst.g), over(color.b, dst.b), outA};
}

void Canvas::draw(const Canvas& source, int x, int y, float opacity) {
    for (int sy = 0; sy < source.height_; ++sy) {
        for (int sx = 0; sx < source.width_; ++sx) {
            const Rgba& c = source.at(sx, sy);
            if (c.a > 0) blend(x + sx, y + sy, c, opacity);
        }
    }
}

// Averages the block of source pixels under each target pixel. From 4 wide to 2, target 1 covers
// source 2 and 3. Both sizes must be above zero.
Canvas Canvas::scaled(int width, int height) const {
    Canvas out(width, height);
    const float fx = static_cast<float>(width_) / static_cast<float>(width);
    const float fy = static_cast<float>(height_) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lower bound of x0 + 1 keeps at least one source pixel in the block when
            // enlarging, where a step can be shorter than a pixel.
            const int x0 = static_cast<int>(x * fx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * fx));
            const int y0 = static_cast<int>(y * fy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * fy));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < std::min(y1, height_); ++sy) {
                for (int sx = x0; sx < std::min(x1, width_); ++sx) {
                    const Rgba& c = at(sx, sy);
                    // Weighting by alpha keeps the black of empty pixels out of the colour: opaque
                    // white beside an empty pixel averages to white at alpha 0.5, not to grey.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                    ++n;
                }
            }
            if (n && a > 0)
                out.pixels_[static_cast<std::size_t>(y) * width + x] = {r / a, g / a, b / a, a / n};
        }
    }
    return out;
}

bool Canvas::savePng(const std::filesystem::path& file, std::string& error) const {
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        bytes[i * 4] = byteOf(pixels_[i].r);
        bytes[i * 4 + 1] = byteOf(pixels_[i].g);
        bytes[i * 4 + 2] = byteOf(pixels_[i].b);
        bytes[i * 4 + 3] = byteOf(pixels_[i].a);
    }
    // The surface uses the vector's memory without copying it, so bytes has to outlive the
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32, width_ * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    std::error_code ec;
    // The error code is not looked at, because a missing folder makes the save below fail and
    // report the error.
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

bool Canvas::loadPng(const std::filesystem::path& file, Canvas& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes lie in memory as r, g, b, a on any machine, whatever format the file
    // had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    // Only replaced once both SDL steps have succeeded, so a failed load leaves out as it was.
    out = Canvas(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so the step is pitch and not width times 4.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            out.pixels_[static_cast<std::size_t>(y) * rgba->w + x] = {
                row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f,
                row[x * 4 + 3] / 255.0f};
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

namespace sdf {

float circle(float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
}

// Measures to a box shrunk by radius, then takes radius off again, which rounds the corners. With
// half sizes 10 and radius 3, a point 12 to the right of the centre has qx 5 and lies 5 - 3 = 2
// outside.
float roundBox(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::abs(px - cx) - halfW + radius;
    const float qy = std::abs(py - cy) - halfH + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float segment(float px, float py, float ax, float ay, float bx, float by, float radius) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // t is the nearest point along the line, held between its ends. A segment of no length uses t
    // = 0 and acts as a circle.
    const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) - radius;
}

float polygon(float px, float py, const std::vector<float>& v) {
    const std::size_t n = v.size() / 2;
    float d = 1e30f;
    bool inside = false;
    // j starts at the last corner, so the outline closes without repeating the first. An empty
    // list skips the loop and returns 1e30, far outside.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
        const float ex = xj - xi, ey = yj - yi;
        const float wx = px - xi, wy = py - yi;
        const float len2 = ex * ex + ey * ey;
        const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        // Each edge crossed to the right of the point flips inside. The first test also rules out
        // level edges, where yj - yi would be zero.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -d : d;
}

// The first corner lies at angle rotation. Rows count downwards, so a quarter turn below zero
// points up and growing angles run clockwise.
std::vector<float> regularPolygon(float cx, float cy, float r, int sides, float rotation) {
    std::vector<float> points;
    for (int i = 0; i < sides; ++i) {
        const float a = rotation + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back(cx + r * std::cos(a));
        points.push_back(cy + r * std::sin(a));
    }
    return points;
}

std::vector<float> star(float cx, float cy, float outer, float inner, int count, float rotation) {
    std::vector<float> points;
    // Outer and inner corners take turns, half a point apart: 5 points make 10 corners, 36 degrees
    // from each other.
    for (int i = 0; i < count * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = rotation + 3.14159265f * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(cx + r * std::cos(a));
        points.push_back(cy + r * std::sin(a));
    }
    return points;
}

}  // namespace sdf

// 32-bit FNV-1a, which gives the same number on every run and platform, a thing std::hash does not
// promise.
std::uint32_t hashText(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed and change
        // the hash.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace assetgen
