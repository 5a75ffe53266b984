#pragma once
// Keyframed animation of widgets: a clip holds one curve per property of an
// object in the animated subtree (by relative path, "" for the animated
// object itself); sampling the clip at a time writes every curve's value.
// Curves run straight between their keys and hold their first and last
// values outside them.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::vector<Keyframe> keys);

    float evaluate(float time) const;
    // Time of the last key (0 without keys).
    float duration() const;
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

// What a curve drives. Position is the anchored position of a widget (the
// local position of a plain object); Alpha is the object's canvas group when
// it has one, else its graphic's colour alpha.
enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Alpha, FillAmount };

struct PropertyCurve {
    std::string path;  // below the animated object; "" is the object itself
    AnimatedProperty property = AnimatedProperty::ScaleX;
    AnimationCurve curve;
};

class AnimationClip {
public:
    AnimationClip(std::string name, std::vector<PropertyCurve> curves, bool loop = false);
    // With an explicit length (a clip may rest after its last key).
    AnimationClip(std::string name, float length, std::vector<PropertyCurve> curves, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<PropertyCurve>& curves() const { return curves_; }

    // Writes every curve's value at `time` into the subtree of `root`;
    // curves whose path or property target is missing are skipped.
    void sample(Transform& root, float time) const;

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<PropertyCurve> curves_;
};

}  // namespace engine
