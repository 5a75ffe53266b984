#pragma once
// Named float and colour properties of a look, shared by everything drawn
// with it (set a value and all its users show it). The drawing honours:
// - "_MainColor" (default white): multiplied into the drawn colour;
// - "_GlowLerp" 0..1 with "_GlowColor" (default white): the drawn colour is
//   blended toward the glow by that much (the hero models' glow);
// - "_RotateSpeed" in turns per second on real time: the drawing turns about
//   its centre while it is above 0 (the light line around a gear slot).
// Other properties are kept for whoever reads them and change no drawing.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class Material {
public:
    static constexpr std::string_view kMainColor = "_MainColor";
    static constexpr std::string_view kGlowLerp = "_GlowLerp";
    static constexpr std::string_view kGlowColor = "_GlowColor";
    static constexpr std::string_view kRotateSpeed = "_RotateSpeed";

    explicit Material(std::string name = "Default") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    bool hasFloat(std::string_view property) const { return floats_.contains(property); }
    float getFloat(std::string_view property, float fallback = 0) const;
    void setFloat(std::string_view property, float value);
    bool hasColor(std::string_view property) const { return colors_.contains(property); }
    Color getColor(std::string_view property, Color fallback = Color::white()) const;
    void setColor(std::string_view property, Color value);

    // The colour to draw for `base` with this look.
    Color shade(Color base) const;
    // How far the drawing has turned so far, in degrees (0 while never spun).
    float rotationDegrees() const;

private:
    // Adds the turn made since the last look at the clock, at the speed then.
    void integrateRotation() const;

    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    mutable double turns_ = 0;
    mutable double turnedUntil_ = 0;  // unscaled clock
};

}  // namespace engine
