#pragma once
// The HUD scene of HudFixture with what the fight's panels and the boss
// round also reach: the hero joystick, the boss factory, the sound manager
// (recording its music), a defeat screen stand-in, and the account layer
// pointed at a scripted server on a loopback port.

#include <memory>
#include <string>

#include "account/HttpServerManager.h"
#include "core/audio/SoundManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "tests/account/RecordingDialog.h"
#include "tests/battle/ui/HudFixture.h"
#include "tests/core/audio/RecordingAudioOut.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"

namespace game::testing {

inline const std::string kChance = std::string(kHud) + "/chancePanelGO";
inline const std::string kPause = std::string(kHud) + "/pausePanelGO";
inline const std::string kWheel = std::string(kHud) + "/rewardPanel";
inline const std::string kPauseButton = std::string(kHud) + "/pauseBtn";

class PanelsFixture : public HudFixture {
protected:
    void SetUp() override {
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        HudFixture::SetUp();
        AudioOut::SetInstance(audio);
        auto& sound = engine::SceneObject::create("SoundManager").addComponent<SoundManager>();
        sound.bgmClips = {"Music/battle", "Music/boss", "Music/lobby", "Music/treasure"};
        joystick = &InstallFake<RecordingHeroJoystick>("HeroJoystick");
        bosses = &InstallFake<RecordingBossFactory>("BossFactory");
        engine::SceneObject& defeat = engine::SceneObject::create("GameOver");
        defeat.setActive(false);
        ui->gameoverGO = &defeat;
        http().SetBaseUrl(server.baseUrl());
        http().SetServerErrorDialog(dialog);
        server.reply("/game/levelClearing", {200, "{}"});
    }
    void TearDown() override {
        HudFixture::TearDown();
        http().SetServerErrorDialog(nullptr);
        AudioOut::SetInstance(nullptr);
    }

    static HttpServerManager& http() { return HttpServerManager::Instance(); }
    bool DefeatShown() const { return ui->gameoverGO->activeSelf(); }
    std::string LastMusic() const { return audio->music.empty() ? "" : audio->music.back(); }
    // Frames until done() holds (replies need a little real time too).
    bool RunUntil(const std::function<bool()>& done) {
        return nettest::pumpUntil([this] { driver.step(); }, done);
    }

    nettest::ScriptedHttpServer server;
    std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
    std::shared_ptr<RecordingAudioOut> audio = std::make_shared<RecordingAudioOut>();
    RecordingHeroJoystick* joystick = nullptr;
    RecordingBossFactory* bosses = nullptr;
};

}  // namespace game::testing
