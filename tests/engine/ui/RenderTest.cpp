// Screens drawn without a display: pixels where the widgets must be.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/gfx/GfxFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::Image;
using engine::ImageType;
using engine::SceneObject;
using engine::testing::near;
namespace w = engine::widgets;

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

// Builds small screens, draws them offscreen and samples single pixels. Sample points are chosen
// well inside a shape or well outside it, so that soft edges do not decide a result.
class RenderTest : public enginetest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Screen::setSize(270, 480);  // a quarter of the reference, to keep captures small
    }
    // Canvas units to target pixels for a 270 x 480 screen (scale 0.25, y down).
    static int px(float canvasX) { return static_cast<int>(135 + canvasX * 0.25f); }
    // Pixel rows count downwards while canvas y points up, hence the minus: canvas y 400 is row
    // 140 and -400 is row 340.
    static int py(float canvasY) { return static_cast<int>(240 - canvasY * 0.25f); }
};

TEST_F(RenderTest, ImagesFillsLooksMasksAndDrawOrderShowInTheCapture) {
    auto& canvas = w::canvas("Canvas");
    w::image("Back", canvas.transform(), {0, 0}, {1080, 1920}, {0.2f, 0.2f, 0.2f});
    Image& bar = w::image("Bar", canvas.transform(), {0, 400}, {800, 80}, kGreen);
    bar.setType(ImageType::Filled);
    // The bar runs from x -400 to 400, so a quarter fill ends at -200. The sample at -380 is in
    // the filled part and the one at 100 is past it.
    bar.setFillAmount(0.25f);
    Image& radial = w::image("Dial", canvas.transform(), {0, 0}, {400, 400}, kBlue);
    radial.setType(ImageType::Filled);
    radial.setFillMethod(engine::FillMethod::Radial360);
    radial.setFillOrigin(2);  // from the top, clockwise
    radial.setFillAmount(0.25f);
    Image& grey = w::image("Grey", canvas.transform(), {-300, -400}, {200, 200}, kRed);
    // Red is drawn as its luminance, and 0.299 is the usual weight of red. Green has to match it,
    // which shows that the result is grey and not just a darker red.
    grey.setLook(engine::ImageLook::Grey);
    SceneObject& viewport = w::object("Viewport", canvas.transform(), {300, -400}, {200, 200});
    viewport.addComponent<engine::RectMask>();
    // Reaches from x -100 to 700 without the mask, which keeps only 200 to 400. The sample at 450
    // therefore shows the background.
    w::image("Wide", viewport.transform(), {}, {800, 800}, kRed);
    w::image("Top", canvas.transform(), {-300, 400}, {100, 100}, kRed);
    // Half as large as the image below it. The centre shows this one, while 40 units to the side
    // is past its edge at 25 but still on the red one, which ends at 50.
    w::image("OverTop", canvas.transform(), {-300, 400}, {50, 50}, kBlue);

    runner.step();
    engine::OffscreenTarget& target = ui.render();
    EXPECT_TRUE(near(target.pixel(px(-380), py(400)), kGreen)) << "the first quarter of the bar is filled";
    EXPECT_TRUE(near(target.pixel(px(100), py(400)), {0.2f, 0.2f, 0.2f})) << "the rest is not";
    EXPECT_TRUE(near(target.pixel(px(100), py(100)), kBlue)) << "radial: the top-right quarter";
    EXPECT_TRUE(near(target.pixel(px(-100), py(100)), {0.2f, 0.2f, 0.2f}));
    EXPECT_TRUE(near(target.pixel(px(100), py(-100)), {0.2f, 0.2f, 0.2f}));
    const Color g = target.pixel(px(-300), py(-400));
    EXPECT_NEAR(g.r, 0.299f, 0.02f);
    EXPECT_NEAR(g.g, 0.299f, 0.02f);
    EXPECT_TRUE(near(target.pixel(px(300), py(-400)), kRed));
    EXPECT_TRUE(near(target.pixel(px(300 + 150), py(-400)), {0.2f, 0.2f, 0.2f})) << "clipped by the mask";
    EXPECT_TRUE(near(target.pixel(px(-300), py(400)), kBlue)) << "later siblings draw on top";
    EXPECT_TRUE(near(target.pixel(px(-300 + 40), py(400)), kRed));

    const auto file = std::filesystem::temp_directory_path() / "render_test_capture.png";
    EXPECT_TRUE(ui.capture(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);
}

TEST_F(RenderTest, AnEmptyPicturePathClearsTheImageWithoutAnError) {
    engine::testing::TempAssets assets("render_empty_path");
    assets.writePng("Sprite/red.png", 4, 4, kRed);
    Image& image = SceneObject::create("Icon").addComponent<Image>();
    image.setSprite("Sprite/red");
    // Proves that there is a picture to clear, without which the check after the empty path would
    // pass for nothing.
    ASSERT_TRUE(image.sprite());
    // Started after the first load, so only messages from clearing the image are counted.
    engine::LogCapture log;
    image.setSprite("");
    EXPECT_FALSE(image.sprite());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(RenderTest, TextIsDrawnInItsColourAndTagsRecolourParts) {
    auto& canvas = w::canvas("Canvas");
    w::image("Back", canvas.transform(), {0, 0}, {1080, 1920}, Color::black());
    engine::Text& label = w::text("Label", canvas.transform(), {0, 0}, {1000, 200}, "", 120,
                                  engine::TextAnchor::MiddleCenter, kGreen);
    // The colour value is accepted with and without quotes, and both forms have to give the same
    // picture.
    for (const char* tagged : {"<color=#ff0000>关卡</color>88", "<color='#ff0000'>关卡</color>88"}) {
        SCOPED_TRACE(tagged);
        label.setText(tagged);
        runner.step();
        engine::OffscreenTarget& target = ui.render();
        int red = 0, green = 0;
        // Covers the label's full height, rows 215 to 265. As rows count downwards, the upper edge
        // is the smaller number.
        for (int y = py(100); y < py(-100); ++y) {
            for (int x = 0; x < 270; ++x) {
                const Color c = target.pixel(x, y);
                // The comparison adds 0 or 1. Blended edge pixels meet neither condition, so only
                // clearly coloured ones are counted, and the bounds below stay loose because glyph
                // shapes depend on the font.
                red += c.r > 0.6f && c.g < 0.3f;
                green += c.g > 0.6f && c.r < 0.3f;
            }
        }
        EXPECT_GT(red, 30) << "the tagged Chinese characters";
        EXPECT_GT(green, 30) << "the digits in the text colour";
    }
}

TEST_F(RenderTest, MaterialPropertiesShadeAndTurnWhatIsDrawnWithThem) {
    auto& canvas = w::canvas("Canvas");
    w::image("Back", canvas.transform(), {0, 0}, {1080, 1920}, Color::black());
    Image& left = w::image("Left", canvas.transform(), {-300, 600}, {200, 200}, kBlue);
    Image& right = w::image("Right", canvas.transform(), {300, 600}, {200, 200}, Color::white());
    Image& line = w::image("Line", canvas.transform(), {0, 0}, {600, 60}, kGreen);
    auto glow = std::make_shared<engine::Material>("Glow");
    left.setMaterial(glow);
    // Both images hold the same material object, so each change to glow below shows on both of
    // them.
    right.setMaterial(glow);
    auto spin = std::make_shared<engine::Material>("Line");
    line.setMaterial(spin);

    glow->setFloat(engine::Material::kGlowLerp, 0.5f);
    glow->setColor(engine::Material::kGlowColor, kRed);
    runner.step();
    // Blue (0, 0, 1) mixed half and half with red gives (0.5, 0, 0.5); white gives (1, 0.5, 0.5)
    // in the same way.
    EXPECT_TRUE(near(ui.render().pixel(px(-300), py(600)), {0.5f, 0, 0.5f})) << "half way to the glow";
    EXPECT_TRUE(near(ui.render().pixel(px(300), py(600)), {1, 0.5f, 0.5f})) << "the shared material";
    glow->setFloat(engine::Material::kGlowLerp, 0);
    // The main colour multiplies the image's own. It is checked on the white image, since blue
    // times yellow would come out black.
    glow->setColor(engine::Material::kMainColor, {1, 1, 0});
    runner.step();
    EXPECT_TRUE(near(ui.render().pixel(px(300), py(600)), {1, 1, 0}));

    // The line is 60 high, so it ends 30 above the centre and this point is black. Turned upright
    // it reaches 300 up and covers the point.
    const engine::Vec2 aboveCentre{0, 200};
    EXPECT_TRUE(near(ui.render().pixel(px(aboveCentre.x), py(aboveCentre.y)), Color::black()));
    // With game time stopped, a turn can come only from real time.
    engine::Time::setTimeScale(0);
    spin->setFloat(engine::Material::kRotateSpeed, 0.25f);  // a quarter turn a second, on real time
    runner.advance(1);
    // One second at a quarter turn gives 90 degrees. The second after it, at speed 0, shows that
    // the angle reached is kept and does not spring back; the tolerance leaves room for a frame
    // more or less.
    spin->setFloat(engine::Material::kRotateSpeed, 0);
    runner.advance(1);
    EXPECT_NEAR(spin->rotationDegrees(), 90, 3);
    EXPECT_TRUE(near(ui.render().pixel(px(aboveCentre.x), py(aboveCentre.y)), kGreen))
        << "the line stands up";
}

TEST_F(RenderTest, WorldSpritesDrawThroughTheMainCameraUnderTheCanvases) {
    engine::testing::TempAssets assets("render_world");
    assets.writePng("Sprite/hero.png", 100, 100, kRed);
    SceneObject& cam = SceneObject::create("Main Camera");
    cam.setTag(std::string(engine::Camera::kMainCameraTag));
    cam.addComponent<engine::Camera>().setBackgroundColor(kBlue);
    SceneObject& hero = SceneObject::create("Hero");
    hero.transform().setPosition({1, 0, 0});
    hero.addComponent<engine::SpriteRenderer>().setSprite("Sprite/hero");  // 1 x 1 world units

    runner.step();
    engine::OffscreenTarget& target = ui.render();
    // Orthographic size 5: 480 pixels cover 10 units, 48 pixels per unit.
    EXPECT_TRUE(near(target.pixel(135 + 48, 240), kRed));
    // The hero is one unit wide around x = 1, so it covers about pixels 159 to 207. The middle of
    // the screen, at 135, is left to the background.
    EXPECT_TRUE(near(target.pixel(135, 240), kBlue)) << "the background colour of the camera";

    auto& canvas = w::canvas("Canvas");
    // 192 canvas units at scale 0.25 are 48 pixels, so the cover lies exactly over the hero.
    w::image("Cover", canvas.transform(), {192, 0}, {100, 100}, kGreen);
    runner.step();
    EXPECT_TRUE(near(ui.render().pixel(135 + 48, 240), kGreen)) << "widgets draw over the world";
}

}  // namespace
