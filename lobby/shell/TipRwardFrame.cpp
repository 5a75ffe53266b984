/*
 * Shows a row of reward icons in a frame that is fitted to their number and kept away from the
 * canvas edges. Build makes three hidden layouts that differ in names and pivot, and awake records
 * the starting width of each background. OpenFrame clears the old icons, picks a layout with
 * shownType, creates a cell per reward row, widens the background and lays out the icons. The next
 * press makes update call CloseFrame, which hides the frame and destroys the icons. Layout ids run
 * from kCentred to kRight, and an id less one indexes fitWidth_.
 */
#include "lobby/shell/TipRwardFrame.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/common/GameDebug.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RwardItem.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the frame, in canvas units. A frame of n icons is 170 n + 80 wide.
constexpr float kPerIcon = 170;
constexpr float kEdge = 80;
// Half of the frame's width formula, used by shownType: 85 n + 40, or 295 for three icons.
constexpr float kHalfPerIcon = kPerIcon / 2;
constexpr float kHalfEdge = kEdge / 2;
constexpr float kFrameHeight = 200;
constexpr float kIconSpacing = 20;
constexpr engine::Color kFrameColor{0.08f, 0.10f, 0.15f, 0.96f};
// Where the point the frame opens at lies along its width, by layout.
constexpr float kCentredPivot = 0.5f;
// The pivot is the share of the width left of the opening point. A frame of three icons, 590 wide,
// reaches 88.5 to the left and 501.5 to the right with this value; kRightPivot mirrors it.
constexpr float kLeftPivot = 0.15f;   // a frame by the left edge grows to the right
constexpr float kRightPivot = 0.85f;  // and one by the right edge to the left

constexpr int kPatrolGoldItem = 23;
constexpr int kPatrolExpItem = 24;
constexpr int kPatrolExpKind = 2;  // GetTimeNumber's getType for experience

struct Layout {
    const char* root;
    const char* rewards;
    const char* fit;
    float pivot;
};
// Build picks these rows by position (0 centred, 1 left, 2 right), so their order must not change
// on its own.
constexpr Layout kLayouts[] = {
    {"trans_Root", "trans_Rewards", "img_FitImg", kCentredPivot},
    {"trans_RootLeft", "trans_RewardsLeft", "img_FitLeftImg", kLeftPivot},
    {"trans_RootRight", "trans_RewardsRight", "img_FitRightImg", kRightPivot},
};

struct Built {
    engine::RectTransform* root;
    engine::RectTransform* rewards;
    engine::Image* fit;
};

Built BuildLayout(engine::Transform& frame, const Layout& layout) {
    engine::SceneObject& root = w::object(layout.root, frame, {}, {0, 0});
    // The background starts at the width for one icon, 170 + 80 = 250. awake stores this width and
    // OpenFrame adds to it, so changing it here shifts every later size.
    engine::Image& fit =
        w::image(layout.fit, root.transform(), {}, {kPerIcon + kEdge, kFrameHeight}, kFrameColor);
    fit.setRaycastTarget(false);
    // With the pivot on the opening point, a change of width spreads to both sides in the layout's
    // proportion without moving that point.
    static_cast<engine::RectTransform&>(fit.transform()).setPivot({layout.pivot, 0.5f});
    // The icon list fills the background and so follows its width when OpenFrame resizes it.
    engine::SceneObject& rewards = w::fullScreen(layout.rewards, fit.transform());
    auto& row = rewards.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kIconSpacing;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // All three layouts start hidden; OpenFrame turns on the one it chose.
    root.setActive(false);
    return {static_cast<engine::RectTransform*>(&root.transform()),
            static_cast<engine::RectTransform*>(&rewards.transform()), &fit};
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::object(TipRwardFrame::kRootName, *parent, {}, {0, 0})
               : engine::SceneObject::create<engine::RectTransform>(TipRwardFrame::kRootName);
    auto& frame = root.addComponent<TipRwardFrame>();
    const Built centred = BuildLayout(root.transform(), kLayouts[0]);
    const Built left = BuildLayout(root.transform(), kLayouts[1]);
    const Built right = BuildLayout(root.transform(), kLayouts[2]);
    frame.trans_Root = centred.root;
    frame.trans_Rewards = centred.rewards;
    frame.img_FitImg = centred.fit;
    frame.trans_RootLeft = left.root;
    frame.trans_RewardsLeft = left.rewards;
    frame.img_FitLeftImg = left.fit;
    frame.trans_RootRight = right.root;
    frame.trans_RewardsRight = right.rewards;
    frame.img_FitRightImg = right.fit;
    root.setActive(false);
    return root;
}

float CanvasWidth() {
    engine::SceneObject* canvas = engine::SceneManager::find(UIConst::kCanvasName);
    auto* rect = canvas ? dynamic_cast<engine::RectTransform*>(&canvas->transform()) : nullptr;
    // Covers both a canvas that isn't found and one without a RectTransform; the reference width
    // then stands in, so a layout can still be chosen.
    if (!rect) {
        GameDebug::LogError("TipRwardFrame: no \"Canvas\" to fit the frame in");
        return engine::Canvas::kReferenceResolution.x;
    }
    return rect->size().x;
}

// Patrol income rows show what the current chapter earns in that many minutes.
int ShownAmount(int itemId, int maxNum) {
    if (itemId != kPatrolGoldItem && itemId != kPatrolExpItem) return maxNum;
    // The item table is read by key, so the item id is translated first. A key of 0 means there is
    // no row, and the plain amount is shown.
    const int key = TabGet::Get_static_item_data_ORDERID(itemId);
    const static_item_data* item = key != 0 ? static_item_data::GetTable(key) : nullptr;
    if (!item) return maxNum;
    // maxNum counts minutes here: it is multiplied by the row's gold or experience value before
    // GetTimeNumber turns it into the amount, with the second argument telling the two kinds
    // apart.
    return itemId == kPatrolGoldItem ? UIConst::GetTimeNumber(maxNum * item->PatrolGold, UIConst::kPatrolGold)
                                     : UIConst::GetTimeNumber(maxNum * item->PatrolExp, kPatrolExpKind);
}

void ClearIcons(engine::RectTransform* list) {
    if (list) LobbyScreens::DestroyChildren(*list);
}

}  // namespace

void TipRwardFrame::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void TipRwardFrame::awake() {
    for (int layout = kCentred; layout <= kRight; ++layout) {
        if (engine::Image* fit = FitOf(layout)) {
            // The width has to be read before OpenFrame resizes the background; taken later, it
            // would already include the extra icons and the frame would grow too wide.
            fitWidth_[layout - 1] = static_cast<engine::RectTransform&>(fit->transform()).sizeDelta().x;
        }
    }
}

engine::RectTransform* TipRwardFrame::RootOf(int layout) const {
    return layout == kLeft    ? trans_RootLeft.get()
           : layout == kRight ? trans_RootRight.get()
                              : trans_Root.get();
}

engine::RectTransform* TipRwardFrame::RewardsOf(int layout) const {
    return layout == kLeft    ? trans_RewardsLeft.get()
           : layout == kRight ? trans_RewardsRight.get()
                              : trans_Rewards.get();
}

engine::Image* TipRwardFrame::FitOf(int layout) const {
    return layout == kLeft    ? img_FitLeftImg.get()
           : layout == kRight ? img_FitRightImg.get()
                              : img_FitImg.get();
}

int TipRwardFrame::shownType(engine::Vec2 pos, int num) const {
    // Compares the room between the point and the nearer side edge with half the frame's width. On
    // a canvas 1080 wide with three icons, x = 300 leaves 240, less than 295, so the right layout
    // is used; x = 200 leaves 340 and stays centred. Room of exactly 295 still counts as enough.
    if (CanvasWidth() / 2 - std::abs(pos.x) < kHalfPerIcon * static_cast<float>(num) + kHalfEdge) {
        return pos.x < 0 ? kLeft : kRight;
    }
    return kCentred;
}

void TipRwardFrame::OpenFrame(float x, float y, const std::vector<int>& dataOrderIds) {
    // The lock lasts while the opening tween runs; a tween killed before its
    // end must not leave the frame locked for the rest of the visit.
    if (IsLOCK && popup_.isActive()) return;
    // Empties the lists of all three layouts, so icons from the last opening don't mix with the
    // new ones. It also hides the frame, so it must come before setActive(true).
    CloseFrame();
    IsLOCK = true;
    sceneObject().setActive(true);
    transform().setLocalPosition({x, y, 0});
    // The Ref lets the callback find out whether the frame still exists when the tween ends.
    popup_ = LobbyUIController::PopupAni(transform(), [frame = engine::Ref<TipRwardFrame>(this)] {
        if (auto* f = frame.get()) f->IsLOCK = false;
    });

    const int n = static_cast<int>(dataOrderIds.size());
    const int layout = shownType({x, y}, n);
    // Turns on the chosen root and turns off the other two, which may still be on from an earlier
    // opening.
    for (int each = kCentred; each <= kRight; ++each) {
        if (engine::RectTransform* root = RootOf(each)) root->sceneObject().setActive(each == layout);
    }
    engine::RectTransform* list = RewardsOf(layout);
    if (!list) return;
    for (const int key : dataOrderIds) {
        const static_reward_data* row = static_reward_data::GetTable(key);
        if (!row) continue;  // logged by the table
        // The table stores the id as text; atoi gives 0 when it doesn't start with a number.
        const int itemId = std::atoi(row->ItemId.c_str());
        if (RwardItem* icon = RewardIconFactory::Create(*list)) {
            // The cells are filled with their buttons off, so tapping an icon here opens no item
            // tooltip.
            icon->initData(itemId, ShownAmount(itemId, row->ItemMaxNum), false);
        }
    }
    if (engine::Image* fit = FitOf(layout)) {
        auto& rect = static_cast<engine::RectTransform&>(fit->transform());
        // The stored width already holds one icon, so n - 1 more are added: three icons give 250 +
        // 340 = 590. Starting from the stored width keeps repeated openings from adding up.
        rect.setSizeDelta({fitWidth_[layout - 1] + kPerIcon * static_cast<float>(n - 1), rect.sizeDelta().y});
    }
    // Runs after the resize so the icons are centred in the new width straight away.
    if (auto* row = list->sceneObject().getComponent<engine::HorizontalLayoutGroup>()) row->layoutNow();
}

void TipRwardFrame::CloseFrame() {
    sceneObject().setActive(false);
    // Clears every list, not just the visible one, so the caller need not know which layout was
    // last used.
    for (int layout = kCentred; layout <= kRight; ++layout) ClearIcons(RewardsOf(layout));
}

void TipRwardFrame::update() {
    // The press that opened the frame has ended; the next one anywhere closes it.
    if (engine::Input::getMouseButtonDown()) CloseFrame();
}

}  // namespace game
