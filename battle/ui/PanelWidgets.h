#pragma once
// Small builders shared by the fight's panels made in code: decoration that
// lets taps through, labels, labelled buttons, and the panel root that sits
// over the HUD with a shade taking every tap under it.

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace game::panels {

inline constexpr engine::Color kShade{0.02f, 0.03f, 0.08f, 0.86f};
inline constexpr engine::Color kBoxColor{0.11f, 0.14f, 0.24f, 0.97f};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.31f, 1};
inline constexpr engine::Color kSoftWhite{0.92f, 0.94f, 1.0f, 1};
inline constexpr engine::Color kGreenButton{0.22f, 0.60f, 0.33f, 1};
inline constexpr engine::Color kBlueButton{0.20f, 0.42f, 0.80f, 1};
inline constexpr engine::Color kRedButton{0.70f, 0.24f, 0.22f, 1};
inline constexpr engine::Color kGreyButton{0.30f, 0.33f, 0.42f, 1};
inline constexpr engine::Color kSlotColor{0.16f, 0.20f, 0.32f, 0.95f};

inline engine::Image& Decor(engine::Image& image) {
    image.setRaycastTarget(false);
    return image;
}

inline engine::Text& Label(engine::Text& text) {
    text.setRaycastTarget(false);
    return text;
}

inline engine::Button& LabelledButton(const std::string& name, engine::Transform& parent,
                                      engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                      const std::string& label, int fontSize) {
    engine::Button& button = engine::widgets::button(name, parent, position, size, color);
    Label(engine::widgets::text("Text", button.transform(), {}, size, label, fontSize));
    return button;
}

// A full-screen panel over the HUD (its own canvas order); its shade takes every tap.
inline engine::SceneObject& PanelRoot(const char* name, engine::Transform* parent, int sortingOrder) {
    engine::SceneObject& root = parent ? engine::widgets::fullScreen(name, *parent)
                                       : engine::SceneObject::create<engine::RectTransform>(name);
    engine::Canvas& canvas = root.addComponent<engine::Canvas>();
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(sortingOrder);
    engine::Image& shade = engine::widgets::image("Shade", root.transform(), {}, {}, kShade);
    static_cast<engine::RectTransform&>(shade.transform()).stretchToParent();
    return root;
}

// The face both fight cards share (a level-up choice, a wheel reward): its
// layout from the card's centre, and its picture, name and description.
struct CardFace {
    static constexpr engine::Vec2 kSize{980, 330};
    static constexpr engine::Vec2 kIconPosition{-330, 0};
    static constexpr engine::Vec2 kIconSize{220, 220};
    static constexpr engine::Vec2 kNamePosition{110, 105};
    static constexpr engine::Vec2 kNameSize{600, 70};
    static constexpr int kNameFont = 52;
    static constexpr engine::Vec2 kDescPosition{110, -80};
    static constexpr engine::Vec2 kDescSize{600, 150};
    static constexpr int kDescFont = 36;
    // The star row: the first star's x, the step between stars, the row's y.
    static constexpr float kStarsLeft = -160;
    static constexpr float kStarStep = 66;
    static constexpr float kStarsY = 30;
    static constexpr engine::Vec2 kStarSize{56, 56};
    static constexpr engine::Vec2 kGlowGrow{24, 24};  // an outline's margin round what it lights

    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    engine::Text* desc = nullptr;

    // Picture, name and wrapped description (named `descName`) under `card`, in draw order.
    static CardFace Build(engine::Transform& card, const char* descName) {
        namespace w = engine::widgets;
        CardFace face;
        face.icon = &Decor(w::image("icon", card, kIconPosition, kIconSize, engine::Color::white()));
        face.name = &Label(
            w::text("Name", card, kNamePosition, kNameSize, "", kNameFont, engine::TextAnchor::MiddleLeft));
        face.desc = &Label(w::text(descName, card, kDescPosition, kDescSize, "", kDescFont,
                                   engine::TextAnchor::UpperLeft, kSoftWhite));
        face.desc->setWrap(true);
        face.desc->setRichText(true);  // skill texts may colour their numbers
        return face;
    }
};

inline void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

}  // namespace game::panels
