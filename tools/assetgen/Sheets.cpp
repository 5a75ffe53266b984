// The sprite sheets: a grid of equal cells, rows counted from the top.

#include <cmath>

#include "tools/assetgen/Painters.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// Brush shared by the parts of one creature. It holds the canvas by reference, so it must not
// outlive it, and its alpha scales ink and colour alike, which lets a dying creature fade as a
// whole without each part knowing about it.
struct Part {
    Canvas& c;
    Rgba ink;
    float alpha;
    // Fills the shape with a dark rim first, so every part reads on any ground.
    template <class Sdf>
    void operator()(Sdf shape, Rgba color, float rim = 1.6f) const {
        // Subtracting rim from the distance moves the outline outward, so the ink shows as a
        // border once the colour lies on top. With rim 0 no border is left, yet the ink is still
        // laid under the whole shape.
        c.fillColor([&](float px, float py) { return shape(px, py) - rim; }, withAlpha(ink, ink.a * alpha));
        c.fillColor(shape, withAlpha(color, color.a * alpha));
    }
};

// Scales the point so that the ellipse becomes a unit circle, then turns the result back into
// pixels with the smaller radius. The sign is right everywhere, but the distance is only exact
// along the short axis: with radii 30 and 24, a point 36 to the right gives 0.2 * 24 = 4.8 instead
// of 6. Rims therefore come out a little wider at the long ends. Both radii must be above zero
// because they are divisors.
float ellipse(float px, float py, float cx, float cy, float rx, float ry) {
    return (std::hypot((px - cx) / rx, (py - cy) / ry) - 1) * std::min(rx, ry);
}

// Paints a pair of eyes around cx; gap is half the distance between their centres. The iris is
// shifted by +0.3 r on both sides rather than mirrored, so both eyes look to the right. With r 4
// it sits 1.2 off centre with radius 2 and reaches 3.2, still inside the white.
void eyes(const Part& part, float cx, float cy, float r, float gap, Rgba iris) {
    for (const float side : {-1.0f, 1.0f}) {
        part([&](float px, float py) { return sdf::circle(px, py, cx + side * gap, cy, r); },
             {1, 1, 0.95f, 1}, 1);
        part(
            [&](float px, float py) { return sdf::circle(px, py, cx + side * gap + r * 0.3f, cy, r * 0.5f); },
            iris, 0);
    }
}

}  // namespace

// Draws one pose inside a square of the given size. Phase is the position in the walk cycle, where
// 1 equals 0 again; fade runs from 0 for a living creature to 1 for one that is gone. Parts are
// painted back to front, so moving a part within a branch changes what covers what. The clip is
// replaced and then cleared, so a caller that needs its own clip must set it again afterwards.
void drawCreature(Canvas& canvas, float cx, float cy, float size, Rgba color, const std::string& shape,
                  float phase, float fade) {
    // Keeps parts and flying specks out of the neighbouring cells. The extra 1 keeps the partly
    // covered pixels that the cast cuts off: size 58.88 around centre 32 gives 2 to 62, still
    // inside a cell of 64.
    canvas.setClip(static_cast<int>(cx - size / 2), static_cast<int>(cy - size / 2),
                   static_cast<int>(cx + size / 2) + 1, static_cast<int>(cy + size / 2) + 1);
    // The body shrinks to 55% at full fade. Shapes are measured in s, while the clip, the bobbing
    // and the specks use the unshrunk size.
    const float s = size * (1 - 0.45f * fade);
    // Body and feet follow the same sine, so both are at rest at phase 0 and 0.5. Dying poses are
    // drawn with phase 0 and therefore stand still while they shrink.
    const float bob = std::sin(phase * 2 * kPi) * size * 0.05f;
    const float step = std::sin(phase * 2 * kPi) * size * 0.07f;
    const float y = cy + bob;
    // At fade 1 this alpha is 0, which makes the whole body vanish.
    const Part part{canvas, withAlpha(darken(color, 0.7f), 0.95f), 1 - fade};
    const Rgba light = lighten(color, 0.3f), dark = darken(color, 0.3f), iris{0.1f, 0.05f, 0.15f, 1};
    // Spreads the legs evenly around cx: 3 legs with spread 10 stand at -10, 0 and 10, and 2 legs
    // at -5 and 5. Only the foot swings while the hip stays put, and odd and even legs go opposite
    // ways, which makes the gait.
    const auto legs = [&](int count, float spread, float length) {
        for (int i = 0; i < count; ++i) {
            const float lx = cx + (i - (count - 1) / 2.0f) * spread;
            const float swing = (i % 2 ? step : -step);
            part(
                [&](float px, float py) {
                    return sdf::segment(px, py, lx, y + s * 0.15f, lx + swing, y + s * 0.15f + length,
                                        s * 0.04f);
                },
                dark, 1);
        }
    };
    if (shape == "drone") {
        // Legs are painted before the body in each shape that uses them, so that the body can
        // cover their upper ends.
        legs(2, s * 0.2f, s * 0.22f);
        part(
            [&](float px, float py) {
                return sdf::segment(px, py, cx, y - s * 0.25f, cx + s * 0.08f, y - s * 0.42f, s * 0.025f);
            },
            dark, 1);
        part(
            [&](float px, float py) { return sdf::circle(px, py, cx + s * 0.08f, y - s * 0.44f, s * 0.05f); },
            light, 1);
        part([&](float px, float py) { return sdf::circle(px, py, cx, y, s * 0.28f); }, color);
        part(
            [&](float px, float py) { return sdf::circle(px, py, cx + s * 0.05f, y - s * 0.02f, s * 0.13f); },
            {1, 1, 0.95f, 1}, 1);
        part(
            [&](float px, float py) { return sdf::circle(px, py, cx + s * 0.09f, y - s * 0.02f, s * 0.06f); },
            iris, 0);
    } else if (shape == "spitter") {
        legs(3, s * 0.16f, s * 0.18f);
        part([&](float px, float py) { return ellipse(px, py, cx, y, s * 0.3f, s * 0.24f); }, color);
        part(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx + s * 0.3f, y + s * 0.05f, s * 0.12f, s * 0.07f, s * 0.06f);
            },
            light);
        part(
            [&](float px, float py) { return sdf::circle(px, py, cx + s * 0.42f, y + s * 0.05f, s * 0.05f); },
            parseColor("#C6FF00"), 0.5f);
        eyes(part, cx - s * 0.02f, y - s * 0.08f, s * 0.07f, s * 0.1f, iris);
    } else if (shape == "blob") {
        part(
            [&](float px, float py) {
                // The minimum of two distances is their union. Body and tip become one shape with
                // a single rim; as two separate parts they would show an ink line across the
                // joint.
                return std::min(ellipse(px, py, cx, y + s * 0.05f, s * 0.3f, s * 0.24f),
                                sdf::polygon(px, py,
                                             {cx - s * 0.18f, y - s * 0.05f, cx + s * 0.18f, y - s * 0.05f,
                                              cx + s * 0.02f, y - s * 0.38f}));
            },
            color);
        part(
            [&](float px, float py) { return sdf::circle(px, py, cx - s * 0.12f, y - s * 0.08f, s * 0.05f); },
            {1, 1, 1, 0.5f}, 0);
        eyes(part, cx, y + s * 0.02f, s * 0.065f, s * 0.1f, iris);
        // y already contains bob, so adding it again makes this droplet swing twice as far as the
        // body, up to 10% of size each way.
        part([&](float px,
                 float py) { return sdf::circle(px, py, cx + s * 0.32f, y - s * 0.28f + bob, s * 0.05f); },
             light, 1);
    } else if (shape == "brute" || shape == "warlord") {
        legs(2, s * 0.26f, s * 0.2f);
        for (const float side : {-1.0f, 1.0f}) {
            part(
                [&](float px, float py) {
                    return sdf::polygon(px, py,
                                        {cx + side * s * 0.16f, y - s * 0.26f, cx + side * s * 0.36f,
                                         y - s * 0.44f, cx + side * s * 0.28f, y - s * 0.18f});
                },
                parseColor("#FFF3E0"));
            // Multiplying step by side sends one hand down while the other goes up, at half the
            // swing of the feet.
            part(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + side * s * 0.36f, y + s * 0.08f + side * step * 0.5f,
                                       s * 0.1f);
                },
                dark);
        }
        part([&](float px, float py) { return sdf::roundBox(px, py, cx, y, s * 0.3f, s * 0.27f, s * 0.12f); },
             color);
        part(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx, y + s * 0.1f, s * 0.16f, s * 0.05f, s * 0.03f);
            },
            dark, 0.8f);
        eyes(part, cx, y - s * 0.08f, s * 0.06f, s * 0.11f, parseColor("#D50000"));
        // A warlord is a complete brute with two more parts, painted last so that they lie over
        // the body. Changes to the shared parts above alter both shapes.
        if (shape == "warlord") {
            part(
                [&](float px, float py) {
                    return sdf::polygon(px, py,
                                        sdf::star(cx, y - s * 0.34f, s * 0.16f, s * 0.08f, 5, -kPi / 2));
                },
                parseColor("#FFD600"));
            part(
                [&](float px, float py) {
                    return sdf::roundBox(px, py, cx + s * 0.38f, y - s * 0.05f, s * 0.12f, s * 0.05f,
                                         s * 0.03f);
                },
                parseColor("#78909C"));
        }
    } else if (shape == "swarm") {
        // Three pairs of legs reach out above and below the body, as if seen from overhead. Both
        // legs of a pair swing together, and the middle pair goes against the outer two.
        for (int i = 0; i < 3; ++i) {
            const float lx = cx - s * 0.12f + i * s * 0.12f, swing = (i % 2 ? step : -step);
            for (const float side : {-1.0f, 1.0f}) {
                part(
                    [&](float px, float py) {
                        return sdf::segment(px, py, lx, y, lx + swing * 0.5f, y + side * s * 0.25f,
                                            s * 0.025f);
                    },
                    dark, 1);
            }
        }
        part([&](float px, float py) { return ellipse(px, py, cx, y, s * 0.26f, s * 0.16f); }, color);
        part([&](float px,
                 float py) { return sdf::segment(px, py, cx, y - s * 0.15f, cx, y + s * 0.15f, s * 0.012f); },
             dark, 0);
        part([&](float px, float py) { return sdf::circle(px, py, cx + s * 0.26f, y, s * 0.08f); }, dark);
    } else if (shape == "charger") {
        legs(2, s * 0.22f, s * 0.16f);
        part(
            [&](float px, float py) {
                // The fourth corner lies further in than the two left ones, at -0.2 s against
                // -0.32 s, which cuts a notch into the back of the arrow shape.
                return sdf::polygon(px, py,
                                    {cx - s * 0.32f, y - s * 0.22f, cx + s * 0.38f, y, cx - s * 0.32f,
                                     y + s * 0.22f, cx - s * 0.2f, y});
            },
            color);
        part(
            [&](float px, float py) {
                return sdf::polygon(px, py,
                                    {cx + s * 0.2f, y - s * 0.06f, cx + s * 0.48f, y - s * 0.02f,
                                     cx + s * 0.22f, y + s * 0.04f});
            },
            parseColor("#FFF3E0"), 1);
        eyes(part, cx - s * 0.02f, y - s * 0.04f, s * 0.05f, s * 0.07f, iris);
    } else if (shape == "sniper") {
        legs(2, s * 0.12f, s * 0.24f);
        part(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx + s * 0.26f, y - s * 0.08f, s * 0.2f, s * 0.035f, s * 0.03f);
            },
            parseColor("#546E7A"));
        part(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx, y - s * 0.02f, s * 0.15f, s * 0.3f, s * 0.14f);
            },
            color);
        part(
            [&](float px, float py) {
                // The absolute value of a circle's distance is zero on its outline, so subtracting
                // a width leaves a ring. Here it covers radii from 0.055 s to 0.105 s, and the
                // body stays visible in the middle.
                return std::abs(sdf::circle(px, py, cx + s * 0.02f, y - s * 0.16f, s * 0.08f)) - s * 0.025f;
            },
            parseColor("#FF1744"), 1);
    } else if (shape == "crawler") {
        // Four legs at -0.27, -0.09, 0.09 and 0.27 s. They have a loop of their own because they
        // start higher and are thinner than the ones the legs helper draws.
        for (int i = 0; i < 4; ++i) {
            const float lx = cx - s * 0.27f + i * s * 0.18f, swing = (i % 2 ? step : -step);
            part(
                [&](float px, float py) {
                    return sdf::segment(px, py, lx, y + s * 0.05f, lx + swing, y + s * 0.26f, s * 0.03f);
                },
                dark, 1);
        }
        part([&](float px, float py) { return ellipse(px, py, cx, y, s * 0.4f, s * 0.2f); }, color);
        for (int i = -1; i <= 1; ++i) {
            part(
                [&](float px, float py) {
                    return sdf::segment(px, py, cx + i * s * 0.14f, y - s * 0.17f, cx + i * s * 0.14f,
                                        y + s * 0.12f, s * 0.015f);
                },
                dark, 0);
        }
        eyes(part, cx + s * 0.28f, y - s * 0.04f, s * 0.045f, s * 0.05f, iris);
    } else if (shape == "ambusher") {
        legs(2, s * 0.16f, s * 0.18f);
        part(
            [&](float px, float py) {
                // Taking 0.03 s off the distance grows the triangle by that much and rounds its
                // corners; the rim is then added on top of that.
                return sdf::polygon(
                           px, py,
                           {cx, y - s * 0.4f, cx + s * 0.3f, y + s * 0.2f, cx - s * 0.3f, y + s * 0.2f}) -
                       s * 0.03f;
            },
            color);
        // The dark hollow must come before the two glowing dots, which would otherwise be covered
        // by it.
        part([&](float px, float py) { return ellipse(px, py, cx, y - s * 0.02f, s * 0.14f, s * 0.1f); },
             darken(color, 0.7f), 0);
        for (const float side : {-1.0f, 1.0f}) {
            part(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + side * s * 0.06f, y - s * 0.02f, s * 0.03f);
                },
                parseColor("#76FF03"), 0);
        }
    } else {  // "boss": a small spiked hull for the boss cells
        // A shape name that matches no branch above also ends up here, so a misspelt name in the
        // manifest draws this hull instead of raising an error.
        part(
            [&](float px, float py) {
                return sdf::polygon(px, py, sdf::star(cx, y, s * 0.42f, s * 0.32f, 9, -kPi / 2));
            },
            color);
        eyes(part, cx, y - s * 0.04f, s * 0.08f, s * 0.13f, iris);
        part(
            [&](float px, float py) {
                return sdf::roundBox(px, py, cx, y + s * 0.16f, s * 0.14f, s * 0.035f, s * 0.03f);
            },
            dark, 0.5f);
    }
    // Ten specks, 36 degrees apart, fly outward from the resting centre while they shrink and
    // fade. At fade 0.5 they are 0.325 size away with radius 0.042 size and alpha 0.5. They bypass
    // Part and so have no rim.
    if (fade > 0) {
        for (int i = 0; i < 10; ++i) {
            const float a = i * 2 * kPi / 10 + 0.3f;
            const float d = size * (0.1f + 0.45f * fade);
            canvas.fillColor(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + std::cos(a) * d, cy + std::sin(a) * d,
                                       size * 0.06f * (1 - fade * 0.6f));
                },
                withAlpha(light, 1 - fade));
        }
    }
    canvas.clearClip();
}

// Lays out the atlas with one row per monster, then single cells for the bosses and the fence.
// Grid and cell size have defaults, but "monsters", "bosses" and "fence" are read with at(), which
// throws if they are absent.
Canvas paintEnemyAtlas(const Entry& e, TextPainter&) {
    const int columns = e.value("columns", 32), rows = e.value("rows", 16), cell = e.value("cell", 64);
    Canvas c(columns * cell, rows * cell);
    const Rgba gold = parseColor("#FFD54F");
    // Dividing by 2.0f keeps the half pixel of an odd cell size. Column 3 with cell 64 gives x =
    // 224.
    const auto center = [cell](int column, int row) {
        return std::pair{column * cell + cell / 2.0f, row * cell + cell / 2.0f};
    };
    for (const auto& m : e.at("monsters")) {
        const int row = m.at("row");
        const Rgba color = parseColor(m.at("color").get<std::string>());
        const std::string shape = m.at("shape");
        const int walk = m.value("walk", 6), die = m.value("die", 6);
        // Each monster is drawn twice in its row: plain from column 0 and tinted towards gold from
        // column 16. With 6 walking and 6 dying frames these take columns 0 to 11 and 16 to 27.
        // Walk plus die must not exceed 16, or the second block paints over the first, and the
        // grid needs room for 16 more columns than that sum.
        for (const auto& [first, tint] : {std::pair{0, 0.0f}, {16, 0.6f}}) {
            const Rgba col = mix(color, gold, tint);
            for (int f = 0; f < walk; ++f) {
                const auto [x, y] = center(first + f, row);
                // Phase stops short of 1, because that pose would repeat frame 0 and make the loop
                // stutter.
                drawCreature(c, x, y, cell * 0.92f, col, shape, static_cast<float>(f) / walk, 0);
            }
            for (int f = 0; f < die; ++f) {
                const auto [x, y] = center(first + walk + f, row);
                // Counting from f + 1 starts the death already faded, at 1/6 with 6 frames, and
                // ends at exactly 1, so the last dying cell is left empty.
                drawCreature(c, x, y, cell * 0.92f, col, shape, 0, static_cast<float>(f + 1) / die);
            }
        }
    }
    for (const auto& b : e.at("bosses")) {
        const auto [x, y] = center(b.at("column"), b.at("row"));
        drawCreature(c, x, y, cell * 0.95f, parseColor(b.at("color").get<std::string>()), "boss", 0, 0);
    }
    // The arena fence: a striped post with a spark on top.
    const auto [fx, fy] = center(e.at("fence")[0], e.at("fence")[1]);
    const float s = static_cast<float>(cell);
    c.setClip(static_cast<int>(fx - s / 2), static_cast<int>(fy - s / 2), static_cast<int>(fx + s / 2),
              static_cast<int>(fy + s / 2));
    // The same post grown by 2 pixels goes down first and remains as a dark outline around the
    // stripes.
    c.fillColor(
        [&](float px, float py) {
            return sdf::roundBox(px, py, fx, fy + s * 0.05f, s * 0.12f, s * 0.36f, s * 0.04f) - 2;
        },
        {0.1f, 0.1f, 0.1f, 1});
    c.fill(
        [&](float px, float py) {
            return sdf::roundBox(px, py, fx, fy + s * 0.05f, s * 0.12f, s * 0.36f, s * 0.04f);
        },
        [&](float px, float py) {
            // px + py is constant along a diagonal, so the remainder gives slanted stripes. With
            // cell 64 the pattern repeats every 12.8, half of it in each colour.
            return std::fmod(px + py + s, s * 0.2f) < s * 0.1f ? parseColor("#FFC400")
                                                               : parseColor("#212121");
        });
    c.fillColor([&](float px, float py) { return sdf::circle(px, py, fx, fy - s * 0.34f, s * 0.09f); },
                parseColor("#80D8FF"));
    c.clearClip();
    return c;
}

// Makes a single row with one cell per glyph, in the order of the string, so that order decides
// which column a character has. The string is cut byte by byte, so each glyph must be a one-byte
// character. Each is given a box 2 pixels in from the cell edges.
Canvas paintDigitSheet(const Entry& e, TextPainter& text) {
    const std::string glyphs = e.value("glyphs", std::string("0123456789+-"));
    const int cell = e.value("cell", 64);
    const int count = static_cast<int>(glyphs.size());
    Canvas c(count * cell, cell);
    for (int i = 0; i < count; ++i) {
        text.draw(c, glyphs.substr(i, 1), i * cell + 2.0f, 2, cell - 4.0f, cell - 4.0f, {1, 1, 1, 1},
                  {0.1f, 0.05f, 0.05f, 1}, cell * 0.07f);
    }
    return c;
}

namespace {

// Paints one cell of an effect at time t, from 0 to 1. Positions are computed from t alone, with
// nothing carried over between frames, so the styles that draw random numbers need rng in the same
// starting state for each frame of a sequence. The clip is left set on return; the caller clears
// it after the last cell.
void animationFrame(Canvas& c, const std::string& style, float x0, float y0, float cell, float t, int variant,
                    Rgba color, Random& rng) {
    const float cx = x0 + cell / 2, cy = y0 + cell / 2, R = cell / 2;
    c.setClip(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + cell),
              static_cast<int>(y0 + cell));
    // A soft disc whose alpha falls from full at the centre to 0 at the edge; halfway out, about
    // 38% is left. The ratio is capped at 1 because a negative base with a fractional exponent
    // would give NaN.
    const auto glow = [&](float x, float y, float r, Rgba col) {
        c.fill([&](float px, float py) { return sdf::circle(px, py, x, y, r); },
               [&](float px, float py) {
                   return withAlpha(
                       col, col.a * std::pow(1 - std::min(std::hypot(px - x, py - y) / r, 1.0f), 1.4f));
               });
    };
    if (style == "cloud") {
        // Six puffs, 60 degrees apart, make half a turn over the run. Meanwhile their distance
        // swings once between 0.2 and 0.36 R and their radius pulses twice, each puff offset by i
        // so that they don't move in unison.
        for (int i = 0; i < 6; ++i) {
            const float a = i * kPi / 3 + t * 2 * kPi * 0.5f;
            const float d = R * (0.28f + 0.08f * std::sin(t * 2 * kPi + i));
            const float r = R * (0.3f + 0.06f * std::sin(t * 4 * kPi + i * 1.7f));
            glow(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8f, r * 1.3f, withAlpha(color, 0.75f));
        }
        glow(cx, cy, R * 0.45f, withAlpha(lighten(color, 0.4f), 0.7f));
    } else if (style == "fire") {
        glow(cx, cy + R * 0.2f, R * 0.9f, withAlpha(color, 0.55f));
        for (int i = 0; i < 5; ++i) {
            const float fx = cx + (i - 2) * R * 0.28f;
            // The tips flicker between 0.45 and 0.75 R above a fixed base. The sine completes two
            // whole periods over the run, so the heights at t 1 equal those at t 0.
            const float height = R * (0.45f + 0.3f * std::abs(std::sin(t * 2 * kPi * 2 + i * 1.3f)));
            const std::vector<float> tongue = {fx - R * 0.14f, cy + R * 0.35f, fx + R * 0.14f,
                                               cy + R * 0.35f, fx + R * 0.03f, cy + R * 0.35f - height};
            c.fillColor([&](float px, float py) { return sdf::polygon(px, py, tongue) - R * 0.05f; },
                        withAlpha(color, 0.9f));
            c.fillColor([&](float px, float py) { return sdf::polygon(px, py, tongue); },
                        withAlpha(parseColor("#FFEB3B"), 0.85f));
        }
    } else if (style == "splash") {
        // Each drop takes three random numbers: angle, speed, radius. Adding or reordering draws
        // changes the look of the whole splash. Drops reach their full distance at t 0.625, stay
        // opaque until 0.375 and are gone at 1.
        for (int i = 0; i < 10; ++i) {
            const float a = rng.range(0, 2 * kPi), speed = rng.range(0.3f, 0.85f);
            const float d = R * speed * std::min(t * 1.6f, 1.0f);
            const float r = R * rng.range(0.06f, 0.14f) * (1 - 0.5f * t);
            c.fillColor(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + std::cos(a) * d, cy + std::sin(a) * d, r);
                },
                withAlpha(color, std::clamp(1.6f - 1.6f * t, 0.0f, 1.0f)));
        }
        // The puddle is painted over the drops and hides them at t 0, when they all still sit in
        // the centre. It widens as it fades, and keeps alpha 0.2 at the end.
        c.fillColor(
            [&](float px, float py) {
                return ellipse(px, py, cx, cy, R * (0.2f + 0.3f * t), R * (0.14f + 0.2f * t));
            },
            withAlpha(darken(color, 0.2f), std::clamp(1.2f - t, 0.0f, 1.0f)));
    } else if (style == "coins") {
        for (int i = 0; i < 7; ++i) {
            const float vx = rng.range(-0.7f, 0.7f), vy = rng.range(-1.5f, -1.0f);
            // A throw under gravity, with y growing downward. A coin with vy -1.5 peaks at t 0.47,
            // about 0.35 R above its start, and ends 0.1 R below it.
            const float x = cx + vx * R * t * 1.2f, y = cy + R * 0.3f + (vy * t + 1.6f * t * t) * R;
            // Squeezing the width imitates a spinning coin, three half turns over the run. The
            // lower limit of 0.2 where it is used keeps an edge-on coin visible and stops ellipse
            // from dividing by zero.
            const float squash = std::abs(std::cos((t * 3 + i) * kPi));
            c.fillColor(
                [&](float px, float py) {
                    return ellipse(px, py, x, y, R * 0.14f * std::max(squash, 0.2f), R * 0.14f) - 1.2f;
                },
                parseColor("#8D6E00"));
            c.fillColor(
                [&](float px, float py) {
                    return ellipse(px, py, x, y, R * 0.14f * std::max(squash, 0.2f), R * 0.14f);
                },
                color);
        }
    } else if (style == "explosion") {
        // The fireball reaches full size at t 0.4 and starts to fade at about 0.33, so it is still
        // growing when it begins to thin out.
        const float grow = std::min(t * 2.5f, 1.0f);
        const float fadeOut = std::clamp(1.5f - 1.5f * t, 0.0f, 1.0f);
        glow(cx, cy, R * (0.3f + 0.65f * grow), withAlpha(color, fadeOut));
        // Smoke appears only once the fireball is nearly full grown. It is painted over it, drifts
        // outward and slightly up, and shares its fading.
        if (t > 0.35f) {
            for (int i = 0; i < 5; ++i) {
                const float a = i * 1.3f + variant;
                glow(cx + std::cos(a) * R * 0.35f * t, cy + std::sin(a) * R * 0.35f * t - R * 0.1f * t,
                     R * 0.35f, withAlpha(parseColor("#616161"), 0.6f * fadeOut));
            }
        }
        glow(cx, cy, R * 0.45f * (1 - t), withAlpha(parseColor("#FFFDE7"), 1));
        // Sparks fly from 0.2 to 0.9 R and vanish by shrinking to radius 0, not by fading. Variant
        // turns the ring by 0.2 radians per step.
        for (int i = 0; i < 8; ++i) {
            const float a = i * kPi / 4 + 0.2f * variant;
            const float d = R * (0.2f + 0.7f * t);
            c.fillColor(
                [&](float px, float py) {
                    return sdf::circle(px, py, cx + std::cos(a) * d, cy + std::sin(a) * d,
                                       R * 0.05f * (1 - t));
                },
                parseColor("#FFF176"));
        }
    } else if (style == "flame") {
        // The jet starts 3 pixels from the left edge and pulses between 1.05 and 1.75 R. At R 64
        // the tip reaches at most 115 of the 128 pixels, so it isn't cut off by the clip.
        const float length = R * (1.4f + 0.35f * std::sin(t * 2 * kPi + variant));
        const std::vector<float> jet = {x0 + 3,          cy, x0 + 3 + length * 0.35f, cy - R * 0.42f,
                                        x0 + 3 + length, cy, x0 + 3 + length * 0.35f, cy + R * 0.42f};
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, jet) - 2; },
                    withAlpha(darken(color, 0.2f), 0.8f));
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, jet); }, color);
        const std::vector<float> core = {x0 + 5,
                                         cy,
                                         x0 + 5 + length * 0.3f,
                                         cy - R * 0.18f,
                                         x0 + 5 + length * 0.7f,
                                         cy,
                                         x0 + 5 + length * 0.3f,
                                         cy + R * 0.18f};
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, core); }, parseColor("#FFF59D"));
    } else {  // "gems": one gem of the colour list per cell
        const std::vector<float> gem = {cx, cy - R * 0.75f, cx + R * 0.55f, cy - R * 0.15f,
                                        cx, cy + R * 0.8f,  cx - R * 0.55f, cy - R * 0.15f};
        glow(cx, cy, R, withAlpha(color, 0.45f));
        c.fillColor([&](float px, float py) { return sdf::polygon(px, py, gem) - 2; }, darken(color, 0.6f));
        c.fill([&](float px, float py) { return sdf::polygon(px, py, gem); },
               [&](float px, float py) {
                   // Facets: the left half is lightest, and the right half splits at the height of
                   // the side corners into a lighter top and a darker bottom.
                   return px < cx ? lighten(color, 0.35f)
                                  : (py < cy - R * 0.15f ? lighten(color, 0.1f) : darken(color, 0.15f));
               });
    }
}

}  // namespace

// Works out time, random seed and colour for each cell and leaves the drawing to animationFrame.
// Every key has a default; a style name it doesn't know is drawn as gems.
Canvas paintAnimationSheet(const Entry& e, TextPainter&) {
    const int columns = e.value("columns", 4), rows = e.value("rows", 4), cell = e.value("cell", 128);
    const int frames = e.value("frames", columns * rows);
    const std::string style = e.value("style", std::string("explosion"));
    const Rgba color = parseColor(e.value("color", std::string("#FF9800")));
    std::vector<Rgba> palette;
    if (e.contains("colors")) {
        for (const auto& col : e["colors"]) palette.push_back(parseColor(col.get<std::string>()));
    }
    Canvas c(columns * cell, rows * cell);
    for (int index = 0; index < columns * rows; ++index) {
        const int column = index % columns, row = index / columns;
        // Sheets whose animation runs along one row repeat it on every row.
        const int frame = frames >= columns * rows ? index : column % frames;
        // Dividing by frames - 1 puts the last frame at exactly t 1. The lower limit of 1 lets a
        // single-frame sheet stay at t 0.
        const float t = static_cast<float>(frame) / static_cast<float>(std::max(frames - 1, 1));
        // The generator is rebuilt for every cell, so a particle keeps its path from frame to
        // frame, and the same path key gives the same picture on each run. Repeated rows add their
        // number to get different scatter; an animation that spans rows adds 0, or its particles
        // would jump at each row break.
        Random rng(hashText(e.value("path", std::string())) +
                   static_cast<std::uint32_t>(frames >= columns * rows ? 0 : row));
        // The list is walked by cell, not by frame, and starts over when it runs out: with 3
        // colours, cell 3 gets the first one again.
        const Rgba col = palette.empty() ? color : palette[static_cast<std::size_t>(index) % palette.size()];
        animationFrame(c, style, static_cast<float>(column * cell), static_cast<float>(row * cell),
                       static_cast<float>(cell), t, row, col, rng);
    }
    c.clearClip();
    return c;
}

}  // namespace assetgen
