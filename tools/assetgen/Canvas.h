#pragma once
// An RGBA picture in memory that the painters draw into with anti-aliased
// shapes given as signed distances (negative inside, in pixels).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// "#RRGGBB" or "#RRGGBBAA"; anything else is opaque magenta, so a bad entry shows.
Rgba parseColor(std::string_view hex);
Rgba mix(Rgba a, Rgba b, float t);
Rgba lighten(Rgba c, float amount);
Rgba darken(Rgba c, float amount);
Rgba withAlpha(Rgba c, float a);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Paints `color` over the pixel with the given coverage (source over).
    void blend(int x, int y, Rgba color, float coverage);

    // Fills the shape within the box [x0, x1) x [y0, y1): sdf(px, py) is the
    // signed distance at the pixel centre, paint(px, py) its colour.
    template <class Sdf, class Paint>
    void fill(int x0, int y0, int x1, int y1, Sdf sdf, Paint paint) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, width_), y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float coverage = std::clamp(0.5f - sdf(px, py), 0.0f, 1.0f);
                if (coverage > 0) blend(x, y, paint(px, py), coverage);
            }
        }
    }
    template <class Sdf, class Paint>
    void fill(Sdf sdf, Paint paint) {
        fill(clip_[0], clip_[1], clip_[2], clip_[3], sdf, paint);
    }
    // Limits the shapes drawn without a box to [x0, x1) x [y0, y1), so the
    // cells of a sheet each cost only their own pixels.
    void setClip(int x0, int y0, int x1, int y1) { clip_ = {x0, y0, x1, y1}; }
    void clearClip() { clip_ = {0, 0, width_, height_}; }
    template <class Sdf>
    void fillColor(Sdf sdf, Rgba color) {
        fill(sdf, [color](float, float) { return color; });
    }

    // Composites another canvas with its top-left corner at (x, y).
    void draw(const Canvas& source, int x, int y, float opacity = 1);
    // A copy scaled to the given size (box filter when shrinking).
    Canvas scaled(int width, int height) const;

    bool savePng(const std::filesystem::path& file, std::string& error) const;
    static bool loadPng(const std::filesystem::path& file, Canvas& out, std::string& error);

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
    std::array<int, 4> clip_;
};

// Signed distances in pixels.
namespace sdf {
float circle(float px, float py, float cx, float cy, float r);
float roundBox(float px, float py, float cx, float cy, float halfW, float halfH, float radius);
float segment(float px, float py, float ax, float ay, float bx, float by, float radius);
// A closed polygon of n points (x0, y0, x1, y1, ...).
float polygon(float px, float py, const std::vector<float>& points);
std::vector<float> regularPolygon(float cx, float cy, float r, int sides, float rotation);
std::vector<float> star(float cx, float cy, float outer, float inner, int points, float rotation);
}  // namespace sdf

// A small seeded generator, the same on every machine.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() >> 8) / 16777216.0f; }

private:
    std::uint32_t state_;
};

std::uint32_t hashText(std::string_view text);

}  // namespace assetgen
