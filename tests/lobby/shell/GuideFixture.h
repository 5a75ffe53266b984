#pragma once
// A clean engine with the game's compiled tables (for the texts), saved
// preferences in memory, a fresh player state and the account layer pointed
// at a scripted server on a loopback port.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "account/HttpServerManager.h"
#include "core/data/TabManager.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/testing/UiDriver.h"
#include "tests/account/RecordingDialog.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"

namespace game::guidetest {

class GuideFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::setRoot(GAME_BINARY_DIR "/assets");
        TabManager::Reset();
        ASSERT_TRUE(TabManager::ThreadLoad());
    }
    static void TearDownTestSuite() { TabManager::Reset(); }

    void SetUp() override {
        engine::Application::reset();
        engine::Preferences::instance().useMemory();
        PlayerData::ResetStatics();
        http().SetBaseUrl(server.baseUrl());
        http().SetServerErrorDialog(dialog);
    }
    void TearDown() override {
        engine::Application::reset();
        http().SetServerErrorDialog(nullptr);
    }

    static HttpServerManager& http() { return HttpServerManager::Instance(); }

    // Frames until done() holds (replies need a little real time too).
    bool RunUntil(const std::function<bool()>& done) {
        return nettest::pumpUntil([this] { ui.step(); }, done);
    }
    bool RunUntilIdle() {
        return RunUntil([] { return http().InFlight() == 0; });
    }

    nettest::ScriptedHttpServer server;
    std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
    engine::HeadlessRunner runner;
    engine::UiDriver ui{runner};
};

}  // namespace game::guidetest
