#pragma once
// Plays whole fights headless with the real battle scene "Game": the real
// spawner, hero, director, simulation and HUD, at the fixed step of the
// headless runner, from one seeded random stream. A rule-based finger
// (FightPilot) works the HUD's stick through pointer events, and every
// level-up is answered by tapping a card chosen by a rule: the main weapon
// first, then a secondary weapon, then the buffs that keep the hero alive; a
// treasure wheel is spun and its rewards taken (before a card choice it
// lies over). A ledger (HurtLedger) counts the health lost by what took it.
//
//   FightRunner fight({.seed = 7, .heroId = 1});
//   const FightResult result = fight.Play(kMaxFrames);
//
// Builds a fresh process-like state (tables, preferences in memory, statics)
// at construction and clears it at destruction, so a later journey test can
// keep using it between its own steps.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/ui/UIManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Math.h"
#include "engine/testing/UiDriver.h"
#include "tests/battle/runner/FightPilot.h"
#include "tests/battle/runner/HurtLedger.h"

namespace game::runner {

struct FightSetup {
    std::uint64_t seed = 1;
    int mapKind = 1;  // GlabolData::kChapterMap
    int mapId = 1;
    int heroId = 1;
    float timeScale = 1;  // the fight's GlabolData::GameTimeScale
    PilotKind pilot = PilotKind::Kiting;
    int heroHp = 0;  // the player's health total; 0 keeps the default
    // False: the frames leave the battle world's step to the caller.
    bool stepsWorld = true;
    int workers = 1;  // of the battle world
};

struct FightResult {
    UIManager::Outcome outcome = UIManager::Outcome::Fighting;
    int frames = 0;
    int passTime = 0;  // seconds on the fight clock
    int kills = 0;
    int heroLevel = 0;
    int bossesKilled = 0;
    int cardsPicked = 0;
    int heroHp = 0;  // health left
};

class FightRunner {
public:
    static constexpr const char* kHud = "Canvas";  // the HUD's root in the battle scene
    // Unscaled seconds the card panel gets to come in before a card is tapped.
    static constexpr float kCardDelay = 1;

    explicit FightRunner(const FightSetup& setup);
    // Plays the fight the loaded battle scene already holds, on the caller's
    // runner and driver, and leaves the process state as it is (a journey
    // through the real start-up); only the setup's pilot counts.
    FightRunner(engine::HeadlessRunner& runner, engine::UiDriver& ui, PilotKind pilot = PilotKind::Kiting);
    ~FightRunner();
    FightRunner(const FightRunner&) = delete;
    FightRunner& operator=(const FightRunner&) = delete;

    // One frame: the finger, a card when one is due, then the frame itself.
    void Step();
    // Frames until the fight ends or `maxFrames` have run.
    FightResult Play(int maxFrames);
    // Frames until `gameSeconds` of fight clock have passed (or the fight ended).
    FightResult PlayFor(int gameSeconds, int maxFrames);

    FightResult Result() const;
    bool Ended() const;
    engine::HeadlessRunner& runner() { return runner_; }
    engine::UiDriver& ui() { return ui_; }
    const FightSetup& setup() const { return setup_; }
    const HurtLedger& hurts() const { return hurts_; }

private:
    void Open();
    void Steer();
    PilotView View() const;
    // The hero's health, while there is a hero.
    static std::optional<int> HeroHp();
    void PickCard();
    void TurnWheel();
    void Lift();

    FightSetup setup_;
    FightPilot pilot_;
    HurtLedger hurts_;
    engine::HeadlessRunner ownRunner_;
    engine::UiDriver ownUi_{ownRunner_};
    engine::HeadlessRunner& runner_;
    engine::UiDriver& ui_;
    bool ownsState_ = true;
    bool fingerDown_ = false;
    engine::Vec2 fingerAt_;
    int cardWaitFrames_ = 0;
    int cardsPicked_ = 0;
    int frames_ = 0;
};

// The card the rule takes among the offered ids: the main weapon ("J"), else
// the first secondary weapon ("W"), else the first buff of damage cut, walk
// speed, regeneration, attack speed and fire rate, in that order; else the
// first card.
int ChooseCard(const std::string* ids, int count);

}  // namespace game::runner
