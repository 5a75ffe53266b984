/*
 * Builds the growth fund screen in code and keeps it in step with the player's level and the
 * account record. Build lays out one row per fund table entry, with a reward cell on each of three
 * tracks, and hands the pieces to the view through its public fields. Enabling the view redraws
 * the progress up to the level reached, while rewards are redrawn on the first enabling, after a
 * tier is unlocked or whenever RefreshReward is called. Row r of the cell lists, element r of the
 * account's state lists and table key r + 1 stand for the same level, so their order must match.
 */
#include "lobby/shop/GrowthFundView.h"

#include <string>

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shop/GrowthFundItem.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the view, in canvas units (origin at the screen's centre).
constexpr float kTitleY = 730;
constexpr engine::Vec2 kTitleSize{700, 100};
constexpr engine::Vec2 kExitPos{-455, 730};
constexpr engine::Vec2 kExitSize{120, 90};
constexpr float kHeaderY = 610;
constexpr engine::Vec2 kHeaderSize{240, 60};
constexpr float kBuyY = 535;
constexpr engine::Vec2 kBuySize{200, 70};
constexpr float kLevelX = -390;
// Indexed by payType - 1 for the cells and by the same 0 to 2 for headers and backgrounds, so the
// order here must follow kFree, kTier2, kTier3.
constexpr float kTrackX[] = {-160, 90, 340};  // free, tier 2, tier 3
constexpr float kViewportTop = 480;
constexpr float kViewportBottom = -930;
constexpr float kViewportWidth = 1040;
// Rows are kRowStep tall below a margin; the first row's background is
// curBgY (margin + one row) high, and the line's origin sits curLineY below
// the bottom of the first row, so 250 per level moves both by one row.
constexpr float kTopMargin = 15;
// Works out as -(15 + 250) - 1300 = -1565. Adding curLineY's 1300 puts the line's foot at -265,
// the bottom of the first row, so the 1300 here and curLineY must change together.
constexpr float kLineOriginY = -(kTopMargin + GrowthFundView::kRowStep) - 1300;
constexpr float kLineWidth = 14;
constexpr float kLineHeight = 4000;  // reaches past the top of the list
// The height starts at zero because ShowLevelReached sets the real one before the background has
// anything to show.
constexpr engine::Vec2 kBgSize{236, 0};
constexpr engine::Vec2 kMarkerSize{96, 96};
constexpr engine::Vec2 kItemSize{200, 200};
constexpr engine::Vec2 kIconSize{120, 120};
constexpr engine::Vec2 kValueSize{180, 44};
constexpr float kValueY = -70;
constexpr engine::Vec2 kTipSize{40, 40};
constexpr engine::Vec2 kMarkSize{90, 90};
constexpr int kHeaderFont = 40;
constexpr int kValueFont = 32;
constexpr int kButtonFont = 36;
constexpr engine::Color kBgColor{1.0f, 0.76f, 0.18f, 0.18f};
constexpr engine::Color kLineColor{1.0f, 0.76f, 0.18f, 1};
constexpr engine::Color kTrackColor{0.16f, 0.19f, 0.27f, 1};
constexpr engine::Color kFrameColor{0.30f, 0.34f, 0.44f, 1};
constexpr engine::Color kBuyColor{0.26f, 0.63f, 0.28f, 1};
constexpr engine::Color kExitColor{0.30f, 0.35f, 0.46f, 1};
constexpr engine::Color kLabelColor{0.85f, 0.88f, 0.95f, 1};
constexpr engine::Color kShade{0, 0, 0, 0.5f};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kClear{0, 0, 0, 0};

// The cast is unchecked, so call this only on transforms that really are RectTransforms.
engine::RectTransform& Rect(engine::Transform& transform) {
    return static_cast<engine::RectTransform&>(transform);
}

int RowCount() {
    // A table that is not loaded counts as empty and gives a view without rows.
    return static_fund_level::Tables ? static_cast<int>(static_fund_level::Tables->size()) : 0;
}

float RowY(int row) {
    // The centre of a row counted from 0, measured down from the content's top: row 0 lies at -(15
    // + 125) = -140 and row 1 at -390.
    return -(kTopMargin + GrowthFundView::kRowStep * (static_cast<float>(row) + 0.5f));
}

// A child pinned to the content's top edge.
void PinTop(engine::RectTransform& rect, float x, float y) {
    // With both anchors on the top centre, y is an offset from the top edge and negative values go
    // down, whatever the content's height.
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setAnchoredPosition({x, y});
}

GrowthFundItem& BuildItem(engine::Transform& content, int row, int payType) {
    engine::SceneObject& root = w::object(
        "GrowthFundItem" + std::to_string(payType) + "_" + std::to_string(row + 1), content, {}, kItemSize);
    // payType must be 1 to 3, as it indexes the columns without a check.
    PinTop(Rect(root.transform()), kTrackX[payType - 1], RowY(row));
    auto& item = root.addComponent<GrowthFundItem>();
    // orderId is the fund table's key, counted from 1. Both fields must be in place before the
    // item's start, which uses them to find its reward.
    item.orderId = row + 1;
    item.payType = payType;
    engine::Image& frame = w::image(GrowthFundItem::kBgName, root.transform(), {}, kItemSize, kFrameColor);
    item.img_bg = &frame;
    engine::Image& icon = w::image(GrowthFundItem::kIconName, root.transform(), {0, 10}, kIconSize, kWhite);
    icon.setRaycastTarget(false);
    item.img_icon = &icon;
    item.text_value =
        &w::text(GrowthFundItem::kValueName, root.transform(), {0, kValueY}, kValueSize, "", kValueFont);
    engine::Image& got = w::image(GrowthFundItem::kGetName, root.transform(), {}, kItemSize, kShade);
    got.setRaycastTarget(false);
    w::image("img_check", got.transform(), {}, kMarkSize, kWhite, "Sprite/check").setRaycastTarget(false);
    got.sceneObject().setActive(false);
    item.img_Get = &got;
    engine::Image& tip =
        w::image(GrowthFundItem::kTipGetName, root.transform(), {kItemSize.x / 2 - 12, kItemSize.y / 2 - 12},
                 kTipSize, kWhite, "Sprite/red_dot");
    tip.setRaycastTarget(false);
    tip.sceneObject().setActive(false);
    item.img_tipGet = &tip;
    engine::Image& lock =
        w::image(GrowthFundItem::kLockName, root.transform(), {}, kMarkSize, kWhite, "Sprite/lock");
    lock.setRaycastTarget(false);
    lock.sceneObject().setActive(payType != GrowthFundItem::kFree);  // tiers start locked
    item.img_lock = &lock;
    // Clear, as large as the cell and added after the pictures, so that a tap anywhere on the cell
    // reaches it. The icon, marks and lock give up their raycasts for the same reason.
    item.btn_click = &w::button(GrowthFundItem::kClickName, root.transform(), {}, kItemSize, kClear);
    return item;
}

engine::Button& TextButton(const char* name, engine::Transform& parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color, const std::string& label) {
    engine::Button& button = w::button(name, parent, position, size, color);
    w::text("Text", button.transform(), {}, size, label, kButtonFont);
    return button;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::View(parent, GrowthFundView::kRootName);
    auto& view = root.addComponent<GrowthFundView>();
    engine::Transform& top = root.transform();
    w::text("Title", top, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_growth_fund"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    view.btn_exit = &TextButton(GrowthFundView::kExitName, top, kExitPos, kExitSize, kExitColor, "<");
    const char* headers[] = {"ui_fund_free", "ui_fund_tier2", "ui_fund_tier3"};
    for (int t = 0; t < 3; ++t) {
        w::text(std::string("text_") + headers[t], top, {kTrackX[t], kHeaderY}, kHeaderSize,
                LobbyText::Get(headers[t]), kHeaderFont, engine::TextAnchor::MiddleCenter, kLabelColor);
    }
    view.btn_buy1 = &TextButton(GrowthFundView::kBuy1Name, top, {kTrackX[1], kBuyY}, kBuySize, kBuyColor,
                                LobbyText::Get("ui_unlock"));
    view.btn_buy2 = &TextButton(GrowthFundView::kBuy2Name, top, {kTrackX[2], kBuyY}, kBuySize, kBuyColor,
                                LobbyText::Get("ui_unlock"));

    // 480 - (-930) gives a height of 1410, and the midpoint used below is -225.
    const float viewportHeight = kViewportTop - kViewportBottom;
    engine::Image& viewport = w::image("Viewport", top, {0, (kViewportTop + kViewportBottom) / 2},
                                       {kViewportWidth, viewportHeight}, kClear);
    viewport.sceneObject().addComponent<engine::RectMask>();
    const int rows = RowCount();
    // One margin above the rows and one below: ten rows need 2 * 15 + 250 * 10 = 2530.
    const float contentHeight = 2 * kTopMargin + GrowthFundView::kRowStep * static_cast<float>(rows);
    engine::SceneObject& content =
        w::object("Content", viewport.transform(), {}, {kViewportWidth, contentHeight});
    engine::RectTransform& contentRect = Rect(content.transform());
    // The pivot on the top edge makes position 0 line the content's top up with the viewport's, so
    // the list opens at its first row.
    contentRect.setPivot({0.5f, 1});
    PinTop(contentRect, 0, 0);
    auto& scroll = viewport.sceneObject().addComponent<engine::ScrollRect>();
    scroll.setContent(&contentRect);
    scroll.setViewport(&Rect(viewport.transform()));
    engine::Transform& list = content.transform();

    // Track columns, then the backgrounds that grow over them, the line, markers and rewards.
    for (const float x : kTrackX) {
        engine::Image& track = w::image("img_track", list, {}, {kBgSize.x, contentHeight}, kTrackColor);
        track.setRaycastTarget(false);
        auto& rect = Rect(track.transform());
        rect.setPivot({0.5f, 1});
        PinTop(rect, x, 0);
    }
    for (int t = 0; t < 3; ++t) {
        engine::Image& bg = w::image("img_bg" + std::to_string(t + 1), list, {}, kBgSize, kBgColor);
        bg.setRaycastTarget(false);
        auto& rect = Rect(bg.transform());
        // Pivoted on its top edge, the background only extends downwards when ShowLevelReached
        // raises its height.
        rect.setPivot({0.5f, 1});
        PinTop(rect, kTrackX[t], 0);
        bg.sceneObject().setActive(false);
        view.imgBgs.emplace_back(&bg);
    }
    engine::SceneObject& lineOrigin = w::object("LineOrigin", list, {}, {0, 0});
    PinTop(Rect(lineOrigin.transform()), kLevelX, kLineOriginY);
    engine::Image& line = w::image(GrowthFundView::kLineName, lineOrigin.transform(), {},
                                   {kLineWidth, kLineHeight}, kLineColor);
    line.setRaycastTarget(false);
    // Pivoted on its foot, the line ends exactly at its anchored position and runs upwards from
    // there, so moving it is enough to show progress and its length never changes.
    Rect(line.transform()).setPivot({0.5f, 0});
    line.sceneObject().setActive(false);
    view.rectTra_line = &Rect(line.transform());
    for (int row = 0; row < rows; ++row) {
        engine::Image& marker =
            w::image("img_level" + std::to_string(row + 1), list, {}, kMarkerSize, kWhite, "Sprite/lock");
        marker.setRaycastTarget(false);
        PinTop(Rect(marker.transform()), kLevelX, RowY(row));
        // Table keys start at 1 while rows start at 0; a missing entry is labelled level 0.
        const static_fund_level* level = static_fund_level::GetTable(row + 1);
        w::text("text_level", marker.transform(), {0, -kMarkerSize.y / 2 - 26}, kHeaderSize,
                "Lv " + std::to_string(level ? level->Level : 0), kValueFont,
                engine::TextAnchor::MiddleCenter, kLabelColor);
        view.imgLevels.emplace_back(&marker);
    }
    for (int row = 0; row < rows; ++row) {
        // The three lists grow together, one cell per row, because Redraw pairs cells with the
        // account's states by position.
        view.freeRewards.emplace_back(&BuildItem(list, row, GrowthFundItem::kFree));
        view.pay1Rewards.emplace_back(&BuildItem(list, row, GrowthFundItem::kTier2));
        view.pay2Rewards.emplace_back(&BuildItem(list, row, GrowthFundItem::kTier3));
    }
    root.setActive(false);
    return root;
}

void Redraw(const std::vector<engine::Ref<GrowthFundItem>>& items, const std::vector<int>& states,
            bool isLevelUp) {
    // The server lists one state per row; a short list leaves the rest as they are.
    for (std::size_t k = 0; k < items.size() && k < states.size(); ++k) {
        if (auto* item = items[k].get()) item->RefreshView(states[k], isLevelUp);
    }
}

bool AnyClaimable(const std::vector<engine::Ref<GrowthFundItem>>& items) {
    // Reads the states the cells hold, not the account record, so the answer is as fresh as their
    // last RefreshView. Cells that were never refreshed count as not claimable.
    for (const auto& item : items) {
        if (item && item->status() == GrowthFundItem::kClaimable) return true;
    }
    return false;
}

}  // namespace

void GrowthFundView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void GrowthFundView::start() {
    const engine::Ref<GrowthFundView> self(this);
    // Runs an action from the click animation's callback instead of from the tap itself. The
    // lambdas hold Refs and test them again, since the button or the view may be gone by the time
    // they run.
    const auto wire = [self](const engine::Ref<engine::Button>& button, void (GrowthFundView::*action)()) {
        if (!button) return;
        button->onClick().addListener([self, button, action] {
            if (!button) return;
            LobbyUIController::ClickAni(button->transform(), [self, action] {
                if (auto* view = self.get()) (view->*action)();
            });
        });
    };
    wire(btn_exit, &GrowthFundView::CloseView);
    wire(btn_buy1, &GrowthFundView::btnBuy1Event);
    wire(btn_buy2, &GrowthFundView::btnBuy2Event);
}

void GrowthFundView::onEnable() {
    // The player's level may have changed while the view was hidden, so progress is redrawn on
    // every enabling. The rewards are only loaded here the first time, as RefreshReward clears
    // isFrist.
    ShowLevelReached();
    if (isFrist) RefreshReward(false);
}

void GrowthFundView::ShowLevelReached() {
    // Ends as the highest key whose level is met, since the loop does not stop early. With table
    // levels 5, 10 and 15 and a player at 12, reached is 2.
    int reached = 0;
    for (int key = 1; key <= RowCount(); ++key) {
        const static_fund_level* row = static_fund_level::GetTable(key);
        if (row && row->Level <= PlayerData::PlayerLevel) reached = key;
    }
    // Below the first level the line and backgrounds stay hidden, as they were built.
    if (reached < 1) return;
    // Distance past the first row, whose height is already in curBgY: reached 1 gives 0 and
    // reached 3 gives 500.
    const float x = static_cast<float>(kRowStep * reached - kRowStep);
    for (const auto& bg : imgBgs) {
        if (!bg) continue;
        bg->sceneObject().setActive(true);
        auto& rect = Rect(bg->transform());
        // For reached 3 the height is 265 + 500 = 765, the bottom of the third row; the width is
        // kept.
        rect.setSizeDelta({rect.sizeDelta().x, curBgY + x});
    }
    if (auto* line = rectTra_line.get()) {
        line->sceneObject().setActive(true);
        // For reached 3 this is 1300 - 500 = 800 above the line's origin, so the foot lies at
        // -1565 + 800 = -765, level with the bottom of the backgrounds.
        line->setAnchoredPosition({0, curLineY - x});
    }
    for (std::size_t i = 0; i < imgLevels.size() && i < static_cast<std::size_t>(reached); ++i) {
        // Despite its name, lock_Sprite holds the check picture by default; it replaces the lock
        // each marker was built with.
        if (auto* marker = imgLevels[i].get()) marker->setSprite(lock_Sprite);
    }
}

void GrowthFundView::RefreshReward(bool isLevelUp) {
    isFrist = false;
    const auto& record = AccountManager::Instance().GrowthFundData;
    if (record) {
        const auto& fund = record->body.growthFund;
        Redraw(freeRewards, fund.firstAward, isLevelUp);
        // A true flag means the tier is open. Cells of a closed tier are not redrawn, so they keep
        // the lock shown by Build.
        if (PlayerData::IsLockGrowthFund2 && fund.secondAward)
            Redraw(pay1Rewards, *fund.secondAward, isLevelUp);
        if (PlayerData::IsLockGrowthFund3 && fund.thirdAward)
            Redraw(pay2Rewards, *fund.thirdAward, isLevelUp);
    }
    LobbyUIController* lobby = LobbyUIController::Instance();
    // Comes after the cells have taken their new states, and runs even without an account record.
    if (auto* view = lobby ? lobby->LobbyView.get() : nullptr) view->RefreshGrowthFundBtnShown();
}

bool GrowthFundView::CanGetRewards() const {
    // A claimable cell on a paid track counts only while its tier is open.
    return AnyClaimable(freeRewards) || (PlayerData::IsLockGrowthFund2 && AnyClaimable(pay1Rewards)) ||
           (PlayerData::IsLockGrowthFund3 && AnyClaimable(pay2Rewards));
}

void GrowthFundView::CloseView() {
    // Hiding comes first, so the view closes even when there is no lobby to return to.
    sceneObject().setActive(false);
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    if (auto* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(true);
    lobby->OpenView(ViewType::Battle);
}

void GrowthFundView::btnBuy1Event() {
    // Button numbers run one behind the tiers: the first button opens tier 2 (kTier2) and the
    // second tier 3 (kTier3).
    Unlock("2");
}

void GrowthFundView::btnBuy2Event() {
    Unlock("3");
}

void GrowthFundView::Unlock(const char* tier) {
    // Both buy buttons share this guard, so while one unlock is pending a tap on either is
    // dropped.
    if (!guard_.Begin()) return;
    AccountManager::Instance().UnlockGrowthFundLevel(tier, [self = engine::Ref<GrowthFundView>(this)] {
        if (auto* view = self.get()) {
            view->guard_.End();
            // Passing false makes the cells take the states in the account's lists instead of
            // working them out from the level.
            view->RefreshReward(false);
        }
    });
}

}  // namespace game
