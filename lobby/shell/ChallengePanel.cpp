/*
 * Builds the gold challenge dialog in code and runs its play and sweep requests. RegisterPrefab
 * hands Build to the prefab store, start wires the buttons, and OpenPanel turns the account's
 * stored ChallengeData into slot states that Lock draws. Both actions take an attempt off that
 * same ChallengeData, whose count ChallengeView shows too, and do so after the server call's
 * callback rather than on the press. Both also pass through request_ and leaving_ before they send
 * anything.
 */
#include "lobby/shell/ChallengePanel.h"

#include <algorithm>
#include <string>

#include "account/AccountManager.h"
#include "account/startup/LoadingLevelMap.h"
#include "core/audio/SoundManager.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/ChallengeView.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Vec2 = engine::Vec2;

constexpr int kPressSound = 32;
constexpr int kCloseSound = 33;
constexpr int kChallengeGame = 2;  // the start request's game type
constexpr const char* kGuide = "guide_goldchallenge";
constexpr int kGuidePanelStep = 2;
constexpr const char* kLoadingScene = "Loading";

// Layout, in canvas units.
constexpr Vec2 kBodySize{940, 1200};
constexpr Vec2 kTitleSize{800, 90};
constexpr float kTitleY = 520;
constexpr int kTitleFontSize = 60;
constexpr Vec2 kChanceSize{800, 60};
constexpr float kChanceY = 440;
constexpr int kChanceFontSize = 40;
// The label moves left by this and the number right by twice this: x -60 and 120.
constexpr float kChanceShift = 60;
constexpr float kRowY = 250;
// Rows sit at y 250, -50 and -350; a row height of 260 leaves 40 between them.
constexpr float kRowStep = 300;
constexpr Vec2 kRowSize{860, 260};
constexpr Vec2 kPictureSize{220, 220};
constexpr float kPictureX = -290;
constexpr Vec2 kStageSize{300, 60};
constexpr float kStageX = -10;
constexpr int kStageFontSize = 44;
constexpr Vec2 kLockSize{90, 90};
constexpr Vec2 kActionSize{200, 90};
constexpr float kActionX = 300;
constexpr float kPlayY = 50;
constexpr float kSweepY = -60;
constexpr int kActionFontSize = 38;
constexpr Vec2 kCloseAt{400, 540};
constexpr Vec2 kCloseSize{90, 90};
constexpr engine::Color kRowColor{0.12f, 0.14f, 0.20f, 1};
constexpr engine::Color kPlayColor{0.78f, 0.58f, 0.18f, 1};
constexpr engine::Color kSweepColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Color kCloseColor{0.62f, 0.24f, 0.22f, 1};

void Play(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

// Puts n at the first %s of the localized text; without one the text comes back unchanged.
std::string StageText(int n) {
    std::string text = LobbyText::Get("ui_stage");
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

// Both buttons of a row share kActionX, so y alone separates them: play at 50 and sweep at -60,
// each 90 high, leave a gap of 20.
engine::Button& Action(const std::string& name, engine::Transform& parent, float y, engine::Color color,
                       std::string_view key) {
    engine::Button& button = w::button(name, parent, {kActionX, y}, kActionSize, color);
    w::text("Text", button.transform(), {}, kActionSize, LobbyText::Get(key), kActionFontSize);
    return button;
}

// Assembles the dialog in its locked state and binds the widgets to the component's refs, which
// start and Lock work through. The suffix in object names runs from 1, the array index from 0.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, ChallengePanel::kRootName);
    auto& panel = root.addComponent<ChallengePanel>();
    engine::SceneObject& body = LobbyScreens::PanelBody(root, kBodySize);
    engine::Transform& b = body.transform();
    w::text("Title", b, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_gold_challenge"), kTitleFontSize);
    w::text("Attempts", b, {-kChanceShift, kChanceY}, kChanceSize, LobbyText::Get("ui_attempts"),
            kChanceFontSize);
    panel.tex_chance =
        &w::text("tex_chance", b, {kChanceShift * 2, kChanceY}, kChanceSize, "", kChanceFontSize);
    for (int i = 0; i < ChallengePanel::kLevels; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Image& row =
            w::image("Level" + n, b, {0, kRowY - kRowStep * static_cast<float>(i)}, kRowSize, kRowColor);
        engine::Image& picture = w::image("levelMaterial" + n, row.transform(), {kPictureX, 0}, kPictureSize,
                                          engine::Color::white(), "MapIcon/" + n);
        // Levels start locked; the server's list opens them.
        picture.setLook(engine::ImageLook::Grey);
        w::text("Stage", row.transform(), {kStageX, 0}, kStageSize, StageText(i + 1), kStageFontSize);
        engine::Image& lock = w::image("lockIcon" + n, row.transform(), {kPictureX, 0}, kLockSize,
                                       engine::Color::white(), "Sprite/lock");
        engine::Button& play =
            Action("btn_challenge" + n, row.transform(), kPlayY, kPlayColor, "ui_challenge");
        engine::Button& sweep = Action("btn_sweep" + n, row.transform(), kSweepY, kSweepColor, "ui_sweep");
        // Hidden until Lock opens the row; until then the row shows its grey picture, lock and
        // stage text.
        play.sceneObject().setActive(false);
        sweep.sceneObject().setActive(false);
        const auto at = static_cast<std::size_t>(i);
        panel.levelMaterial[at] = &picture;
        panel.lockIcon[at] = &lock;
        panel.btn_challenge[at] = &play;
        panel.btn_sweep[at] = &sweep;
    }
    engine::Button& close = w::button("btn_close", b, kCloseAt, kCloseSize, kCloseColor);
    w::text("Text", close.transform(), {}, kCloseSize, "X", kActionFontSize);
    panel.btn_close = &close;
    // OpenPanel makes it visible later.
    root.setActive(false);
    return root;
}

}  // namespace

void ChallengePanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// Level 2 reads table row 12. A missing row gives 0 instead of a null access.
int ChallengePanel::LevelId(int n) {
    const static_level_data* row = static_level_data::GetTable(kFirstRowBefore + n);
    return row ? row->LevelId : 0;
}

void ChallengePanel::start() {
    if (auto* close = btn_close.get()) close->onClick().addListener([this] { ClosePanel(); });
    for (int i = 0; i < kLevels; ++i) {
        const int n = i + 1;
        // One binding serves both actions: slot and member function vary, and n is copied so the
        // listener keeps its own level. An unbound button is skipped.
        const auto wire = [this, n](engine::Ref<engine::Button>& ref, void (ChallengePanel::*action)(int)) {
            engine::Button* button = ref.get();
            if (!button) return;
            engine::Transform* t = &button->transform();
            button->onClick().addListener([this, t, n, action] {
                // The action runs from the animation's callback, when the panel may be gone, so it
                // is reached through a Ref instead of a bare this.
                LobbyUIController::ClickAni(*t, [self = engine::Ref<ChallengePanel>(this), n, action] {
                    if (ChallengePanel* panel = self.get()) (panel->*action)(n);
                });
            });
        };
        wire(btn_challenge[static_cast<std::size_t>(i)], &ChallengePanel::PlayLevel);
        wire(btn_sweep[static_cast<std::size_t>(i)], &ChallengePanel::SweepLevel);
    }
}

void ChallengePanel::OpenPanel() {
    // Close stays off until the popup's callback turns it on, so a press can't shut the dialog
    // halfway through the animation.
    if (auto* close = btn_close.get()) close->setInteractable(false);
    sceneObject().setActive(true);
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex)) {
        const engine::Ref<ChallengePanel> self(this);
        LobbyUIController::PopupAni(*body, [self] {
            // The guide step runs whether or not the panel still exists; just the button needs the
            // panel.
            GuideManager::GuideStepAction(kGuide, kGuidePanelStep);
            if (ChallengePanel* panel = self.get(); panel && panel->btn_close)
                panel->btn_close->setInteractable(true);
        });
    }
    // Rows 11, 12 and 13, the same ones LevelId reads.
    level1OrderId = kFirstRowBefore + 1;
    level2OrderId = kFirstRowBefore + 2;
    level3OrderId = kFirstRowBefore + 3;
    // Cleared first, so a slot missing from the current list keeps no flag from the last opening.
    std::fill(levelIsLock.begin(), levelIsLock.end(), 0);
    std::fill(levelSweep.begin(), levelSweep.end(), 0);
    if (const auto& data = AccountManager::Instance().ChallengeData) {
        // Entries beyond the third have no slot.
        const std::size_t listed = std::min<std::size_t>(data->body.LevelData.size(), kLevels);
        // Being listed is what marks a slot open. Two entries with results 1 and 0 give
        // levelIsLock {1, 1, 0} and levelSweep {1, 0, 0}: both can be played, but just the first
        // swept.
        for (std::size_t i = 0; i < listed; ++i) {
            levelIsLock[i] = 1;
            levelSweep[i] = data->body.LevelData[i].gameResult;
        }
    }
    Lock(levelIsLock, levelSweep);
    RefreshView();
}

// Hides the dialog without destroying it, so its widgets and listeners serve the next opening.
void ChallengePanel::ClosePanel() {
    Play(kCloseSound);
    if (auto* close = btn_close.get()) close->setInteractable(false);
    sceneObject().setActive(false);
}

// Opens slots, in spite of the name: 1 in isLock means the level is available, and other values
// leave the slot's widgets untouched. A slot beyond the end of isSweep counts as not sweepable.
void ChallengePanel::Lock(const std::vector<int>& isLock, const std::vector<int>& isSweep) {
    for (std::size_t i = 0; i < kLevels && i < isLock.size(); ++i) {
        if (isLock[i] != 1) continue;
        if (auto* picture = levelMaterial[i].get()) picture->setLook(engine::ImageLook::Normal);
        if (auto* play = btn_challenge[i].get()) play->sceneObject().setActive(true);
        if (auto* sweep = btn_sweep[i].get())
            sweep->sceneObject().setActive(i < isSweep.size() && isSweep[i] == 1);
        if (auto* lock = lockIcon[i].get()) lock->sceneObject().setActive(false);
    }
}

void ChallengePanel::RefreshView() {
    engine::Text* text = tex_chance.get();
    if (!text) return;
    const int chances = ChallengeView::Chances();
    text->setText(std::to_string(chances));
    text->setColor(chances == 0 ? ChallengeView::kNoChances : ChallengeView::kChances);
}

// Asks the server to start level n; the battle state is set and the scene changed from the
// callback, not on the press.
void ChallengePanel::PlayLevel(int n) {
    if (n == 1) GuideManager::CompleteGuide(kGuide);
    Play(kPressSound);
    // Begin() comes last, so a press refused for another reason doesn't take the guard and leave
    // it without an End().
    if (leaving_ || ChallengeView::Chances() == 0 || !request_.Begin()) return;
    const int levelId = LevelId(n);
    const engine::Ref<ChallengePanel> self(this);
    AccountManager::Instance().StartGame(kChallengeGame, levelId, [self, n, levelId] {
        if (ChallengePanel* panel = self.get()) {
            panel->request_.End();
            // End() has just freed the guard, so this flag takes over and blocks presses until the
            // scene changes. Nothing sets it back, so it holds for the life of the panel.
            panel->leaving_ = true;
        }
        // From here on just captured values and global state are used, so the transition goes
        // ahead even if the panel is gone. CurMapID gets the slot number 1 to 3, NowSelectLevel
        // the table's level id.
        GlabolData::CurMapKind = GlabolData::kGoldChallengeMap;
        GlabolData::CurMapID = n;
        PlayerData::NowSelectLevel = levelId;
        LoadingInterludePanel::ScaleDown([] {
            // Stored before loadScene, because the scene loaded next is the loading scene and not
            // the battle itself.
            LoadingLevelMap::LoadSceneId = LoadingLevelMap::kBattleSceneIndex;
            if (auto& data = AccountManager::Instance().ChallengeData) --data->body.goldLevel;
            engine::SceneManager::loadScene(kLoadingScene);
        });
    });
}

// Unlike PlayLevel it stays in the lobby: leaving_ isn't set, so another sweep can follow once the
// callback has called End().
void ChallengePanel::SweepLevel(int n) {
    Play(kPressSound);
    if (leaving_ || ChallengeView::Chances() == 0 || !request_.Begin()) return;
    const engine::Ref<ChallengePanel> self(this);
    AccountManager::Instance().SweepGoldLevel(LevelId(n), [self] {
        if (ChallengePanel* panel = self.get()) panel->request_.End();
        AccountManager& account = AccountManager::Instance();
        LobbyUIController* lobby = LobbyUIController::Instance();
        // The popup needs both the lobby and a stored sweep reply; without either it is skipped,
        // yet the attempt is still taken off below.
        if (auto* rewards = lobby && account.SweepGoldLevelData ? lobby->RewardOnLobbyPanel.get() : nullptr) {
            rewards->OpenPanel(account.SweepGoldLevelData->body.reward);
        }
        // Lowered before the refresh, so the entry view draws the new number: 3 attempts become 2.
        if (account.ChallengeData) --account.ChallengeData->body.goldLevel;
        if (auto* view = lobby ? lobby->ChallengeView.get() : nullptr) view->RefreshView();
    });
}

}  // namespace game
