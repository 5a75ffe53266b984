#pragma once
// Keyframed animation of widgets: a clip holds one curve per property of an
// object in the animated subtree (by relative path, "" for the animated
// object itself); sampling the clip at a time writes every curve's value.
// Curves run straight between their keys and hold their first and last
// values outside them.
//
// Clips are scene data, kept as "<path>.json" next to the screens' art:
//   {"name": "scroll", "length": 1, "loop": false,
//    "curves": [{"path": "", "property": "scaleX", "keys": [[0, 0.6], [0.5, 1], [1, 0.6]]},
//               {"path": "Map", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}]}
// Properties: positionX, positionY, scaleX, scaleY, rotationZ, alpha,
// fillAmount. The length defaults to the last key; a curve with an unknown
// property or malformed keys is left out (logged).

#include <memory>
#include <optional>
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

// By its name in clip files ("scaleX"); empty for an unknown name.
std::optional<AnimatedProperty> animatedPropertyNamed(std::string_view name);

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

    // nullptr (logged) when the file is missing or not a clip.
    static std::shared_ptr<const AnimationClip> load(std::string_view path);
    static std::shared_ptr<const AnimationClip> parse(std::string_view path, std::string_view json);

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
