#pragma once
// A clean engine per test and a headless runner to step it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::reset(); }
    void TearDown() override { engine::Application::reset(); }

    engine::HeadlessRunner runner;
};

// Appends "<object>.<hook>" to a shared journal for every hook.
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void note(const char* hook) { journal_.push_back(sceneObject().name() + "." + hook); }

private:
    std::vector<std::string>& journal_;
};

}  // namespace enginetest
