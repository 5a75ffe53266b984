// Copies of live subtrees (SceneObject::clone): values copied, copies
// independent of their originals, inner Refs re-pointed into the copy.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::Color;
using engine::Image;
using engine::Ref;
using engine::SceneObject;
namespace w = engine::widgets;

// A box bar as a screen would write it: state, Refs into its own subtree and
// one outside, and a button it connects itself when it wakes.
class BoxBar : public engine::Behaviour {
public:
    // Declaring the copy constructor below suppresses the implicit default constructor, so it has
    // to be asked for; addComponent<BoxBar>() passes no arguments and relies on it.
    BoxBar() = default;
    BoxBar(const BoxBar&) = default;

    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }
    // Every Ref member has to be passed to the map here. One left out would not be re-pointed, so
    // in a copy it would still lead to the original's object. lobby is passed as well although it
    // lies outside the subtree, since the map leaves such a Ref as it is.
    void remapRefs(const engine::CloneMap& map) override {
        map.remap(bar);
        map.remap(box);
        map.remap(lobby);
        // Taken by reference, so that the element in the vector is changed and not a temporary
        // copy of it.
        for (auto& holder : holders) map.remap(holder);
    }

    int chapter = 0;
    Ref<Image> bar;
    Ref<Button> box;
    Ref<SceneObject> lobby;
    std::vector<Ref<engine::Transform>> holders;
    int presses = 0;
    // Recorded during awake, because a check after clone() returns could not tell whether the Refs
    // were re-pointed before awake or after it.
    bool barWasInsideAtAwake = false;

protected:
    // SetUp fills in the Refs only after addComponent, so awake has to cope with null ones. In a
    // copy they are expected to be set already and to point into the copy's own subtree.
    void awake() override {
        barWasInsideAtAwake = bar && bar->transform().isChildOf(transform());
        // The listener captures this, so a press counts on the instance that woke. A listener
        // carried over from the original's button would raise the original's count instead.
        if (box) box->onClick().addListener([this] { ++presses; });
    }
};

// A component without a copy of its own.
class Uncopied : public engine::Behaviour {};

class CloneTest : public enginetest::UiFixture {
protected:
    // Builds MoveBar with two children, Bar and Holder1, and the button inside Holder1. Lobby is
    // created outside the canvas, so cloning MoveBar does not take it along, and it serves as the
    // outer Ref.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &w::canvas("Canvas").transform();
        lobby = &SceneObject::create("Lobby");
        SceneObject& root = w::object("MoveBar", *canvas, {0, -300}, {800, 200});
        Image& fill = w::image("Bar", root.transform(), {0, 0}, {800, 40}, Color{0, 1, 0});
        fill.setType(engine::ImageType::Filled);
        fill.setFillAmount(0.25f);
        SceneObject& holder = w::object("Holder1", root.transform(), {-300, 0}, {120, 120});
        Button& box = w::button("Btn_rewardBox1", holder.transform(), {0, 0}, {120, 120}, Color::white());
        // An inactive child gives the dump comparison a flag that a copy could lose.
        w::object("Mark", box.transform()).setActive(false);
        original = &root.addComponent<BoxBar>();
        original->chapter = 3;
        original->bar = &fill;
        original->box = &box;
        original->lobby = lobby;
        original->holders = {&holder.transform()};
    }

    engine::Transform* canvas = nullptr;
    SceneObject* lobby = nullptr;
    BoxBar* original = nullptr;
};

TEST_F(CloneTest, ACopyHasTheValuesAndTreeOfItsOriginalUnderTheGivenParent) {
    SceneObject& copy = original->sceneObject().clone(canvas);
    EXPECT_EQ(copy.name(), "MoveBar(Clone)");
    EXPECT_EQ(copy.transform().parent(), canvas);
    EXPECT_EQ(copy.transform().siblingIndex(), canvas->childCount() - 1);
    // Swapping the first seven characters, "MoveBar", for the clone's name makes the two dumps
    // comparable as whole strings. Any other difference below the root fails the test.
    EXPECT_EQ(ui.dump("Canvas/MoveBar(Clone)"),
              ui.dump("Canvas/MoveBar").replace(0, std::string("MoveBar").size(), "MoveBar(Clone)"))
        << "names, child order, inactive flags, fills";
    EXPECT_EQ(rt(copy).anchoredPosition(), (engine::Vec2{0, -300}));
    EXPECT_EQ(rt(copy).size(), (engine::Vec2{800, 200}));
    const auto* bar = copy.getComponent<BoxBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->chapter, 3);
    EXPECT_EQ(ui.color("Canvas/MoveBar(Clone)/Bar"), (Color{0, 1, 0}));
}

TEST_F(CloneTest, InnerRefsPointIntoTheCopyAndOuterOnesStay) {
    SceneObject& copy = original->sceneObject().clone(canvas);
    const auto& bar = *copy.getComponent<BoxBar>();
    // Pointers are compared rather than values, since the original's Bar has the same values and
    // would pass by mistake.
    EXPECT_EQ(bar.bar.get(), ui.find("Canvas/MoveBar(Clone)/Bar").getComponent<Image>());
    EXPECT_EQ(bar.box.get(), ui.find("Canvas/MoveBar(Clone)/Holder1/Btn_rewardBox1").getComponent<Button>());
    ASSERT_EQ(bar.holders.size(), 1u);
    EXPECT_EQ(bar.holders[0].get(), &ui.find("Canvas/MoveBar(Clone)/Holder1").transform());
    EXPECT_EQ(bar.lobby.get(), lobby) << "outside the subtree: the same object";
    EXPECT_TRUE(bar.barWasInsideAtAwake) << "awake runs once the Refs point into the copy";
    EXPECT_EQ(bar.box->targetGraphic(), bar.box->getComponent<Image>()) << "engine widgets remap too";
}

TEST_F(CloneTest, ACopyIsIndependentOfItsOriginal) {
    SceneObject& copySelf = original->sceneObject().clone(canvas);
    Ref<BoxBar> copy(copySelf.getComponent<BoxBar>());
    copy->chapter = 4;
    copy->bar->setFillAmount(0.9f);
    copySelf.transform().setLocalPosition({1500, 0, 0});
    EXPECT_EQ(original->chapter, 3);
    EXPECT_FLOAT_EQ(original->bar->fillAmount(), 0.25f);
    EXPECT_EQ(rt(original->sceneObject()).anchoredPosition(), (engine::Vec2{0, -300}));

    // Each bar's box counts its own presses: listeners are wired per copy.
    original->sceneObject().transform().setLocalPosition({0, 300, 0});
    // The copy was moved to x 1500, which puts its box at 1200, beyond the canvas edge at 540. It
    // has to come back before it can be tapped. With the original at y 300 and the copy at -300,
    // the two bars, each 200 high, do not overlap.
    copySelf.transform().setLocalPosition({0, -300, 0});
    EXPECT_TRUE(ui.tap("Canvas/MoveBar(Clone)/Holder1/Btn_rewardBox1"));
    EXPECT_EQ(copy->presses, 1);
    EXPECT_EQ(original->presses, 0);

    engine::destroy(original->sceneObject());
    // Gives the destruction a frame to finish before the copy is examined.
    runner.step();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->bar) << "the copy outlives its original";
    EXPECT_FLOAT_EQ(copy->bar->fillAmount(), 0.9f);
}

TEST_F(CloneTest, AComponentThatCannotBeCopiedIsLeftOutAndLogged) {
    // Uncopied does not override cloneInto, so clone has no way to copy it. The test expects the
    // rest of the object to be copied all the same.
    original->sceneObject().addComponent<Uncopied>();
    // The capture has to exist before clone() runs, or the error would be logged unseen.
    engine::LogCapture log;
    SceneObject& copy = original->sceneObject().clone();
    EXPECT_EQ(copy.transform().parent(), nullptr) << "a root without a parent";
    EXPECT_EQ(copy.getComponent<Uncopied>(), nullptr);
    EXPECT_NE(copy.getComponent<BoxBar>(), nullptr);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "cannot be copied"));
}

}  // namespace
