#pragma once
// What the equipment and character cards share: the skills a quality grants,
// the sub-grade badge, the level text, the merge marks and the grey mask.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Behaviour;
class Button;
class Sprite;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class LobbyUIController;

// The skill columns of an equipment or character row, green to red.
struct GradeSkillColumns {
    int Green = 0;
    int Blue = 0;
    int Purple = 0;
    int Gold = 0;
    int Red = 0;
};

// The parts of the card template both cards have, built by CardLook::BuildParts.
struct CardParts {
    engine::Image* frame = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* badge = nullptr;
    engine::Text* numeral = nullptr;
    engine::Text* level = nullptr;
    engine::Image* up = nullptr;
    engine::Transform* select = nullptr;
    engine::Transform* lock = nullptr;
    engine::Transform* use = nullptr;
    engine::Image* redDot = nullptr;
};

class CardLook {
public:
    // Layout of the card template, in canvas units from the card's centre.
    static constexpr engine::Vec2 kCardSize{150, 150};
    static constexpr engine::Vec2 kCornerIconPosition{-51, 51};
    static constexpr engine::Vec2 kUpPosition{54, -50};  // the arrow's place at rest
    static constexpr engine::Vec2 kDotPosition{66, 66};
    static constexpr engine::Vec2 kDotSize{28, 28};

    // The card's root under `parent` (or a root without one), with its own
    // image (a clear rectangle taking the card's touches) and its button.
    static engine::SceneObject& BuildRoot(engine::Transform* parent, const char* name);
    // Frame, picture, badge, level, arrow, marks and red dot, named after the
    // fields, in draw order; `between` adds what lies over the picture.
    static CardParts BuildParts(engine::Transform& card, const char* frameName, const char* iconName,
                                const char* levelName,
                                const std::function<void(engine::Transform&)>& between);
    // Hands the parts every card kind names alike to the card's fields.
    template <class Card>
    static void KeepParts(Card& card, const CardParts& parts) {
        card.trans_quaImg = parts.badge;
        card.text_quaUp = parts.numeral;
        card.text_level = parts.level;
        card.img_up = parts.up;
        card.trans_select = parts.select;
        card.trans_lock = parts.lock;
        card.trans_use = parts.use;
        card.img_redDot = parts.redDot;
    }
    // A hidden red dot over the top-right corner.
    static engine::Image& RedDot(const char* name, engine::Transform& card);

    // Quality tiers at which each skill column opens, green to red.
    static constexpr int kGreenTier = 20;
    static constexpr int kBlueTier = 30;
    static constexpr int kPurpleTier = 40;
    static constexpr int kGoldTier = 50;
    static constexpr int kRedTier = 60;
    static constexpr int kGradeStep = 10;  // quality mod 10 is the sub-grade

    // Images that keep their own look under the grey mask.
    static constexpr const char* kUnmasked[] = {"img_tipBg", "img_select", "img_lock"};

    // The ids of the columns open at `quality`, in column order; ids of 0 or
    // below are skipped and the later columns still looked at.
    static std::vector<int> GradeSkills(const GradeSkillColumns& columns, int quality);

    // The badge of quality mod 10 (style 3 sprite and its roman numeral),
    // hidden for a whole grade.
    static void ShowGradeBadge(engine::Image* badge, engine::Text* numeral, int quality);
    // "Lv." and the level.
    static std::string LevelText(int level);

    // The level text on or off, showing `level`.
    static void ShowLevelText(engine::Text* text, bool show, int level);
    // The merge screen's state of a card: the marks (selected, locked, in
    // use), the grey mask on a selected or locked card, and no press on a
    // locked one.
    static void ShowSynState(engine::SceneObject& card, engine::Button* button, engine::Transform* select,
                             engine::Transform* lock, engine::Transform* use, bool selected, bool locked,
                             bool inUse);
    // The button's press on or off.
    static void SetPressable(engine::Button* button, bool on);
    // Shows `sprite` as the picture; null brings back "Icons/<ownImage>",
    // unless `ownImage` is empty.
    static void ChangePicture(engine::Image* icon, std::shared_ptr<const engine::Sprite> sprite,
                              const std::string& ownImage);
    // Every active image of the card but the unmasked ones gets the mask look
    // when `on`, its normal look otherwise.
    static void SetMask(engine::SceneObject& card, bool on);
    // The card's image, its picture and its button image stop taking touches.
    static void CloseInput(engine::Image* own, engine::Image* picture, engine::Image* button);
    // The button's only press: the card's click bounce, then `press`.
    static void SetPressListener(engine::Button* button, engine::Transform& card,
                                 std::function<void()> press);
    // The default press: the card's click bounce, then `open` with the lobby,
    // unless the card or the lobby is gone by then.
    static void ClickThenOpen(engine::Behaviour& card, std::function<void(LobbyUIController&)> open);

    // A merge screen's material press: with the first slot empty the card
    // goes there, unless the second holds the same item; with only the
    // second empty it goes there, unless the merge takes one material or the
    // first holds the same item; with both filled nothing changes.
    template <class Card>
    static void FillMaterialSlot(engine::Ref<Card>& first, engine::Ref<Card>& second, Card& card,
                                 bool isOne) {
        if (!first) {
            if (!(second && second->ItemId() == card.ItemId())) first = &card;
        } else if (!second && !isOne && first->ItemId() != card.ItemId()) {
            second = &card;
        }
    }

    static void SetShown(engine::Transform* object, bool shown);
    template <class T>
    static void SetShown(const engine::Ref<T>& graphic, bool shown) {
        if (T* g = graphic.get()) SetShown(&g->transform(), shown);
    }
};

}  // namespace game
