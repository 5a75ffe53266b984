#pragma once
// Runs the game's start-up headless and notes what it showed: the scenes in
// turn, the bar's values and label texts on the start-up screen, and the
// paths of the requests the client sent, in order, and its log lines.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "account/HttpServerManager.h"
#include "account/startup/StartupScene.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiDriver.h"
#include "tests/account/startup/support/RequestLog.h"

namespace startuptest {

inline constexpr const char* kBar = "Canvas/Login/ImageBarBg/ImageBar";
inline constexpr const char* kLabel = "Canvas/Login/ImageBarBg/TextBar";
inline const std::vector<std::string> kStartupPaths = {"/user/visitorLogin",  "/game/getStoreData",
                                                       "/game/getSignInData", "/game/getGrowthFundData",
                                                       "/game/getPatrolData", "/game/getMailData"};

struct StartupTrace {
    std::vector<std::string> scenes;
    std::vector<float> fills;
    std::vector<std::string> labels;
    std::vector<std::string> paths;
    std::vector<engine::LogEntry> lines;  // everything the game logged meanwhile

    void Note(const engine::UiDriver& driver) {
        const std::string& name = engine::SceneManager::activeScene().name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        if (name != game::StartupScene::kSceneName) return;
        const float fill = driver.fill(kBar);
        if (fills.empty() || fills.back() != fill) fills.push_back(fill);
        const std::string label = driver.text(kLabel);
        if (labels.empty() || labels.back() != label) labels.push_back(label);
    }
};

// Frames of `step` seconds (from the start-up scene when no scene is loaded
// yet) until done() holds or `limit` of real time has passed.
inline StartupTrace RunStartup(engine::HeadlessRunner& runner, const engine::UiDriver& driver,
                               const std::function<bool()>& done, float step,
                               std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    engine::LogCapture log;
    StartupTrace trace;
    if (engine::SceneManager::activeScene().buildIndex() < 0)
        engine::SceneManager::loadScene(game::StartupScene::kSceneName);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && !done()) {
        runner.loop().runFrame(step);
        trace.Note(driver);
        if (game::HttpServerManager::Instance().InFlight() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const auto& entry : log.entries()) {
        if (std::string path = RequestPath(entry.message); !path.empty()) trace.paths.push_back(std::move(path));
        trace.lines.push_back(entry);
    }
    return trace;
}

}  // namespace startuptest
