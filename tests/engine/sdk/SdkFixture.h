/*
 * Gives each test its own event file and puts the settings, the dispatcher and the three SDK
 * singletons back to a fresh state before and after it. The singletons outlive a test, so without
 * both resets a callback or setting could leak into the next one. Derived fixtures must call this
 * SetUp before they configure anything, because it wipes the settings and the SDK state.
 */
#pragma once
// A clean engine with fresh SDK stand-ins whose events go to a temp file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/res/Settings.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/EventFile.h"
#include "engine/sdk/SdkDispatcher.h"
#include "tests/engine/app/EngineFixture.h"

namespace sdktest {

class SdkFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetSdks();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests that run in parallel processes out
        // of each other's files.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("sdk-") + info->test_suite_name() + "-" + info->name() + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        eventFile = folder / "events.jsonl";
        engine::EventFile::instance().setPath(eventFile);
    }
    void TearDown() override {
        ResetSdks();
        // The path is taken away before the folder is deleted, so later events cannot go to the
        // deleted place.
        engine::EventFile::instance().setPath(std::nullopt);
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }

    static void ResetSdks() {
        // Settings go first, so an SDK that reads them during its reset finds nothing from an
        // earlier test.
        engine::Settings::instance().clear();
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        engine::Analytics::instance().reset();
        engine::Attribution::instance().reset();
    }

    // Every line of the event file, parsed.
    std::vector<nlohmann::ordered_json> Events() const {
        // A missing file gives an empty list, since the stream then yields no lines. A line that
        // is not valid JSON throws and fails the test.
        std::vector<nlohmann::ordered_json> events;
        std::ifstream in(eventFile);
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::ordered_json::parse(line));
        return events;
    }

    std::filesystem::path folder;
    std::filesystem::path eventFile;
};

}  // namespace sdktest
