#include "engine/ui/AnimationClip.h"

#include <algorithm>

#include "engine/base/Math.h"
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
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
}

void setAlpha(SceneObject& o, float alpha) {
    if (auto* group = o.getComponent<CanvasGroup>()) {
        group->setAlpha(alpha);
    } else if (auto* graphic = o.getComponent<Graphic>()) {
        graphic->setColor(graphic->color().withAlpha(alpha));
    }
}

void apply(Transform& t, AnimatedProperty property, float v) {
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

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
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
    length_ = longestCurve(curves_);
}

AnimationClip::AnimationClip(std::string name, float length, std::vector<PropertyCurve> curves, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop), curves_(std::move(curves)) {}

void AnimationClip::sample(Transform& root, float time) const {
    for (const PropertyCurve& c : curves_) {
        Transform* target = c.path.empty() ? &root : root.find(c.path);
        if (target) apply(*target, c.property, c.curve.evaluate(time));
    }
}

}  // namespace engine
