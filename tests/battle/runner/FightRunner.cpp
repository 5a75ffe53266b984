/*
 * Plays fights in the game scene without a person, acting through queued pointer events and taps
 * on the HUD. Each step either turns the treasure wheel, picks a level-up card or pushes the
 * joystick where the pilot points, then runs one frame and notes what it did to the hero's health.
 * The fight is read from process-wide singletons, so a runner that owns its state resets them
 * before and after, and two such runners must not overlap. Play and PlayFor repeat the step until
 * the fight ends or a limit is reached, then collect the result.
 */
#include "tests/battle/runner/FightRunner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/scenes/GameScene.h"
#include "app/scenes/GameScenes.h"
#include "battle/services/IBattleHeroManager.h"
#include "battle/services/ILevelManager.h"
#include "battle/sim/BattleWorld.h"
#include "battle/sim/SpriteSheetDrawing.h"
#include "battle/ui/LvupController.h"
#include "battle/ui/RewardPanel.h"
#include "battle/world/RushBoss.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/UiStages.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"

namespace game::runner {
namespace {

constexpr int kFinger = engine::Input::kMousePointer;
// Screen pixels the finger moves from where it pressed: far past the stick's
// radius, so the stick is always fully pushed.
constexpr float kFingerReach = 2000;
constexpr float kFrameSeconds = 1.0f / 60;

// These statics outlive a runner, so anything left here would leak into the next fight. The
// constructor calls this before writing its own settings, which it would otherwise wipe.
void ResetProcessState() {
    engine::Application::reset();
    BattleWorld::Default().SetWorkers(1);
    TabManager::Reset();
    GlabolData::ResetStatics();
    PlayerData::ResetStatics();
    engine::Settings::instance().clear();
    engine::Input::reset();
}

std::string CardPath(int k) {
    return std::string(FightRunner::kHud) + "/" + LvupController::kRootName + "/Root/Cards/Card" +
           std::to_string(k) + "/bg";
}

// The aim line grows to its full length as the aim runs out.
RushTelegraph Telegraph(const RushBoss& boss) {
    RushTelegraph rush;
    rush.rushing = boss.isRushing();
    rush.direction = {boss.direction.x, boss.direction.y};
    rush.speed = RushBoss::kRushSpeed;
    rush.edge = boss.offset;
    const engine::SpriteRenderer* line = boss.spriteRenderer.get();
    // The line alone is not enough: the aim counts only while its timer is active and the charge
    // has not begun.
    rush.aiming = !rush.rushing && boss.tc.isActive() && line;
    if (rush.aiming) {
        // The growth is turned into a fraction from 0 to 1, so a line a quarter grown leaves three
        // quarters of the aim time. Clamping keeps a line outside its two lengths from giving a
        // negative or overlong time.
        const float grown = (line->size().y - RushBoss::kLineStart.y) / (RushBoss::kLineEnd.y - RushBoss::kLineStart.y);
        rush.secondsToRush = RushBoss::kAimTime * (1 - std::clamp(grown, 0.0f, 1.0f));
    }
    return rush;
}

}  // namespace

// The ranking is the outer loop, so a better rank wins over an earlier card, and equal ranks go to
// the first card. With F008, F004 and a card starting with W, the third is chosen.
int ChooseCard(const std::string* ids, int count) {
    // Damage first (the main weapon, then any secondary weapon), then the
    // buffs that keep the hero alive: less damage taken, a faster walk,
    // health regained; then a faster fire.
    static constexpr std::string_view kRanking[] = {"J", "W", "F004", "F008", "F006", "F009", "F002", "F0010"};
    for (const std::string_view wanted : kRanking) {
        for (int k = 0; k < count; ++k) {
            // One-letter entries match any id starting with that letter; longer ones must match in
            // full.
            const bool prefix = wanted.size() == 1;
            if (prefix ? ids[k].starts_with(wanted) : ids[k] == wanted) return k;
        }
    }
    // Also reached with no cards at all, so a caller must check the count before using the index.
    return 0;
}

FightRunner::FightRunner(const FightSetup& setup)
    : setup_(setup), pilot_(setup.pilot), runner_(ownRunner_), ui_(ownUi_) {
    ResetProcessState();
    engine::Random::seed(setup.seed);
    // The root must be set before the tables are loaded, and the tables before Open builds the
    // HUD.
    engine::Resources::setRoot(GAME_BINARY_DIR "/assets");
    // As start-up leaves them: the HUD reads its texts as it is built.
    if (!TabManager::ThreadLoad()) engine::Log::error("fight runner: the game tables did not load");
    // The switch to memory comes before the wipe, so the wipe and the hero choice apply to the
    // in-memory preferences.
    engine::Preferences::instance().useMemory();
    engine::Preferences::instance().deleteAll();
    engine::Preferences::instance().setInt("HERO", setup.heroId);
    // A player past the movement tutorial: no tip pauses the fight.
    PlayerData::NoviceGuide[UIManager::kControlGuide] = 1;
    GlabolData::CurMapKind = setup.mapKind;
    GlabolData::CurMapID = setup.mapId;
    GlabolData::GameTimeScale = setup.timeScale;
    // Zero or less keeps the health the reset left in place.
    if (setup.heroHp > 0) PlayerData::HP = setup.heroHp;
    BattleWorld::Default().SetWorkers(setup.workers);
    engine::UiStages::install(runner_.loop());
    ui_.frameRenderer().addWorldLayer(&SpriteSheetDrawing::AddTo);
    if (setup.stepsWorld) app::GameScene::AttachSimulation(runner_.loop());
    // A failure here is only logged and the constructor carries on to Open, so look in the log
    // first when a fight ends at once.
    if (!app::GameScenes::Register()) engine::Log::error("fight runner: the scenes did not register");
    Open();
}

// Joins a runner and a UI driver that belong to the caller. It neither resets state nor opens the
// scene, and the destructor then only lifts the finger.
FightRunner::FightRunner(engine::HeadlessRunner& runner, engine::UiDriver& ui, PilotKind pilot)
    : pilot_(pilot), runner_(runner), ui_(ui), ownsState_(false) {
    setup_.pilot = pilot;
}

FightRunner::~FightRunner() {
    Lift();  // a finger left down would keep every later tap out
    if (!ownsState_) return;
    ResetProcessState();
}

// The step lets the requested scene come up before the first input. It is not added to `frames_`.
void FightRunner::Open() {
    engine::SceneManager::loadScene(app::GameScenes::kGame);
    runner_.step();
}

// A missing HUD counts as ended, so the play loops stop when the scene is gone.
bool FightRunner::Ended() const {
    const UIManager* hud = UIManager::Instance();
    return !hud || hud->FightOutcome() != UIManager::Outcome::Fighting;
}

// Fields whose source is gone keep their defaults, and a missing hero is reported with 0 health.
FightResult FightRunner::Result() const {
    FightResult result;
    result.frames = frames_;
    result.cardsPicked = cardsPicked_;
    if (const UIManager* hud = UIManager::Instance()) {
        result.outcome = hud->FightOutcome();
        result.passTime = hud->PassTime();
        result.kills = hud->DeadNum();
    }
    if (const auto* hero = IBattleHeroManager::Instance(); hero && hero->heroBase)
        result.heroLevel = hero->heroBase->CurLv();
    result.heroHp = HeroHp().value_or(0);
    if (const auto* level = ILevelManager::Instance()) result.bossesKilled = level->BossIndex;
    return result;
}

void FightRunner::Step() {
    const UIManager* hud = UIManager::Instance();
    // The wheel lies over the card choice when a chest and a level-up come together.
    if (hud && hud->rewardPanel && hud->rewardPanel->activeInHierarchy()) {
        Lift();
        TurnWheel();
    } else if (hud && hud->LevelUpOpen()) {
        Lift();
        PickCard();
    } else {
        // Clearing the wait while no panel is open gives the next one its full delay.
        cardWaitFrames_ = 0;
        Steer();
    }
    const std::optional<int> hpBefore = HeroHp();
    // A known health value means the manager exists, so it is used here without a check. Health is
    // read again after the frame because the hero may be gone by then, and the frame is then left
    // out of the record.
    if (hpBefore) hurts_.Before(BattleWorld::Default().world(), IBattleHeroManager::Instance()->POS(), *hpBefore);
    runner_.step();
    if (const std::optional<int> hp = HeroHp(); hpBefore && hp) hurts_.After(*hp);
    ++frames_;
}

std::optional<int> FightRunner::HeroHp() {
    const auto* hero = IBattleHeroManager::Instance();
    const IHeroBase* heroBase = hero ? hero->heroBase.get() : nullptr;
    return heroBase ? std::optional<int>(heroBase->CurHp()) : std::nullopt;
}

// The limit applies to all frames since the runner was made, not to this call: a second Play(600)
// after 600 frames does nothing. A tap counts a frame of its own, so the total can end one above
// the limit.
FightResult FightRunner::Play(int maxFrames) {
    while (frames_ < maxFrames && !Ended()) Step();
    return Result();
}

FightResult FightRunner::PlayFor(int gameSeconds, int maxFrames) {
    const UIManager* hud = UIManager::Instance();
    // Counts on the HUD's clock, not in frames: at 90 seconds passed, asking for 30 plays until it
    // shows 120.
    const int until = (hud ? hud->PassTime() : 0) + gameSeconds;
    // The HUD is looked up again each round because a step may have removed the one found above.
    while (frames_ < maxFrames && !Ended() && UIManager::Instance() &&
           UIManager::Instance()->PassTime() < until)
        Step();
    return Result();
}

void FightRunner::Steer() {
    const auto* hero = IBattleHeroManager::Instance();
    UIManager* hud = UIManager::Instance();
    engine::Joystick* stick = hud ? hud->joystick.get() : nullptr;
    // A stick scaled to zero or a stopped clock cannot be steered. The pilot is then not asked,
    // and the finger lifts.
    const bool usable = stick && hud->joystickScriptTrans && hud->joystickScriptTrans->localScale().x > 0 &&
                        engine::Time::timeScale() > 0;
    const engine::Vec2 direction = usable && hero ? pilot_.Steer(BattleWorld::Default().world(), View()) : engine::Vec2{};
    if (direction.sqrLength() == 0) {
        Lift();
        return;
    }
    if (fingerDown_ && !stick->executing()) Lift();  // the press missed the stick
    if (!fingerDown_) {
        fingerAt_ = ui_.screenPoint(std::string(kHud) + "/Joystick");
        engine::Input::queuePointer({engine::PointerEvent::Type::Down, kFinger, fingerAt_});
        fingerDown_ = true;
    }
    // The offset starts from the press point, not from the last move, so pushes do not add up:
    // direction (0.6, 0.8) is 1200 and 1600 pixels from the press.
    engine::Input::queuePointer(
        {engine::PointerEvent::Type::Move, kFinger, fingerAt_ + direction * kFingerReach});
}

PilotView FightRunner::View() const {
    PilotView view;
    if (const auto* hero = IBattleHeroManager::Instance()) view.hero = hero->POS();
    view.time = BattleWorld::Default().elapsedTime();
    const UIManager* hud = UIManager::Instance();
    const engine::SceneObject* boss = hud ? hud->bossGO.get() : nullptr;
    // Other bosses, dead ones and fights without a boss leave the telegraph at its defaults,
    // neither aiming nor rushing.
    if (const RushBoss* rusher = boss ? boss->getComponent<RushBoss>() : nullptr; rusher && !rusher->isDead)
        view.rush = Telegraph(*rusher);
    return view;
}

void FightRunner::Lift() {
    // Makes repeated calls harmless: one Up is queued for each Down.
    if (!fingerDown_) return;
    engine::Input::queuePointer({engine::PointerEvent::Type::Up, kFinger, fingerAt_});
    fingerDown_ = false;
}

// Spins the treasure wheel, then takes its rewards, each once its button shows.
void FightRunner::TurnWheel() {
    // The count keeps growing while no button takes a tap, so once the delay has passed a late
    // button is pressed as soon as it shows.
    if (++cardWaitFrames_ * kFrameSeconds < kCardDelay) return;
    const std::string wheel = std::string(kHud) + "/" + RewardPanel::kRootName;
    for (const char* button : {"/spinGO/btnGO/btnSpin", "/rewardGO/spinBtnGO"}) {
        // The first button that takes the tap ends the call, so spinning and collecting happen in
        // separate steps with a fresh delay between them.
        if (ui_.tryFind(wheel + button) && ui_.isShown(wheel + button) && ui_.tap(wheel + button)) {
            ++frames_;
            cardWaitFrames_ = 0;
            return;
        }
    }
}

void FightRunner::PickCard() {
    LvupController* panel = LvupController::Instance();
    // Returns before the count below, so the delay starts only once cards are on offer and none is
    // selected.
    if (!panel || panel->IsSelect() || panel->OfferedCards() == 0) return;
    if (++cardWaitFrames_ * kFrameSeconds < kCardDelay) return;
    std::string ids[LvupController::kCards];
    for (int k = 0; k < panel->OfferedCards(); ++k)
        ids[k] = panel->cardItems[static_cast<std::size_t>(k)].ItemID();
    const int pick = ChooseCard(ids, panel->OfferedCards());
    if (ui_.tap(CardPath(pick))) {
        ++cardsPicked_;
        ++frames_;
    }
    // Cleared even when the tap missed, so another try waits the full delay again.
    cardWaitFrames_ = 0;
}

}  // namespace game::runner
