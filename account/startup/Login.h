#pragma once
// The start-up scene's behaviour. It fades the logo, has the static tables
// loaded, logs the visitor in and loads the account's store, sign-in,
// growth-fund, patrol and mail data one request after the other while the
// progress bar moves, builds the player state, and then opens the lobby, or,
// for a player who has not yet played the first battle ("guide_control" 0),
// starts chapter 1 and goes through the loading scene into that battle.
//
// The start-up runs once per process and nothing returns to it, so while it
// runs Exit in the server-error dialog always quits the game: closing the
// dialog would leave the player on a finished start-up screen.
//
// Values of the object: the bar, its background (hidden until the login
// starts), the percentage label, and the label that reports damaged game data;
// children named "Logo", "bg", "bg1" and "gameLogo" with the images it fades in.

#include <functional>
#include <memory>
#include <string>

#include "core/framework/VaskBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class IServerErrorDialog;

class Login : public VaskBehaviour {
public:
    static constexpr float kLogoFadeInSeconds = 1;
    static constexpr float kLogoHoldSeconds = 0.5f;
    static constexpr float kLogoFadeOutSeconds = 1;
    static constexpr float kBackgroundFadeSeconds = 2;
    static constexpr float kBarSeconds = 0.25f;
    static constexpr float kGoDelaySeconds = 0.5f;

    // Where the bar heads after each step; the last aims past the end so the bar ends full.
    static constexpr float kLoginProgress = 0.2f;
    static constexpr float kStoreProgress = 0.45f;
    static constexpr float kSignInProgress = 0.68f;
    static constexpr float kGrowthFundProgress = 0.88f;
    static constexpr float kEnteredProgress = 1.1f;
    // A bar this full counts as full.
    static constexpr float kFullFrom = 0.98f;

    static constexpr int kChapterGameType = 1;
    static constexpr int kFirstChapter = 1;

    engine::Ref<engine::Image> imageBarBg;
    engine::Ref<engine::Image> imageBar;
    engine::Ref<engine::Text> textBar;
    engine::Ref<engine::Text> textError;

    // Opens the lobby, or the first battle for a new player.
    void Go();

    // fill x 100 in the shortest form that reads back, followed by "%".
    static std::string PercentText(float fill);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void FadeLogo();
    void LoadTables();
    void BeginLogin();
    void OnLoggedIn();
    void OnStoreData();
    void OnSignInData();
    void OnGrowthFundData();
    void OnPatrolData();
    void OnMailData();
    void OnEntered();
    void StartFirstBattle();
    // Stops the bar's running tween and moves it to `value`.
    engine::Tween Progress(float value);
    void ShowError(const std::string& text);
    void GuardExit();
    void RestoreExit();

    engine::Ref<engine::Image> logo_;
    engine::Ref<engine::Image> bg_;
    engine::Ref<engine::Image> bg1_;
    engine::Ref<engine::Image> gameLogo_;
    std::shared_ptr<IServerErrorDialog> plainDialog_;
    std::shared_ptr<IServerErrorDialog> guardedDialog_;
};

}  // namespace game
