// Pointer events through real raycasts: what is on top gets the tap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiPasses.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::Color;
using engine::Image;
using engine::PointerEvent;
using engine::SceneObject;
using engine::Vec2;
namespace w = engine::widgets;

// Puts one 200 x 100 button at the centre of a canvas and counts its clicks. The tests then cover,
// move, disable or replace parts around it and watch the count.
class EventTest : public enginetest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &w::canvas("Canvas").transform();
        button = &w::button("Button", *canvas, {0, 0}, {200, 100}, Color::white());
        button->onClick().addListener([this] { ++clicks; });
    }

    // Only queues the event; nothing reacts until runner.step() runs a frame. The pointer id is
    // always 1, so a Down and a later Up belong to the same finger.
    void pointer(PointerEvent::Type type, Vec2 at) { engine::Input::queuePointer({type, 1, at}); }
    // The middle of a 1080 x 1920 screen, where the button lies.
    Vec2 centre() const { return {540, 960}; }

    engine::Transform* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventTest, AClickNeedsDownAndUpOnTheSameButtonWhileItCanBeUsed) {
    EXPECT_TRUE(ui.tap("Canvas/Button"));
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    pointer(PointerEvent::Type::Down, centre());
    // The button covers x 440 to 640 and y 910 to 1010, so this release is well outside it. Both
    // events are handled in the same frame.
    pointer(PointerEvent::Type::Up, {10, 10});
    runner.step();
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    EXPECT_FALSE(ui.interactable("Canvas/Button"));
    // tap reports whether the object was hit, press whether the button could be used. That is why
    // the same disabled button gives true here and false below.
    EXPECT_TRUE(ui.tap("Canvas/Button")) << "the tap reaches it";
    EXPECT_EQ(clicks, 1) << "but a button that is not interactable does nothing";
    EXPECT_FALSE(ui.press("Canvas/Button"));
    button->setInteractable(true);
    EXPECT_TRUE(ui.interactable("Canvas/Button"));
    EXPECT_TRUE(ui.press("Canvas/Button"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui.color("Canvas/Button"), Color::white()) << "the colour set, not the press tint";

    button->sceneObject().setActive(false);
    EXPECT_FALSE(ui.tap("Canvas/Button"));
    EXPECT_FALSE(ui.press("Canvas/Button"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, KeyPressesAndTapsReachUpdateForOneFrameAsAnyKey) {
    // A skippable show: whatever goes down skips it, once per press.
    struct Skipper : engine::Behaviour {
        // One entry for each update, holding what that frame saw, so the order and the empty
        // frames can be checked too.
        std::vector<std::string> frames;
        void update() override {
            std::string seen;
            if (engine::Input::getKeyDown(engine::Key::Q)) seen += "Q ";
            if (engine::Input::anyKeyDown()) seen += "any";
            frames.push_back(seen);
        }
    };
    auto& skipper = SceneObject::create("Skipper").addComponent<Skipper>();
    ui.pressKey(engine::Key::Q);
    ui.tap("Canvas/Button");
    runner.step();
    // Four updates ran during the key press, the tap and the last step. Each press shows up in
    // exactly one of them, and the empty entry between them proves the key was gone before the
    // tap, which counts as any key but not as Q.
    EXPECT_EQ(skipper.frames, (std::vector<std::string>{"Q any", "", "any", ""}));
}

TEST_F(EventTest, AnOpenPanelBlocksWhatIsBelowItAndAMaskClipsHits) {
    // Created after the button under the same parent, so the panel is the later sibling and lies
    // on top.
    SceneObject& panel = w::fullScreen("Panel", *canvas);
    panel.addComponent<Image>().setColor({0, 0, 0, 0});  // invisible, still a blocker
    EXPECT_FALSE(ui.tap("Canvas/Button"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.tapAt(centre()), &panel);

    // The panel is still active and covers the button, but raycasts now pass through it.
    panel.getComponent<Image>()->setRaycastTarget(false);
    EXPECT_TRUE(ui.tap("Canvas/Button"));
    panel.setActive(false);
    EXPECT_TRUE(ui.tap("Canvas/Button"));
    EXPECT_EQ(clicks, 2);

    // A canvas with a higher sorting order lies on top of this one.
    auto& overlay = w::canvas("Overlay", 5);
    w::fullScreen("Shade", overlay.transform()).addComponent<Image>();
    EXPECT_FALSE(ui.tap("Canvas/Button"));
    overlay.sceneObject().setActive(false);

    // Inside a mask, only the visible part of a child takes hits.
    SceneObject& viewport = w::object("Viewport", *canvas, {0, -500}, {100, 100});
    viewport.addComponent<engine::RectMask>();
    SceneObject& inner = w::object("Inner", viewport.transform(), {0, 0}, {400, 400});
    inner.addComponent<Image>();
    EXPECT_EQ(engine::raycast({540, 460}), inner.getComponent<Image>());
    // The viewport is centred on screen x 540 and is 100 wide, so it shows x 490 to 590. Inner
    // reaches from 340 to 740, so x 690 is on the image and only the mask rejects it.
    EXPECT_EQ(engine::raycast({540 + 150, 460}), nullptr) << "outside the mask";
}

TEST_F(EventTest, ADragTakenByAScrollerCancelsThePressedButtonsClick) {
    // Sits on the parent list, not on the button, so a drag that starts on the button has to find
    // its handler further up the tree.
    struct DragCounter : engine::Behaviour, engine::DragHandler {
        int begins = 0, drags = 0, ends = 0;
        void onBeginDrag(const engine::PointerEventData&) override { ++begins; }
        void onDrag(const engine::PointerEventData&) override { ++drags; }
        void onEndDrag(const engine::PointerEventData&) override { ++ends; }
    };
    SceneObject& list = w::object("List", *canvas, {0, 0}, {1000, 1000});
    auto& counter = list.addComponent<DragCounter>();
    // With false the local position is kept. It is zero, and the list is centred as well, so the
    // button stays at the centre of the screen.
    button->transform().setParent(&list.transform(), false);

    // A small wobble stays a press.
    pointer(PointerEvent::Type::Down, centre());
    // Five pixels is too short a way to start a drag, so the click survives and no begin is
    // counted.
    pointer(PointerEvent::Type::Move, centre() + Vec2{5, 0});
    pointer(PointerEvent::Type::Up, centre() + Vec2{5, 0});
    runner.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter.begins, 0);

    ui.drag("Canvas/List/Button", {0, 300}, 6);
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    EXPECT_EQ(counter.begins, 1);
    // A lower bound, as the test does not fix how many moves are reported as drags; begin and end
    // have to come exactly once.
    EXPECT_GE(counter.drags, 5);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_FALSE(button->pressed());
}

TEST_F(EventTest, TogglesFlipAndTellTheirListenersOnce) {
    SceneObject& box = w::image("Toggle", *canvas, {0, 300}, {80, 80}, Color::white()).sceneObject();
    auto& toggle = box.addComponent<engine::Toggle>();
    Image& check = w::image("Checkmark", box.transform(), {}, {60, 60}, {0, 1, 0});
    // The mark lies over the middle of the box, so it is taken out of raycasting to let the box's
    // own image receive the tap.
    check.setRaycastTarget(false);
    toggle.setGraphic(&check);
    std::vector<bool> heard;
    toggle.onValueChanged().addListener([&heard](bool on) { heard.push_back(on); });

    EXPECT_TRUE(ui.tap("Canvas/Toggle"));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(check.crossFadeAlpha(), 0);
    // The toggle is already off, so this call tells nobody, and the next one turns it on silently.
    // The press then flips it off again, which makes the second false in heard; the first came
    // from the tap.
    toggle.setIsOn(false);
    toggle.setIsOnWithoutNotify(true);
    EXPECT_TRUE(ui.press("Canvas/Toggle"));
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

TEST_F(EventTest, ListenersCanBeClearedAndReplacedFromInsideAClick) {
    button->onClick().removeAllListeners();
    int replaced = 0;
    button->onClick().addListener([&] {
        // Removes the very listener that is running, then adds another while the click is still
        // being delivered. The click has to survive both changes and must not call the newcomer.
        button->onClick().removeAllListeners();
        button->onClick().addListener([&] { ++replaced; });
    });
    ui.press("Canvas/Button");
    EXPECT_EQ(replaced, 0) << "the new listener waits for the next click";
    ui.press("Canvas/Button");
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(button->onClick().listenerCount(), 1);
}

// A shade over everything with a hole that lets touches through.
class Shade : public engine::MeshGraphic {
public:
    engine::Rect hole{-50, -50, 100, 100};
    // The point is in the graphic's own space, with the origin at its centre. Returning false lets
    // the raycast go on to whatever lies below.
    bool raycastValid(Vec2 local) const override { return !hole.contains(local); }

protected:
    void populateMesh(engine::UiMesh& mesh) const override {
        // The mesh covers the hole as well, so the hole exists for touches only and is not seen in
        // the drawing.
        mesh.addRect({-540, -960, 1080, 1920}, {0, 0, 0, 0.6f});
    }
};

TEST_F(EventTest, ACustomGraphicDecidesWhichTouchesItCatches) {
    SceneObject& shade = w::fullScreen("Shade", *canvas);
    shade.addComponent<Shade>();
    EXPECT_TRUE(ui.tap("Canvas/Button")) << "through the hole";
    // Local x 90 is outside the hole, which ends at 50, but still on the button, which ends at
    // 100. Without the shade the button would take this tap.
    EXPECT_EQ(ui.tapAt({540 + 90, 960}), &shade) << "outside the hole the shade blocks";
    EXPECT_EQ(clicks, 1);
}

}  // namespace
