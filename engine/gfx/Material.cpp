/*
 * Keeps named floats and colours and derives a tint and a turning angle from them. Lookups take a
 * caller's fallback and never add an entry. The angle is not stepped per frame: reading it, or
 * writing the speed, first adds the turn made since the previous such call.
 */
#include "engine/gfx/Material.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine {

float Material::getFloat(std::string_view property, float fallback) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    if (property == kRotateSpeed) integrateRotation();  // the old speed up to now
    const auto it = floats_.find(property);
    if (it == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

Color Material::getColor(std::string_view property, Color fallback) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

void Material::setColor(std::string_view property, Color value) {
    const auto it = colors_.find(property);
    if (it == colors_.end()) {
        colors_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

Color Material::shade(Color base) const {
    const Color main = getColor(kMainColor);
    Color c{base.r * main.r, base.g * main.g, base.b * main.b, base.a * main.a};
    const float glow = clamp01(getFloat(kGlowLerp));
    if (glow > 0) {
        const Color g = getColor(kGlowColor);
        // The glow replaces only red, green and blue; alpha stays base times main, so a full glow
        // does not make a faded drawing opaque.
        c = {lerp(c.r, g.r, glow), lerp(c.g, g.g, glow), lerp(c.b, g.b, glow), c.a};
    }
    return c;
}

void Material::integrateRotation() const {
    const double now = Time::unscaledTimeAsDouble();
    const float speed = getFloat(kRotateSpeed);
    // turnedUntil_ moves on even at speed 0, so time before a spin starts adds nothing. At 0.5
    // turns per second, 3 seconds add 1.5 turns, which reads as 180 degrees.
    if (speed != 0 && now > turnedUntil_) turns_ += speed * (now - turnedUntil_);
    turnedUntil_ = now;
}

float Material::rotationDegrees() const {
    integrateRotation();
    return static_cast<float>(std::fmod(turns_, 1.0) * 360.0);
}

}  // namespace engine
