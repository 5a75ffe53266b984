#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "account/HttpServerManager.h"
#include "account/ServerTipDialog.h"
#include "account/ServerTipPanel.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/app/EngineFixture.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"

namespace game {
namespace {

constexpr const char* kDialog = "Canvas/ServerTipPanel(Clone)";

class ServerTipRequestTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::widgets::canvas("Canvas");
        manager.SetBaseUrl(server.baseUrl());
        manager.SetServerErrorDialog(std::make_shared<ServerTipDialog>());
        server.reply("/game/getStoreData", {});
    }

    // Frames until `done` holds (replies arrive on other threads' time).
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            ui.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    nettest::ScriptedHttpServer server;
    HttpServerManager manager;
    engine::UiDriver ui{runner};
};

TEST_F(ServerTipRequestTest, AFailedRequestOpensTheDialogAndRetrySendsItAgain) {
    int replies = 0;
    bool done = false;
    engine::Time::setTimeScale(0);  // a paused battle panel sent it
    manager.RequestData(
        "/game/getStoreData", nullptr,
        [&](const std::string&) {
            // The first reply does not fit its record: handled as a transport error.
            if (++replies == 1) return false;
            done = true;
            return true;
        },
        [] { FAIL() << "no time-out expected"; });

    ASSERT_TRUE(StepUntil([this] { return ui.tryFind(kDialog) != nullptr; }));
    ui.advance(0.3f);  // the dialog pops up on real time
    EXPECT_EQ(ui.text(std::string(kDialog) + "/bg/text_tip"), "Request network error");
    ui.tap(std::string(kDialog) + "/bg/btn_Retry");

    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(server.requestsTo("/game/getStoreData").size(), 2u);
    EXPECT_EQ(ui.tryFind(kDialog), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the battle panel stays paused
}

}  // namespace
}  // namespace game
