/*
 * Runs start-up as a chain in which each step starts the next from a completion callback, so a
 * step that does not call back leaves the chain where it stands. Tweens drive the first steps,
 * AccountManager requests the middle ones, and GameEntry::Entry and a timer the last. A missing
 * image or bar does not stop the chain, but damaged tables or missing account data end it in
 * ShowError. Beside the chain, update keeps the label in step with the bar, and the server-error
 * dialog is swapped in start and put back in onDestroy.
 */
#include "account/startup/Login.h"

#include <charconv>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "account/startup/LoadingLevelMap.h"
#include "account/startup/QuitOnExitDialog.h"
#include "core/data/BattleTables.h"
#include "core/data/TabManager.h"
#include "core/common/GameDebug.h"
#include "core/state/GameEntry.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr const char* kGuideControl = "guide_control";
constexpr const char* kLobbyScene = "Lobby";
constexpr const char* kLoadingScene = "Loading";
constexpr const char* kGoTimer = "Go";

void Milestone(const char* text) { GameDebug::LogShowy(text, LogKind::MainThread); }

engine::Ref<engine::Image> ChildImage(engine::Transform& parent, std::string_view name) {
    engine::Transform* child = parent.find(name);
    engine::Image* image = child ? child->sceneObject().getComponent<engine::Image>() : nullptr;
    // A missing child is logged and gives an empty reference, which the fading steps check for and
    // skip.
    if (!image) GameDebug::LogError("Login: no image \"" + std::string(name) + "\"");
    return image;
}

AccountManager& Account() { return AccountManager::Instance(); }

}  // namespace

std::string Login::PercentText(float fill) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, fill * 100.0f);
    // A fill of 0.5 becomes "50%" and 0.125 becomes "12.5%"; a failed conversion leaves just "%".
    return std::string(buffer, error == std::errc{} ? end : buffer) + "%";
}

void Login::awake() {
    VaskBehaviour::awake();
    logo_ = ChildImage(transform(), "Logo");
    bg_ = ChildImage(transform(), "bg");
    bg1_ = ChildImage(transform(), "bg1");
    gameLogo_ = ChildImage(transform(), "gameLogo");
    if (engine::Image* background = imageBarBg.get()) background->sceneObject().setActive(false);
    if (engine::Text* error = textError.get()) error->sceneObject().setActive(false);
}

void Login::start() {
    GuardExit();
    FadeLogo();
}

void Login::onDestroy() { RestoreExit(); }

void Login::update() {
    engine::Image* bar = imageBar.get();
    if (!bar) return;
    // The last target of 1.1 carries the bar past 0.98, where it is set to a full 1 and the label
    // reads "100%". The highest earlier target, 0.88, stays below that, so the bar cannot snap
    // early.
    if (bar->fillAmount() >= kFullFrom) bar->setFillAmount(1);
    if (engine::Text* label = textBar.get()) label->setText(PercentText(bar->fillAmount()));
}

// Step 1.
void Login::FadeLogo() {
    engine::Image* logo = logo_.get();
    if (!logo) return LoadTables();
    // The middle tween goes from alpha 1 to 1 and serves as the pause, so LoadTables follows after
    // 1 + 0.5 + 1 = 2.5 seconds.
    engine::tween::sequence()
        .append(engine::tween::fade(*logo, 1, kLogoFadeInSeconds))
        .append(engine::tween::to([logo] { return logo->color().a; },
                                  [logo](float a) { logo->setColor(logo->color().withAlpha(a)); }, 1.0f,
                                  kLogoHoldSeconds))
        .append(engine::tween::fade(*logo, 0, kLogoFadeOutSeconds))
        .setTarget(*logo)
        .onComplete([this] { LoadTables(); });
}

// Step 2.
void Login::LoadTables() {
    if (!TabManager::ThreadLoad([] {})) {
        // A damaged table: say so on the screen instead of waiting for ever.
        const auto& failure = TabManager::Failure();
        ShowError("The game data could not be read" + (failure ? " (" + failure->table + ")" : std::string()) +
                  ".\nPlease reinstall the game.");
        return;
    }
    // These fades run beside that of bg for the same 2 seconds; only bg's completion moves the
    // chain on, so BeginLogin is called once.
    for (engine::Image* image : {gameLogo_.get(), bg1_.get()})
        if (image) engine::tween::fade(*image, 1, kBackgroundFadeSeconds);
    engine::Image* bg = bg_.get();
    if (!bg) return BeginLogin();
    engine::tween::fade(*bg, 1, kBackgroundFadeSeconds).onComplete([this] { BeginLogin(); });
}

engine::Tween Login::Progress(float value) {
    engine::Image* bar = imageBar.get();
    if (!bar) return {};
    // A reply can arrive within the 0.25 seconds of the previous move; without this, two tweens
    // would set the same fill.
    engine::TweenManager::instance().killTarget(*bar);
    return engine::tween::fill(*bar, value, kBarSeconds);
}

// Step 3.
void Login::BeginLogin() {
    Progress(kLoginProgress);
    if (engine::Image* background = imageBarBg.get()) background->sceneObject().setActive(true);
    Account().Init([this] { OnLoggedIn(); });
}

// Step 4.
void Login::OnLoggedIn() {
    Milestone("加载登录数据完成");
    Account().GetStoreData([this] { OnStoreData(); });
}

// Step 5.
void Login::OnStoreData() {
    Progress(kStoreProgress);
    Milestone("加载商店数据完成");
    Account().GetSignInData([this] { OnSignInData(); });
}

// Step 6.
void Login::OnSignInData() {
    Progress(kSignInProgress);
    Milestone("加载签到数据完成");
    Account().GetGrowthFundData([this] { OnGrowthFundData(); });
}

// Step 7.
void Login::OnGrowthFundData() {
    Progress(kGrowthFundProgress);
    Milestone("加载成长基金数据完成");
    Account().GetPatrolData([this] { OnPatrolData(); });
}

// Step 8.
void Login::OnPatrolData() {
    Milestone("加载巡逻数据完成");
    Account().GetMailData([this] { OnMailData(); });
}

// Step 9.
void Login::OnMailData() {
    Milestone("加载邮件数据完成");
    const AccountManager& account = Account();
    // Both values are dereferenced in the call to Entry, so the chain ends here unless both are
    // present.
    if (!account.LoginData || !account.StoreData) {
        ShowError("The account could not be loaded.");
        return;
    }
    GameEntry::Entry(*account.LoginData, *account.StoreData, [this] { OnEntered(); });
}

// Steps 10 and 11.
void Login::OnEntered() {
    Milestone("进入游戏");
    engine::Tween last = Progress(kEnteredProgress);
    auto go = [this] { invoke(kGoTimer, kGoDelaySeconds, [this] { Go(); }); };
    // Without a bar the tween is empty and would not report completion, so the timer is then
    // started directly.
    if (last.isActive())
        last.onComplete(go);
    else
        go();
}

void Login::Go() {
    // A player without this entry is treated like one whose value is 0 and starts the first
    // battle.
    const auto guide = PlayerData::NoviceGuide.find(kGuideControl);
    if (guide != PlayerData::NoviceGuide.end() && guide->second != 0) {
        engine::SceneManager::loadScene(kLobbyScene);
        return;
    }
    StartFirstBattle();
}

void Login::StartFirstBattle() {
    Account().StartGame(kChapterGameType, kFirstChapter, [] {
        Milestone("第一次进入游戏加载场景");
        // Set before the loading scene opens, because LoadingScenes reads it when it starts.
        LoadingLevelMap::LoadSceneId = LoadingLevelMap::kBattleSceneIndex;
        engine::SceneManager::loadScene(kLoadingScene);
        GlabolData::CurMapID = kFirstChapter;
        PlayerData::NowSelectLevel = kFirstChapter;
        // The reply is not read: the local count follows the server's spend of the chapter's cost.
        if (const static_level_info* level = static_level_info::GetTable(kFirstChapter))
            PlayerData::Energy -= level->EnergyCost;
    });
}

void Login::ShowError(const std::string& text) {
    // Logged first, so the reason is recorded even when there is no label to show it on.
    GameDebug::LogError("start-up stopped: " + text);
    engine::Text* error = textError.get();
    if (!error) return;
    error->setText(text);
    error->sceneObject().setActive(true);
}

void Login::GuardExit() {
    HttpServerManager& http = HttpServerManager::Instance();
    // The plain dialog is kept before the swap, since the guarded one forwards to it and
    // RestoreExit puts it back.
    plainDialog_ = http.ServerErrorDialog();
    guardedDialog_ = std::make_shared<QuitOnExitDialog>(plainDialog_);
    http.SetServerErrorDialog(guardedDialog_);
}

void Login::RestoreExit() {
    HttpServerManager& http = HttpServerManager::Instance();
    // The plain dialog returns only while the guarded one is still installed, so a dialog that
    // other code set in the meantime is kept.
    if (guardedDialog_ && http.ServerErrorDialog() == guardedDialog_) http.SetServerErrorDialog(plainDialog_);
    guardedDialog_.reset();
    plainDialog_.reset();
}

}  // namespace game
