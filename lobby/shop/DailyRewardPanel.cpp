/*
 * Builds the daily sign-in popup in code and fills it from the account's sign-in record.
 * RegisterPrefab registers Build, which creates the hidden panel with its count, progress bar,
 * five boxes and seven day cells, and stores references to them in the panel. OpenPanel plays the
 * popup animation, shows the panel and calls RefreshTopSignInDay, which passes the record on to
 * the boxes and has the day cells refresh themselves. ClosePanel reads the resulting claimable
 * flags to update the lobby's red dot before it hides the panel.
 */
#include "lobby/shop/DailyRewardPanel.h"

#include <algorithm>
#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/TipItemFrame.h"
#include "lobby/shop/DailyBoxItem.h"
#include "lobby/shop/DayRewardItem.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the popup, in canvas units (origin at the body's centre).
constexpr engine::Vec2 kBodySize{1000, 1480};
constexpr float kBodyY = 40;  // clear of the tab bar below
constexpr float kTitleY = 670;
constexpr engine::Vec2 kTitleSize{800, 100};
constexpr engine::Vec2 kCloseSize{90, 90};
constexpr engine::Vec2 kClosePos{440, 670};
constexpr float kCountY = 560;
constexpr engine::Vec2 kCountLabelSize{420, 60};
constexpr engine::Vec2 kCountValueSize{160, 70};
constexpr float kBarY = 470;
constexpr engine::Vec2 kBarSize{820, 30};
// Boxes stand evenly along the bar.
constexpr int kBoxCount = 5;
constexpr float kBoxY = 340;
constexpr engine::Vec2 kBoxSize{130, 114};
// Relative to the box: 340 - 82 puts the label's centre at 258. At 44 high it ends at 236, above
// the first day row, whose top is 50 + 150 = 200.
constexpr float kBoxDayY = -82;
constexpr engine::Vec2 kBoxMarkSize{56, 56};
// Days 1 to 6 in two rows of three, the seventh across the bottom.
constexpr int kDayCount = 7;
constexpr int kDayColumns = 3;
constexpr engine::Vec2 kDaySize{290, 300};
// As wide as a full row of three: 3 * 290 + 2 * 20 = 910. Changing kDaySize or kDayGap means
// changing this too.
constexpr engine::Vec2 kLastDaySize{910, 300};
constexpr float kDayGap = 20;
constexpr float kFirstRowY = 50;
constexpr float kDayTitleY = 118;
constexpr engine::Vec2 kDayTitleSize{260, 50};
constexpr float kRewardsY = 10;
constexpr float kRewardSpacing = 60;  // the icons are scaled up, so they need more room
// Relative to the cell's centre. The button's lower edge is at -108 - 32 = -140, inside the cell's
// half height of 150.
constexpr float kClaimY = -108;
constexpr engine::Vec2 kClaimSize{200, 64};
constexpr engine::Vec2 kDayMarkSize{110, 110};
constexpr int kSmallFont = 34;
constexpr int kCountFont = 52;
constexpr int kCloseSound = 33;

constexpr engine::Color kPanelColor{0.16f, 0.19f, 0.27f, 1};
constexpr engine::Color kDayColor{0.24f, 0.28f, 0.38f, 1};
constexpr engine::Color kHighlight{1.0f, 0.76f, 0.18f, 0.35f};
constexpr engine::Color kClaimColor{0.26f, 0.63f, 0.28f, 1};
constexpr engine::Color kCloseColor{0.75f, 0.22f, 0.20f, 1};
constexpr engine::Color kBarBack{0.08f, 0.10f, 0.14f, 1};
constexpr engine::Color kClaimedShade{0, 0, 0, 0.55f};
constexpr engine::Color kLabelColor{0.80f, 0.84f, 0.92f, 1};
constexpr engine::Color kGold{1.0f, 0.84f, 0.31f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The cast is unchecked, so pass only transforms of UI objects, such as those the widget helpers
// create.
engine::RectTransform& Rect(engine::Transform& transform) {
    return static_cast<engine::RectTransform&>(transform);
}

// Puts the day number in place of the first "%s": a text "Day %s" with day 3 gives "Day 3". A text
// without the placeholder is returned unchanged.
std::string DayTitle(int day) {
    std::string title = LobbyText::Get("ui_day");
    const auto at = title.find("%s");
    if (at != std::string::npos) title.replace(at, 2, std::to_string(day));
    return title;
}

DailyBoxItem& BuildBox(engine::Transform& body, int index) {
    // Centres the box in one of five equal slots of the bar. A slot is 820 / 5 = 164 wide, so
    // index 0 lands at -410 + 82 = -328, index 2 at 0 and index 4 at 328. The half keeps the end
    // boxes inside the bar's ends.
    const float x = -kBarSize.x / 2 + kBarSize.x * (static_cast<float>(index) + 0.5f) / kBoxCount;
    engine::SceneObject& root =
        w::object("DailyBoxItem" + std::to_string(index + 1), body, {x, kBoxY}, kBoxSize);
    auto& box = root.addComponent<DailyBoxItem>();
    // Child 0: the glow of a box that can be opened.
    w::image("img_canGet", root.transform(), {}, kBoxSize + engine::Vec2{24, 24}, kHighlight)
        .setRaycastTarget(false);
    // Created after the glow, which has to stay child 0 for refreshShown. The glow is 24 units
    // larger than the button, leaving a rim of 12 on each side.
    engine::Button& button = w::button(DailyBoxItem::kClickName, root.transform(), {}, kBoxSize, kWhite);
    if (auto* picture = button.sceneObject().getComponent<engine::Image>())
        picture->setSprite("Sprite/signin_box");
    box.btn_click = &button;
    box.text_day = &w::text(DailyBoxItem::kDayName, root.transform(), {0, kBoxDayY}, {kBoxSize.x, 44}, "0",
                            kSmallFont, engine::TextAnchor::MiddleCenter, kGold);
    // Sits towards the lower right of the box, at about (43, -28), and takes no input itself.
    engine::Image& mark = w::image(DailyBoxItem::kTipGetName, root.transform(),
                                   {kBoxSize.x / 3, -kBoxSize.y / 4}, kBoxMarkSize, kWhite, "Sprite/check");
    mark.setRaycastTarget(false);
    box.trans_tipGet = &Rect(mark.transform());
    return box;
}

// Builds a day's cell and hands its widgets to the DayRewardItem. The day is 1-based, while the
// grid position is worked out from a 0-based index.
DayRewardItem& BuildDay(engine::Transform& body, int day, DailyRewardPanel& panel) {
    const bool last = day == kDayCount;
    const int index = day - 1;
    const int column = index % kDayColumns;
    const int row = index / kDayColumns;
    const engine::Vec2 size = last ? kLastDaySize : kDaySize;
    // Column 1 is the middle, so the columns fall at -310, 0 and 310. Day 7 has index 6 and so
    // column 0, which would put it on the left; it is centred explicitly because it spans the
    // whole row.
    const float x = last ? 0 : (static_cast<float>(column) - 1) * (kDaySize.x + kDayGap);
    // Rows step down by 320. Day 5 has index 4, hence row 1 and y = 50 - 320 = -270. Day 7 is in
    // row 2 at -590, and its lower edge at -740 meets the bottom of the 1480-high body.
    const float y = kFirstRowY - static_cast<float>(row) * (kDaySize.y + kDayGap);
    engine::SceneObject& root = w::object("DayRewardItem" + std::to_string(day), body, {x, y}, size);
    auto& cell = root.addComponent<DayRewardItem>();
    // The panel later calls the cell's Init without arguments, so the day has to be stored here.
    cell.DayIndex = day;
    cell.panel = &panel;
    // Child 0: the cell's background, whose child 0 lights the day to claim.
    engine::Image& bg = w::image("img_bg", root.transform(), {}, size, kDayColor);
    bg.setRaycastTarget(false);
    w::image("img_canGet", bg.transform(), {}, size, kHighlight).setRaycastTarget(false);
    w::text("text_day", root.transform(), {0, kDayTitleY}, kDayTitleSize, DayTitle(day), kSmallFont,
            engine::TextAnchor::MiddleCenter, kLabelColor);
    engine::SceneObject& rewards =
        w::object(DayRewardItem::kRewardRootName, root.transform(), {0, kRewardsY}, {size.x, 180});
    // The layout group spaces whatever is placed under this object, so reward icons need no
    // positions of their own.
    auto& layout = rewards.addComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kRewardSpacing;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    cell.trans_rewardRoot = &Rect(rewards.transform());
    engine::Button& claim =
        w::button(DayRewardItem::kClickName, root.transform(), {0, kClaimY}, kClaimSize, kClaimColor);
    w::text("Text", claim.transform(), {}, kClaimSize, LobbyText::Get("ui_claim"), kSmallFont);
    cell.btn_click = &claim;
    engine::Image& shade = w::image(DayRewardItem::kGetMaskName, root.transform(), {}, size, kClaimedShade);
    // The shade covers the whole cell, claim button included, so it must not catch taps meant for
    // what lies under it.
    shade.setRaycastTarget(false);
    cell.trans_GetMask = &Rect(shade.transform());
    engine::Image& mark =
        w::image(DayRewardItem::kTipGetName, root.transform(), {}, kDayMarkSize, kWhite, "Sprite/check");
    mark.setRaycastTarget(false);
    w::text("Text", mark.transform(), {0, -kDayMarkSize.y * 0.75f}, {kDaySize.x, 44},
            LobbyText::Get("ui_claimed"), kSmallFont, engine::TextAnchor::MiddleCenter, kWhite);
    cell.trans_tipGet = &Rect(mark.transform());
    return cell;
}

// Builder for the registered prefab. Later code reaches the widgets through the references stored
// here, so a widget added without one has to be looked up in the hierarchy.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, DailyRewardPanel::kRootName);
    auto& panel = root.addComponent<DailyRewardPanel>();
    // OpenPanel fetches the body by LobbyScreens::kBodyIndex, not by name, so its place among the
    // root's children matters.
    engine::Transform& body =
        w::image(LobbyScreens::kBodyName, root.transform(), {0, kBodyY}, kBodySize, kPanelColor).transform();
    w::text("Title", body, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_sign_in_title"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    engine::Button& close = w::button(DailyRewardPanel::kCloseName, body, kClosePos, kCloseSize, kCloseColor);
    w::text("Text", close.transform(), {}, kCloseSize, "X", kCountFont);
    panel.Btn_close = &close;

    // The label is centred at -170 and ends at x = 40, right-aligned. The value starts at 150 - 80
    // = 70, left-aligned, so the two texts keep a gap of 30 however long the number is.
    w::text("text_total", body, {-kCountLabelSize.x / 2 + 40, kCountY}, kCountLabelSize,
            LobbyText::Get("ui_total_sign_ins"), kSmallFont + 6, engine::TextAnchor::MiddleRight,
            kLabelColor);
    panel.text_dayValue =
        &w::text(DailyRewardPanel::kDayValueName, body, {kCountValueSize.x / 2 + 70, kCountY},
                 kCountValueSize, "0", kCountFont, engine::TextAnchor::MiddleLeft, kGold);
    // Same place and size as the yellow bar, so it shows where that bar is not filled.
    w::image("img_barBack", body, {0, kBarY}, kBarSize, kBarBack).setRaycastTarget(false);
    engine::Image& bar =
        w::image(DailyRewardPanel::kBarName, body, {0, kBarY}, kBarSize, kWhite, "Sprite/bar_yellow");
    bar.setRaycastTarget(false);
    // The fill amount set by RefreshTopSignInDay has an effect only with the filled image type.
    bar.setType(engine::ImageType::Filled);
    bar.setFillMethod(engine::FillMethod::Horizontal);
    bar.setFillAmount(0);
    panel.img_bar = &bar;

    // Boxes are appended from left to right, and RefreshTopSignInDay pairs them with the server's
    // list by position, so this order must match the list's.
    for (int i = 0; i < kBoxCount; ++i) panel.dailyBoxItems.emplace_back(&BuildBox(body, i));
    for (int day = 1; day <= kDayCount; ++day) panel.DayRewardItems.emplace_back(&BuildDay(body, day, panel));
    // Stays hidden until OpenPanel activates it.
    root.setActive(false);
    return root;
}

}  // namespace

// Has to run before anything creates the panel from kPrefabPath.
void DailyRewardPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void DailyRewardPanel::start() {
    if (auto* close = Btn_close.get()) close->onClick().addListener([this] { ClosePanel(); });
}

void DailyRewardPanel::OpenPanel() {
    // The close button is off while the popup animates and comes back in the animation's callback,
    // so the panel can't be closed halfway through opening.
    if (auto* close = Btn_close.get()) close->setInteractable(false);
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex)) {
        LobbyUIController::PopupAni(*body, [close = Btn_close] {
            if (auto* button = close.get()) button->setInteractable(true);
        });
    }
    sceneObject().setActive(true);
    // Draws from the record the account already holds; no request is sent here.
    RefreshTopSignInDay();
}

// Without a sign-in record, the widgets keep what they last showed. Otherwise the boxes get their
// day and status from the server's entries.
void DailyRewardPanel::RefreshTopSignInDay() {
    const auto& record = AccountManager::Instance().SignInData;
    if (!record) return;
    const auto& signIn = record->body.signIn;
    // The server lists a box for each of ours; a short list leaves the rest as they are.
    const std::size_t boxes = std::min(dailyBoxItems.size(), signIn.cumulativeReward.size());
    for (std::size_t i = 0; i < boxes; ++i) {
        if (auto* box = dailyBoxItems[i].get())
            box->Init(signIn.cumulativeReward[i].day, signIn.cumulativeReward[i].status);
    }
    for (const auto& cell : DayRewardItems) {
        if (auto* day = cell.get()) day->Init();
    }
    if (auto* text = text_dayValue.get()) text->setText(std::to_string(signIn.cumulativeNum));
    if (auto* bar = img_bar.get()) {
        // The remainder restarts the bar at zero at each multiple of kBarSpan. The cast comes
        // before the division, which would otherwise be done in integers and give 0.
        bar->setFillAmount(static_cast<float>(signIn.cumulativeNum % kBarSpan) / kBarSpan);
    }
}

// Reads the flags left by the last refresh of the cells and boxes, so it is only as current as
// they are. Empty references are skipped.
bool DailyRewardPanel::RedDot() const {
    const auto canGet = [](const auto& items) {
        return std::any_of(items.begin(), items.end(),
                           [](const auto& item) { return item && item->IsCanGet; });
    };
    return canGet(DayRewardItems) || canGet(dailyBoxItems);
}

// Claims made while the panel was open may have used up the last reward, so the lobby's dot is
// worked out again here.
void DailyRewardPanel::ClosePanel() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (auto* view = lobby ? lobby->LobbyView.get() : nullptr) {
        if (auto* dot = view->Btn_DailyRedDot.get()) dot->setActive(RedDot());
    }
    // An item tip opened from the panel is closed with it, so it can't stay behind over the lobby.
    if (auto* tip = lobby ? lobby->TipItemFrame.get() : nullptr) tip->CloseFrame();
    // Stops a second tap from closing again; the next OpenPanel turns the button back on after its
    // animation.
    if (auto* close = Btn_close.get()) close->setInteractable(false);
    sceneObject().setActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
}

}  // namespace game
