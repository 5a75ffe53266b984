#pragma once
// Drives screens headless, as a player would: find widgets by path
// ("Canvas/Panel/Btn_close"), read what they show, tap them through a real
// raycast (whatever lies on top gets the tap), press buttons directly, and
// advance time at the fixed step. Unscaled time advances at time scale 0.
//
// A path that names nothing throws UiDriverError with the nearest names and
// the tree, so a failing test says what was there instead.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/app/HeadlessRunner.h"
#include "engine/base/Math.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/FrameRenderer.h"
#include "engine/ui/Input.h"

namespace engine {

class SceneObject;

class UiDriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UiDriver {
public:
    // Installs the widget stages on the runner's loop.
    explicit UiDriver(HeadlessRunner& runner);

    // The path that finds `object`: its ancestors' names and its own, joined by "/".
    static std::string pathOf(const SceneObject& object);
    // Objects inactive or not; nullptr when nothing has the path.
    SceneObject* tryFind(std::string_view path) const;
    SceneObject& find(std::string_view path) const;

    std::string text(std::string_view path) const;
    float fill(std::string_view path) const;
    // The sprite's resource path ("" without one).
    std::string sprite(std::string_view path) const;
    // The colour set on the object's graphic (image or text), press tints aside.
    Color color(std::string_view path) const;
    // Whether the object's button or toggle is interactable (hidden or not).
    bool interactable(std::string_view path) const;
    // Active in the hierarchy.
    bool isShown(std::string_view path) const;
    // The centre of the object's rectangle on the screen.
    Vec2 screenPoint(std::string_view path) const;

    // Down and up at the object's centre, then one frame. True when the tap
    // reached the object (or something inside it) rather than what covers it.
    bool tap(std::string_view path);
    // The object the raycast at a screen point hits, after a tap there.
    SceneObject* tapAt(Vec2 screen);
    // Presses, moves by `delta` pixels over `frames` frames, releases.
    void drag(std::string_view path, Vec2 delta, int frames = 10);
    // The button's (or toggle's) click, straight, if it can be used; false
    // when it is hidden, disabled or not interactable.
    bool press(std::string_view path);
    // The key goes down for one frame, then up for the next.
    void pressKey(Key key);

    // One line per object: indent, name, [inactive], text, sprite, fill.
    std::string dump(std::string_view path = {}) const;

    void step() { runner_.step(); }
    void advance(float seconds) { runner_.advance(seconds); }

    // Draws the current screen without a display, sized as the screen.
    OffscreenTarget& render();
    // The frame the captures draw: add the game's world layers to it.
    FrameRenderer& frameRenderer() { return frame_; }
    bool capture(const std::string& pngFile);

private:
    HeadlessRunner& runner_;
    FrameRenderer frame_;
    std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace engine
