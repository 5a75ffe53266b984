/*
 * Creates the widgets of a merge screen under one root and stores them in the view's references,
 * through which the shared merge logic reaches them. Build reads view.cardPrefab, so that must be
 * set before the call. The state it leaves is that of a screen with no main item chosen: the hint
 * shows, while the display cards, preview, merge button and effect are inactive. Line and Row
 * leave value texts empty for the view to fill.
 */
#pragma once
// The layout both merge screens share, built in code: the main item and its
// next quality at the top, the material frames and slots, the preview and
// cost line, the merge and merge-all buttons and the card list below.

#include <string>

#include "engine/base/Math.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/GearViewParts.h"
#include "lobby/gear/SyntheticViewBase.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"

namespace game {

class SyntheticViewLayout {
public:
    // Layout, in canvas units from the screen's centre (the top bar covers y
    // above 810; the tab bar is hidden while a merge screen shows).
    static constexpr engine::Vec2 kExitPosition{-420, 740};
    static constexpr engine::Vec2 kExitSize{180, 76};
    // At y 740 and 80 high the title spans 700 to 780, below the top bar's 810. Its left edge at x
    // -250 also clears the exit button, which ends at -420 + 90 = -330.
    static constexpr engine::Vec2 kTitlePosition{0, 740};
    static constexpr engine::Vec2 kTitleSize{500, 80};
    static constexpr engine::Vec2 kStagePosition{0, 330};
    static constexpr engine::Vec2 kStageSize{1040, 700};
    static constexpr engine::Vec2 kSelectPosition{-230, 560};
    static constexpr engine::Vec2 kUpShownPosition{230, 560};
    static constexpr engine::Vec2 kArrowSize{120, 60};
    static constexpr engine::Vec2 kGlowSize{260, 260};
    // Shared height of the one- and two-material slots. The pair sits at x -120 and 120, inside a
    // frame that reaches from -230 to 230.
    static constexpr float kSlotsY = 360;
    static constexpr float kSlotGap = 120;
    static constexpr engine::Vec2 kFrameSize{460, 200};
    static constexpr engine::Vec2 kHintPosition{0, 460};
    static constexpr engine::Vec2 kHintSize{900, 70};
    static constexpr int kHintFontSize = 44;
    static constexpr engine::Vec2 kPreviewPosition{0, 170};
    static constexpr engine::Vec2 kPreviewSize{900, 200};
    static constexpr engine::Vec2 kLineSize{900, 50};
    static constexpr int kLineFontSize = 36;
    // Row offsets from the preview's centre. Four rows 50 apart, each 50 high, fill its 200 units
    // exactly: the top one ends at 75 + 25 = 100, the bottom one at -75 - 25 = -100.
    static constexpr float kNameY = 75;
    static constexpr float kLevelY = 25;
    static constexpr float kValueY = -25;
    static constexpr float kHpY = -75;
    // The same row as kHpY, so a screen can use the bottom row for one of the two lines but not
    // both at once.
    static constexpr float kSkillY = -75;
    static constexpr engine::Vec2 kNeedPosition{0, -40};
    static constexpr engine::Vec2 kNeedSize{900, 60};
    static constexpr int kNeedFontSize = 34;
    // With a height of 84 the buttons span y -172 to -88. That fits between the cost line, which
    // ends at -70, and the list, which starts at -560 + 380 = -180; a taller button or list needs
    // the others moved.
    static constexpr float kButtonsY = -130;
    static constexpr float kSynX = -330;
    static constexpr engine::Vec2 kButtonSize{260, 84};
    static constexpr engine::Vec2 kListPosition{0, -560};
    static constexpr engine::Vec2 kListSize{1040, 760};
    static constexpr engine::Color kFrameColor{0.16f, 0.20f, 0.30f, 1};
    static constexpr engine::Color kFxColor{1.0f, 0.84f, 0.36f, 1};
    static constexpr float kFxRadius = 180;

    // Name, height and colour vary; the width, font size and centring are fixed so that the
    // preview's lines match. Raycasts are off because the line is not meant to be pressed.
    static engine::Text& Line(const char* name, engine::Transform& parent, float y,
                              engine::Color color = engine::Color::white()) {
        engine::Text& text = engine::widgets::text(name, parent, {0, y}, kLineSize, "", kLineFontSize,
                                                   engine::TextAnchor::MiddleCenter, color);
        text.setRaycastTarget(false);
        return text;
    }

    // The prefab's root must have a RectTransform and carry a Card, because the position is set
    // through the one and the other is returned by reference. The card is handed back inactive;
    // the view shows it once it has something to display.
    template <class Card>
    static Card& Display(const char* name, engine::Transform& parent, engine::Vec2 at,
                         const std::string& prefab) {
        engine::SceneObject* made = engine::Prefabs::instantiate(prefab, &parent).get();
        made->setName(name);
        static_cast<engine::RectTransform&>(made->transform()).setAnchoredPosition(at);
        made->setActive(false);
        return *made->getComponent<Card>();
    }

    // Builds the shared parts; the list's content is `listName` and the
    // display cards are named `prefix`_select, _upShown, _1_1, _2_1, _2_2.
    template <class Card>
    static void Build(SyntheticViewBase<Card>& view, engine::Transform& tra, const std::string& prefix,
                      const char* listName, const char* hintKey) {
        namespace w = engine::widgets;
        using Parts = GearViewParts;
        // Child 0: the layer the flying copies cross, over everything.
        engine::SceneObject& layer = w::fullScreen("FlyLayer", tra);
        w::text("text_title", tra, kTitlePosition, kTitleSize, LobbyText::Get("ui_merge"),
                LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor)
            .setRaycastTarget(false);
        w::image("Stage", tra, kStagePosition, kStageSize, Parts::kStageColor).setRaycastTarget(false);
        view.btn_exit = &Parts::LabelButton("btn_exit", tra, kExitPosition, kExitSize, Parts::kButtonColor,
                                            LobbyText::Get("ui_close"));
        engine::Image& glow = w::image("trans_img2", tra, kSelectPosition, kGlowSize, engine::Color::white(),
                                       "Sprite/deck_line");
        glow.setRaycastTarget(false);
        // A child of the glow, so it is hidden together with it. The offset is relative to the
        // glow: (230 + 230) / 2 = 230 from x -230 puts the arrow at x 0, halfway between the main
        // item and its next quality.
        w::text("Arrow", glow.transform(), {(kUpShownPosition.x - kSelectPosition.x) / 2, 0}, kArrowSize, "▶",
                kHintFontSize)
            .setRaycastTarget(false);
        view.trans_img2 = &glow.transform();
        const float y = kSlotsY;
        engine::Image& two = w::image("trans_img3", tra, {0, y}, kFrameSize, kFrameColor, "Sprite/BG0");
        two.setRaycastTarget(false);
        view.trans_img3 = &two.transform();
        // Narrower than the two-material frame, 200 * 1.2 = 240 against 460, but on the same
        // centre, so the two are alternatives and not meant to show together.
        engine::Image& one = w::image("trans_img4", tra, {0, y}, {kFrameSize.y * 1.2f, kFrameSize.y},
                                      kFrameColor, "Sprite/BG0");
        one.setRaycastTarget(false);
        view.trans_img4 = &one.transform();
        // The five display cards come from the same prefab as the view's list cards. They are
        // created after the frames, which places them later in sibling order than the frames they
        // sit on.
        view.itemSelect = &Display<Card>((prefix + "_select").c_str(), tra, kSelectPosition, view.cardPrefab);
        view.itemUpShown =
            &Display<Card>((prefix + "_upShown").c_str(), tra, kUpShownPosition, view.cardPrefab);
        view.item1_1 = &Display<Card>((prefix + "_1_1").c_str(), tra, {0, y}, view.cardPrefab);
        view.item2_1 = &Display<Card>((prefix + "_2_1").c_str(), tra, {-kSlotGap, y}, view.cardPrefab);
        view.item2_2 = &Display<Card>((prefix + "_2_2").c_str(), tra, {kSlotGap, y}, view.cardPrefab);
        for (Card* display : {view.itemUpShown.get()}) display->CloseChackInPut();

        view.text_nullSelectTip =
            &w::text("text_nullSelectTip", tra, kHintPosition, kHintSize, LobbyText::Get(hintKey),
                     kHintFontSize, engine::TextAnchor::MiddleCenter, Parts::kSoftText);
        engine::SceneObject& preview = w::object("trans_SelectTip", tra, kPreviewPosition, kPreviewSize);
        // Hidden while the hint above is visible, since without a main item there are no values to
        // show.
        preview.setActive(false);
        view.trans_SelectTip = &preview.transform();
        view.text_selectName = &Line("text_selectName", preview.transform(), kNameY, Parts::kAccentColor);
        // Row and StatRow are declared further down; this compiles because a member function's
        // body sees the whole class.
        const StatRow cap = Row(preview.transform(), kLevelY, LobbyText::Get("ui_max_level"),
                                "text_nowMaxLevel", "text_upMaxLevel", Parts::kSoftText);
        view.text_nowMaxLevel = cap.now;
        view.text_upMaxLevel = cap.up;
        engine::SceneObject& need = w::object("trans_tipNeedRoot", tra, kNeedPosition, kNeedSize);
        view.trans_tipNeedRoot = &need.transform();
        view.text_tipNeedInfo = &w::text("text_tipNeedInfo", need.transform(), {}, kNeedSize, "",
                                         kNeedFontSize, engine::TextAnchor::MiddleCenter, Parts::kSoftText);
        view.btn_comp = &Parts::LabelButton("btn_comp", tra, {0, kButtonsY}, kButtonSize, Parts::kAccentColor,
                                            LobbyText::Get("ui_merge"));
        view.btn_comp->sceneObject().setActive(false);
        view.btn_syn = &Parts::LabelButton("btn_syn", tra, {kSynX, kButtonsY}, kButtonSize,
                                           Parts::kButtonColor, LobbyText::Get("ui_merge_all"));
        engine::RectTransform& list = Parts::CardGrid(tra, listName, kListPosition, kListSize);
        view.listRoot = &list;
        // Kept inactive so that whatever is parented to it stays hidden.
        engine::SceneObject& pool = w::object("trans_pool", tra);
        pool.setActive(false);
        view.trans_pool = &pool.transform();
        // Placed at the main item's position and inactive until it is needed.
        engine::SceneObject& fx = w::object("obj_comp", tra, kSelectPosition);
        auto& effect = fx.addComponent<engine::ParticleEffect>();
        effect.setColor(kFxColor);
        effect.setRadius(kFxRadius);
        fx.setActive(false);
        view.obj_comp = &fx;
        layer.transform().setAsLastSibling();
        // The layer must end up as the root's first child, whatever was added since. Being first
        // does not put the flying copies underneath, because each copy gets its own canvas with an
        // overriding sorting order.
        layer.transform().setSiblingIndex(0);
    }

    // A preview row: its label (returned first), the value now and after the merge.
    struct StatRow {
        engine::Text* label = nullptr;
        engine::Text* now = nullptr;
        engine::Text* up = nullptr;
    };
    // Column centres. The right-aligned label ends at -200 + 150 = -50, the current value's cell
    // spans -15 to 135 and the new value's cell 185 to 335, with the arrow between them at 160.
    static constexpr float kLabelX = -200;
    static constexpr float kNowX = 60;
    static constexpr float kRowArrowX = 160;
    static constexpr float kUpX = 260;
    static constexpr engine::Vec2 kCellSize{300, 50};
    // `nowName` is also the stem for the other names: "text_nowMaxLevel" gives
    // "text_nowMaxLevelLabel" and "text_nowMaxLevelArrow". `color` goes to the label and the new
    // value, while the current value keeps the widget's default.
    static StatRow Row(engine::Transform& preview, float y, const std::string& label, const char* nowName,
                       const char* upName, engine::Color color) {
        namespace w = engine::widgets;
        StatRow row;
        row.label = &w::text(std::string(nowName) + "Label", preview, {kLabelX, y}, kCellSize, label,
                             kLineFontSize, engine::TextAnchor::MiddleRight, color);
        row.now = &w::text(nowName, preview, {kNowX, y}, {kCellSize.x / 2, kCellSize.y}, "", kLineFontSize);
        w::text(std::string(nowName) + "Arrow", preview, {kRowArrowX, y}, {kCellSize.x / 4, kCellSize.y}, "▶",
                kLineFontSize, engine::TextAnchor::MiddleCenter, GearViewParts::kSoftText);
        row.up = &w::text(upName, preview, {kUpX, y}, {kCellSize.x / 2, kCellSize.y}, "", kLineFontSize,
                          engine::TextAnchor::MiddleCenter, color);
        for (engine::Text* text : {row.label, row.now, row.up}) text->setRaycastTarget(false);
        return row;
    }
};

}  // namespace game
