/*
 * Picks lobby sprites and colours by quality or gear slot, works out patrol income, and shows
 * popups and the server-error dialog. InitSprites has to fill the sprite arrays first; a lookup in
 * an unset array logs an error and gives none. Patrol income goes from the highest unlocked
 * chapter in PlayerData through its reward boxes to a row of static_award_level, and counts 0 when
 * a step fails. ShowServerTip finds or makes a canvas, puts a dialog copy under it and hands over
 * to the panel.
 */
#include "core/state/UIConst.h"

#include "core/common/VaskAlgo.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/EquipType.h"
#include "core/state/ILobbyUIController.h"
#include "core/state/IServerTipPanel.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

constexpr int kBoxCount = 3;

// 1 unless the first two chapter boxes are reached; 2, or 3 when all three are.
int BoxTier(const std::vector<std::string>& box) {
    // A missing flag counts as not reached. {"2", "1", "0"} gives 2 and {"1", "1", "1"} gives 3,
    // but {"1", "0", "1"} gives 1, as the third box counts only after the first two.
    const auto reached = [&box](std::size_t i) { return i < box.size() && box[i] != "0"; };
    if (!(reached(0) && reached(1))) return 1;
    return reached(kBoxCount - 1) ? kBoxCount : 2;
}

// Element `index` of a sprite array, or none (logged) when the array is short.
UIConst::SpriteRef SpriteAt(const UIConst::SpriteArray& sprites, std::size_t index, const char* arrayName) {
    if (index < sprites.size()) return sprites[index];
    engine::Log::error(std::string("UIConst: ") + arrayName + " has no sprite " + std::to_string(index) +
                       (sprites.empty() ? " (sprites not set yet)" : ""));
    return nullptr;
}

// Quality -> element of spriteQualityBg (style 1) and spriteEquipTypeIconBg (style 2);
// stepMark: element of spriteQualityBg in any other style, -1 for none.
struct QualitySprites {
    int quality;
    int card;
    int slot;
    int stepMark;
};
// The highest indices set the sizes needed: 12 elements in spriteQualityBg and 6 in
// spriteEquipTypeIconBg. Quality 41 takes element 6 in style 1, slot element 3 in style 2 and
// element 9 in any other style.
constexpr QualitySprites kQualitySprites[] = {
    {10, 0, 0, -1}, {20, 1, 1, -1}, {30, 2, 2, -1}, {40, 3, 3, -1}, {41, 6, 3, 9},  {42, 6, 3, 9},
    {50, 4, 4, -1}, {51, 7, 4, 10}, {52, 7, 4, 10}, {60, 5, 5, -1}, {61, 8, 5, 11}, {62, 8, 5, 11},
};
constexpr int kCardStyle = 1;
constexpr int kSlotStyle = 2;

}  // namespace

void UIConst::InitSprites(SpriteArray qualityBg, SpriteArray equipTypeIcon, SpriteArray equipTypeIconBg,
                          SpriteArray qualityDot, SpriteArray qualityLock, SpriteArray drawings) {
    spriteQualityBg = std::move(qualityBg);
    spriteEquipTypeIcon = std::move(equipTypeIcon);
    spriteEquipTypeIconBg = std::move(equipTypeIconBg);
    QualityDot = std::move(qualityDot);
    QualityLock = std::move(qualityLock);
    Drawings = std::move(drawings);
}

UIConst::SpriteRef UIConst::GetQualityTypeSpriteBg(int type, int qualityType) {
    for (const QualitySprites& entry : kQualitySprites) {
        if (entry.quality != qualityType) continue;
        if (type == kCardStyle) return SpriteAt(spriteQualityBg, entry.card, "spriteQualityBg");
        if (type == kSlotStyle) return SpriteAt(spriteEquipTypeIconBg, entry.slot, "spriteEquipTypeIconBg");
        // Having no step mark is a normal case and gives none without a log entry, unlike an array
        // that is too short.
        return entry.stepMark < 0 ? nullptr : SpriteAt(spriteQualityBg, entry.stepMark, "spriteQualityBg");
    }
    return nullptr;
}

UIConst::SpriteRef UIConst::GetEquipTypeIconSprite(int equipType) {
    switch (static_cast<EquipType>(equipType)) {
        case EquipType::Gloves:
            return SpriteAt(spriteEquipTypeIcon, 2, "spriteEquipTypeIcon");
        case EquipType::Cuirass:
            return SpriteAt(spriteEquipTypeIcon, 3, "spriteEquipTypeIcon");
        case EquipType::Belt:
            return SpriteAt(spriteEquipTypeIcon, 4, "spriteEquipTypeIcon");
        case EquipType::Shoes:
            return SpriteAt(spriteEquipTypeIcon, 5, "spriteEquipTypeIcon");
        default:
            return SpriteAt(spriteEquipTypeIcon, 1, "spriteEquipTypeIcon");
    }
}

UIConst::SpriteRef UIConst::GetDrawingsSprite(int equipType) {
    // These indices are one lower than those into spriteEquipTypeIcon: Belt is 3 here and 4 there.
    switch (static_cast<EquipType>(equipType)) {
        case EquipType::Gloves:
            return SpriteAt(Drawings, 1, "Drawings");
        case EquipType::Cuirass:
            return SpriteAt(Drawings, 2, "Drawings");
        case EquipType::Belt:
            return SpriteAt(Drawings, 3, "Drawings");
        case EquipType::Shoes:
            return SpriteAt(Drawings, 4, "Drawings");
        default:
            return SpriteAt(Drawings, 0, "Drawings");
    }
}

engine::Vec2 UIConst::GetScreenPointToLocalPoint(engine::Vec2 screenPos) {
    const ILobbyUIController* lobby = ILobbyUIController::Instance();
    const engine::RectTransform* canvas = lobby ? lobby->canvas() : nullptr;
    engine::Vec2 local{};
    if (!canvas ||
        !engine::RectTransformUtility::screenPointToLocalPointInRectangle(*canvas, screenPos, local)) {
        // Failure gives (0, 0), which the caller cannot tell from a real hit on the local origin.
        return {};
    }
    return local;
}

engine::Color UIConst::GetQualityColor(int qualityType) {
    // The steps of a tier share its colour, so 41 and 42 look like 40; 10 and unknown values get
    // Common.
    switch (qualityType) {
        case 20:
            return Superior;
        case 30:
            return Excellent;
        case 40:
        case 41:
        case 42:
            return Outstanding;
        case 50:
        case 51:
        case 52:
            return Epic;
        case 60:
        case 61:
        case 62:
            return Legend;
        default:
            return Common;
    }
}

std::string UIConst::ReplaceString(std::string_view s, int num, std::string_view repla) {
    return VaskAlgo::ReplaceString(s, num, repla);
}

const static_award_level* UIConst::PatrolRates() {
    const int chapter = PlayerData::LockLevelCount;
    // The lower bound keeps chapter - 1 from wrapping to a huge index; the upper one also covers a
    // chapter list the lobby has not filled yet.
    if (chapter < 1 || chapter > static_cast<int>(PlayerData::AllLevelMap.size())) {
        engine::Log::error("UIConst: no chapter data for unlocked chapter " + std::to_string(chapter) +
                           " (patrol income counts 0)");
        return nullptr;
    }
    // Chapter 3 reads element 2; if its boxes are "2", "1", "0", the tier is 2 and the row is
    // looked up for chapter 3, tier 2.
    const int tier = BoxTier(PlayerData::AllLevelMap[static_cast<std::size_t>(chapter - 1)].box);
    const static_award_level* row =
        static_award_level::Find(TabGet::Get_static_award_level_ORDERID(chapter, tier));
    if (!row) {
        engine::Log::error("UIConst: static_award_level has no row for chapter " + std::to_string(chapter) +
                           " tier " + std::to_string(tier));
    }
    return row;
}

int UIConst::GetTimeNumber(int time, int getType) {
    const static_award_level* row = PatrolRates();
    if (!row) return 0;
    // The rates are per minute, so time is in minutes; any getType other than kPatrolGold gives
    // experience.
    return time * (getType == kPatrolGold ? row->GoldPerMin : row->ExpPerMin);
}

std::string UIConst::GetRomanNumeral(int number) {
    // Any number other than 1 gives Ⅱ, so this suits only the values 1 and 2.
    return number == 1 ? "Ⅰ" : "Ⅱ";
}

engine::Sequence UIConst::PopupAni(engine::Transform& trans, std::function<void()> action) {
    namespace tween = engine::tween;
    // Set at once, so the object is not seen at full size before the sequence starts.
    trans.setLocalScale({0, 0, 0});
    const engine::Vec3 punch{kPopupPunch, kPopupPunch, kPopupPunch};
    // The punch follows the growth, so it starts from full scale. Unscaled time lets the popup
    // play while the game is paused.
    return tween::sequence()
        .append(tween::scale(trans, engine::Vec3::one(), kPopupGrowSeconds))
        .append(tween::punchScale(trans, punch, kPopupPunchSeconds, 1, 1))
        .setUnscaled()
        .setTarget(trans)
        .onComplete([action = std::move(action)] {
            // An empty action is allowed, and calling an empty std::function would throw.
            if (action) action();
        });
}

void UIConst::ShowServerTip(const std::string& tips, int exitType, std::function<void()> actionRetry) {
    engine::SceneObject* canvas = engine::SceneManager::find(kCanvasName);
    if (!canvas) {
        // Without a canvas the dialog would not show and the failed request would wait unseen.
        engine::Log::warning(std::string("UIConst: no \"") + kCanvasName +
                             "\" in this scene; the error dialog gets one");
        canvas = &engine::widgets::canvas(kCanvasName, kDialogCanvasOrder).sceneObject();
    }
    const engine::Ref<engine::SceneObject> dialog =
        engine::Prefabs::instantiate(kServerTipPanelPath, &canvas->transform());
    IServerTipPanel* panel = dialog ? dialog->getComponent<IServerTipPanel>() : nullptr;
    if (!panel) {
        engine::Log::error(std::string("UIConst: cannot show the server-error dialog \"") + tips + "\" (no " +
                           kServerTipPanelPath + ")");
        // On this path actionRetry is dropped without being called, and the log entry is the only
        // trace.
        return;
    }
    panel->OpenPanel(tips, exitType, std::move(actionRetry));
}

}  // namespace game
