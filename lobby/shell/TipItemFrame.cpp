/*
 * Shows an item's name and description in one reusable frame. Build creates it hidden with empty
 * texts; OpenFrame shows it, moves it to the given point, starts the popup tween and fills the
 * texts from the item row. While shown, update watches for a press and hides the frame again.
 * IsLOCK and popup_ together make OpenFrame ignore requests that come during the opening tween.
 */
#include "lobby/shell/TipItemFrame.h"

#include "core/data/LobbyTables.h"
#include "core/common/GameDebug.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the frame, in canvas units.
constexpr engine::Vec2 kFrameSize{460, 230};
constexpr engine::Color kFrameColor{0.08f, 0.10f, 0.15f, 0.96f};
constexpr engine::Color kNameColor{1.0f, 0.86f, 0.42f, 1};
constexpr engine::Vec2 kNameSize{420, 60};
constexpr float kNameY = 65;
constexpr int kNameFontSize = 38;
constexpr engine::Vec2 kDesSize{420, 120};
// The description spans y 30 to -90 and the name 95 to 35, so they stay 5 units apart inside a
// frame that reaches 115 up and down.
constexpr float kDesY = -30;
constexpr int kDesFontSize = 30;

engine::SceneObject& Build(engine::Transform* parent) {
    // With a parent the frame becomes its child at full size; without one it is created as a root
    // object.
    engine::SceneObject& root =
        parent ? w::object(TipItemFrame::kRootName, *parent, {}, kFrameSize)
               : engine::SceneObject::create<engine::RectTransform>(TipItemFrame::kRootName);
    engine::Image& bg = root.addComponent<engine::Image>();
    bg.setColor(kFrameColor);
    // The background takes no touches, so it doesn't block the controls it covers.
    bg.setRaycastTarget(false);
    auto& frame = root.addComponent<TipItemFrame>();
    frame.text_name = &w::text("text_name", root.transform(), {0, kNameY}, kNameSize, "", kNameFontSize,
                               engine::TextAnchor::MiddleCenter, kNameColor);
    engine::Text& des = w::text("text_des", root.transform(), {0, kDesY}, kDesSize, "", kDesFontSize);
    des.setWrap(true);
    frame.text_des = &des;
    root.setActive(false);
    return root;
}

}  // namespace

void TipItemFrame::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void TipItemFrame::OpenFrame(int itemid, float x, float y) {
    // The lock lasts while the opening tween runs; a tween killed before its
    // end must not leave the frame locked for the rest of the visit.
    if (IsLOCK && popup_.isActive()) return;
    IsLOCK = true;
    sceneObject().setActive(true);
    transform().setLocalPosition({x, y, 0});
    // The callback holds a Ref instead of this, because the frame may be destroyed before the
    // tween ends.
    popup_ = LobbyUIController::PopupAni(transform(), [frame = engine::Ref<TipItemFrame>(this)] {
        if (auto* f = frame.get()) f->IsLOCK = false;
    });
    const static_item_data* row = static_item_data::GetTable(itemid, false);
    if (!row) {
        GameDebug::LogError("TipItemFrame: static_item_data has no row " + std::to_string(itemid));
        return;
    }
    // The row stores text keys, which LobbyText turns into the words shown.
    if (auto* name = text_name.get()) name->setText(LobbyText::Get(row->ItemName));
    if (auto* des = text_des.get()) des->setText(LobbyText::Get(row->ItemDesc));
}

void TipItemFrame::CloseFrame() {
    sceneObject().setActive(false);
}

void TipItemFrame::update() {
    // The press that opened the frame has ended; the next one anywhere closes it.
    if (engine::Input::getMouseButtonDown()) CloseFrame();
}

}  // namespace game
