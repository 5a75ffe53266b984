/*
 * Plays the line's animation on a headless runner and samples the material's rotate speed at four
 * moments, checking that the speed rises to about 1, falls again, and that the object is hidden
 * once the spin is over. A parent without a line child must give back a handle that is not active.
 */
#include "lobby/gear/ServiceDeckLine.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/gfx/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

TEST(ServiceDeckLineTest, TheLineShowsSpinsUpAndDownAndHidesAgain) {
    engine::Application::reset();
    engine::HeadlessRunner runner;
    engine::SceneObject& deck = engine::SceneObject::create<engine::RectTransform>("ServiceDeck");
    engine::Image& line =
        engine::widgets::image("Line", deck.transform(), {}, {180, 180}, engine::Color::white());
    // Hidden beforehand, so the activeSelf check after the call proves that ShownLine switched it
    // on.
    line.sceneObject().setActive(false);

    ServiceDeckLine::ShownLine(deck.transform());
    EXPECT_TRUE(line.sceneObject().activeSelf());
    ASSERT_TRUE(line.material());
    struct Sample {
        float at;  // seconds since the start
        float low;
        float high;  // the speed lies within [low, high]
        bool shown;
    };
    float now = 0;
    for (const Sample s : {Sample{0.25f, 0.1f, 0.9f, true}, Sample{0.5f, 0.99f, 1, true},
                           Sample{0.75f, 0.1f, 0.9f, true}, Sample{1.1f, 0, 0, false}}) {
        SCOPED_TRACE(s.at);
        // Sample times are absolute but advance takes a step, hence the difference: 0.25 three
        // times, then 0.35 seconds.
        runner.advance(s.at - now);
        now = s.at;
        const float speed = line.material()->getFloat(engine::Material::kRotateSpeed);
        EXPECT_GE(speed, s.low);
        EXPECT_LE(speed, s.high);
        EXPECT_EQ(line.sceneObject().activeSelf(), s.shown);
    }

    engine::SceneObject& empty = engine::SceneObject::create<engine::RectTransform>("EmptyDeck");
    EXPECT_FALSE(ServiceDeckLine::ShownLine(empty.transform()).isActive());
    engine::Application::reset();
}

}  // namespace
}  // namespace game
