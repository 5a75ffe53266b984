/*
 * Builds the object trees of two scenes in code. Shared helpers make the camera, the plates and
 * the plain images; each Build also adds the behaviour that takes over once its scene starts,
 * Login for start-up and LoadingScenes for the loading scene. Login finds its four images by child
 * name but is given the bar, its track and the two labels as references, so a renamed image or a
 * dropped assignment leaves it without that widget.
 */
#include "account/startup/StartupScene.h"

#include "account/services/AdManager.h"
#include "account/services/AnalysisManager.h"
#include "account/startup/AlphaFollower.h"
#include "account/startup/LoadingScenes.h"
#include "account/startup/Login.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

namespace w = engine::widgets;
using engine::Color;
using engine::SceneObject;

constexpr Color kSky{0.04f, 0.05f, 0.10f, 1};
// This colour and the next three have alpha 0 because Login fades their images in; the bar and
// error colours further down are opaque.
constexpr Color kBackground{0.07f, 0.09f, 0.18f, 0};
constexpr Color kBand{0.14f, 0.20f, 0.38f, 0};
constexpr Color kLogoPlate{0.95f, 0.55f, 0.15f, 0};
constexpr Color kStudioPlate{0.12f, 0.12f, 0.14f, 0};
constexpr Color kBarTrack{0.15f, 0.16f, 0.22f, 1};
constexpr Color kBarFill{0.30f, 0.85f, 0.45f, 1};
constexpr Color kErrorColor{1.0f, 0.45f, 0.40f, 1};

constexpr int kTitleFontSize = 120;
constexpr int kStudioFontSize = 64;
constexpr int kLabelFontSize = 44;
constexpr int kErrorFontSize = 48;

void Camera() {
    SceneObject& camera = SceneObject::create("Main Camera");
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    camera.addComponent<engine::Camera>().setBackgroundColor(kSky);
}

// An image that starts invisible, with a caption that fades along with it.
engine::Image& FadingPlate(const char* name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                           Color color, const char* caption, int fontSize) {
    engine::Image& plate = w::image(name, parent, at, size, color);
    plate.setRaycastTarget(false);
    if (caption) {
        engine::Text& text = w::text("Text", plate.transform(), {}, size, caption, fontSize);
        text.setRaycastTarget(false);
        // The caption is a separate text, so fading the plate alone would leave it visible;
        // AlphaFollower copies the plate's alpha to it.
        text.sceneObject().addComponent<AlphaFollower>().source = &plate;
    }
    return plate;
}

engine::Image& FullScreenImage(const char* name, engine::Transform& parent, Color color) {
    SceneObject& object = w::fullScreen(name, parent);
    engine::Image& image = object.addComponent<engine::Image>();
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

}  // namespace

void StartupScene::Build() {
    Camera();
    SceneObject::create("AdManager").addComponent<AdManager>();
    SceneObject::create("AnalysisManager").addComponent<AnalysisManager>();

    engine::Canvas& canvas = w::canvas("Canvas");
    SceneObject& root = w::fullScreen("Login", canvas.transform());
    Login& login = root.addComponent<Login>();
    engine::Transform& t = root.transform();

    // Drawn in this order: the backgrounds, the game's logo, the studio logo over all.
    FullScreenImage("bg", t, kBackground);
    w::image("bg1", t, {0, -200}, {1080, 900}, kBand).setRaycastTarget(false);
    FadingPlate("gameLogo", t, {0, 420}, {900, 300}, kLogoPlate, "INVADERS", kTitleFontSize);

    // The bar and its label are children of the track, so hiding or showing the track does the
    // same to both.
    engine::Image& track = w::image("ImageBarBg", t, {0, -700}, {860, 48}, kBarTrack);
    track.setRaycastTarget(false);
    engine::Image& bar = FullScreenImage("ImageBar", track.transform(), kBarFill);
    // With a horizontal fill the amount is the share of the width that is drawn, so 0.45 shows 45%
    // of the bar. It starts at 0 to match the label's "0%".
    bar.setType(engine::ImageType::Filled);
    bar.setFillMethod(engine::FillMethod::Horizontal);
    bar.setFillAmount(0);
    engine::Text& label = w::text("TextBar", track.transform(), {0, -70}, {860, 70}, "0%", kLabelFontSize);
    label.setRaycastTarget(false);
    // Login::awake hides this label, and Login::ShowError gives it a text and shows it.
    engine::Text& error = w::text("TextError", t, {0, -500}, {960, 300}, "", kErrorFontSize,
                                  engine::TextAnchor::MiddleCenter, kErrorColor);
    error.setRaycastTarget(false);

    FadingPlate("Logo", t, {0, 0}, {700, 260}, kStudioPlate, "Studio", kStudioFontSize);

    login.imageBarBg = &track;
    login.imageBar = &bar;
    login.textBar = &label;
    login.textError = &error;
}

void LoadingScene::Build() {
    Camera();
    engine::Canvas& canvas = w::canvas("Canvas");
    w::text("TextLoading", canvas.transform(), {0, 0}, {900, 120}, "Loading...", kLabelFontSize)
        .setRaycastTarget(false);
    SceneObject::create("LoadingScenes").addComponent<LoadingScenes>();
}

}  // namespace game
