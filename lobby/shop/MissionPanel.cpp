/*
 * Runs the missions panel with its daily, weekly and achievement tabs. Build creates the pages,
 * rows and status groups. Opening copies point totals and box states from the account's task data,
 * fills the rows, moves them into the group for their status and then lays everything out by hand.
 * Claims of rows and point boxes change those copies, and RefreshView redraws from them. Tabs and
 * types count from 1 while the widget arrays count from 0, so much of the code converts between
 * the two.
 */
#include "lobby/shop/MissionPanel.h"

#include <ctime>
#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/AchievementItem.h"
#include "lobby/shop/MissionItem.h"
#include "protocol/GetActiveAwardData.h"
#include "protocol/GetTaskAwardData.h"
#include "protocol/Reward.h"
#include "protocol/TaskData.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the panel, in canvas units.
constexpr engine::Vec2 kBodySize{1040, 1760};
// Half the body height, as positions are measured from the centre: 1760 / 2 = 880. The title then
// sits at 810 and the tabs at 700.
constexpr float kTop = kBodySize.y / 2;
constexpr float kTitleY = kTop - 70;
constexpr engine::Vec2 kCloseSize{84, 84};
constexpr engine::Vec2 kClosePos{460, kTop - 70};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};
constexpr float kTabsY = kTop - 180;
constexpr engine::Vec2 kTabSize{300, 90};
constexpr float kTabStep = 320;
constexpr engine::Color kTabColor{0.22f, 0.26f, 0.36f, 1};
constexpr engine::Color kMarkColor{1, 0.84f, 0.31f, 1};
constexpr engine::Vec2 kPageSize{1000, 1500};
constexpr float kPageY = -110;  // below the tabs
// Half the page height, 750. Lists begin at 490 on the two task pages, leaving room for countdown,
// bar and boxes, and at 730 on the achievements page, which has none of these.
constexpr float kPageTop = kPageSize.y / 2;
constexpr float kCountDownY = kPageTop - 30;
constexpr float kBarY = kPageTop - 90;
constexpr engine::Vec2 kBarSize{700, 30};
constexpr engine::Color kBarBack{0.10f, 0.12f, 0.18f, 1};
constexpr engine::Color kBarFill{0.30f, 0.75f, 0.40f, 1};
constexpr float kBoxesY = kPageTop - 170;
constexpr engine::Vec2 kBoxSize{110, 110};
constexpr float kBoxStep = 150;
// Centre of the first box; the next ones follow 150 apart, at -90, 60 and so on.
constexpr float kBoxLeft = -240;
constexpr float kMedalX = -420;
constexpr float kListTopOnTaskPages = kPageTop - 260;
constexpr float kListTopOnAchievements = kPageTop - 20;
constexpr float kRowWidth = 960;
constexpr float kRowHeight = 112;
constexpr engine::Color kRowColor{0.12f, 0.15f, 0.22f, 1};
constexpr engine::Vec2 kRowButtonSize{170, 80};
constexpr float kRowButtonX = 370;
constexpr engine::Color kGoColor{0.22f, 0.40f, 0.66f, 1};
constexpr engine::Color kClaimColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Vec2 kInfoSize{560, 50};
constexpr float kInfoX = -130;
constexpr int kFont = 34;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kDim{0.72f, 0.76f, 0.86f, 1};
constexpr engine::Vec2 kBubbleSize{520, 200};

constexpr int kCloseSound = 33;
// The total at which the points bar is full.
constexpr int kPointsPerBar = 100;
constexpr int kSecondsPerDay = 86400;
constexpr int kDaysPerWeek = 7;

// static_reward_data ItemId values a box preview reads.
constexpr const char* kGems = "2";
constexpr const char* kRevives = "11";
constexpr const char* kWhiteKeys = "12";
constexpr const char* kBlackKeys = "13";
constexpr const char* kDrawings = "16";
constexpr const char* kIdleGold = "23";
constexpr int kDrawingsItem = 16;
constexpr int kDrawingsType = 3;
constexpr int kMinutesPerHour = 60;

// This and the two arrays below are indexed by tab from 0: daily, weekly, achievements. Keep them
// in the same order.
constexpr const char* kTitles[] = {"ui_dailies", "ui_weeklies", "ui_achievement"};
constexpr const char* kPageNames[] = {"info1Trans", "info2Trans", "info3Trans"};
constexpr const char* kTabNames[] = {"btn_daily", "btn_weekly", "button_Ach"};
// Indexed by status: 0 open, 1 claimable, 2 claimed. The order on screen comes from kGroupOrder
// instead.
constexpr const char* kGroupNames[] = {"UnDoneTrans", "DoneTrans", "GotTrans"};
// Groups from the top of a page: the claimable first, then the open, then the claimed.
constexpr int kGroupOrder[] = {1, 0, 2};

// Reads a list separated by bars: "20|40|60" gives 20, 40, 60. Empty text gives a single 0, not an
// empty list, and a part that does not start with a number also becomes 0. On the last part bar is
// npos, so the length passed to substr is larger than what remains and is cut to the end of the
// text.
std::vector<int> SplitInts(const std::string& text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        values.push_back(std::atoi(text.substr(start, bar - start).c_str()));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return values;
}

engine::Button& LabelledButton(const std::string& name, engine::Transform& parent, engine::Vec2 pos,
                               engine::Vec2 size, engine::Color color, const std::string& label) {
    engine::Button& button = w::button(name, parent, pos, size, color);
    w::text("Label", button.transform(), {}, size, label, kFont);
    return button;
}

// Makes the widgets shared by task and achievement rows. The go and claim buttons lie on the same
// spot, which works because TaskRowWidgets::Draw shows at most one of them for a given status.
TaskRowWidgets RowWidgets(engine::Transform& row) {
    TaskRowWidgets widgets;
    widgets.info = &w::text("info", row, {kInfoX, 20}, kInfoSize, "", kFont, engine::TextAnchor::MiddleLeft);
    engine::Image& back = w::image("barBack", row, {kInfoX - 60, -28}, {440, 22}, kBarBack);
    back.setRaycastTarget(false);
    widgets.bar = &w::image("bar", back.transform(), {}, {440, 22}, kBarFill);
    widgets.bar->setType(engine::ImageType::Filled);
    widgets.bar->setFillMethod(engine::FillMethod::Horizontal);
    widgets.value = &w::text("value", row, {kInfoX + 260, -28}, {160, 40}, "", kFont - 6,
                             engine::TextAnchor::MiddleLeft, kDim);
    widgets.buttonGo =
        &LabelledButton("buttonGo", row, {kRowButtonX, 0}, kRowButtonSize, kGoColor, LobbyText::Get("ui_go"));
    widgets.buttonClaim = &LabelledButton("buttonClaim", row, {kRowButtonX, 0}, kRowButtonSize, kClaimColor,
                                          LobbyText::Get("ui_claim"));
    return widgets;
}

engine::Transform& RowObject(const std::string& name, engine::Transform& parent) {
    engine::Image& row = w::image(name, parent, {}, {kRowWidth, kRowHeight}, kRowColor);
    row.setRaycastTarget(false);
    // Rows start hidden and appear once they have been filled and moved into a group.
    row.sceneObject().setActive(false);
    return row.transform();
}

// Adds what only the daily and weekly pages have: countdown, points bar, medal total and reward
// boxes. period is 0 for daily and 1 for weekly, one less than the type passed on by the box
// buttons.
void BuildTaskPage(MissionPanel& panel, engine::Transform& page, int period) {
    panel.countDowns[period] = &w::text("tex_countDown", page, {0, kCountDownY}, {900, 50}, "", kFont,
                                        engine::TextAnchor::MiddleCenter, kDim);
    engine::Image& back = w::image("barBack", page, {80, kBarY}, kBarSize, kBarBack);
    back.setRaycastTarget(false);
    panel.pointBars[period] = &w::image("img_bar", back.transform(), {}, kBarSize, kBarFill);
    panel.pointBars[period]->setType(engine::ImageType::Filled);
    panel.pointBars[period]->setFillMethod(engine::FillMethod::Horizontal);
    engine::SceneObject& medal = w::object("medal", page, {kMedalX, kBarY - 40}, {140, 140});
    w::image("icon", medal.transform(), {0, 15}, {90, 90}, kWhite, "Sprite/star").setRaycastTarget(false);
    panel.medalValues[period] =
        &w::text("tex_medalValue", medal.transform(), {0, -50}, {140, 50}, "0", kFont);
    for (int i = 0; i < MissionPanel::kBoxes; ++i) {
        engine::Button& box =
            w::button("box" + std::to_string(i + 1), page,
                      {kBoxLeft + kBoxStep * static_cast<float>(i), kBoxesY}, kBoxSize, kWhite);
        box.getComponent<engine::Image>()->setSprite("Sprite/mission_get");
        // Must stay the first child of the box: RefreshView finds the threshold text as child 0,
        // so the glow is made after it.
        w::text("threshold", box.transform(), {0, -70}, {110, 40}, "", kFont - 6);
        engine::Image& glow =
            w::image("fx_get", box.transform(), {0, 0}, {130, 130}, {1, 0.84f, 0.31f, 0.35f});
        glow.setRaycastTarget(false);
        panel.boxGlows[period][i] = &glow.sceneObject();
        panel.boxButtons[period][i] = &box;
    }
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, MissionPanel::kRootName);
    auto& panel = root.addComponent<MissionPanel>();
    panel.btn_BGClose = &root.transform().child(0)->sceneObject().addComponent<engine::Button>();
    engine::Transform& body = LobbyScreens::PanelBody(root, kBodySize).transform();
    panel.tex_title = &w::text("tex_title", body, {0, kTitleY}, {600, 90}, "", LobbyScreens::kTitleFontSize,
                               engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    panel.btn_close = &LabelledButton("btn_close", body, kClosePos, kCloseSize, kCloseColor, "X");
    for (int tab = 0; tab < 3; ++tab) {
        engine::Button& button =
            LabelledButton(kTabNames[tab], body, {kTabStep * static_cast<float>(tab - 1), kTabsY}, kTabSize,
                           kTabColor, LobbyText::Get(kTitles[tab]));
        // Made right after the button's label, so it is child 1, which is where HideAndShow looks
        // for the mark. Adding a child before it would break the tab marking.
        w::image("selected", button.transform(), {0, -50}, {kTabSize.x, 10}, kMarkColor)
            .setRaycastTarget(false);
        engine::Image& dot =
            w::image("RedPoint", button.transform(), {130, 35}, {36, 36}, kWhite, "Sprite/red_dot");
        dot.setRaycastTarget(false);
        dot.sceneObject().setActive(false);
        panel.redPoints[tab] = &dot.sceneObject();
        panel.tabButtons[tab] = &button;

        engine::SceneObject& page = w::object(kPageNames[tab], body, {0, kPageY}, kPageSize);
        panel.infoTrans[tab] = &page;
        if (tab < 2) BuildTaskPage(panel, page.transform(), tab);
        const float listTop = tab < 2 ? kListTopOnTaskPages : kListTopOnAchievements;
        engine::SceneObject& content = w::object("content", page.transform(), {0, listTop}, {kRowWidth, 0});
        panel.contents[tab] = static_cast<engine::RectTransform*>(&content.transform());
        // Each page gets one group per status, stored so that groups[tab][status] can be looked up
        // directly by GetTrans.
        for (int status = 0; status < 3; ++status) {
            engine::SceneObject& group =
                w::object(kGroupNames[status], content.transform(), {}, {kRowWidth, 0});
            panel.groups[tab][status] = static_cast<engine::RectTransform*>(&group.transform());
        }
    }
    // Achievement rows are created here, under an inactive parent, and leave when MoveItem files
    // them.
    engine::SceneObject& pool = w::object("achPool", body, {}, {kRowWidth, kRowHeight});
    pool.setActive(false);
    panel.achPool = static_cast<engine::RectTransform*>(&pool.transform());

    const auto addRow = [&](const std::string& name, engine::Transform& parent) -> engine::Transform& {
        return RowObject(name, parent);
    };
    // One run over both key lists: the first rows are daily, the rest weekly. Each starts in its
    // tab's open group, and the item lists keep the key order that Refresh relies on when it pairs
    // rows with keys.
    for (std::size_t i = 0; i < MissionPanel::kDailyKeys.size() + MissionPanel::kWeeklyKeys.size(); ++i) {
        const bool daily = i < MissionPanel::kDailyKeys.size();
        engine::Transform& row = addRow("task" + std::to_string(i + 1), *panel.groups[daily ? 0 : 1][0]);
        auto& item = row.sceneObject().addComponent<MissionItem>();
        item.row = RowWidgets(row);
        engine::Image& medal = w::image("medal", row, {-440, 0}, {60, 60}, kWhite, "Sprite/star");
        medal.setRaycastTarget(false);
        item.medalValue = &w::text("medalValue", medal.transform(), {0, -38}, {80, 30}, "", kFont - 10);
        item.panel = &panel;
        (daily ? panel.dailyItems : panel.weeklyItems).emplace_back(&item);
    }
    const int tableRows =
        static_mission_data::Tables ? static_cast<int>(static_mission_data::Tables->size()) : 0;
    // Table keys run from 1 to the table size, and keys without an entry are skipped. Every entry
    // that is neither daily nor weekly gets an achievement row, which sets the upper limit for
    // what Refresh can show.
    for (int key = 1; key <= tableRows; ++key) {
        const static_mission_data* data = static_mission_data::Find(key);
        if (!data || data->Type == MissionPanel::kDaily || data->Type == MissionPanel::kWeekly) continue;
        engine::Transform& row =
            addRow("achievement" + std::to_string(panel.achItems.size() + 1), *panel.achPool);
        auto& item = row.sceneObject().addComponent<AchievementItem>();
        item.row = RowWidgets(row);
        engine::SceneObject& icon = w::object("rewardTrans", row, {-440, 0}, {80, 80});
        item.rewardTrans = static_cast<engine::RectTransform*>(&icon.transform());
        item.panel = &panel;
        panel.achItems.emplace_back(&item);
    }

    // A nearly clear button of 1080 by 1920 that is shown with the reward bubble; pressing it
    // closes the bubble. It is created before the bubble, so the bubble is drawn on top of it.
    engine::Button& catcher =
        w::button("btn_closeRewardShow", root.transform(), {}, {1080, 1920}, {0, 0, 0, 0.01f});
    catcher.sceneObject().setActive(false);
    panel.btn_closeRewardShow = &catcher;
    engine::Image& bubble =
        w::image("showRewardTrans", root.transform(), {}, kBubbleSize, {0.10f, 0.12f, 0.18f, 0.95f});
    bubble.setRaycastTarget(false);
    bubble.sceneObject().setActive(false);
    panel.showRewardTrans = &bubble.sceneObject();
    engine::SceneObject& rewardIcons = w::object("rewardTrans", bubble.transform(), {}, kBubbleSize);
    auto& row = rewardIcons.addComponent<engine::HorizontalLayoutGroup>();
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    panel.rewardTrans = static_cast<engine::RectTransform*>(&rewardIcons.transform());
    root.setActive(false);
    return root;
}

template <class T>
void Show(const engine::Ref<T>& widget, bool shown) {
    if (auto* o = widget.get()) o->sceneObject().setActive(shown);
}
// A scene object is switched directly, while the template above goes through a widget's owner. As
// a non-template it is preferred for scene object references.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

}  // namespace

void MissionPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void MissionPanel::start() {
    // Listeners get the tab number from 1 to 3, as SelectTab expects, while the button array
    // starts at 0.
    for (int tab = 0; tab < 3; ++tab)
        if (auto* b = tabButtons[tab].get()) b->onClick().addListener([this, tab] { SelectTab(tab + 1); });
    if (auto* b = btn_close.get()) b->onClick().addListener([this] { ClosePanel(); });
    if (auto* b = btn_BGClose.get()) b->onClick().addListener([this] { ClosePanel(); });
    for (int period = 0; period < 2; ++period) {
        for (int i = 0; i < kBoxes; ++i) {
            // Passes the box position from 0 but the period from 1, so that it matches the task
            // types.
            if (auto* b = boxButtons[period][i].get())
                b->onClick().addListener([this, i, period] { OnClickBtnGetReward(i, period + 1); });
        }
    }
    if (auto* b = btn_closeRewardShow.get()) {
        b->onClick().addListener([this] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
            Show(showRewardTrans, false);
            Show(btn_closeRewardShow, false);
            // The preview icons are built anew for each box, so they are removed when the bubble
            // closes.
            if (auto* icons = rewardTrans.get()) LobbyScreens::DestroyChildren(*icons);
        });
    }
    // Claim listeners are added once, here, for rows that already exist, so rows have to be built
    // before start runs. Each listener holds a Ref and checks it before use. The go buttons are
    // wired elsewhere, in the rows' InitData.
    for (const auto& item : dailyItems)
        if (item && item->row.buttonClaim)
            item->row.buttonClaim->onClick().addListener([item] {
                if (item) item->OnClickClaim();
            });
    for (const auto& item : weeklyItems)
        if (item && item->row.buttonClaim)
            item->row.buttonClaim->onClick().addListener([item] {
                if (item) item->OnClickClaim();
            });
    for (const auto& item : achItems)
        if (item && item->row.buttonClaim)
            item->row.buttonClaim->onClick().addListener([item] {
                if (item) item->OnClickClaim();
            });
}

// Seconds until the next local midnight. At 22:30:15 the day is 81015 seconds old, which leaves
// 86400 - 81015 = 5385. Exactly at midnight the result is a full 86400, not 0. The input is in
// milliseconds, and the device's time zone decides when the day ends.
int MissionPanel::SecondsToDailyReset(std::int64_t nowMs) {
    const std::time_t now = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    const int intoDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return kSecondsPerDay - intoDay;
}

int MissionPanel::SecondsToWeeklyReset(std::int64_t nowMs) {
    const std::time_t now = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_wday counts from Sunday as 0, and this shifts it so that Monday is 0 and Sunday 6. On a
    // Wednesday, (3 + 6) % 7 = 2, which leaves 7 - 1 - 2 = 4 whole days plus the rest of today. On
    // a Sunday no whole day is added, so the week turns at Monday's midnight.
    const int daysAfterMonday = (local.tm_wday + kDaysPerWeek - 1) % kDaysPerWeek;
    return (kDaysPerWeek - 1 - daysAfterMonday) * kSecondsPerDay + SecondsToDailyReset(nowMs);
}

void MissionPanel::ShowCountDowns() {
    const std::int64_t now = AccountManager::Instance().GetNowTime();
    const int seconds[] = {SecondsToDailyReset(now), SecondsToWeeklyReset(now)};
    for (int period = 0; period < 2; ++period) {
        if (auto* t = countDowns[period].get())
            t->setText(LobbyText::Get("ui_resets_in") + " " +
                       AccountManager::ToTimeFormat(static_cast<float>(seconds[period]), true).value_or(""));
    }
}

void MissionPanel::OpenPanel() {
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex))
        LobbyUIController::PopupAni(*body);
    // Each opening starts on the daily tab. This also plays the click sound and sets the dots
    // once, from the rows as they were before this refresh.
    SelectTab(kDaily);
    sceneObject().setActive(true);
    ShowCountDowns();
    const AccountManager& account = AccountManager::Instance();
    // Without task data the totals and box states of the previous opening stay in place.
    if (account.TaskData) {
        totalDailyPoint = account.TaskData->body.dailyTask.active;
        totalWeeklyPoint = account.TaskData->body.weeklyTask.active;
        dailyRewardGet = account.TaskData->body.dailyTask.activeReward;
        weeklyRewardGet = account.TaskData->body.weeklyTask.activeReward;
    }
    // The order matters: Refresh fills the rows and hides them, MoveItem puts them into their
    // status groups and shows the task rows, and RefreshView measures those groups at its end.
    Refresh();
    MoveItem();
    RefreshView();
    // The tabs' dots follow the rows just read.
    RefreshRedPoint(kDaily);
}

void MissionPanel::ClosePanel() {
    // The sound is tied to the panel being visible, so calling this on a hidden panel stays silent
    // but still updates the lobby's red dot.
    if (SoundManager* sound = SoundManager::Instance(); sound && sceneObject().activeSelf())
        sound->PlaySE(kCloseSound);
    sceneObject().setActive(false);
    LobbyUIController* lobby = LobbyUIController::Instance();
    LobbyView* view = lobby ? lobby->LobbyView.get() : nullptr;
    if (view && view->Btn_MissionRedDot) view->Btn_MissionRedDot->setActive(Test());
}

void MissionPanel::SelectTab(int tab) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    HideAndShow(tab);
    RefreshRedPoint(tab);
}

// tab runs from 1 to 3. For tab 2 the title is kTitles[1], and only page 1 and the mark on button
// 1 are shown.
void MissionPanel::HideAndShow(int tab) {
    if (auto* t = tex_title.get()) t->setText(LobbyText::Get(kTitles[(tab - 1) % 3]));
    for (int i = 0; i < 3; ++i) {
        Show(infoTrans[i], i == tab - 1);
        if (auto* b = tabButtons[i].get()) {
            if (engine::Transform* mark = b->transform().child(1))
                mark->sceneObject().setActive(i == tab - 1);
        }
    }
}

// Clears the dot of the tab being viewed and turns on the dots of other tabs that have something
// to claim. Dots of other tabs are never turned off here: one that is lit stays lit until its tab
// is selected. Daily and weekly tabs count claimable point boxes as well as rows.
void MissionPanel::RefreshRedPoint(int tab) {
    Show(redPoints[tab - 1], false);
    const auto any = [](const auto& items) {
        for (const auto& item : items)
            if (item && item->sceneObject().activeSelf() && item->CanClaim()) return true;
        return false;
    };
    const bool claimable[] = {any(dailyItems) || (!dailyItems.empty() && DailyActiveBox()),
                              any(weeklyItems) || (!weeklyItems.empty() && WeeklyActiveBox()), any(achItems)};
    for (int i = 0; i < 3; ++i)
        if (i != tab - 1 && claimable[i]) Show(redPoints[i], true);
}

// Binds rows to table entries and server data again but leaves them hidden; MoveItem has to follow
// before anything shows. Rows and keys are paired by position, and the loops stop at the shorter
// of the two lists.
void MissionPanel::Refresh() {
    for (std::size_t i = 0; i < dailyItems.size() && i < kDailyKeys.size(); ++i) {
        if (MissionItem* item = dailyItems[i].get()) {
            item->InitData(kDailyKeys[i], 0);
            item->sceneObject().setActive(false);
        }
    }
    for (std::size_t i = 0; i < weeklyItems.size() && i < kWeeklyKeys.size(); ++i) {
        if (MissionItem* item = weeklyItems[i].get()) {
            item->InitData(kWeeklyKeys[i], 0);
            item->sceneObject().setActive(false);
        }
    }
    // Achievement rows are handed out from the front again on each refresh, so this counter is
    // both the next free row and the number in use.
    filledAchievements = 0;
    const AccountManager& account = AccountManager::Instance();
    const int tableRows =
        static_mission_data::Tables ? static_cast<int>(static_mission_data::Tables->size()) : 0;
    for (int r = 1; account.TaskData && r <= tableRows; ++r) {
        const static_mission_data* data = static_mission_data::Find(r);
        // Entries of task group 401 get no achievement row.
        if (!data || data->TaskGroup == 401) continue;
        // The outer loop runs over the table, so achievements appear in table order whatever order
        // the server sent them in. An entry is used wherever its task id matches, so one id may
        // fill several rows if several table rows carry it.
        for (const Achievement& entry : account.TaskData->body.achievement) {
            if (entry.taskId != data->TaskId) continue;
            // When the rows run out, each further match is logged and skipped, which keeps the
            // index below within achItems.
            if (filledAchievements >= static_cast<int>(achItems.size())) {
                engine::Log::error("missions: more achievements than rows; " + std::to_string(entry.taskId) +
                                   " not shown");
                continue;
            }
            if (AchievementItem* item = achItems[static_cast<std::size_t>(filledAchievements)].get()) {
                item->InitData(r, 0);
                item->sceneObject().setActive(false);
            }
            ++filledAchievements;
        }
    }
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (auto* bar = lobby ? lobby->DownBtns.get() : nullptr) bar->InitTaskBtn();
}

// Reads each row's server entry again, since the status decides the target group. Every move puts
// the row last, so a pass over all rows in list order restores that order within each group.
void MissionPanel::MoveItem() {
    for (const auto& item : dailyItems)
        if (item) {
            item->RefreshView(1);
            item->MoveToTrans();
        }
    for (const auto& item : weeklyItems)
        if (item) {
            item->RefreshView(1);
            item->MoveToTrans();
        }
    // Stops at the rows Refresh filled; the ones after that are not bound to a current
    // achievement.
    for (int i = 0; i < filledAchievements && i < static_cast<int>(achItems.size()); ++i) {
        if (AchievementItem* item = achItems[static_cast<std::size_t>(i)].get()) {
            item->RefreshView(1);
            item->MoveToPool();
            item->MoveToTrans();
        }
    }
}

// Any type other than daily or weekly leads to the achievement groups. A status outside 0 to 2
// gives nullptr, on which a task row stays where it is.
engine::RectTransform* MissionPanel::GetTrans(int status, int type) const {
    if (status < 0 || status > 2) return nullptr;
    const int tab = type == kDaily ? 0 : type == kWeekly ? 1 : 2;
    return groups[tab][status].get();
}

// Works in two passes per tab. The first sums row heights, with a gap after each row, into the
// group and content sizes; the second places groups and rows from those sums. It has to run after
// rows have changed groups, and it counts every child of a group, active or not.
void MissionPanel::RefreshItem() {
    for (int tab = 0; tab < 3; ++tab) {
        engine::RectTransform* content = contents[tab].get();
        if (!content) continue;
        float total = 0;
        std::array<float, 3> heights{};
        for (int status = 0; status < 3; ++status) {
            engine::RectTransform* group = groups[tab][status].get();
            if (!group) continue;
            float height = 0;
            for (int i = 0; i < group->childCount(); ++i) {
                auto& row = static_cast<engine::RectTransform&>(*group->child(i));
                height += row.sizeDelta().y + kRowGap;
            }
            group->setSizeDelta({group->sizeDelta().x, height});
            heights[status] = height;
            total += height;
        }
        total += kContentExtra;
        content->setSizeDelta({content->sizeDelta().x, total});
        // Rows stand from the top of the list, the groups in their page order.
        float y = 0;
        for (const int status : kGroupOrder) {
            engine::RectTransform* group = groups[tab][status].get();
            if (!group) continue;
            // Positions refer to centres, so half the height is taken off. With group heights of
            // 240, 600 and 0 in page order, the centres land at -120, -540 and -840.
            group->setAnchoredPosition({0, -y - heights[status] / 2});
            // Rows start at the group's upper edge. In a group 240 high, the first row of 112 is
            // centred at 120 - 56 = 64.
            float rowY = heights[status] / 2;
            for (int i = 0; i < group->childCount(); ++i) {
                auto& row = static_cast<engine::RectTransform&>(*group->child(i));
                row.setAnchoredPosition({0, rowY - row.sizeDelta().y / 2});
                rowY -= row.sizeDelta().y + kRowGap;
            }
            y += heights[status];
        }
    }
}

// Redraws bars, totals and boxes from the panel's own copies, not from the account, so a change
// made locally after a claim shows at once. It ends by laying out the lists.
void MissionPanel::RefreshView() {
    const int totals[] = {totalDailyPoint, totalWeeklyPoint};
    const std::vector<int>* states[] = {&dailyRewardGet, &weeklyRewardGet};
    for (int period = 0; period < 2; ++period) {
        if (auto* bar = pointBars[period].get())
            bar->setFillAmount(static_cast<float>(totals[period]) / static_cast<float>(kPointsPerBar));
        if (auto* t = medalValues[period].get()) t->setText(std::to_string(totals[period]));
        // The reward table has its daily row under key 1 and its weekly row under key 2. Without a
        // row the boxes show no threshold.
        const static_mission_reward* row = static_mission_reward::Find(period + 1);
        const std::vector<int> thresholds = row ? SplitInts(row->Point) : std::vector<int>{};
        for (int i = 0; i < kBoxes; ++i) {
            // A box the server sent no state for counts as 0, neither claimable nor claimed.
            const int state = i < static_cast<int>(states[period]->size())
                                  ? (*states[period])[static_cast<std::size_t>(i)]
                                  : 0;
            if (auto* box = boxButtons[period][i].get()) {
                box->getComponent<engine::Image>()->setSprite(
                    state != 0 && state != 1 ? "Sprite/mission_got" : "Sprite/mission_get");
                if (engine::Transform* label = box->transform().child(0)) {
                    if (auto* t = label->sceneObject().getComponent<engine::Text>())
                        t->setText(i < static_cast<int>(thresholds.size())
                                       ? std::to_string(thresholds[static_cast<std::size_t>(i)])
                                       : "");
                }
            }
            Show(boxGlows[period][i], state == 1);
        }
    }
    RefreshItem();
}

// Takes totals and box states from the reply to a task claim, so it is called after that reply has
// arrived. Without a reply nothing changes, and any type other than daily updates the weekly side.
// It draws nothing; RefreshView has to follow.
void MissionPanel::RefreshPoint(int type) {
    const AccountManager& account = AccountManager::Instance();
    if (!account.GetTaskAwardData) return;
    const GetTaskAwardBody& body = account.GetTaskAwardData->body;
    if (type == kDaily) {
        totalDailyPoint = body.dailyTask.active;
        dailyRewardGet = body.dailyTask.activeReward;
    } else {
        totalWeeklyPoint = body.weeklyTask.active;
        weeklyRewardGet = body.weeklyTask.activeReward;
    }
}

// State 1 marks a box that can be claimed now.
bool MissionPanel::DailyActiveBox() const {
    for (const int state : dailyRewardGet)
        if (state == 1) return true;
    return false;
}

bool MissionPanel::WeeklyActiveBox() const {
    for (const int state : weeklyRewardGet)
        if (state == 1) return true;
    return false;
}

// Answers whether anything at all can be claimed, for the lobby's red dot. Unlike RefreshRedPoint
// it does not ask whether a row is shown, and it stops at filledAchievements because later rows
// were not filled by the last Refresh.
bool MissionPanel::Test() const {
    const auto any = [](const auto& items) {
        for (const auto& item : items)
            if (item && item->CanClaim()) return true;
        return false;
    };
    if (any(dailyItems) || (!dailyItems.empty() && DailyActiveBox())) return true;
    if (any(weeklyItems) || (!weeklyItems.empty() && WeeklyActiveBox())) return true;
    for (int i = 0; i < filledAchievements && i < static_cast<int>(achItems.size()); ++i)
        if (achItems[static_cast<std::size_t>(i)] && achItems[static_cast<std::size_t>(i)]->CanClaim())
            return true;
    return false;
}

// A press on a box either claims it or, if it cannot be claimed, opens a bubble with its contents.
// index counts from 0, and type is 1 for daily or 2 for weekly.
void MissionPanel::OnClickBtnGetReward(int index, int type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    const static_mission_reward* row = static_mission_reward::Find(type == kDaily ? 1 : 2);
    if (!row) return;
    const std::vector<int> thresholds = SplitInts(row->Point);
    const std::vector<int> rewards = SplitInts(row->Reward);
    // Thresholds and rewards are parallel lists from the table. A box missing from either one does
    // nothing, so both need an entry per box.
    if (index < 0 || index >= static_cast<int>(thresholds.size()) ||
        index >= static_cast<int>(rewards.size()))
        return;
    const std::size_t at = static_cast<std::size_t>(index);
    std::vector<int>& states = type == kDaily ? dailyRewardGet : weeklyRewardGet;
    const int points = type == kDaily ? totalDailyPoint : totalWeeklyPoint;
    // Claiming needs both enough points and state 1 in the panel's copy. A box already claimed,
    // with state 2, falls through to the preview.
    if ((type == kDaily || type == kWeekly) && points >= thresholds[at] && at < states.size() &&
        states[at] == 1) {
        const engine::Ref<MissionPanel> self = this;
        boxGuard_.Send(
            [type, index](RequestGuard::Done done) {
                // The server request numbers boxes from 1, so box 0 is sent as 1.
                AccountManager::Instance().GetActiveAward(std::to_string(type), index + 1, done);
            },
            [self, type, at] {
                const AccountManager& account = AccountManager::Instance();
                LobbyUIController* lobby = LobbyUIController::Instance();
                // The reward popup comes before the check on self, so the player sees the reward
                // even if this panel has been destroyed meanwhile.
                if (auto* popup = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr;
                    popup && account.GetActiveAwardData)
                    popup->OpenPanel(account.GetActiveAwardData->body.reward, false);
                if (!self) return;
                std::vector<int>& list = type == kDaily ? self->dailyRewardGet : self->weeklyRewardGet;
                // Marks the box claimed in the local copy. The size is checked again because the
                // list may have been replaced by a shorter one while the request was under way.
                if (at < list.size()) list[at] = 2;
                self->RefreshView();
            });
        RefreshView();
        return;
    }
    // Not claimable: preview what the box holds.
    Reward preview;
    // One reward id can stand for several reward rows, which are gathered into a single preview.
    // Item ids other than the six handled below are left out.
    for (const int key : TabGet::Get_static_reward_data_ORDERIDs(rewards[at])) {
        const static_reward_data* item = static_reward_data::Find(key);
        if (!item) continue;
        if (item->ItemId == kGems)
            preview.diamond = item->ItemMinNum;
        else if (item->ItemId == kRevives)
            preview.resurrection = item->ItemMinNum;
        else if (item->ItemId == kWhiteKeys)
            preview.whiteSheepKey = item->ItemMinNum;
        else if (item->ItemId == kBlackKeys)
            preview.blackSheepKey = item->ItemMinNum;
        else if (item->ItemId == kDrawings) {
            Backpack entry;
            entry.id = kDrawingsItem;
            entry.type = kDrawingsType;
            entry.amount = item->ItemMinNum;
            preview.backpack.push_back(entry);
        } else if (item->ItemId == kIdleGold) {
            const static_award_level* rate =
                static_award_level::Find(BuyTipPanel::GetLevelPassedOrderID(PlayerData::LockLevelCount));
            // Gold depends on the player's level progress: at 10 gold per minute, an amount of 2
            // gives 10 * 2 * 60 = 1200, so the table amount counts hours. With no rate found the
            // preview holds 0 gold.
            preview.gold = (rate ? rate->GoldPerMin : 0) * item->ItemMinNum * kMinutesPerHour;
        }
    }
    Show(btn_closeRewardShow, true);
    if (auto* icons = rewardTrans.get()) {
        // Clears icons left from an earlier preview, so the bubble holds just this box's contents.
        LobbyScreens::DestroyChildren(*icons);
        if (LobbyUIController* lobby = LobbyUIController::Instance())
            lobby->ShowRewardItem(preview, *icons, true, false);
        // Exactly three icons are drawn smaller, at 0.55; any other number uses 0.8.
        const float scale = icons->childCount() == 3 ? 0.55f : 0.8f;
        for (int i = 0; i < icons->childCount(); ++i)
            icons->child(i)->setLocalScale(engine::Vec3{scale, scale, scale});
        if (auto* layout = icons->sceneObject().getComponent<engine::HorizontalLayoutGroup>())
            layout->layoutNow();
    }
    if (engine::SceneObject* bubble = showRewardTrans.get()) {
        if (auto* box = boxButtons[0][at].get()) {
            const engine::Vec3 p = box->transform().position();
            bubble->transform().setPosition({p.x, p.y, p.z});
        }
        bubble->setActive(true);
        // Starts from nothing and swells to 1.1, dips to 0.9 and settles at 1, each step taking
        // 0.1 seconds. The sequence takes the bubble's transform as its target.
        bubble->transform().setLocalScale(engine::Vec3{0, 0, 0});
        engine::Sequence pop = engine::tween::sequence();
        pop.append(engine::tween::scale(bubble->transform(), 1.1f, 0.1f));
        pop.append(engine::tween::scale(bubble->transform(), 0.9f, 0.1f));
        pop.append(engine::tween::scale(bubble->transform(), 1.0f, 0.1f));
        pop.setTarget(bubble->transform());
    }
    RefreshView();
}

// Adds the press action that fits a table id to a go button. It only adds, so the caller clears
// older listeners first, as MissionItem::InitData does. An id not listed here leaves the button
// without an action.
void MissionPanel::GoTo(const std::string& id, engine::Button& button) {
    const engine::Ref<MissionPanel> self = this;
    // Shared first step of each action: click sound, then closing this panel. It captures a Ref
    // because the button keeps the listener long after this call returns.
    const auto hide = [self] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
        if (self) self->ClosePanel();
    };
    if (id == "1") {
        button.onClick().addListener(hide);
    } else if (id == "2") {
        button.onClick().addListener([hide] {
            hide();
            LobbyUIController* lobby = LobbyUIController::Instance();
            LobbyView* view = lobby ? lobby->LobbyView.get() : nullptr;
            engine::Button* challenge = view ? view->Btn_ChallengeGame.get() : nullptr;
            auto* image = challenge ? challenge->getComponent<engine::Image>() : nullptr;
            // The lobby button's look doubles as the lock state: if it is drawn locked, the unlock
            // hint opens and no request is sent.
            if (image && image->look() == LobbyUIController::LOCK_material) {
                view->OpenUnLockTip(7);
                return;
            }
            AccountManager::Instance().GetChallengeData([] {
                // The controller is looked up again when the data arrives, as the one found at the
                // press may be gone by then. The bottom bar is hidden before the view opens.
                LobbyUIController* live = LobbyUIController::Instance();
                if (!live) return;
                if (auto* bar = live->DownBtns.get()) bar->sceneObject().setActive(false);
                live->OpenView(ViewType::Challenge);
            });
        });
    } else if (id == "5") {
        button.onClick().addListener([hide] {
            hide();
            LobbyUIController* lobby = LobbyUIController::Instance();
            if (!lobby) return;
            if (auto* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(false);
            lobby->OpenView(ViewType::Role);
        });
    } else if (id == "7") {
        button.onClick().addListener([hide] {
            hide();
            // The energy offer opens only after its data has been fetched. The missions panel is
            // closed before that, so for a moment neither is on screen.
            AccountManager::Instance().GetPurchaseEnergyData([] {
                LobbyUIController* lobby = LobbyUIController::Instance();
                if (auto* tip = lobby ? lobby->BuyTipPanel.get() : nullptr)
                    tip->OpenPanel(BuyTipPanel::kEnergy);
            });
        });
    }
}

}  // namespace game
