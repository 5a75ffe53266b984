// The lobby with a 500-entry inventory, headless, on the game's data set:
// - the opening (the scene build and the controller's opening order, every
//   card built, the equipped ones seated, the red dots worked out);
// - one switch between the equipment and the character view (each view's
//   hide and show: re-seating, red-dot rules, sort, counters, models).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/TabManager.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/UiStages.h"
#include "engine/base/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScene.h"
#include "lobby/shell/LobbyUIController.h"

namespace {

using engine::SceneManager;
using game::BackpackItemData;
using game::EquipType;
using game::QualityType;

// The 500 entries are 20 heroes and 480 pieces of gear. The opening benchmark checks for a literal
// 480 cards, so a change to kEntries or kHeroes has to be carried over there.
constexpr int kEntries = 500;
constexpr int kHeroes = 20;
// Last argument of an inventory entry that is in use or worn; the others get 1.
constexpr int kInUse = 2;
constexpr const char* kElsewhere = "Elsewhere";

// Grouped four to a slot, in the order of the EquipType values from 2 up. Inventory() derives the
// slot from the index, so reordering this list would put gear in the wrong slot.
const char* const kGear[] = {"NK01", "NK02", "NK03", "NK04", "GL01", "GL02", "GL03", "GL04", "AR01", "AR02",
                             "AR03", "AR04", "BT01", "BT02", "BT03", "BT04", "SH01", "SH02", "SH03", "SH04"};
const char* const kHeroIds[] = {"C001", "C002", "C003", "C004", "C005", "C006"};
const QualityType kQualities[] = {QualityType::Q10, QualityType::Q20, QualityType::Q30, QualityType::Q40,
                                  QualityType::Q41, QualityType::Q42, QualityType::Q50, QualityType::Q60};

// Heroes first (the first in use), then gear of every slot; one of each slot worn.
std::vector<BackpackItemData> Inventory() {
    std::vector<BackpackItemData> items;
    // Instance ids run from 1000 to 1019, clear of the gear's 1 to 480. Six character ids serve 20
    // heroes, so C001 comes up at 0, 6, 12 and 18 and only the instance id tells those apart.
    for (int i = 0; i < kHeroes; ++i) {
        items.emplace_back(1000 + i, kHeroIds[i % 6], 1 + i % 30, 1, game::BackpackItemType::Role,
                           EquipType::Weapon, kQualities[i % 8], i == 0 ? kInUse : 1);
    }
    for (int i = 0; i < kEntries - kHeroes; ++i) {
        // For i = 27, gear is 7, which is GL04 in slot 2 + 7 / 4 = 3, with quality index 27 / 20 =
        // 1.
        const int gear = i % 20;
        const auto slot = static_cast<EquipType>(2 + gear / 4);
        // Quality moves on only after all 20 gear ids have had it. Worn are i = 0, 4, 8, 12 and
        // 16, the first id of each slot, so no slot is worn twice.
        items.emplace_back(1 + i, kGear[gear], 1 + (i * 7) % 40, 1, game::BackpackItemType::Equip, slot,
                           kQualities[(i / 20) % 8], i < 20 && gear % 4 == 0 ? kInUse : 1);
    }
    return items;
}

class Lobby {
public:
    Lobby() {
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        engine::Application::reset();
        engine::UiStages::install(runner.loop());
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        // Loaded once per process, after the asset root is set, and shared by later Lobby objects;
        // a failed load is remembered too.
        static const bool loaded = game::TabManager::ThreadLoad();
        ok = loaded;
        SceneManager::registerScene(std::string(game::LobbyScene::kSceneName),
                                    [] { game::LobbyScene::Build(); });
        SceneManager::registerScene(kElsewhere, [] { engine::widgets::canvas("Canvas"); });
    }
    ~Lobby() {
        engine::Application::reset();
        game::GameData::PlayerData.reset();
        game::PlayerData::ResetStatics();
    }
    // Puts the player in the same state before an opening. The statics are reset first because the
    // lines after it fill them in; the item and character in use must name the first hero of
    // Inventory().
    void Prepare() {
        game::PlayerData::ResetStatics();
        game::GameData::PlayerData = std::make_unique<game::PlayerData>();
        game::PlayerData::Coin = 50000;
        game::PlayerData::PropsData.ExpBottle = 20;
        game::GameData::PlayerData->backpackItemDatas = Inventory();
        game::PlayerData::NowUseRoleItemId = 1000;
        game::PlayerData::NowUseRoleCharId = kHeroIds[0];
    }
    // The single step has to complete the scene change, since callers look for the controller
    // right afterwards.
    void Open() {
        SceneManager::loadScene(game::LobbyScene::kSceneName);
        runner.step();
    }
    void Leave() {
        SceneManager::loadScene(kElsewhere);
        runner.step();
    }

    engine::HeadlessRunner runner;
    // False when the tables could not be loaded; both benchmarks check it before they open the
    // lobby.
    bool ok = false;
};

// Only Open() is timed. Fresh player data, the check and the way out to the plain scene run with
// the timer paused, so each round builds the lobby anew.
void BM_OpenLobbyWith500Items(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.ok) {
        state.SkipWithError("build the game's tables first");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        lobby.Prepare();
        state.ResumeTiming();
        lobby.Open();
        state.PauseTiming();
        if (!game::LobbyUIController::Instance() || game::GameData::PlayerData->AllEquips.size() != 480) {
            state.SkipWithError("the lobby did not open with every card");
            break;
        }
        lobby.Leave();
        state.ResumeTiming();
    }
    state.SetLabel("scene build and opening order, 500 cards");
}
BENCHMARK(BM_OpenLobbyWith500Items)->Unit(benchmark::kMillisecond);

void BM_SwitchEquipmentAndCharacterView(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.ok) {
        state.SkipWithError("build the game's tables first");
        return;
    }
    lobby.Prepare();
    lobby.Open();
    game::LobbyUIController* controller = game::LobbyUIController::Instance();
    if (!controller) {
        state.SkipWithError("no lobby");
        return;
    }
    // Starts from the equipment view, so the first timed switch, to the character view, is a real
    // change.
    controller->OpenView(game::ViewType::Equip);
    lobby.runner.step();
    bool toRole = true;
    // Switches alternate, so the reported time is a mean of both directions. No frame is stepped
    // here: only work done inside OpenView counts.
    for (auto _ : state) {
        controller->OpenView(toRole ? game::ViewType::Role : game::ViewType::Equip);
        toRole = !toRole;
    }
    state.SetLabel("one switch: hide one view, show the other, 500 cards");
}
BENCHMARK(BM_SwitchEquipmentAndCharacterView)->Unit(benchmark::kMicrosecond);

}  // namespace
