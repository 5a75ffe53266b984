/*
 * Builds the shared card template and switches its visible state for equipment and character
 * cards. A card is made in two steps, first the root with its touch image and button, then the
 * parts on top, whose pointers are copied into the card's own fields. The remaining functions keep
 * no state: they work on the objects passed in, and many skip a null pointer so that a card may
 * lack a part. The grey mask finds its exceptions by object name, which ties the names used while
 * building to the list in the header.
 */
#include "lobby/gear/CardLook.h"

#include <algorithm>
#include <iterator>

#include "core/state/UIConst.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;

constexpr int kBadgeStyle = 3;

constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Vec2 kIconPosition{0, 6};
constexpr engine::Vec2 kIconSize{104, 104};
constexpr engine::Vec2 kBadgePosition{48, 58};
constexpr engine::Vec2 kBadgeSize{50, 30};
constexpr int kBadgeFontSize = 22;
constexpr engine::Vec2 kLevelPosition{-8, -56};
constexpr engine::Vec2 kLevelSize{110, 34};
constexpr int kLevelFontSize = 26;
constexpr engine::Vec2 kUpSize{30, 36};
constexpr engine::Vec2 kMarkSize{60, 60};
constexpr engine::Vec2 kUsePosition{0, -22};
constexpr engine::Vec2 kUseSize{120, 36};
constexpr engine::Color kUseColor{0.12f, 0.55f, 0.25f, 0.92f};
constexpr int kUseFontSize = 22;

// Returns the same image, so a part can be built, hidden and stored in one expression.
engine::Image& Hidden(engine::Image& image) {
    image.setRaycastTarget(false);
    image.sceneObject().setActive(false);
    return image;
}

// The returned transform is a card-sized holder, and showing or hiding it takes the picture inside
// along. `imageName` is the name SetMask compares, so it has to stay in kUnmasked for the mark to
// keep its colours on a masked card.
engine::Transform& Mark(const char* name, const char* imageName, engine::Transform& card,
                        const char* sprite) {
    engine::SceneObject& mark = w::object(name, card, {}, CardLook::kCardSize);
    w::image(imageName, mark.transform(), {}, kMarkSize, engine::Color::white(), sprite)
        .setRaycastTarget(false);
    mark.setActive(false);
    return mark.transform();
}

// The strip is called img_tipBg, one of the kUnmasked names, so it keeps its green on a masked
// card.
engine::Transform& UseMark(engine::Transform& card) {
    engine::SceneObject& use = w::object("trans_use", card, kUsePosition, kUseSize);
    w::image("img_tipBg", use.transform(), {}, kUseSize, kUseColor).setRaycastTarget(false);
    w::text("text_use", use.transform(), {}, kUseSize, LobbyText::Get("ui_in_use"), kUseFontSize);
    use.setActive(false);
    return use.transform();
}

}  // namespace

engine::SceneObject& CardLook::BuildRoot(engine::Transform* parent, const char* name) {
    // A parentless root is created with a RectTransform explicitly, which the cast below relies
    // on. The size is then set for both cases, as only the parented one has received it.
    engine::SceneObject& root = parent ? w::object(name, *parent, {}, kCardSize)
                                       : engine::SceneObject::create<engine::RectTransform>(name);
    static_cast<engine::RectTransform&>(root.transform()).setSizeDelta(kCardSize);
    root.addComponent<engine::Image>().setColor(kClear);
    root.addComponent<engine::Button>();
    return root;
}

CardParts CardLook::BuildParts(engine::Transform& card, const char* frameName, const char* iconName,
                               const char* levelName,
                               const std::function<void(engine::Transform&)>& between) {
    CardParts parts;
    parts.frame = &w::image(frameName, card, {}, kCardSize, engine::Color::white());
    parts.icon = &w::image(iconName, card, kIconPosition, kIconSize, engine::Color::white());
    parts.icon->setPreserveAspect(true);
    // An empty function is allowed and skipped; calling it would throw. This is the point between
    // the picture and the badge, so what it adds is drawn over the former and under the latter.
    if (between) between(card);
    parts.badge = &Hidden(w::image("trans_quaImg", card, kBadgePosition, kBadgeSize, engine::Color::white()));
    // A child of the badge, so hiding the badge hides the numeral too.
    parts.numeral = &w::text("text_quaUp", parts.badge->transform(), {}, kBadgeSize, "", kBadgeFontSize);
    parts.level = &w::text(levelName, card, kLevelPosition, kLevelSize, "", kLevelFontSize);
    parts.up =
        &Hidden(w::image("img_up", card, kUpPosition, kUpSize, engine::Color::white(), "Sprite/arrow_up"));
    parts.select = &Mark("trans_select", "img_select", card, "Sprite/check");
    parts.lock = &Mark("trans_lock", "img_lock", card, "Sprite/lock");
    parts.use = &UseMark(card);
    parts.redDot = &RedDot("img_redDot", card);
    return parts;
}

engine::Image& CardLook::RedDot(const char* name, engine::Transform& card) {
    return Hidden(w::image(name, card, kDotPosition, kDotSize, engine::Color::white(), "Sprite/red_dot"));
}

// Tiers add up: a quality opens its own column and all lower ones. Quality 45 with Green 11, Blue
// 0, Purple 13 and Gold 14 gives {11, 13}: Blue is open but has no id, and Gold needs 50.
std::vector<int> CardLook::GradeSkills(const GradeSkillColumns& columns, int quality) {
    const std::pair<int, int> tiers[] = {{kGreenTier, columns.Green},
                                         {kBlueTier, columns.Blue},
                                         {kPurpleTier, columns.Purple},
                                         {kGoldTier, columns.Gold},
                                         {kRedTier, columns.Red}};
    std::vector<int> skills;
    for (const auto& [tier, skill] : tiers) {
        if (quality >= tier && skill > 0) skills.push_back(skill);
    }
    return skills;
}

// Quality 42 leaves 2, so the badge shows with the numeral for 2; quality 40 leaves 0 and the
// badge is hidden. The numeral then keeps its old text, which is not seen because it sits inside
// the badge.
void CardLook::ShowGradeBadge(engine::Image* badge, engine::Text* numeral, int quality) {
    const int grade = quality % kGradeStep;
    if (badge) {
        badge->setSprite(UIConst::GetQualityTypeSpriteBg(kBadgeStyle, quality));
        SetShown(&badge->transform(), grade != 0);
    }
    if (numeral && grade != 0) numeral->setText(UIConst::GetRomanNumeral(grade));
}

std::string CardLook::LevelText(int level) {
    return LobbyText::Get("ui_lv") + std::to_string(level);
}

void CardLook::ShowLevelText(engine::Text* text, bool show, int level) {
    if (!text) return;
    // The text is written even when it is switched off, so it holds the latest level.
    text->setEnabled(show);
    text->setText(LevelText(level));
}

void CardLook::ShowSynState(engine::SceneObject& card, engine::Button* button, engine::Transform* select,
                            engine::Transform* lock, engine::Transform* use, bool selected, bool locked,
                            bool inUse) {
    SetShown(select, selected);
    SetShown(lock, locked);
    SetShown(use, inUse);
    // Selected and locked cards look equally grey but differ in the press: a selected card still
    // takes one, a locked card does not. Being in use affects neither the mask nor the press.
    SetMask(card, locked || selected);
    SetPressable(button, !locked);
}

void CardLook::SetPressable(engine::Button* button, bool on) {
    if (button) button->setInteractable(on);
}

// A given sprite wins over `ownImage`. With a null sprite and an empty name the current picture
// stays as it is.
void CardLook::ChangePicture(engine::Image* icon, std::shared_ptr<const engine::Sprite> sprite,
                             const std::string& ownImage) {
    if (!icon) return;
    if (sprite) {
        icon->setSprite(std::move(sprite));
    } else if (!ownImage.empty()) {
        icon->setSprite("Icons/" + ownImage);
    }
}

void CardLook::SetMask(engine::SceneObject& card, bool on) {
    for (engine::Image* image : card.getComponentsInChildren<engine::Image>()) {
        const std::string& name = image->sceneObject().name();
        // The names are compared by content, since one side is a std::string. Renaming one of
        // these objects where it is built, without changing kUnmasked, would make it turn grey
        // with the rest.
        if (std::find(std::begin(kUnmasked), std::end(kUnmasked), name) != std::end(kUnmasked)) continue;
        image->setLook(on ? LobbyUIController::MASK_material : engine::ImageLook::Normal);
    }
}

// Only the touch flag changes, so the images are still drawn and the button keeps its listeners.
void CardLook::CloseInput(engine::Image* own, engine::Image* picture, engine::Image* button) {
    for (engine::Image* image : {own, picture, button}) {
        if (image) image->setRaycastTarget(false);
    }
}

void CardLook::SetPressListener(engine::Button* button, engine::Transform& card,
                                std::function<void()> press) {
    if (!button) return;
    // Clearing first means a second call replaces the press; otherwise one click would run both.
    button->onClick().removeAllListeners();
    // The listener keeps a reference to `card`, so the transform must live as long as the listener
    // does. `press` is moved into the listener once but not moved out on a click, so it is still
    // there for the next one.
    button->onClick().addListener(
        [&card, press = std::move(press)] { LobbyUIController::ClickAni(card, press); });
}

void CardLook::ClickThenOpen(engine::Behaviour& card, std::function<void(LobbyUIController&)> open) {
    LobbyUIController::ClickAni(card.transform(),
                                [self = engine::Ref<engine::Behaviour>(&card), open = std::move(open)] {
                                    // Looked up when the callback runs, not when the card is
                                    // clicked, so no lobby pointer is held during the bounce. Both
                                    // checks are needed, as `open` receives the lobby by
                                    // reference.
                                    LobbyUIController* lobby = LobbyUIController::Instance();
                                    if (self && lobby) open(*lobby);
                                });
}

// Compares the object's own flag, not whether its parents are active, and calls setActive only on
// a change. A null object is ignored, which lets callers pass parts a card does not have.
void CardLook::SetShown(engine::Transform* object, bool shown) {
    if (object && object->sceneObject().activeSelf() != shown) object->sceneObject().setActive(shown);
}

}  // namespace game
