/*
 * Builds SDL events by hand and checks what the input translator makes of them. Pointer events are
 * read straight from pointerFrom, while keys go through feed into the global Input state and are
 * seen after beginFrame. That state outlives the test, so the key test resets it before and after.
 */
#include "engine/app/SdlInput.h"

#include <gtest/gtest.h>

namespace {

using engine::PointerEvent;
using engine::Vec2;

// Coordinates are window units counted from the top left. A which of SDL_TOUCH_MOUSEID marks a
// mouse event that SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, and not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, MouseAndFingersBecomePointersInDrawingPixelsFromTheBottom) {
    engine::SdlInput input;
    input.setSizes({540, 960}, {1080, 1920});  // a high-density window

    const auto down = input.pointerFrom(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, PointerEvent::Type::Down);
    EXPECT_EQ(down->pointerId, engine::Input::kMousePointer);
    // The drawing is twice the window in both directions: x 100 becomes 200, and y 60 becomes 120
    // from the top, which is 1800 from the bottom.
    EXPECT_EQ(down->position, (Vec2{200, 1920 - 120}));
    EXPECT_FALSE(input.pointerFrom(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)))
        << "a touch's mouse echo is dropped";

    const auto a = input.pointerFrom(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    const auto b = input.pointerFrom(finger(SDL_FINGERDOWN, 91, 0.1f, 0.1f));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->pointerId, b->pointerId);
    EXPECT_NE(a->pointerId, engine::Input::kMousePointer);
    // Fractions scale by the drawing size: 0.5 of 1080 is 540, and 0.25 of 1920 is 480 from the
    // top, so 1440 from the bottom.
    EXPECT_EQ(a->position, (Vec2{540, 1440}));
    const auto moved = input.pointerFrom(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    // A finger keeps its pointer id from down through move, so a drag can be followed while
    // another finger is on the screen.
    EXPECT_EQ(moved->pointerId, a->pointerId);
    EXPECT_EQ(moved->type, PointerEvent::Type::Move);
    EXPECT_EQ(input.pointerFrom(finger(SDL_FINGERUP, 77, 0.5f, 0.5f))->type, PointerEvent::Type::Up);
}

TEST(SdlInput, KeysMapToTheEngineKeysAndRepeatsAreDropped) {
    EXPECT_EQ(engine::keyFromSdl(SDLK_q), engine::Key::Q);
    EXPECT_EQ(engine::keyFromSdl(SDLK_k), engine::Key::K);
    EXPECT_EQ(engine::keyFromSdl(SDLK_5), engine::Key::Num5);
    EXPECT_EQ(engine::keyFromSdl(SDLK_ESCAPE), engine::Key::Escape);
    EXPECT_EQ(engine::keyFromSdl(SDLK_F7), engine::Key::Unknown);

    engine::Input::reset();
    engine::SdlInput input;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    EXPECT_TRUE(input.feed(key));
    // SDL sets repeat on the key-downs it sends while a key is held. Taking them would look like
    // fresh presses.
    key.key.repeat = 1;
    EXPECT_FALSE(input.feed(key));
    engine::Input::beginFrame();
    EXPECT_TRUE(engine::Input::getKeyDown(engine::Key::Q));
    // The press counts as down for one frame only. The key still reads as held, since no key-up
    // was fed.
    engine::Input::beginFrame();
    EXPECT_FALSE(engine::Input::getKeyDown(engine::Key::Q));
    EXPECT_TRUE(engine::Input::getKey(engine::Key::Q));
    engine::Input::reset();
}

}  // namespace
