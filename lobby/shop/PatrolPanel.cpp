/*
 * Builds a hidden panel once and refills it on each opening in two stages: chapter name and
 * per-minute rates at once from local data, patrol time and reward icons when the patrol request
 * answers. Static helpers turn a Patrol into (item id, amount) pairs and those into icons;
 * QuickPatrolPanel uses the same helpers for its preview. The icon row is also the claim's
 * condition: once the guide is done, a claim is sent only while the row holds icons. Until then
 * the claim goes through GuideManager and the fixed amounts are added to PlayerData here.
 */
#include "lobby/shop/PatrolPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/RwardItem.h"
#include "lobby/shop/QuickPatrolPanel.h"
#include "protocol/PatrolData.h"
#include "protocol/Reward.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the panel, in canvas units.
constexpr engine::Vec2 kBodySize{860, 1040};
constexpr float kTitleY = 450;
constexpr engine::Vec2 kTitleSize{600, 90};
constexpr engine::Vec2 kCloseSize{84, 84};
constexpr engine::Vec2 kClosePos{370, 460};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};
constexpr float kChapterY = 340;
constexpr float kChapterNameY = 280;
constexpr engine::Vec2 kLineSize{720, 60};
constexpr int kLineFont = 42;
constexpr engine::Color kGold{1, 0.84f, 0.31f, 1};
constexpr engine::Color kDim{0.72f, 0.76f, 0.86f, 1};
constexpr engine::Vec2 kRatesSize{760, 120};
constexpr float kRatesY = 170;
constexpr engine::Color kRowColor{0.12f, 0.15f, 0.22f, 1};
constexpr engine::Vec2 kRateIconSize{72, 72};
constexpr float kRateColumnX = 190;
constexpr engine::Vec2 kRateTextSize{250, 60};
constexpr float kTimeY = 50;
constexpr float kMaxTimeY = -5;
constexpr engine::Vec2 kContentSize{760, 260};
constexpr float kContentY = -170;
constexpr float kIconSpacing = 16;
constexpr engine::Vec2 kButtonSize{330, 120};
constexpr float kButtonY = -410;
// The two buttons sit at -190 and 190, so their centres are 380 apart and, at 330 wide, 50 units
// stay free between them.
constexpr float kButtonX = 190;
constexpr int kButtonFont = 44;
constexpr engine::Color kQuickColor{0.22f, 0.40f, 0.66f, 1};
constexpr engine::Color kGetColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

constexpr int kCloseSound = 33;
constexpr int kSecondsPerMinute = 60;

// The label takes the button's own size, so its text is laid out over the whole face, for the
// small close button as for the two large ones.
engine::Button& LabelledButton(const char* name, engine::Transform& parent, engine::Vec2 pos,
                               engine::Vec2 size, engine::Color color, const std::string& label) {
    engine::Button& button = w::button(name, parent, pos, size, color);
    w::text("Label", button.transform(), {}, size, label, kButtonFont);
    return button;
}

// Both offsets are relative to the column's x: the column at -190 puts its icon at -320 and its
// text at -160. The text starts empty and is returned so that Build can keep it for OpenPanel to
// fill.
engine::Text& RateColumn(engine::Transform& row, float x, const char* icon, const char* name) {
    w::image("icon", row, {x - 130, 0}, kRateIconSize, kWhite, icon).setRaycastTarget(false);
    return w::text(name, row, {x + 30, 0}, kRateTextSize, "", kLineFont, engine::TextAnchor::MiddleLeft);
}

// Each widget that changes later is stored in a panel field as it is made; the rest keep the text
// given here. Clicks are not wired here but in start().
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, PatrolPanel::kRootName);
    auto& panel = root.addComponent<PatrolPanel>();
    engine::Transform& body = LobbyScreens::PanelBody(root, kBodySize).transform();
    w::text("title", body, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_patrol"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    panel.btn_close = &LabelledButton("btn_close", body, kClosePos, kCloseSize, kCloseColor, "X");
    panel.text_level = &w::text("text_level", body, {0, kChapterY}, kLineSize, "", kLineFont + 6,
                                engine::TextAnchor::MiddleCenter, kGold);
    panel.text_levelName = &w::text("text_levelName", body, {0, kChapterNameY}, kLineSize, "", kLineFont,
                                    engine::TextAnchor::MiddleCenter, kDim);

    engine::Image& rates = w::image("rates", body, {0, kRatesY}, kRatesSize, kRowColor);
    rates.setRaycastTarget(false);
    panel.text_coinTimeSpeed =
        &RateColumn(rates.transform(), -kRateColumnX, "Sprite/coin", "text_coinTimeSpeed");
    panel.text_xpTimeSpeed =
        &RateColumn(rates.transform(), kRateColumnX, "Sprite/item_account_exp", "text_xpTimeSpeed");

    w::text("timeLabel", body, {-160, kTimeY}, {300, 60}, LobbyText::Get("ui_patrol_time"), kLineFont,
            engine::TextAnchor::MiddleRight, kDim);
    panel.text_patrolTime = &w::text("text_patrolTime", body, {160, kTimeY}, {300, 60}, "", kLineFont,
                                     engine::TextAnchor::MiddleLeft);
    panel.text_maxTime =
        &w::text("text_maxTime", body, {0, kMaxTimeY}, kLineSize, LobbyText::Get("ui_patrol_max"),
                 kLineFont - 8, engine::TextAnchor::MiddleCenter, kDim);

    engine::Image& frame = w::image("rewardFrame", body, {0, kContentY}, kContentSize, kRowColor);
    frame.setRaycastTarget(false);
    // The icon row is a sibling of the frame, not its parent, because DestroyChildren empties the
    // row and OnClickGet counts its children: anything else placed in it would be destroyed or
    // taken for a reward.
    engine::SceneObject& content = w::object("trans_content", body, {0, kContentY}, kContentSize);
    auto& row = content.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kIconSpacing;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    panel.trans_content = static_cast<engine::RectTransform*>(&content.transform());

    panel.btn_quickPatrol = &LabelledButton("btn_quickPatrol", body, {-kButtonX, kButtonY}, kButtonSize,
                                            kQuickColor, LobbyText::Get("ui_quick_patrol"));
    panel.btn_get = &LabelledButton("btn_get", body, {kButtonX, kButtonY}, kButtonSize, kGetColor,
                                    LobbyText::Get("ui_claim"));
    // The panel stays hidden until OpenPanel activates it, so the empty texts above are not seen
    // before they are filled.
    root.setActive(false);
    return root;
}

}  // namespace

void PatrolPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void PatrolPanel::start() {
    if (auto* b = btn_get.get()) b->onClick().addListener([this] { OnClickGet(); });
    if (auto* b = btn_quickPatrol.get()) b->onClick().addListener([this] { OnClickQuickPatrol(); });
    if (auto* b = btn_close.get()) b->onClick().addListener([this] { ClosePanel(); });
}

// A guide with no entry counts as not done, the same as one stored as 0. The lookup uses find so
// that asking does not add an entry to the map.
bool PatrolPanel::GuideDone() {
    const auto flag = PlayerData::NoviceGuide.find(kGuide);
    return flag != PlayerData::NoviceGuide.end() && flag->second != 0;
}

// The array fixes the icon order and ties each Patrol field to its item key. An income of 600
// gold, 0 exp and 2 gear gives two pairs, gold then gear; an income of zeros gives an empty list
// and so an empty row.
PatrolPanel::Amounts PatrolPanel::IncomeIcons(const Patrol& patrol) {
    const std::pair<int, int> all[] = {{LobbyUIController::kGoldKey, patrol.gold},
                                       {LobbyUIController::kAccountExpKey, patrol.exp},
                                       {LobbyUIController::kGearKey, patrol.gear},
                                       {LobbyUIController::kGiftKey, patrol.paper},
                                       {LobbyUIController::kExpBottleKey, patrol.expBottle}};
    Amounts icons;
    for (const auto& icon : all)
        if (icon.second != 0) icons.push_back(icon);
    return icons;
}

Patrol PatrolPanel::IncomeOf(const static_award_level& rates, int minutes) {
    // Whole intervals only: 299 minutes at an interval of 120 give 2 drops, the remaining 59
    // minutes nothing. An interval of 0 or less means no drops and also keeps the division from
    // dividing by zero.
    const auto drops = [minutes](int interval) { return interval > 0 ? minutes / interval : 0; };
    Patrol income;
    income.gold = minutes * rates.GoldPerMin;
    income.exp = minutes * rates.ExpPerMin;
    income.gear = drops(rates.EquipmentDropInterval);
    income.paper = drops(rates.PaperDropInterval);
    income.expBottle = drops(rates.PillDropInterval);
    return income;
}

// Icons are added to what `parent` already holds, so callers empty it first. An entry for which
// the factory returns no icon is skipped and the others still appear.
void PatrolPanel::FillIcons(engine::Transform& parent, const Amounts& icons) {
    for (const auto& [itemId, amount] : icons) {
        if (RwardItem* icon = RewardIconFactory::Create(parent)) icon->initData(itemId, amount, true);
    }
    // The layout runs once, after the last icon is in, so that it places the complete row. A
    // parent without a layout group keeps its icons where they were created.
    if (auto* row = parent.sceneObject().getComponent<engine::HorizontalLayoutGroup>()) row->layoutNow();
}

void PatrolPanel::OpenPanel() {
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex))
        LobbyUIController::PopupAni(*body, [] { GuideManager::GuideStepAction(kGuide, 0); });
    sceneObject().setActive(true);
    const int chapter = PlayerData::LockLevelCount;
    if (auto* t = text_level.get()) t->setText(LobbyText::Get("ui_chapter") + std::to_string(chapter));
    if (auto* t = text_levelName.get()) {
        // Chapters count from 1 and the list from 0, so chapter 3 reads entry 2. A chapter of 0,
        // or one past the end of the list, leaves the name empty instead of reading outside it.
        const bool known = chapter >= 1 && chapter <= static_cast<int>(PlayerData::AllLevelMap.size());
        t->setText(known ? PlayerData::AllLevelMap[static_cast<std::size_t>(chapter - 1)].LevelName : "");
    }
    // Without a rates row both speeds are shown as 0.
    const static_award_level* rates = UIConst::PatrolRates();
    const std::string perMinute = LobbyText::Get("ui_per_minute");
    if (auto* t = text_coinTimeSpeed.get())
        t->setText(std::to_string(rates ? rates->GoldPerMin : 0) + perMinute);
    if (auto* t = text_xpTimeSpeed.get())
        t->setText(std::to_string(rates ? rates->ExpPerMin : 0) + perMinute);
    // The time from an earlier opening is wiped, since the new one is known only when the request
    // below answers.
    if (auto* t = text_patrolTime.get()) t->setText("");
    // The answer can come after the panel has been destroyed or closed. The callback therefore
    // holds a Ref and tests both, and a closed panel is not filled with icons.
    const engine::Ref<PatrolPanel> self = this;
    AccountManager::Instance().GetPatrolData([self] {
        if (self && self->sceneObject().activeSelf()) self->ShowPatrolData();
    });
}

// Needs AccountManager's PatrolData; without it the time stays blank and the row empty, which also
// keeps the ordinary claim from being sent.
void PatrolPanel::ShowPatrolData() {
    const AccountManager& account = AccountManager::Instance();
    if (!account.PatrolData) return;
    const Patrol& patrol = account.PatrolData->body.patrol;
    // The elapsed time is taken against the account's own clock, then capped for display: 60000
    // seconds are shown as 57600, while the icons below do not depend on the cap.
    const int elapsed = AccountManager::GetResidueTime(patrol.patrolTime, account.GetNowTime());
    if (auto* t = text_patrolTime.get())
        t->setText(AccountManager::ToTimeFormat(static_cast<float>(std::min(elapsed, kMaxShownSeconds)), true)
                       .value_or(""));
    engine::RectTransform* content = trans_content.get();
    if (!content) return;
    // Emptying the row first keeps a second answer during one opening from doubling the icons.
    LobbyScreens::DestroyChildren(*content);
    // A copy, so that the tutorial amounts change only what is drawn and not the account's stored
    // patrol. Gear, paper and bottles keep their stored values even before the guide is done.
    Patrol shown = patrol;
    if (!GuideDone()) {
        shown.gold = kGuideGold;
        shown.exp = kGuideExp;
    }
    FillIcons(*content, IncomeIcons(shown));
}

void PatrolPanel::ClosePanel() {
    // The reward popup closes the panel whenever it opens: only a shown panel sounds.
    if (SoundManager* sound = SoundManager::Instance(); sound && sceneObject().activeSelf())
        sound->PlaySE(kCloseSound);
    // Has to come after the sound test above, which reads whether the panel is still active.
    sceneObject().setActive(false);
    if (auto* content = trans_content.get()) LobbyScreens::DestroyChildren(*content);
}

// Opens the quick patrol dialog and leaves this panel open; QuickPatrolPanel closes both after a
// successful claim.
void PatrolPanel::OnClickQuickPatrol() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (auto* quick = lobby ? lobby->QuickPatrolPanel.get() : nullptr) quick->OpenPanel();
}

// Two separate claims share one guard: the tutorial's fixed income, and the gathered income
// reported by the server. GuideDone picks the branch at the moment of the click.
void PatrolPanel::OnClickGet() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!GuideDone()) {
        // The tutorial's first income: the server grants it with the guide's completion.
        const bool sent = claimGuard_.Send(
            [](RequestGuard::Done done) { GuideManager::CompleteGuide(kGuide, std::move(done)); });
        // When the guard does not send, the click ends here, before the local gold and exp are
        // raised, so one grant is not counted twice.
        if (!sent) return;
        PlayerData::Coin += kGuideGold;
        PlayerData::curExp += kGuideExp;
        // The popup's reward is made from the same constants as the two additions above; no server
        // answer is read for it.
        Reward reward;
        reward.gold = kGuideGold;
        reward.exp = kGuideExp;
        if (auto* popup = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr) popup->OpenPanel(reward);
        return;
    }
    engine::RectTransform* content = trans_content.get();
    // No icons means nothing to claim. This also holds between opening and the server's answer,
    // because only ShowPatrolData fills the row.
    if (!content || content->childCount() == 0) return;
    claimGuard_.Send([](RequestGuard::Done done) { AccountManager::Instance().ReceivePatrolAward(done); },
                     [] {
                         // Lobby and answer are looked up when this runs, not captured at the
                         // click, since the lobby may have changed while the request was under
                         // way. Without an answer neither the popup nor the red dot is touched.
                         LobbyUIController* lobby = LobbyUIController::Instance();
                         const AccountManager& account = AccountManager::Instance();
                         if (!lobby || !account.ReceivePatrolData) return;
                         if (auto* popup = lobby->RewardOnLobbyPanel.get())
                             popup->OpenPanel(account.ReceivePatrolData->body.reward);
                         // The red dot is cleared even if there is no popup to show, because the
                         // income has been claimed either way.
                         if (auto* view = lobby->LobbyView.get()) {
                             if (auto* dot = view->Btn_PatrolRedDot.get()) dot->setActive(false);
                         }
                     });
}

}  // namespace game
