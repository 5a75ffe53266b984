/*
 * Builds the frame common to the detail panels and later fills it with an item's figures. Build
 * creates the widgets and returns raw pointers to them in DetailPanelParts; the text helpers make
 * strings with colour tags, and ShowSkills and ShowPrice write to widgets made earlier. The two
 * halves depend on each other's layout: ShowSkills finds a skill's text as child 0 of its dot, and
 * the tagged strings need the rich text that Label switches on.
 */
#include "lobby/gear/DetailPanelLook.h"

#include <string>

#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "core/state/PlayerData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/CardLook.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;

constexpr float kTitleY = 660;
constexpr engine::Vec2 kTitleSize{700, 90};
constexpr engine::Vec2 kCloseSize{90, 90};
constexpr engine::Vec2 kClosePosition{DetailPanelLook::kBodySize.x / 2 - 60,
                                      DetailPanelLook::kBodySize.y / 2 - 60};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};

// The quality band behind the card and its texts.
constexpr engine::Vec2 kBandPosition{0, 430};
constexpr engine::Vec2 kBandSize{860, 340};
constexpr engine::Color kBandTint{1, 1, 1, 0.35f};
constexpr engine::Vec2 kFramePosition{-270, 430};
constexpr engine::Vec2 kFrameSize{240, 240};
constexpr engine::Vec2 kIconSize{190, 190};
constexpr engine::Vec2 kBadgePosition{82, 82};
constexpr engine::Vec2 kBadgeSize{64, 64};
constexpr int kBadgeFontSize = 30;
// The texts are centred on x 120 and 500 wide, so they start at -130, 20 units right of the
// frame's edge at -270 + 120 = -150. Widening them means moving the centre too.
constexpr engine::Vec2 kNamePosition{120, 560};
constexpr engine::Vec2 kNameSize{500, 70};
constexpr int kNameFontSize = 50;
constexpr engine::Vec2 kLevelPosition{120, 490};
constexpr engine::Vec2 kQualityPosition{120, 420};

// The skill rows.
constexpr float kSkillsTitleY = 80;
constexpr float kFirstSkillY = 10;
constexpr float kSkillStep = 78;
constexpr float kSkillDotX = -390;
constexpr engine::Vec2 kSkillDotSize{46, 46};
// In body terms the centre is -390 + 440 = 50, so the 780 wide text runs from -340 to 440 and
// clears the dot, which ends at -367.
constexpr float kSkillTextX = 440;  // from the dot, the text's centre
constexpr engine::Vec2 kSkillTextSize{780, 72};
constexpr int kSkillFontSize = 30;
// A lighter strip under the rows, so the grey of a skill not earned yet reads.
constexpr engine::Vec2 kSkillsBgPosition{0, kFirstSkillY - 2 * kSkillStep};
constexpr engine::Vec2 kSkillsBgSize{860, 5 * kSkillStep + 10};
constexpr engine::Color kSkillsBgColor{0.50f, 0.55f, 0.63f, 1};

// The cost rows and the buttons.
constexpr float kCostY = -430;
// Half the distance between the two cost pairs. Each pair sets its icon 75 left and its text 75
// right of this centre, so the left icon at -285 ends at -255, exactly where its 240 wide text
// begins.
constexpr float kCostX = 210;
constexpr engine::Vec2 kCostIconSize{60, 60};
constexpr float kCostTextOffset = 150;
constexpr engine::Vec2 kCostTextSize{240, 60};
constexpr int kCostFontSize = 38;
constexpr float kButtonsY = -550;
constexpr float kSecondButtonsY = -665;
// Buttons 270 wide at -290, 0 and 290 leave gaps of 20 units between them.
constexpr float kButtonX = 290;
constexpr engine::Vec2 kButtonSize{270, 96};
constexpr int kButtonFontSize = 38;
constexpr engine::Color kUseColor{0.24f, 0.52f, 0.36f, 1};
constexpr engine::Color kUpgradeColor{0.26f, 0.36f, 0.56f, 1};
constexpr engine::Color kMaxUpgradeColor{0.55f, 0.42f, 0.18f, 1};
constexpr engine::Color kResetColor{0.45f, 0.30f, 0.50f, 1};
constexpr engine::Color kBuyColor{0.24f, 0.52f, 0.36f, 1};
constexpr engine::Vec2 kPriceIconPosition{-70, 0};
constexpr engine::Vec2 kPriceIconSize{52, 52};
constexpr engine::Vec2 kPriceTextPosition{40, 0};
constexpr engine::Vec2 kPriceTextSize{150, 70};

constexpr const char* kCoinSprite = "Sprite/coin";
constexpr const char* kGemSprite = "Sprite/gem";

constexpr const char* kRed = "<color=#FF0000>";
constexpr const char* kWhite = "<color=#FFFFFF>";

// Rich text is on because the level, cost and skill strings carry colour tags, which would
// otherwise appear as plain characters. Raycasts are off so that a label does not take a press
// meant for what lies under it.
engine::Text& Label(const char* name, engine::Transform& parent, engine::Vec2 position, engine::Vec2 size,
                    std::string content, int fontSize, engine::TextAnchor anchor, engine::Color color) {
    engine::Text& text = w::text(name, parent, position, size, std::move(content), fontSize, anchor, color);
    text.setRaycastTarget(false);
    text.setRichText(true);
    return text;
}

// A button whose child 0 is its label.
engine::Button& LabelledButton(const char* name, engine::Transform& parent, engine::Vec2 position,
                               engine::Color color, const std::string& label,
                               engine::Vec2 size = kButtonSize) {
    engine::Button& button = w::button(name, parent, position, size, color);
    Label("Text", button.transform(), {}, size, label, kButtonFontSize, engine::TextAnchor::MiddleCenter,
          engine::Color::white());
    return button;
}

engine::Image& Picture(const char* name, engine::Transform& parent, engine::Vec2 position, engine::Vec2 size,
                       const char* sprite = nullptr) {
    // A string_view must not be constructed from a null pointer, so a picture without a sprite
    // passes an empty view.
    engine::Image& image = w::image(name, parent, position, size, engine::Color::white(),
                                    sprite ? std::string_view(sprite) : std::string_view());
    image.setRaycastTarget(false);
    return image;
}

// The running lobby's sprite arrays come first, with the UIConst ones standing in when there is no
// lobby. The result is a reference into one of them, so use it at once and do not store it.
const UIConst::SpriteArray& SkillSprites(bool earned) {
    if (const LobbyUIController* lobby = LobbyUIController::Instance())
        return earned ? lobby->QualityDot : lobby->QualityLock;
    return earned ? UIConst::QualityDot : UIConst::QualityLock;
}

}  // namespace

// Lays out the whole frame under `root` and returns its parts with the item texts still empty. The
// pointers do not own the widgets; they are valid as long as the objects under `root` exist. The
// names and the cost icon differ per panel and come from `names`.
DetailPanelParts DetailPanelLook::Build(engine::SceneObject& root, const DetailPanelNames& names) {
    DetailPanelParts parts;
    engine::Transform& body = LobbyScreens::PanelBody(root, kBodySize).transform();
    parts.body = &body;
    Label("Title", body, {0, kTitleY}, kTitleSize, LobbyText::Get(names.titleKey),
          LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    parts.btn_close = &LabelledButton("btn_close", body, kClosePosition, kCloseColor, "X", kCloseSize);

    parts.img_qualityBg = &Picture("img_qualityBg", body, kBandPosition, kBandSize);
    parts.img_qualityBg->setColor(kBandTint);
    parts.frame = &Picture(names.frame, body, kFramePosition, kFrameSize);
    parts.icon = &Picture(names.icon, parts.frame->transform(), {}, kIconSize);
    // The badge hangs under the frame and its text under the badge, so moving or hiding the frame
    // takes both along.
    parts.trans_quaImg = &Picture("trans_quaImg", parts.frame->transform(), kBadgePosition, kBadgeSize);
    parts.text_quaUp = &Label("text_quaUp", parts.trans_quaImg->transform(), {}, kBadgeSize, "",
                              kBadgeFontSize, engine::TextAnchor::MiddleCenter, engine::Color::white());
    parts.name = &Label(names.name, body, kNamePosition, kNameSize, "", kNameFontSize,
                        engine::TextAnchor::MiddleLeft, engine::Color::white());
    parts.text_Level = &Label("text_Level", body, kLevelPosition, kNameSize, "", kInfoFontSize,
                              engine::TextAnchor::MiddleLeft, engine::Color::white());
    parts.quality = &Label(names.quality, body, kQualityPosition, kNameSize, "", kInfoFontSize,
                           engine::TextAnchor::MiddleLeft, kMutedColor);

    Label("text_skills", body, {0, kSkillsTitleY}, {kBodySize.x - 80, 60}, LobbyText::Get("ui_skills"),
          kInfoFontSize, engine::TextAnchor::MiddleLeft, LobbyScreens::kTitleColor);
    // Created ahead of the dots so that the strip lies beneath them.
    Picture("img_skillsBg", body, kSkillsBgPosition, kSkillsBgSize).setColor(kSkillsBgColor);
    for (int k = 0; k < kSkillSlots; ++k) {
        const std::string slotName = "Skill" + std::to_string(k);
        engine::Image& dot =
            Picture(slotName.c_str(), body, {kSkillDotX, kFirstSkillY - k * kSkillStep}, kSkillDotSize);
        // This must stay the dot's first child, because ShowSkills looks the text up by index 0.
        // The dots go down by 78 a row, from y 10 for slot 0 to -302 for slot 4.
        engine::Text& text = Label("Text", dot.transform(), {kSkillTextX, 0}, kSkillTextSize, "",
                                   kSkillFontSize, engine::TextAnchor::MiddleLeft, engine::Color::white());
        text.setWrap(true);
        parts.Skills[k] = &dot;
    }

    Picture("img_coinIcon", body, {-kCostX - kCostTextOffset / 2, kCostY}, kCostIconSize, kCoinSprite);
    parts.text_needCoin =
        &Label("text_needCoin", body, {-kCostX + kCostTextOffset / 2, kCostY}, kCostTextSize, "",
               kCostFontSize, engine::TextAnchor::MiddleLeft, engine::Color::white());
    parts.img_drawingIcon = &Picture("img_drawingIcon", body, {kCostX - kCostTextOffset / 2, kCostY},
                                     kCostIconSize, names.costIcon);
    parts.text_needDrawings =
        &Label("text_needDrawings", body, {kCostX + kCostTextOffset / 2, kCostY}, kCostTextSize, "",
               kCostFontSize, engine::TextAnchor::MiddleLeft, engine::Color::white());

    parts.btn_use =
        &LabelledButton("btn_use", body, {-kButtonX, kButtonsY}, kUseColor, LobbyText::Get("ui_equip"));
    parts.btn_upgrade =
        &LabelledButton("btn_upgrade", body, {0, kButtonsY}, kUpgradeColor, LobbyText::Get("ui_upgrade"));
    parts.btn_OCUpgrade = &LabelledButton("btn_OCUpgrade", body, {kButtonX, kButtonsY}, kMaxUpgradeColor,
                                          LobbyText::Get("ui_max_upgrade"));
    parts.btn_res =
        &LabelledButton("btn_res", body, {0, kSecondButtonsY}, kResetColor, LobbyText::Get("ui_reset"));
    // The price is child 1, after the gem.
    parts.btn_buy = &w::button("btn_buy", body, {0, kButtonsY}, kButtonSize, kBuyColor);
    Picture("img_gem", parts.btn_buy->transform(), kPriceIconPosition, kPriceIconSize, kGemSprite);
    parts.priceText = &Label("text_price", parts.btn_buy->transform(), kPriceTextPosition, kPriceTextSize, "",
                             kButtonFontSize, engine::TextAnchor::MiddleLeft, engine::Color::white());
    return parts;
}

// Level 12 of 60 gives "Lv.<color=#55FF00>12<color=#FFFFFF>/60": the level in green and the rest
// in white. The tags are not closed; the second simply takes over from the first.
std::string DetailPanelLook::LevelText(int level, int maxLevel) {
    return "Lv.<color=#55FF00>" + std::to_string(level) + kWhite + "/" + std::to_string(maxLevel);
}

// The held amount turns red when it falls short: 50 of 120 puts 50 in red and "/120" in white.
// Holding exactly 120 is enough and adds no tags, so the label's own colour shows. `asCoins`
// changes the form of the held amount alone; the need is written out in full.
std::string DetailPanelLook::CostText(int held, int need, bool asCoins) {
    const std::string shown = asCoins ? PlayerData::GetValueShowText(held) : std::to_string(held);
    if (held < need) return kRed + shown + kWhite + "/" + std::to_string(need);
    return shown + "/" + std::to_string(need);
}

// An unknown skill id gives an empty string. For a skill not earned yet, the description's own
// colour tags are removed before it is wrapped, since they would override the locked colour inside
// it.
std::string DetailPanelLook::SkillText(int skillId, bool earned) {
    const static_gearskill_data* row = static_gearskill_data::GetTable(skillId, false);
    if (!row) return {};
    if (earned) return row->SkillShortDESC;
    return kLockedSkillOpen + VaskAlgo::RemoveRichTextColor(row->SkillShortDESC) + kLockedSkillClose;
}

// The ids, tiers, slots and sprites are matched by position, so index k has to mean the same tier
// in all of them: 0 is green and 4 is red. Reordering one list alone would pair a skill with the
// wrong threshold.
void DetailPanelLook::ShowSkills(const std::array<engine::Image*, 5>& slots, const GradeSkillColumns& columns,
                                 int quality) {
    const std::array<int, kSkillSlots> ids{columns.Green, columns.Blue, columns.Purple, columns.Gold,
                                           columns.Red};
    const std::array<int, kSkillSlots> tiers{CardLook::kGreenTier, CardLook::kBlueTier, CardLook::kPurpleTier,
                                             CardLook::kGoldTier, CardLook::kRedTier};
    for (int k = 0; k < kSkillSlots; ++k) {
        engine::Image* slot = slots[k];
        if (!slot) continue;
        const bool shown = ids[k] != 0;
        // Set both ways, because the slots are reused: one hidden for an item without that skill
        // must return for the next item that has it.
        slot->sceneObject().setActive(shown);
        if (!shown) continue;
        // Reaching the tier is enough. A quality equal to kPurpleTier earns the skill at index 2,
        // and one below it shows the same skill as locked.
        const bool earned = quality >= tiers[k];
        const UIConst::SpriteArray& sprites = SkillSprites(earned);
        // If the sprite array is shorter than the slots, the dot keeps the sprite it had and the
        // text is still updated.
        if (static_cast<std::size_t>(k) < sprites.size()) slot->setSprite(sprites[k]);
        if (engine::Transform* child = slot->transform().child(0)) {
            if (auto* text = child->getComponent<engine::Text>()) text->setText(SkillText(ids[k], earned));
        }
    }
}

// Red marks a price above the gems held at this moment: with 50 gems a price of 50 is white and 51
// is red. The colour is not kept up to date, so call this again after the gems change. It does not
// block the purchase.
void DetailPanelLook::ShowPrice(engine::Text* price, int costNum) {
    if (!price) return;
    price->setText(std::to_string(costNum));
    price->setColor(PlayerData::Gem < costNum ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1});
}

}  // namespace game
