/*
 * Provides in-memory tween targets whose setters store a value that the getters hand straight
 * back, so a test can read exactly what a tween wrote. The fields are public, with no layout or
 * rendering behind them.
 */
#pragma once
// Small stand-ins for transforms and widgets: just the properties the tween
// shortcuts use, on engine::Object so they can be targets.

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace tweentest {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

struct FakeObject : engine::Object {
    // Marks the object destroyed while the C++ object lives on, so a test can still read its
    // fields afterwards.
    void destroy() { markDestroyed(); }
};

struct FakeTransform : FakeObject {
    Vec3 position() const { return position_; }
    // The four setters of this type count in writes, so a test can show that a tween has stopped
    // touching its target.
    void setPosition(Vec3 v) { position_ = v; ++writes; }
    Vec3 localPosition() const { return local_; }
    void setLocalPosition(Vec3 v) { local_ = v; ++writes; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 v) { scale_ = v; ++writes; }
    Vec3 localEulerAngles() const { return euler_; }
    void setLocalEulerAngles(Vec3 v) { euler_ = v; ++writes; }

    // Scale starts at one, and tests rely on it: a tween to 2 reads 1.25 after a quarter of its
    // time.
    Vec3 position_, local_, scale_ = Vec3::one(), euler_;
    int writes = 0;
};

struct FakeRect : FakeObject {
    Vec2 anchoredPosition() const { return anchored_; }
    void setAnchoredPosition(Vec2 v) { anchored_ = v; }
    Vec2 sizeDelta() const { return size_; }
    void setSizeDelta(Vec2 v) { size_ = v; }

    Vec2 anchored_, size_;
};

struct FakeImage : FakeObject {
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f; }

    // Starts opaque, so a fade to 0 is at alpha 0.5 halfway.
    Color color_ = Color::white();
    float fill_ = 0;
};

}  // namespace tweentest
