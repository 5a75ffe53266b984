/*
 * Reads animation clips from JSON and writes their values into a subtree of scene objects. Loading
 * runs from load() through parse() down to the curve and key readers, which check every type
 * before reading it, so a bad curve costs only itself. Sampling evaluates each curve at the given
 * time and hands the value to apply(), which picks the component to change. The time is used as it
 * comes: the loop flag and the length are only stored here, and wrapping or stopping is up to the
 * caller.
 */
#include "engine/ui/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vec2 position2(Transform& t) {
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) return rt->anchoredPosition();
    const Vec3 p = t.localPosition();
    return {p.x, p.y};
}

void setPosition2(Transform& t, Vec2 p) {
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
        rt->setAnchoredPosition(p);
        return;
    }
    // A plain object keeps its z, as clips have no curve for it.
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
}

void setAlpha(SceneObject& o, float alpha) {
    // The group comes first and the graphic is then left alone, so an object with both is not
    // faded twice.
    if (auto* group = o.getComponent<CanvasGroup>()) {
        group->setAlpha(alpha);
    } else if (auto* graphic = o.getComponent<Graphic>()) {
        graphic->setColor(graphic->color().withAlpha(alpha));
    }
}

void apply(Transform& t, AnimatedProperty property, float v) {
    // Properties with several components are read, changed in one and written back, so separate
    // curves for x and y can drive the same object and undriven components keep their values.
    switch (property) {
        case AnimatedProperty::PositionX:
            setPosition2(t, {v, position2(t).y});
            break;
        case AnimatedProperty::PositionY:
            setPosition2(t, {position2(t).x, v});
            break;
        case AnimatedProperty::ScaleX: {
            Vec3 s = t.localScale();
            s.x = v;
            t.setLocalScale(s);
            break;
        }
        case AnimatedProperty::ScaleY: {
            Vec3 s = t.localScale();
            s.y = v;
            t.setLocalScale(s);
            break;
        }
        case AnimatedProperty::RotationZ: {
            Vec3 e = t.localEulerAngles();
            e.z = v;
            t.setLocalEulerAngles(e);
            break;
        }
        case AnimatedProperty::Alpha:
            setAlpha(t.sceneObject(), v);
            break;
        case AnimatedProperty::FillAmount:
            if (auto* image = t.sceneObject().getComponent<Image>()) image->setFillAmount(v);
            break;
    }
}

float longestCurve(const std::vector<PropertyCurve>& curves) {
    float length = 0;
    for (const PropertyCurve& c : curves) length = std::max(length, c.curve.duration());
    return length;
}

// These names are the file format: renaming one makes existing clips lose that curve. A new
// property needs a row here, a larger array size and a case in apply().
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 7> kPropertyNames{{
    {"positionX", AnimatedProperty::PositionX},
    {"positionY", AnimatedProperty::PositionY},
    {"scaleX", AnimatedProperty::ScaleX},
    {"scaleY", AnimatedProperty::ScaleY},
    {"rotationZ", AnimatedProperty::RotationZ},
    {"alpha", AnimatedProperty::Alpha},
    {"fillAmount", AnimatedProperty::FillAmount},
}};

// [[time, value], ...]; empty when any key is malformed.
std::optional<std::vector<Keyframe>> readKeys(const nlohmann::json& keys) {
    // An empty list is refused too, so a curve read from a file has at least one key.
    if (!keys.is_array() || keys.empty()) return std::nullopt;
    std::vector<Keyframe> out;
    for (const auto& key : keys) {
        // The size test must come before key[0] and key[1], since indexing a const JSON array past
        // its end is undefined.
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            return std::nullopt;
        out.push_back({key[0].get<float>(), key[1].get<float>()});
    }
    return out;
}

std::optional<PropertyCurve> readCurve(const nlohmann::json& curve) {
    // contains() goes first because operator[] on a const JSON object must not be given an absent
    // key.
    if (!curve.is_object() || !curve.contains("property") || !curve["property"].is_string())
        return std::nullopt;
    const auto property = animatedPropertyNamed(curve["property"].get<std::string>());
    const auto keys = curve.contains("keys") ? readKeys(curve["keys"]) : std::nullopt;
    if (!property || !keys) return std::nullopt;
    // A path that is absent or not a string becomes "", so the curve then drives the animated
    // object itself.
    std::string path =
        curve.contains("path") && curve["path"].is_string() ? curve["path"].get<std::string>() : "";
    return PropertyCurve{std::move(path), *property, AnimationCurve(*keys)};
}

}  // namespace

std::optional<AnimatedProperty> animatedPropertyNamed(std::string_view name) {
    for (const auto& [text, property] : kPropertyNames) {
        if (text == name) return property;
    }
    return std::nullopt;
}

std::shared_ptr<const AnimationClip> AnimationClip::load(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    const auto text = Resources::loadText(file);
    if (!text) {
        Log::error("animation clip missing: " + file);
        return nullptr;
    }
    return parse(path, *text);
}

std::shared_ptr<const AnimationClip> AnimationClip::parse(std::string_view path, std::string_view json) {
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception; the test below relies on that.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("name") || !doc["name"].is_string()) {
        Log::error("animation clip is not a JSON object with a name: " + std::string(path));
        return nullptr;
    }
    std::vector<PropertyCurve> curves;
    if (doc.contains("curves") && doc["curves"].is_array()) {
        for (const auto& c : doc["curves"]) {
            // A clip left with no curves is still returned, and sampling it does nothing.
            if (auto curve = readCurve(c)) {
                curves.push_back(std::move(*curve));
            } else {
                Log::error("animation clip " + std::string(path) + ": a curve left out: " + c.dump());
            }
        }
    }
    // Only a JSON true loops; the type test also keeps get<bool>() from throwing on a value such
    // as 1.
    const bool loop = doc.contains("loop") && doc["loop"].is_boolean() && doc["loop"].get<bool>();
    const std::string name = doc["name"].get<std::string>();
    if (doc.contains("length") && doc["length"].is_number())
        return std::make_shared<AnimationClip>(name, doc["length"].get<float>(), std::move(curves), loop);
    return std::make_shared<AnimationClip>(name, std::move(curves), loop);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep their given order, which allows a jump: with (0.5, 0)
    // then (0.5, 1) between other keys, the curve runs up to 0 and is 1 from 0.5 on.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave a time strictly between the first and last key, so both neighbours
    // exist. With keys (0, 0.6), (0.5, 1), (1, 0.6), time 0.25 finds the key at 0.5 and lies
    // halfway from the one before: 0.8.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

float AnimationCurve::duration() const {
    return keys_.empty() ? 0 : keys_.back().time;
}

AnimationClip::AnimationClip(std::string name, std::vector<PropertyCurve> curves, bool loop)
    : name_(std::move(name)), loop_(loop), curves_(std::move(curves)) {
    // Measured from the member, as the parameter has been moved from, and in the body, as length_
    // is initialized before curves_.
    length_ = longestCurve(curves_);
}

// A negative length becomes 0. A length shorter than the last key is kept as given.
AnimationClip::AnimationClip(std::string name, float length, std::vector<PropertyCurve> curves, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop), curves_(std::move(curves)) {}

void AnimationClip::sample(Transform& root, float time) const {
    for (const PropertyCurve& c : curves_) {
        // Looked up anew at each sample, so objects added to or removed from the subtree in
        // between are taken into account. When two curves drive the same property of one object,
        // the later in the list wins.
        Transform* target = c.path.empty() ? &root : root.find(c.path);
        if (target) apply(*target, c.property, c.curve.evaluate(time));
    }
}

}  // namespace engine
