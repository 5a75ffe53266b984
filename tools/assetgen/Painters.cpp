/*
 * Paints badges, characters, effects, ground textures and map scenes from the settings of a
 * manifest entry. Each painter reads its settings through the small typed getters, makes a canvas,
 * and lays shapes on it from back to front, so the order of the fills decides what covers what.
 * Shapes are signed distances combined by arithmetic: subtracting grows one, min joins two, max
 * intersects them, and abs minus a half width leaves a band along the edge. Random details are
 * seeded from the entry's path, so a picture comes out the same on each run and changes if its
 * path is renamed.
 */
#include "tools/assetgen/Painters.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// This getter and the two below fall back to the default when the key is absent or holds another
// type. The contains test has to come first, because operator[] on a const JSON object requires
// the key to exist.
std::string textOf(const Entry& e, const char* key, std::string def = "") {
    return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : def;
}
float realOf(const Entry& e, const char* key, float def) {
    return e.contains(key) && e[key].is_number() ? e[key].get<float>() : def;
}
int intOf(const Entry& e, const char* key, int def) {
    // A number written as 3.0 is not an integer to the JSON library, so it yields the default.
    return e.contains(key) && e[key].is_number_integer() ? e[key].get<int>() : def;
}
Rgba colorOf(const Entry& e, const char* key, std::string_view def) {
    // The default covers a missing or non-text value; text that is not a valid colour still goes
    // to parseColor and shows up as its magenta.
    return parseColor(textOf(e, key, std::string(def)));
}
// Anything but an array of exactly two elements gives the default size. An element that is not a
// number throws while being converted to int.
std::pair<int, int> sizeOf(const Entry& e, int w, int h) {
    if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2)
        return {e["size"][0], e["size"][1]};
    return {w, h};
}

// An approximate distance: k is 1 on the outline, and the excess is scaled by the smaller radius.
// It is exact for a circle and along the short axis but too small along the long one: with radii
// 20 and 10, a point 2 pixels beyond the long end gives (1.1 - 1) * 10 = 1. Outlines made by
// subtracting a constant are therefore thicker at the long ends.
float ellipse(float px, float py, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((px - cx) / rx, (py - cy) / ry);
    return (k - 1) * std::min(rx, ry);
}

// The outline of a badge shape, centred, with half sizes hw and hh.
float shapeDistance(const std::string& shape, float px, float py, float cx, float cy, float hw, float hh) {
    // The circle and the regular polygons use the shorter half size, so they keep their
    // proportions on an oblong canvas, while the boxes and the shield stretch with it.
    const float r = std::min(hw, hh);
    if (shape == "circle") return sdf::circle(px, py, cx, cy, r);
    if (shape == "square") return sdf::roundBox(px, py, cx, cy, hw, hh, r * 0.1f);
    if (shape == "hexagon") return sdf::polygon(px, py, sdf::regularPolygon(cx, cy, r, 6, -kPi / 2));
    if (shape == "diamond") return sdf::polygon(px, py, sdf::regularPolygon(cx, cy, r, 4, -kPi / 2));
    if (shape == "star")
        return sdf::polygon(px, py, sdf::star(cx, cy, r, r * 0.55f, 5, -kPi / 2)) - r * 0.04f;
    if (shape == "shield") {
        return sdf::polygon(px, py,
                            {cx - hw, cy - hh, cx + hw, cy - hh, cx + hw, cy + hh * 0.1f, cx, cy + hh,
                             cx - hw, cy + hh * 0.1f}) -
               r * 0.06f;
    }
    if (shape == "pill") return sdf::roundBox(px, py, cx, cy, hw, hh, std::min(hw, hh));
    // A distance this large is outside everywhere, so fills and halo paint nothing.
    if (shape == "none") return 1e9f;
    return sdf::roundBox(px, py, cx, cy, hw, hh, r * 0.36f);  // "rounded"
}

// A soft halo of the given width outside the shape.
template <class Sdf>
void halo(Canvas& c, Sdf distance, float width, Rgba color) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            // Starting one pixel inside the edge lets the halo run under the shape's soft border,
            // so no gap shows once the shape is painted over it. The width must be above zero, as
            // it is divided by below.
            if (d > -1 && d < width) {
                const float k = 1 - std::max(d, 0.0f) / width;
                // Squaring makes the glow fade quickly: halfway out k is 0.5 and a quarter of the
                // strength is left.
                c.blend(x, y, color, k * k * color.a);
            }
        }
    }
}

// Draws a centred row of stars. With count 3 and size 20 the gap is 23, so the centres lie at -23,
// 0 and 23 from the middle. Each star is laid over a darker copy grown by 1.2 pixels, which
// remains as its outline.
void drawStarPips(Canvas& c, int count, float y, float size, Rgba color) {
    const float gap = size * 1.15f;
    const float x0 = c.width() / 2.0f - gap * (count - 1) / 2.0f;
    for (int i = 0; i < count; ++i) {
        const auto pts = sdf::star(x0 + gap * i, y, size * 0.5f, size * 0.24f, 5, -kPi / 2);
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, pts) - 1.2f; },
                    darken(color, 0.6f));
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, pts); }, color);
    }
}

}  // namespace

// Layers from the back: halo, body, gloss, rim, glyph, stars, label. Shape "none" leaves just the
// last three, so a glyph can stand alone.
Canvas paintBadge(const Entry& e, TextPainter& text) {
    const auto [w, h] = sizeOf(e, 128, 128);
    Canvas c(w, h);
    const float s = static_cast<float>(std::min(w, h));
    const bool glow = e.value("glow", false);
    const std::string shape = textOf(e, "shape", "rounded");
    const Rgba base = colorOf(e, "color", "#607D8B");
    const Rgba border = e.contains("border") ? colorOf(e, "border", "#FFFFFF") : darken(base, 0.45f);
    // The glow needs a wider margin because the halo is exactly as wide as the margin and so fades
    // out at the edge of the canvas.
    const float margin = s * (glow ? 0.12f : 0.05f);
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - margin, hh = h / 2.0f - margin;
    const auto outline = [&](float px, float py) { return shapeDistance(shape, px, py, cx, cy, hw, hh); };
    if (glow) halo(c, outline, margin, withAlpha(lighten(border, 0.2f), 0.85f));
    c.fill(outline, [&](float, float py) {
        // Runs from 0 at the top of the shape's box to 1 at its bottom, so the body darkens
        // downwards.
        const float t = std::clamp((py - (cy - hh)) / (2 * hh), 0.0f, 1.0f);
        return mix(lighten(base, 0.28f), darken(base, 0.32f), t);
    });
    if (shape != "none") {
        // Gloss on the upper half, then the rim.
        c.fill(
            [&](float px, float py) {
                // The larger of two distances is their intersection, which keeps the gloss from
                // spilling over the outline.
                return std::max(outline(px, py), ellipse(px, py, cx, cy - hh * 0.55f, hw * 0.8f, hh * 0.45f));
            },
            [](float, float) {
                return Rgba{1, 1, 1, 0.16f};
            });
        const float bw = std::max(2.0f, s * (glow ? 0.07f : 0.055f));
        // Paints the band where the outline distance lies between -bw and 0, so the rim sits
        // wholly inside the shape. On a plain 128-pixel badge bw is 7.04: distances 0 and -7.04
        // both give 3.52 - 3.52 = 0, the two edges of the band.
        c.fillColor([&](float px, float py) { return std::abs(outline(px, py) + bw / 2) - bw / 2; }, border);
    }
    const std::string glyph = textOf(e, "glyph");
    const std::string label = textOf(e, "label");
    const Rgba glyphColor = colorOf(e, "glyphColor", "#FFFFFF");
    const Rgba ink = withAlpha(darken(base, 0.7f), 0.95f);
    // A label takes the lower band, so the glyph shrinks and moves up.
    const float glyphBox = s * realOf(e, "glyphScale", label.empty() ? 0.66f : 0.5f);
    // On a plain 128-pixel badge with a label the glyph box is 64 pixels and moves up by 14.08, so
    // it spans 17.92 to 81.92 and ends above the label, whose band starts at 88.32. A glyphScale
    // in the entry changes the box but not the lift.
    const float lift = label.empty() ? 0 : s * 0.11f;
    if (!glyph.empty()) {
        text.draw(c, glyph, cx - glyphBox / 2, cy - glyphBox / 2 - lift, glyphBox, glyphBox, glyphColor, ink,
                  s * 0.03f);
    }
    if (const int stars = intOf(e, "stars", 0))
        drawStarPips(c, stars, margin + s * 0.1f, s * 0.14f, parseColor("#FFD54F"));
    if (!label.empty()) {
        const float lh = s * 0.24f;
        text.draw(c, label, margin, h - margin - lh - s * 0.02f, w - 2 * margin, lh,
                  colorOf(e, "labelColor", "#FFFFFF"), {0.05f, 0.05f, 0.1f, 0.95f}, s * 0.022f);
    }
    return c;
}

// Style "boss" draws the monster and any other style the small hero, each with its own default
// size. Positions are fractions of the canvas, but outline widths are fixed in pixels, so outlines
// look thinner on larger pictures.
Canvas paintCharacter(const Entry& e, TextPainter& text) {
    const std::string style = textOf(e, "style", "hero");
    const bool boss = style == "boss";
    const auto [w, h] = sizeOf(e, boss ? 256 : 128, boss ? 256 : 160);
    Canvas c(w, h);
    const Rgba base = colorOf(e, "color", "#42A5F5");
    const Rgba accent = colorOf(e, "accent", "#FFEB3B");
    const Rgba ink = darken(base, 0.65f);
    const float W = static_cast<float>(w), H = static_cast<float>(h), cx = W / 2;
    // The ground shadow comes first so that the figure stands on top of it.
    c.fillColor([&](float px, float py) { return ellipse(px, py, cx, H * 0.93f, W * 0.34f, H * 0.045f); },
                {0, 0, 0, 0.35f});
    const auto shade = [&](float top, float bottom, Rgba col) {
        // The returned painter copies top, bottom and col, since these parameters are gone by the
        // time fill calls it. Top and bottom must differ, as their difference is the divisor.
        return [=](float, float py) {
            return mix(lighten(col, 0.25f), darken(col, 0.3f),
                       std::clamp((py - top) / (bottom - top), 0.0f, 1.0f));
        };
    };
    if (!boss) {
        // The feet and hands are painted before the body, which then hides their inner parts: the
        // feet start at 0.76 of the height while the body reaches down to 0.79. The side factor
        // mirrors one set of numbers to left and right.
        for (const float side : {-1.0f, 1.0f}) {
            c.fillColor(
                [&](float px, float py) {
                    return sdf::roundBox(px, py, cx + side * W * 0.12f, H * 0.84f, W * 0.07f, H * 0.08f,
                                         W * 0.05f) -
                           2;
                },
                ink);
            c.fillColor(
                [&](float px, float py) {
                    return sdf::roundBox(px, py, cx + side * W * 0.12f, H * 0.84f, W * 0.07f, H * 0.08f,
                                         W * 0.05f);
                },
                darken(base, 0.35f));
            c.fillColor(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + side * W * 0.31f, H * 0.58f, W * 0.085f) - 2;
                },
                ink);
            c.fillColor(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + side * W * 0.31f, H * 0.58f, W * 0.085f);
                },
                accent);
        }
        const auto body = [&](float px, float py) {
            return sdf::roundBox(px, py, cx, H * 0.6f, W * 0.25f, H * 0.19f, W * 0.17f);
        };
        const auto head = [&](float px, float py) { return sdf::circle(px, py, cx, H * 0.3f, W * 0.23f); };
        // The smaller distance joins body and head into one silhouette, so the ink runs around
        // both without a line across the neck. The head is filled after the body and covers the
        // overlap.
        c.fillColor([&](float px, float py) { return std::min(body(px, py), head(px, py)) - 3; }, ink);
        c.fill(body, shade(H * 0.4f, H * 0.8f, base));
        c.fill(head, shade(H * 0.08f, H * 0.52f, lighten(base, 0.12f)));
        // A dark visor across the face, on which the two bright eyes are placed next.
        c.fillColor(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx, H * 0.31f, W * 0.17f, H * 0.065f, H * 0.05f);
            },
            darken(accent, 0.75f));
        for (const float side : {-1.0f, 1.0f}) {
            c.fillColor(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + side * W * 0.075f, H * 0.31f, W * 0.035f);
                },
                lighten(accent, 0.3f));
        }
        const std::string glyph = textOf(e, "glyph");
        if (!glyph.empty())
            text.draw(c, glyph, cx - W * 0.17f, H * 0.5f, W * 0.34f, H * 0.2f, accent, ink, 1.5f);
        return c;
    }
    // A boss: a spiked hull with horns, two big eyes and its mark on the brow.
    const int spikes = intOf(e, "spikes", 9);
    // Both radii are taken from the width, so the hull keeps its proportions on an oblong canvas
    // and just its centre follows the height.
    const auto hull = sdf::star(cx, H * 0.55f, W * 0.44f, W * 0.34f, spikes, -kPi / 2);
    const auto body = [&](float px, float py) { return sdf::polygon(px, py, hull) - W * 0.03f; };
    // The horns go down before the hull so that it covers their lower ends and they seem to grow
    // out from behind it.
    for (const float side : {-1.0f, 1.0f}) {
        const std::vector<float> horn = {cx + side * W * 0.18f, H * 0.3f, cx + side * W * 0.42f, H * 0.05f,
                                         cx + side * W * 0.3f,  H * 0.34f};
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, horn) - 3; }, ink);
        c.fill([&](float px, float py) { return sdf::polygon(px, py, horn); },
               shade(H * 0.05f, H * 0.35f, accent));
    }
    c.fillColor([&](float px, float py) { return body(px, py) - 4; }, ink);
    c.fill(body, shade(H * 0.15f, H * 0.95f, base));
    for (const float side : {-1.0f, 1.0f}) {
        const float ex = cx + side * W * 0.15f, ey = H * 0.5f;
        c.fillColor([&](float px, float py) { return ellipse(px, py, ex, ey, W * 0.1f, H * 0.085f) - 3; },
                    ink);
        c.fillColor([&](float px, float py) { return ellipse(px, py, ex, ey, W * 0.1f, H * 0.085f); },
                    parseColor("#FFF8E1"));
        c.fillColor(
            [&](float px, float py) {
                // Subtracting the side offset moves both irises and pupils slightly towards the
                // middle, which makes the eyes converge.
                return sdf::circle(px, py, ex - side * W * 0.02f, ey + H * 0.01f, W * 0.045f);
            },
            darken(accent, 0.2f));
        c.fillColor(
            [&](float px, float py) {
                return sdf::circle(px, py, ex - side * W * 0.02f, ey + H * 0.01f, W * 0.02f);
            },
            {0.05f, 0.02f, 0.05f, 1});
    }
    c.fillColor(
        [&](float px, float py) {
            return sdf::roundBox(px, py, cx, H * 0.72f, W * 0.18f, H * 0.04f, H * 0.03f);
        },
        ink);
    // Five teeth 0.065 of the width apart and 0.05 wide leave narrow gaps. They span 0.69 to 0.75
    // of the height, within the mouth's 0.68 to 0.76, so a dark border stays around them.
    for (int i = -2; i <= 2; ++i) {
        const float tx = cx + i * W * 0.065f;
        c.fillColor(
            [&](float px, float py) {
                return sdf::polygon(px, py,
                                    {tx - W * 0.025f, H * 0.69f, tx + W * 0.025f, H * 0.69f, tx, H * 0.75f});
            },
            parseColor("#FFFDE7"));
    }
    const std::string glyph = textOf(e, "glyph");
    if (!glyph.empty()) text.draw(c, glyph, cx - W * 0.1f, H * 0.26f, W * 0.2f, H * 0.16f, accent, ink, 2);
    return c;
}

// Picks one drawing by style, with any unlisted style falling to the plain glow at the end, and
// then puts the optional glyph on top. Lengths are mostly fractions of R, half the shorter side,
// so the same numbers serve any size.
Canvas paintEffect(const Entry& e, TextPainter& text) {
    const auto [w, h] = sizeOf(e, 128, 128);
    Canvas c(w, h);
    const std::string style = textOf(e, "style", "glow");
    const Rgba color = colorOf(e, "color", "#FFC107");
    const float W = static_cast<float>(w), H = static_cast<float>(h), cx = W / 2, cy = H / 2;
    const float R = std::min(W, H) / 2;
    Random rng(hashText(textOf(e, "path")));
    // A round glow that fades from the centre to nothing at reach; a higher power gives a tighter
    // core. With power 1.5 the strength halfway out is 0.5 to the power 1.5, about 0.35.
    const auto radial = [&](float reach, Rgba col, float power) {
        c.fill([&](float px, float py) { return sdf::circle(px, py, cx, cy, reach); },
               [&](float px, float py) {
                   // The cap matters at the soft rim, where pixel centres can lie just beyond
                   // reach: a negative k raised to a fractional power would be NaN.
                   const float k = 1 - std::min(std::hypot(px - cx, py - cy) / reach, 1.0f);
                   return withAlpha(col, col.a * std::pow(k, power));
               });
    };
    if (style == "ring") {
        radial(R * 0.98f, withAlpha(color, 0.35f), 1.5f);
        // The band reaches 0.09 R to each side of the 0.7 R circle, so for R = 64 it runs from
        // about 39 to 51 pixels. The second, brighter band is a third as wide and lies on the same
        // circle.
        c.fillColor(
            [&](float px, float py) { return std::abs(sdf::circle(px, py, cx, cy, R * 0.7f)) - R * 0.09f; },
            color);
        c.fillColor(
            [&](float px, float py) { return std::abs(sdf::circle(px, py, cx, cy, R * 0.7f)) - R * 0.03f; },
            lighten(color, 0.6f));
    } else if (style == "burst") {
        radial(R, withAlpha(color, 0.5f), 1.2f);
        const auto spikes = sdf::star(cx, cy, R * 0.92f, R * 0.38f, intOf(e, "points", 8), rng.range(0, kPi));
        c.fill([&](float px, float py) { return sdf::polygon(px, py, spikes); },
               [&](float px, float py) {
                   return mix(lighten(color, 0.8f), color, std::min(std::hypot(px - cx, py - cy) / R, 1.0f));
               });
    } else if (style == "beam") {
        const float half = H * 0.22f;
        // The corner radius equals the half height, which gives the beam round ends. Its outer
        // glow falls off evenly from 0.35 on the axis to nothing at the edge; the solid beam and
        // the bright core are laid over it.
        c.fill([&](float px,
                   float py) { return sdf::roundBox(px, py, cx, cy, W / 2 - 2, half * 1.9f, half * 1.9f); },
               [&](float, float py) {
                   return withAlpha(color, 0.35f * (1 - std::abs(py - cy) / (half * 1.9f)));
               });
        c.fillColor([&](float px, float py) { return sdf::roundBox(px, py, cx, cy, W / 2 - 4, half, half); },
                    color);
        c.fillColor(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx, cy, W / 2 - 6, half * 0.4f, half * 0.4f);
            },
            lighten(color, 0.85f));
    } else if (style == "cloud") {
        // Each puff is an x offset, a y offset and a radius, all in units of R.
        const float puffs[][3] = {{-0.42f, 0.1f, 0.3f},
                                  {-0.15f, -0.12f, 0.38f},
                                  {0.2f, -0.05f, 0.34f},
                                  {0.45f, 0.12f, 0.26f},
                                  {0.0f, 0.18f, 0.34f}};
        // Joining the puffs by the smallest distance lets the outline and the gradient treat the
        // cloud as one shape, so no seams show between them.
        const auto cloud = [&](float px, float py) {
            float d = 1e9f;
            for (const auto& p : puffs)
                d = std::min(d, sdf::circle(px, py, cx + p[0] * R, cy + p[1] * R - R * 0.15f, p[2] * R));
            return d;
        };
        c.fillColor([&](float px, float py) { return cloud(px, py) - 3; },
                    withAlpha(darken(color, 0.6f), 0.9f));
        c.fill(cloud, [&](float, float py) {
            return mix(lighten(color, 0.35f), darken(color, 0.25f),
                       std::clamp((py - cy + R * 0.6f) / R, 0.0f, 1.0f));
        });
    } else if (style == "bolt") {
        radial(R, withAlpha(color, 0.4f), 1.5f);
        // Six corners in order around the zigzag, as x and y pairs; the polygon closes itself from
        // the last back to the first.
        const std::vector<float> bolt = {cx + R * 0.15f, cy - R * 0.95f, cx - R * 0.4f,  cy + R * 0.1f,
                                         cx - R * 0.02f, cy + R * 0.1f,  cx - R * 0.2f,  cy + R * 0.95f,
                                         cx + R * 0.45f, cy - R * 0.15f, cx + R * 0.05f, cy - R * 0.15f};
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, bolt) - 3; }, darken(color, 0.3f));
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, bolt); }, lighten(color, 0.7f));
    } else if (style == "orb") {
        radial(R, withAlpha(color, 0.45f), 1.3f);
        c.fill([&](float px, float py) { return sdf::circle(px, py, cx, cy, R * 0.55f); },
               [&](float px, float py) {
                   // The light spot is measured from a point 0.2 R left of and above the centre,
                   // so the orb looks lit from the upper left and darkens towards the opposite
                   // rim.
                   return mix(
                       lighten(color, 0.85f), darken(color, 0.2f),
                       std::min(std::hypot(px - cx + R * 0.2f, py - cy + R * 0.2f) / (R * 0.8f), 1.0f));
               });
    } else if (style == "flower") {
        // Petal centres lie 60 degrees apart at 0.42 R, which also puts neighbours 0.42 R apart.
        // With radii of 0.3 R they overlap, and since each is outlined and filled in turn, a dark
        // line remains where a later petal covers an earlier one.
        for (int i = 0; i < 6; ++i) {
            const float a = i * kPi / 3;
            c.fillColor(
                [&](float px, float py) {
                    return ellipse(px, py, cx + std::cos(a) * R * 0.42f, cy + std::sin(a) * R * 0.42f,
                                   R * 0.3f, R * 0.3f) -
                           2;
                },
                darken(color, 0.5f));
            c.fillColor(
                [&](float px, float py) {
                    return ellipse(px, py, cx + std::cos(a) * R * 0.42f, cy + std::sin(a) * R * 0.42f,
                                   R * 0.3f, R * 0.3f);
                },
                color);
        }
        c.fillColor([&](float px, float py) { return sdf::circle(px, py, cx, cy, R * 0.3f); },
                    parseColor("#7B1FA2"));
        for (int i = -1; i <= 1; ++i) {
            const float tx = cx + i * R * 0.15f;
            c.fillColor(
                [&](float px, float py) {
                    return sdf::polygon(
                        px, py,
                        {tx - R * 0.06f, cy - R * 0.05f, tx + R * 0.06f, cy - R * 0.05f, tx, cy + R * 0.12f});
                },
                parseColor("#FFFFFF"));
        }
    } else if (style == "teeth") {
        for (const float side : {-1.0f, 1.0f}) {
            const float jy = cy + side * R * 0.22f;
            c.fillColor(
                [&](float px, float py) {
                    return sdf::roundBox(px, py, cx, jy, R * 0.8f, R * 0.16f, R * 0.16f);
                },
                darken(color, 0.4f));
            for (int i = 0; i < 5; ++i) {
                const float tx = cx - R * 0.6f + i * R * 0.3f;
                // The tips point across the gap: the upper jaw at -0.22 R has tips at +0.08 R and
                // the lower jaw at +0.22 R has tips at -0.08 R, so the two rows cross by 0.16 R.
                // The lower jaw is drawn second and lies in front.
                const float tip = jy - side * R * 0.3f;
                c.fillColor(
                    [&](float px, float py) {
                        return sdf::polygon(px, py, {tx - R * 0.12f, jy, tx + R * 0.12f, jy, tx, tip});
                    },
                    lighten(color, 0.7f));
            }
        }
    } else if (style == "blade") {
        radial(R, withAlpha(color, 0.35f), 1.5f);
        const std::vector<float> blade = {cx, cy - R * 0.95f, cx + R * 0.16f, cy + R * 0.35f,
                                          cx, cy + R * 0.5f,  cx - R * 0.16f, cy + R * 0.35f};
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, blade) - 2; }, darken(color, 0.5f));
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, blade); }, lighten(color, 0.55f));
        // The guard and then the grip are painted after the blade, so they cover its lower end.
        c.fillColor(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx, cy + R * 0.55f, R * 0.35f, R * 0.06f, R * 0.05f);
            },
            color);
        c.fillColor(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx, cy + R * 0.75f, R * 0.07f, R * 0.18f, R * 0.05f);
            },
            darken(color, 0.3f));
    } else if (style == "splash") {
        for (int i = 0; i < 9; ++i) {
            // Separate declarators are evaluated in order, so the generator is read as angle,
            // distance, radius. Passing the three calls as arguments of one function would leave
            // that order open and could change the picture between compilers. Distance plus radius
            // stays within 0.7 R + 0.3 R, so the drops keep inside the circle of radius R.
            const float a = rng.range(0, 2 * kPi), d = rng.range(0.1f, 0.7f) * R,
                        r = rng.range(0.12f, 0.3f) * R;
            c.fillColor(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + std::cos(a) * d, cy + std::sin(a) * d, r);
                },
                withAlpha(color, 0.85f));
        }
    } else {  // "glow"
        radial(R, color, 1.6f);
        radial(R * 0.35f, withAlpha(lighten(color, 0.8f), 0.9f), 0.8f);
    }
    const std::string glyph = textOf(e, "glyph");
    if (!glyph.empty()) {
        const float box = std::min(W, H) * realOf(e, "glyphScale", 0.5f);
        text.draw(c, glyph, cx - box / 2, cy - box / 2, box, box, colorOf(e, "glyphColor", "#FFFFFF"),
                  withAlpha(darken(color, 0.7f), 0.9f), 2);
    }
    return c;
}

namespace {

// Value noise that repeats every `period` cells, so the tiles join.
float latticeValue(int x, int y, int period, std::uint32_t seed) {
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again: -1 with period 4 becomes 3. The cell at the period itself becomes 0,
    // which makes opposite edges agree.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Mixing is done in unsigned arithmetic, where overflow wraps by definition. The low 24 bits
    // are kept because a float holds such integers exactly, and the result lies in 0 to 1, both
    // included.
    std::uint32_t h =
        seed ^ (static_cast<std::uint32_t>(x) * 374761393u) ^ (static_cast<std::uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / 16777215.0f;
}

float tileNoise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // These eased weights have zero slope at both ends of a cell, so no creases appear along the
    // lattice lines.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = latticeValue(x0, y0, period, seed), b = latticeValue(x0 + 1, y0, period, seed);
    const float c = latticeValue(x0, y0 + 1, period, seed), d = latticeValue(x0 + 1, y0 + 1, period, seed);
    // Blends the four corner values: with both weights 0 it gives a, and with both at 1 everything
    // cancels but d.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Adds four layers with periods 4, 8, 16 and 32, each at half the strength of the one before. The
// whole-number periods keep the sum repeating across the tile. Dividing by 0.5 + 0.25 + 0.125 +
// 0.0625 = 0.9375 brings it back to 0 to 1.
float fractal(float u, float v, std::uint32_t seed) {
    float sum = 0, amp = 0.5f;
    for (int octave = 0, period = 4; octave < 4; ++octave, period *= 2, amp *= 0.5f)
        sum += amp * tileNoise(u, v, period, seed + octave);
    return sum / 0.9375f;
}

}  // namespace

// Colours each pixel directly instead of filling shapes, so the pattern edges are hard. The
// unnamed text painter keeps the signature that the table of painters expects. A missing pattern
// means plates, while an unlisted name gives moss.
Canvas paintGround(const Entry& e, TextPainter&) {
    const auto [w, h] = sizeOf(e, 512, 512);
    Canvas c(w, h);
    const Rgba base = colorOf(e, "color", "#455A64");
    const Rgba accent = colorOf(e, "accent", "#90A4AE");
    const std::string pattern = textOf(e, "pattern", "plates");
    const std::uint32_t seed = hashText(textOf(e, "path"));
    // Cells are square and a quarter of the width in both directions, so a height that is a
    // multiple of this is needed for the grid to meet itself from top to bottom.
    const float cell = w / 4.0f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            const float n = fractal(u, v, seed);
            Rgba col = mix(darken(base, 0.25f), lighten(base, 0.15f), n);
            const float gx = std::fmod(x + 0.5f, cell), gy = std::fmod(y + 0.5f, cell);
            if (pattern == "plates") {
                // The distance to the nearest cell border. On a 512-pixel tile the centres at 0.5
                // and 1.5 are dark and those at 2.5 and 3.5 light, which makes a four-pixel seam
                // between plates with a two-pixel bevel on each side.
                const float edge = std::min(std::min(gx, cell - gx), std::min(gy, cell - gy));
                if (edge < 2.5f)
                    col = darken(col, 0.35f);
                else if (edge < 4.5f)
                    col = lighten(col, 0.08f);
                // The nearest of four points set 10 pixels in from the corners of the plate.
                const float rivet = std::min(
                    {std::hypot(gx - 10, gy - 10), std::hypot(gx - cell + 10, gy - 10),
                     std::hypot(gx - 10, gy - cell + 10), std::hypot(gx - cell + 10, gy - cell + 10)});
                if (rivet < 3.5f) col = mix(col, accent, 0.7f);
            } else if (pattern == "hex") {
                const float hx = u * 8, hy = v * 8 * 1.1547f;
                const float fx = hx - std::floor(hx) - 0.5f, fy = hy - std::floor(hy) - 0.5f;
                // Within a cell fx and fy run from -0.5 to 0.5. The larger of the two terms says
                // how far the pixel lies towards the sides of a hexagon, and beyond 0.46 it counts
                // as border.
                if (std::max(std::abs(fx) * 0.866f + std::abs(fy) * 0.5f, std::abs(fy)) > 0.46f)
                    col = mix(col, accent, 0.35f);
            } else if (pattern == "lava") {
                // Noise passes through 0.5 along winding lines, so a small difference from 0.5
                // picks out thin veins. At the middle of a vein the colour is full yellow, at a
                // difference of 0.0175 half yellow, and at the rim the accent. The changed seed
                // keeps the veins independent of the base shading.
                const float ridge = std::abs(fractal(u, v, seed + 99) - 0.5f);
                if (ridge < 0.035f) col = mix(accent, parseColor("#FFF176"), 1 - ridge / 0.035f);
            } else if (pattern == "ice") {
                const float crack = std::abs(fractal(u, v, seed + 7) - 0.5f);
                col = lighten(col, crack < 0.02f ? 0.5f : 0.0f);
                col = mix(col, accent, 0.25f * tileNoise(u, v, 16, seed + 3));
            } else if (pattern == "circuit") {
                const float lane = cell / 4;
                const float tx = std::fmod(x + 0.5f, lane), ty = std::fmod(y + 0.5f, lane);
                // Traces run along the middle of a lane, and one lattice value for each lane cell
                // switches that whole piece on or off. For a width of 512 a lane is 32 pixels and
                // 16 fit across. The lane is cut to an int and divided by, so the width must be at
                // least 16.
                const bool traceX = std::abs(ty - lane / 2) < 1.5f &&
                                    latticeValue(x / static_cast<int>(lane), y / static_cast<int>(lane),
                                                 w / static_cast<int>(lane), seed) > 0.55f;
                // The shift by 7 cells reads other lattice values, so vertical pieces are not tied
                // to the horizontal ones in the same cell.
                const bool traceY = std::abs(tx - lane / 2) < 1.5f &&
                                    latticeValue(x / static_cast<int>(lane) + 7, y / static_cast<int>(lane),
                                                 w / static_cast<int>(lane), seed) > 0.6f;
                if (traceX || traceY) col = mix(col, accent, 0.75f);
            } else if (pattern == "sand") {
                // Six whole waves fit the height, so the dunes meet at top and bottom; the noise
                // shifts them by up to one and a half waves to bend the lines.
                const float dune = 0.5f + 0.5f * std::sin((v * 6 + n * 1.5f) * 2 * kPi);
                col = mix(col, accent, 0.3f * dune);
            } else {  // "moss"
                if (tileNoise(u, v, 32, seed + 5) > 0.72f) col = mix(col, accent, 0.6f);
            }
            c.blend(x, y, col, 1);
        }
    }
    return c;
}

// Builds a landscape from the back: sky, stars, moon, two ranges of hills, then the frame, label
// and glyph.
Canvas paintScene(const Entry& e, TextPainter& text) {
    const auto [w, h] = sizeOf(e, 320, 192);
    Canvas c(w, h);
    const Rgba sky = colorOf(e, "color", "#1A237E");
    const Rgba horizon = colorOf(e, "accent", "#FF8A65");
    const Rgba land = colorOf(e, "land", "#263238");
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const std::uint32_t seed = hashText(textOf(e, "path"));
    Random rng(seed);
    // All random values come from one sequence: this phase, three for each star, then the moon's
    // position. Adding or moving a draw changes what follows it, and so the look of existing
    // scenes.
    const float phase = rng.range(0, 6.28f);
    c.fill([&](float px,
               float py) { return sdf::roundBox(px, py, W / 2, H / 2, W / 2 - 1, H / 2 - 1, H * 0.1f); },
           [&](float, float py) { return mix(sky, horizon, std::clamp(py / (H * 0.75f), 0.0f, 1.0f)); });
    for (int i = 0; i < 18; ++i) {
        const float sx = rng.range(8, W - 8), sy = rng.range(6, H * 0.45f), r = rng.range(0.8f, 2.0f);
        c.fillColor([&](float px, float py) { return sdf::circle(px, py, sx, sy, r); }, {1, 1, 1, 0.75f});
    }
    const float moonX = W * rng.range(0.6f, 0.85f), moonY = H * 0.28f;
    // The gradient is centred 6 pixels left of and above the moon's middle, which shades its lower
    // right side.
    c.fill([&](float px, float py) { return sdf::circle(px, py, moonX, moonY, H * 0.14f); },
           [&](float px, float py) {
               return mix(lighten(horizon, 0.6f), horizon,
                          std::min(std::hypot(px - moonX + 6, py - moonY + 6) / (H * 0.2f), 1.0f));
           });
    // The far range comes first, tinted towards the horizon colour; the near one is lower, flatter
    // and in the plain land colour, and covers its foot.
    for (int layer = 0; layer < 2; ++layer) {
        const float base = H * (layer ? 0.78f : 0.64f), amp = H * (layer ? 0.07f : 0.12f);
        const Rgba col = layer ? land : mix(land, horizon, 0.35f);
        c.fill(
            [&](float px, float py) {
                // The two sine weights add up to 1, so the ridge stays within amp of base: at a
                // height of 192 the far range lies between about 100 and 146. The near range
                // shifts the first wave by one radian so the ridges do not run parallel.
                const float top = base - amp * (0.6f * std::sin(px / W * 6.28f * 2 + phase + layer) +
                                                0.4f * std::sin(px / W * 6.28f * 5 + phase * 2));
                // Pixels below the ridge give a negative top - py, and the intersection with the
                // rounded panel keeps the hills out of its cut corners.
                return std::max(top - py,
                                sdf::roundBox(px, py, W / 2, H / 2, W / 2 - 1, H / 2 - 1, H * 0.1f));
            },
            [&](float, float) { return col; });
    }
    c.fillColor(
        [&](float px, float py) {
            // A band of 2 pixels to each side of a box inset by 2, so the frame fills the outer 4
            // pixels and none of it is cut off by the canvas.
            return std::abs(sdf::roundBox(px, py, W / 2, H / 2, W / 2 - 2, H / 2 - 2, H * 0.1f)) - 2;
        },
        withAlpha(lighten(horizon, 0.3f), 0.9f));
    const std::string label = textOf(e, "label");
    if (!label.empty())
        text.draw(c, label, 10, H * 0.56f, W * 0.45f, H * 0.38f, {1, 1, 1, 1}, {0, 0, 0, 0.9f}, 3);
    const std::string glyph = textOf(e, "glyph");
    // The glyph is centred on the moon, in a darkened horizon colour that stands out against the
    // bright disc.
    if (!glyph.empty())
        text.draw(c, glyph, moonX - H * 0.1f, moonY - H * 0.1f, H * 0.2f, H * 0.2f,
                  withAlpha(darken(horizon, 0.5f), 0.9f));
    return c;
}

}  // namespace assetgen
