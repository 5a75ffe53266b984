/*
 * Fills one reward cell from the item table and opens its tooltip. Both initData overloads store
 * the id and amount, take picture and quality from the item row when there is one, and finish in
 * ShowFrameAndNumber. The first reads its id as the table key and sets up the button; the second
 * turns an item id into a key and leaves the button alone. A tap hands the stored id to the
 * lobby's TipItemFrame.
 */
#include "lobby/shell/RwardItem.h"

#include <string>

#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/common/GameDebug.h"
#include "core/state/UIConst.h"
#include "engine/scene/SceneObject.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/TipItemFrame.h"

namespace game {
namespace {

constexpr int kCardStyle = 1;  // GetQualityTypeSpriteBg style of a card frame
constexpr int kItemRow = 1;    // itemType of a reward-table row that names an item
constexpr const char* kSpriteFolder = "Sprite/";

// A missing row is logged and returned as null, and the cell then keeps its earlier picture and
// quality.
const static_item_data* ItemRow(int key) {
    const static_item_data* row = static_item_data::GetTable(key, false);
    if (!row) GameDebug::LogError("static_item_data has no row " + std::to_string(key));
    return row;
}

}  // namespace

void RwardItem::initData(int itemId, int number, bool isClickBtn) {
    itemId_ = itemId;
    number_ = number;
    if (const static_item_data* row = ItemRow(itemId)) {
        qualityType_ = static_cast<::game::QualityType>(row->Quality);
        if (auto* icon = img_icon.get()) {
            icon->setSprite(kSpriteFolder + row->Pic);
            // Gems keep their picture's own shape; every other picture fills the template's box.
            if (itemId == LobbyUIController::kGemKey) icon->setNativeSize();
        }
    }
    ShowFrameAndNumber();
    if (auto* button = btn_click.get()) {
        button->sceneObject().setActive(isClickBtn);
        // A cell can be filled again; without this a second call would leave two listeners and one
        // tap would run OpenTip twice.
        button->onClick().removeAllListeners();
        if (isClickBtn) button->onClick().addListener([this] { OpenTip(); });
    }
}

void RwardItem::initData(int itemId, int number, int itemType, ::game::QualityType qualityType) {
    itemId_ = itemId;
    number_ = number;
    if (static_cast<int>(qualityType) != 0) qualityType_ = qualityType;
    if (itemType == kItemRow) {
        const int key = TabGet::Get_static_item_data_ORDERID(itemId);
        if (const static_item_data* row = key != 0 ? ItemRow(key) : nullptr) {
            // The item row's quality wins over the qualityType argument, which stays in force for
            // other item types or when no row is found.
            qualityType_ = static_cast<::game::QualityType>(row->Quality);
            if (auto* icon = img_icon.get()) icon->setSprite(kSpriteFolder + row->Pic);
        }
    }
    ShowFrameAndNumber();
}

void RwardItem::ShowFrameAndNumber() {
    if (auto* bg = img_bg.get())
        bg->setSprite(UIConst::GetQualityTypeSpriteBg(kCardStyle, static_cast<int>(qualityType_)));
    if (auto* text = text_value.get()) text->setText("x" + std::to_string(number_));
}

void RwardItem::CloseChackInPut() {
    if (auto* bg = img_bg.get()) bg->setRaycastTarget(false);
    if (auto* icon = img_icon.get()) icon->setRaycastTarget(false);
}

void RwardItem::OpenTip() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    TipItemFrame* frame = lobby ? lobby->TipItemFrame.get() : nullptr;
    engine::Button* button = btn_click.get();
    if (!frame || !button) return;
    const engine::Vec3 world = button->transform().position();
    // The button's world position becomes a canvas point; a result of y 120 opens the tip at y
    // 170.
    const engine::Vec2 p = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
    frame->OpenFrame(itemId_, p.x, p.y + kTipOffsetY);
}

}  // namespace game
