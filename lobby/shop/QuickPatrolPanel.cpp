/*
 * Previews a fixed number of patrol minutes and claims them for a free use, a watched video or
 * energy. OpenPanel reads the uses left from AccountManager's PatrolData, which PatrolPanel
 * requests, and sets texts and button looks from them. Both claim buttons end in Claim, which
 * sends the request through a guard; Claimed then closes the panels, takes the use and any energy
 * off the local data and opens the reward popup. The preview is computed here from the rates
 * table, while the popup shows the reward from the server's answer.
 */
#include "lobby/shop/QuickPatrolPanel.h"

#include <string>

#include "account/AccountManager.h"
#include "account/services/AdManager.h"
#include "account/services/AnalysisManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/PatrolPanel.h"
#include "protocol/PatrolData.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the dialog, in canvas units.
constexpr engine::Vec2 kBodySize{880, 820};
constexpr float kTitleY = 350;
constexpr engine::Vec2 kTitleSize{600, 90};
constexpr engine::Vec2 kCloseSize{84, 84};
constexpr engine::Vec2 kClosePos{380, 360};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};
constexpr float kHintY = 260;
constexpr engine::Vec2 kHintSize{720, 60};
constexpr int kFont = 40;
constexpr engine::Color kDim{0.72f, 0.76f, 0.86f, 1};
constexpr engine::Vec2 kContentSize{800, 240};
constexpr float kContentY = 90;
constexpr engine::Color kRowColor{0.12f, 0.15f, 0.22f, 1};
constexpr float kIconSpacing = 8;
constexpr engine::Vec2 kButtonSize{330, 130};
constexpr float kButtonY = -180;
// With centres at -180 and 180 and a width of 330, the two buttons keep 30 units between them.
constexpr float kButtonX = 180;
constexpr engine::Color kGetColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Color kEnergyColor{0.22f, 0.40f, 0.66f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kUsesY = -290;

constexpr int kCloseSound = 33;

// Changes only how the button's images are drawn, icons inside it included. The button is not
// disabled, so the click handlers test uses and energy again themselves.
void SetLook(engine::Button* button, bool locked) {
    if (!button) return;
    const engine::ImageLook look = locked ? LobbyUIController::LOCK_material : engine::ImageLook::Normal;
    for (engine::Image* image : button->sceneObject().getComponentsInChildren<engine::Image>(true))
        image->setLook(look);
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

// Texts that depend only on the config, the duration and the energy price, are written here; what
// depends on the player's uses is left to OpenPanel.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, QuickPatrolPanel::kRootName);
    auto& panel = root.addComponent<QuickPatrolPanel>();
    engine::Transform& body = LobbyScreens::PanelBody(root, kBodySize).transform();
    w::text("title", body, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_quick_patrol"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    engine::Button& close = w::button("Btn_close", body, kClosePos, kCloseSize, kCloseColor);
    w::text("Label", close.transform(), {}, kCloseSize, "X", kFont);
    panel.Btn_close = &close;
    const int minutes = QuickPatrolPanel::ConfigInt(QuickPatrolPanel::kMinutesKey);
    // The config holds minutes and ToTimeFormat is given seconds: 300 minutes are passed as 18000.
    w::text("hint", body, {0, kHintY}, kHintSize,
            AccountManager::ToTimeFormat(static_cast<float>(minutes * 60), true).value_or("") + " " +
                LobbyText::Get("ui_patrol"),
            kFont, engine::TextAnchor::MiddleCenter, kDim);

    w::image("rewardFrame", body, {0, kContentY}, kContentSize, kRowColor).setRaycastTarget(false);
    engine::SceneObject& content = w::object("trans_content", body, {0, kContentY}, kContentSize);
    auto& row = content.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kIconSpacing;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    panel.trans_content = static_cast<engine::RectTransform*>(&content.transform());

    engine::Button& get = w::button("btn_get", body, {-kButtonX, kButtonY}, kButtonSize, kGetColor);
    panel.btn_get = &get;
    // This label and the video group below cover the same face of one button. OpenPanel shows
    // exactly one of them, depending on whether a free use is left.
    panel.trans_Free =
        &w::text("trans_Free", get.transform(), {}, kButtonSize, LobbyText::Get("ui_free_today"), kFont)
             .sceneObject();
    engine::SceneObject& video = w::object("trans_viewFree", get.transform(), {}, kButtonSize);
    w::image("icon", video.transform(), {-110, 0}, {70, 70}, kWhite, "Sprite/item_energy")
        .setRaycastTarget(false);
    w::text("Label", video.transform(), {30, 0}, {250, 100}, LobbyText::Get("ui_watch_video"), kFont);
    panel.trans_viewFree = &video;

    engine::Button& energy =
        w::button("btn_getOfEnengy", body, {kButtonX, kButtonY}, kButtonSize, kEnergyColor);
    panel.btn_getOfEnengy = &energy;
    panel.needEnergy = QuickPatrolPanel::ConfigInt(QuickPatrolPanel::kEnergyKey);
    w::image("icon", energy.transform(), {-100, 0}, {70, 70}, kWhite, "Sprite/item_energy")
        .setRaycastTarget(false);
    // The price is shown as a deduction: a configured 15 reads "-15".
    w::text("Label", energy.transform(), {30, 0}, {240, 100}, "-" + std::to_string(panel.needEnergy),
            kFont + 4);
    w::text("usesLabel", body, {kButtonX - 40, kUsesY}, {300, 60}, LobbyText::Get("ui_chances"), kFont - 6,
            engine::TextAnchor::MiddleRight, kDim);
    // The "0" is a placeholder until OpenPanel writes the energy uses left.
    panel.text_getOfEnengyTime = &w::text("text_getOfEnengyTime", body, {kButtonX + 160, kUsesY}, {80, 60},
                                          "0", kFont, engine::TextAnchor::MiddleLeft);
    root.setActive(false);
    return root;
}

}  // namespace

void QuickPatrolPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void QuickPatrolPanel::start() {
    if (auto* b = Btn_close.get()) b->onClick().addListener([this] { ClosePanel(); });
    if (auto* b = btn_get.get()) b->onClick().addListener([this] { OnClickGet(); });
    if (auto* b = btn_getOfEnengy.get()) b->onClick().addListener([this] { OnClickGetOfEnergy(); });
}

// A missing row or an unreadable value is logged and read as 0, so a caller gets no error to
// handle. For the minutes, 0 leads to an income of zeros and thus a preview without icons.
int QuickPatrolPanel::ConfigInt(const char* key) {
    const static_config_value* row = static_config_value::Find(key);
    if (!row) {
        engine::Log::error(std::string("quick patrol: no config value ") + key);
        return 0;
    }
    try {
        // stoi throws for text without a leading number and for one too large for int; both are
        // caught below. Text after the number is ignored, so "300min" gives 300.
        return std::stoi(row->Value);
    } catch (const std::exception&) {
        engine::Log::error(std::string("quick patrol: config value ") + key + " is not a number");
        return 0;
    }
}

// Sends no request of its own: it works from the PatrolData already held, including the uses
// Claimed has taken off since. Without that data a default QuickPatrol stands in.
void QuickPatrolPanel::OpenPanel() {
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex))
        LobbyUIController::PopupAni(*body);
    sceneObject().setActive(true);
    const AccountManager& account = AccountManager::Instance();
    const QuickPatrol uses = account.PatrolData ? account.PatrolData->body.quickPatrol : QuickPatrol{};
    Show(trans_viewFree, uses.free <= 0);
    Show(trans_Free, uses.free > 0);
    // Locked only when free and video uses are both gone. With 0 free and 2 videos left the button
    // shows the video group in its normal look.
    SetLook(btn_get.get(), uses.free <= 0 && uses.watchAds <= 0);
    if (auto* t = text_getOfEnengyTime.get()) t->setText(std::to_string(uses.energy));
    needEnergy = ConfigInt(kEnergyKey);
    // Either lack locks it: no energy uses left, or less energy than the price. Energy equal to
    // the price is enough.
    SetLook(btn_getOfEnengy.get(), uses.energy <= 0 || PlayerData::Energy < needEnergy);

    engine::RectTransform* content = trans_content.get();
    if (!content) return;
    LobbyScreens::DestroyChildren(*content);
    // The helpers of PatrolPanel turn the minutes into icons: 300 minutes at 10 gold each preview
    // 3000 gold, and a drop interval of 120 gives 2 drops. Without rates the row stays empty.
    if (const static_award_level* rates = UIConst::PatrolRates())
        PatrolPanel::FillIcons(
            *content, PatrolPanel::IncomeIcons(PatrolPanel::IncomeOf(*rates, ConfigInt(kMinutesKey))));
}

void QuickPatrolPanel::ClosePanel() {
    // The reward popup closes the panel whenever it opens: only a shown panel sounds.
    if (SoundManager* sound = SoundManager::Instance(); sound && sceneObject().activeSelf())
        sound->PlaySE(kCloseSound);
    // Follows the sound test, which needs the state from before the panel is hidden.
    sceneObject().setActive(false);
    if (auto* content = trans_content.get()) LobbyScreens::DestroyChildren(*content);
}

void QuickPatrolPanel::OnClickGet() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    const AccountManager& account = AccountManager::Instance();
    // The guard is asked here as well as in Claim, so that no video is started while an earlier
    // claim is still waiting for its answer.
    if (!account.PatrolData || claimGuard_.InFlight()) return;
    const QuickPatrol& uses = account.PatrolData->body.quickPatrol;
    // Free uses go first; a video is offered only when none is left, matching what OpenPanel shows
    // on the button.
    if (uses.free > 0) {
        Claim(kFree);
    } else if (uses.watchAds > 0) {
        // The video can outlast the panel. Its end is reported to analytics in either case, but
        // the claim is made only if the panel still exists. The video use is taken off in Claimed,
        // not here.
        const engine::Ref<QuickPatrolPanel> self = this;
        AdManager::Instance().ShowRewardVideo([self] {
            AnalysisManager::Instance().Analysis("VideoEvent",
                                                 AnalysisParams{{"WatchVideoTimes", "VideoFinish"}});
            if (self) self->Claim(kVideo);
        });
    }
}

void QuickPatrolPanel::OnClickGetOfEnergy() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(LobbyUIController::kClickSound);
    // Read again before the test so that the price checked here is the one Claimed later deducts.
    needEnergy = ConfigInt(kEnergyKey);
    const AccountManager& account = AccountManager::Instance();
    const int uses = account.PatrolData ? account.PatrolData->body.quickPatrol.energy : 0;
    // Too little energy or no use left only writes a log line; nothing is sent and the dialog
    // stays open.
    if (PlayerData::Energy < needEnergy || uses < 1) {
        engine::Log::error("次数/体力不足");
        return;
    }
    Claim(kEnergy);
}

// The type goes two ways: to the server, to say which use is spent, and on to Claimed, to take the
// same one off locally. The Ref covers a panel destroyed before the answer arrives.
void QuickPatrolPanel::Claim(int quickType) {
    const engine::Ref<QuickPatrolPanel> self = this;
    claimGuard_.Send(
        [quickType](RequestGuard::Done done) {
            AccountManager::Instance().ReceiveQuickPatrolAward(quickType, done);
        },
        [self, quickType] {
            if (self) self->Claimed(quickType);
        });
}

void QuickPatrolPanel::Claimed(int quickType) {
    // Closing first plays the close sound once, while the panel is still shown; when the popup
    // closes it again, it is already inactive and stays silent.
    ClosePanel();
    AccountManager& account = AccountManager::Instance();
    if (account.PatrolData) {
        QuickPatrol& uses = account.PatrolData->body.quickPatrol;
        // A reference into the account's data, so the decrement is what the next OpenPanel reads.
        // Any type other than free or video counts against the energy uses.
        int& used = quickType == kFree ? uses.free : quickType == kVideo ? uses.watchAds : uses.energy;
        used -= 1;
    }
    // Only an energy claim costs energy. This and the count above come before the lobby test, so
    // they are kept up to date even when there is no lobby to show a popup.
    if (quickType == kEnergy) PlayerData::Energy -= needEnergy;
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    // The patrol panel beneath is closed too, leaving the reward popup over the lobby. The popup
    // opens only if the server's answer is there to be shown.
    if (auto* patrol = lobby->PatrolPanel.get()) patrol->ClosePanel();
    if (auto* popup = lobby->RewardOnLobbyPanel.get(); popup && account.ReceiveQuickPatrolData)
        popup->OpenPanel(account.ReceiveQuickPatrolData->body.reward);
}

}  // namespace game
