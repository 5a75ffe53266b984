#pragma once
// The battle fixture with what the systems see besides the entity world: a
// hero behaviour behind the recording hero manager, a square 1080 x 1080
// screen under a main camera of half height 5 at the origin, and a sound
// manager whose effects are recorded.

#include <memory>

#include "core/audio/AudioOut.h"
#include "core/audio/SoundManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/world/BattleFixture.h"
#include "tests/core/audio/RecordingAudioOut.h"

namespace game::testing {

class SimFixture : public BattleFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        BattleFixture::SetUp();
        heroBase = &engine::SceneObject::create("Hero").addComponent<RecordingHeroBase>();
        hero->heroBase = heroBase;
        engine::Screen::setSize(1080, 1080);
        engine::SceneObject& cameraObject = engine::SceneObject::create("Main Camera");
        cameraObject.setTag(std::string(engine::Camera::kMainCameraTag));
        cameraObject.addComponent<engine::Camera>().setOrthographicSize(5);
        sounds = std::make_shared<RecordingAudioOut>();
        AudioOut::SetInstance(sounds);
        engine::SceneObject::create("SoundManager").addComponent<SoundManager>();
    }
    void TearDown() override {
        AudioOut::SetInstance(nullptr);
        BattleFixture::TearDown();
    }

    static void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) battle().Update(dt);
    }

    RecordingHeroBase* heroBase = nullptr;
    std::shared_ptr<RecordingAudioOut> sounds;
};

}  // namespace game::testing
