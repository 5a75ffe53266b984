/*
 * Resets the screen size, input and event system on top of the base fixture's set-up, and ties a
 * UI driver to the base's runner. A derived fixture that overrides SetUp has to call this one
 * before it builds widgets. The PrintTo overloads sit in the vectors' own namespace because gtest
 * finds them by argument lookup.
 */
#pragma once
// A clean engine, the widget stages and a headless driver per test.

#include "engine/gfx/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/app/EngineFixture.h"

#include <ostream>

namespace engine {
// Readable values in failure messages.
inline void PrintTo(const Vec2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace enginetest {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::setSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        engine::Input::reset();
        engine::EventSystem::reset();
    }

    // The cast is unchecked, so the object must have been made with a rect transform.
    static engine::RectTransform& rt(engine::SceneObject& o) {
        return static_cast<engine::RectTransform&>(o.transform());
    }
    template <class T>
    static engine::RectTransform& rt(T& component) {
        return static_cast<engine::RectTransform&>(component.transform());
    }

    engine::UiDriver ui{runner};
};

}  // namespace enginetest
