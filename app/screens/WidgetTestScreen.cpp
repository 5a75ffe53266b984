/*
 * Lays out one screen that exercises the engine's widgets: a fill bar, a toggle, a scrolling grid,
 * a joystick that moves a sprite, and a panel that covers the rest. WidgetTestScreen::build makes
 * the camera, the sprite and the canvas, and the builder class then adds the widgets and stores
 * those that change later in the screen's fields. The widgets' listeners call back into the
 * screen, whose methods check each stored reference before using it. The screen component sits on
 * the same canvas object that holds the widgets.
 */
#include "app/screens/WidgetTestScreen.h"

#include <cmath>
#include <string>

#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

namespace w = engine::widgets;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kSky{0.10f, 0.12f, 0.20f};
constexpr Color kTrack{0.25f, 0.27f, 0.33f};
constexpr Color kFill{0.20f, 0.80f, 0.35f};
constexpr Color kButton{0.25f, 0.45f, 0.90f};
constexpr Color kCell{0.95f, 0.70f, 0.25f};
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kPanel{0.85f, 0.85f, 0.90f};
constexpr Color kHero{0.95f, 0.30f, 0.30f};
constexpr float kStartFill = 0.3f;

// The cast is not checked, so pass only objects whose transform is a RectTransform, as the widget
// objects here are.
engine::RectTransform& rectOf(SceneObject& o) {
    return static_cast<engine::RectTransform&>(o.transform());
}

// The label covers the whole button, so its text is laid out over the full size. The button is
// returned so that the caller can attach its listener.
engine::Button& labelledButton(const std::string& name, engine::Transform& parent, Vec2 at, Vec2 size,
                               const std::string& label) {
    engine::Button& b = w::button(name, parent, at, size, kButton);
    w::text("Text", b.transform(), {}, size, label, 44);
    return b;
}

}  // namespace

// Creates the widgets and fills in the screen's references to them. It keeps no state of its own;
// every step works on the screen and canvas it is given.
class WidgetTestScreenBuilder {
public:
    static void build(WidgetTestScreen& screen, engine::Transform& canvas) {
        w::text("Title", canvas, {0, 860}, {1000, 100}, "Widgets 控件测试", 64);
        bar(screen, canvas);
        list(screen, canvas);
        joystick(screen, canvas);
        // Built last so that the panel lies over all the widgets made before it.
        panel(screen, canvas);
    }

private:
    static void bar(WidgetTestScreen& screen, engine::Transform& canvas) {
        engine::Image& track = w::image("Bar", canvas, {0, 700}, {800, 60}, kTrack);
        track.setRaycastTarget(false);
        // The fill is a full-size child of the track, and its Filled type shows only a fraction of
        // it. The bar therefore changes by its fill amount alone, with no resizing.
        SceneObject& fillObject = w::fullScreen("Fill", track.transform());
        engine::Image& fill = fillObject.addComponent<engine::Image>();
        fill.setColor(kFill);
        fill.setType(engine::ImageType::Filled);
        fill.setFillAmount(kStartFill);
        fill.setRaycastTarget(false);
        screen.fill_ = &fill;
        screen.fillText_ = &w::text("Text_Value", track.transform(), {}, {800, 60}, "", 40);

        engine::Button& add = labelledButton("Btn_Add", canvas, {-300, 580}, {300, 100}, "+10%");
        add.onClick().addListener([&screen] { screen.addFill(); });

        engine::Image& box = w::image("Toggle", canvas, {100, 580}, {80, 80}, Color::white());
        auto& toggle = box.sceneObject().addComponent<engine::Toggle>();
        engine::Image& check = w::image("Checkmark", box.transform(), {}, {56, 56}, kFill);
        check.setRaycastTarget(false);
        toggle.setGraphic(&check);
        // Sets the starting state without raising the change event; the image look is changed only
        // by a later tap.
        toggle.setIsOnWithoutNotify(false);
        toggle.onValueChanged().addListener([&screen](bool grey) {
            if (auto* f = screen.fill_.get())
                f->setLook(grey ? engine::ImageLook::Grey : engine::ImageLook::Normal);
        });
        screen.greyToggle_ = &toggle;
        w::text("Label", canvas, {300, 580}, {260, 80}, "灰色 Grey", 44, engine::TextAnchor::MiddleLeft);

        labelledButton("Btn_Open", canvas, {0, 460}, {400, 100}, "Open panel")
            .onClick()
            .addListener([&screen] { screen.openPanel(); });
    }

    // Builds the scrolling grid. The viewport clips and scrolls, and the content below it holds
    // the cells and must be given its full height by hand, since that height is worked out here
    // from the number of cells.
    static void list(WidgetTestScreen& screen, engine::Transform& canvas) {
        engine::Image& viewport = w::image("List", canvas, {0, -40}, {1000, 900}, {1, 1, 1, 0.08f});
        viewport.sceneObject().addComponent<engine::RectMask>();
        auto& scroll = viewport.sceneObject().addComponent<engine::ScrollRect>();
        SceneObject& content = w::object("Content", viewport.transform());
        engine::RectTransform& crt = rectOf(content);
        // Anchored to the viewport's top edge across its full width, with the pivot at the top, so
        // the content hangs down from the top and a larger height extends it downwards.
        crt.setAnchors({0, 1}, {1, 1});
        crt.setPivot({0.5f, 1});
        // Division rounded up, so a last row that is only partly filled still counts: 10 cells at
        // 4 per row give (10 + 3) / 4 = 3 rows.
        const int rows = (WidgetTestScreen::kCellCount + WidgetTestScreen::kCellsPerRow - 1) /
                         WidgetTestScreen::kCellsPerRow;
        const float step = WidgetTestScreen::kCellSize + WidgetTestScreen::kCellSpacing;
        // Each row takes a cell and one gap, and one more gap closes the end. With 3 rows, cells
        // of 200 and gaps of 20 this is 3 * 220 + 20 = 680. The width delta of 0 keeps the content
        // as wide as the viewport.
        crt.setSizeDelta({0, static_cast<float>(rows) * step + WidgetTestScreen::kCellSpacing});
        crt.setAnchoredPosition({});
        scroll.setContent(&crt);

        auto& grid = content.addComponent<engine::GridLayoutGroup>();
        grid.cellSize = {WidgetTestScreen::kCellSize, WidgetTestScreen::kCellSize};
        grid.spacing = {WidgetTestScreen::kCellSpacing, WidgetTestScreen::kCellSpacing};
        grid.padding = {WidgetTestScreen::kCellSpacing, WidgetTestScreen::kCellSpacing,
                        WidgetTestScreen::kCellSpacing, 0};
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        // Must be the same number per row that the row count above used, or the content height no
        // longer fits the grid.
        grid.constraintCount = WidgetTestScreen::kCellsPerRow;
        for (int i = 0; i < WidgetTestScreen::kCellCount; ++i) {
            const std::string name = "Cell" + std::to_string(i);
            // All cells are created at the same position; the grid moves them to their places
            // afterwards. Object names count from 0 and the labels from 1, so "Cell0" shows 1.
            engine::Button& cell =
                w::button(name, content.transform(), {},
                          {WidgetTestScreen::kCellSize, WidgetTestScreen::kCellSize}, kCell);
            w::text("Text", cell.transform(), {}, {WidgetTestScreen::kCellSize, WidgetTestScreen::kCellSize},
                    std::to_string(i + 1), 60, engine::TextAnchor::MiddleCenter, Color::black());
            // The index is captured by value because i changes with each pass and the listener
            // runs long after the loop has ended.
            cell.onClick().addListener([&screen, i] { screen.selectCell(i); });
        }
        // Runs once every cell exists, so that all of them are placed before the screen is first
        // used.
        grid.layoutNow();
        screen.selected_ = &w::text("Text_Selected", canvas, {0, -560}, {1000, 80}, "Tap a cell", 48);
    }

    static void joystick(WidgetTestScreen& screen, engine::Transform& canvas) {
        // The area is fully transparent but still takes touches, which makes the whole 1080 by 400
        // strip usable. The base and the knob are only drawn, so they give up their touches to it.
        engine::Image& area = w::image("Joystick", canvas, {0, -760}, {1080, 400}, {0, 0, 0, 0});
        auto& stick = area.sceneObject().addComponent<engine::Joystick>();
        engine::Image& base = w::image("Base", area.transform(), {}, {300, 300}, {1, 1, 1, 0.25f});
        base.setRaycastTarget(false);
        engine::Image& knob = w::image("Knob", base.transform(), {}, {120, 120}, {1, 1, 1, 0.7f});
        knob.setRaycastTarget(false);
        stick.setBase(&rectOf(base.sceneObject()));
        stick.setKnob(&rectOf(knob.sceneObject()));
        stick.onExecuted = [&screen](engine::Joystick&, Vec2 amount) {
            SceneObject* hero = screen.hero_.get();
            if (!hero) return;
            const engine::Vec3 p = hero->transform().position();
            // Speed times frame time, so the sprite covers the same distance per second at any
            // frame rate. With a speed of 5, a frame of 0.02 s and a stick at 0.5, it moves 5 *
            // 0.02 * 0.5 = 0.05 units. Its z is kept.
            const float d = WidgetTestScreen::kHeroSpeed * engine::Time::deltaTime();
            hero->transform().setPosition({p.x + amount.x * d, p.y + amount.y * d, p.z});
        };
    }

    static void panel(WidgetTestScreen& screen, engine::Transform& canvas) {
        SceneObject& panel = w::fullScreen("Panel", canvas);
        // Unlike the decorative images, the shade keeps its raycast target on, so taps beside the
        // body stop here and do not reach the widgets below.
        panel.addComponent<engine::Image>().setColor(kShade);
        engine::Image& body = w::image("Body", panel.transform(), {}, {800, 600}, kPanel);
        w::text("Title", body.transform(), {0, 180}, {760, 100}, "A panel blocks what is below", 48,
                engine::TextAnchor::MiddleCenter, Color::black());
        labelledButton("Btn_close", body.transform(), {0, -180}, {300, 100}, "Close")
            .onClick()
            .addListener([&screen] { screen.closePanel(); });
        // Hidden until the open button is tapped. The reference stored next is how openPanel and
        // closePanel reach it again.
        panel.setActive(false);
        screen.panel_ = &panel;
    }
};

// The sprite is an ordinary scene object outside the canvas. The screen component has to exist
// before the builder runs, because the listeners capture it, and showFill comes last because it
// needs the bar and its text.
void WidgetTestScreen::build() {
    SceneObject& camera = SceneObject::create("Main Camera");
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    camera.addComponent<engine::Camera>().setBackgroundColor(kSky);
    SceneObject& hero = SceneObject::create("Hero");
    auto& sprite = hero.addComponent<engine::SpriteRenderer>();
    sprite.setColor(kHero);
    sprite.setSize({0.6f, 0.6f});

    engine::Canvas& canvas = w::canvas("Canvas");
    auto& screen = canvas.sceneObject().addComponent<WidgetTestScreen>();
    screen.hero_ = &hero;
    WidgetTestScreenBuilder::build(screen, canvas.transform());
    screen.showFill(kStartFill);
}

// Sets the bar and its percentage together so that they cannot disagree. Rounding matters because
// repeated float steps can end just under a whole value: 0.6999999 shows as 70%, where plain
// truncation would give 69%.
void WidgetTestScreen::showFill(float amount) {
    engine::Image* fill = fill_.get();
    if (!fill) return;
    fill->setFillAmount(amount);
    if (engine::Text* t = fillText_.get())
        t->setText(std::to_string(static_cast<int>(std::lround(amount * 100))) + "%");
}

void WidgetTestScreen::addFill() {
    const engine::Image* fill = fill_.get();
    if (!fill) return;
    // Past full it starts again from one step.
    const float next = fill->fillAmount() + kFillStep;
    // The limit lies half a step above full, so a sum that float error puts slightly over 1 still
    // counts as full. With a step of 0.1 the limit is 1.05: going from 0.9 to about 1.0 is kept,
    // and the next tap gives 1.1 and wraps to 0.1.
    showFill(next > 1 + kFillStep / 2 ? kFillStep : next);
}

// Takes the index from 0 and shows it from 1, matching the number printed on the cell.
void WidgetTestScreen::selectCell(int index) {
    if (engine::Text* t = selected_.get()) t->setText("Cell " + std::to_string(index + 1));
}

// Only switches the existing panel on; closePanel switches it off again, so the panel is built
// once and reused.
void WidgetTestScreen::openPanel() {
    if (SceneObject* p = panel_.get()) p->setActive(true);
}

void WidgetTestScreen::closePanel() {
    if (SceneObject* p = panel_.get()) p->setActive(false);
}

}  // namespace app
