#pragma once
// A clean engine with the shipped tables, the battle's default world holding
// the shipped entity templates, and a recording hero manager at a known spot.

#include <gtest/gtest.h>

#include "battle/sim/BattleWorld.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Random.h"
#include "engine/ecs/World.h"
#include "engine/res/Resources.h"
#include "tests/battle/fakes/BattleFakes.h"

namespace game::testing {

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::reset();
        engine::Random::seed(7);
        GlabolData::ResetStatics();
        engine::Resources::setRoot(GAME_BINARY_DIR "/assets");
        ASSERT_TRUE(TabManager::ThreadLoad());
        battle().Reset();
        battle().LoadTemplates(GAME_SOURCE_DIR "/data/templates");
        hero = &InstallFake<RecordingBattleHeroManager>("HeroManager");
        hero->pos = {0.5f, -1.0f, -1};
    }
    void TearDown() override {
        battle().Reset();
        engine::Application::reset();
        GlabolData::ResetStatics();
    }

    static BattleWorld& battle() { return BattleWorld::Default(); }
    static engine::World& world() { return battle().world(); }

    engine::HeadlessRunner runner;
    RecordingBattleHeroManager* hero = nullptr;
};

}  // namespace game::testing
