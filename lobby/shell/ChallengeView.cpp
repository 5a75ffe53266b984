/*
 * Builds the entry view of the gold challenge and links it to the dialog and back to the battle
 * view. The count it shows is not stored here: Chances reads it from the account's ChallengeData,
 * and RefreshView must be called again after that data changes. ChallengePanel does so after a
 * sweep, and the view itself does so when enabled and at start. Opening the dialog and leaving
 * both go through LobbyUIController, looked up on the press.
 */
#include "lobby/shell/ChallengeView.h"

#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/ChallengePanel.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Vec2 = engine::Vec2;

constexpr int kPressSound = 32;
constexpr int kCloseSound = 33;
constexpr const char* kGuide = "guide_goldchallenge";
constexpr int kGuideEnterStep = 1;

// Layout, in canvas units.
constexpr engine::Color kPlayColor{0.78f, 0.58f, 0.18f, 1};
constexpr engine::Color kExitColor{0.62f, 0.24f, 0.22f, 1};
constexpr engine::Color kCardColor{0.16f, 0.19f, 0.27f, 1};
constexpr Vec2 kPictureAt{0, 200};
constexpr Vec2 kPictureSize{420, 420};
constexpr Vec2 kChanceAt{0, -120};
constexpr Vec2 kChanceSize{700, 80};
constexpr int kChanceFontSize = 48;
constexpr float kChanceLabelShift = 60;
constexpr float kChanceValueShift = 170;
constexpr Vec2 kChallengeAt{0, -300};
constexpr Vec2 kChallengeSize{460, 150};
constexpr Vec2 kExitAt{-400, 720};
constexpr Vec2 kExitSize{180, 100};
constexpr int kButtonFontSize = 52;

void Play(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

// The label takes the button's full size, so resizing the button needs no second constant.
engine::Button& LabelledButton(const char* name, engine::Transform& parent, Vec2 at, Vec2 size,
                               engine::Color color, std::string_view key) {
    engine::Button& button = w::button(name, parent, at, size, color);
    w::text("Text", button.transform(), {}, size, LobbyText::Get(key), kButtonFontSize);
    return button;
}

// Binds the refs that start and RefreshView depend on. The root's active state is left as
// EmptyView made it.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        LobbyScreens::EmptyView(parent, ChallengeView::kRootName, "ui_gold_challenge");
    auto& view = root.addComponent<ChallengeView>();
    engine::Transform& t = root.transform();
    // Decoration takes no pointer hits, so it can't swallow a press meant for something beneath
    // it.
    w::image("Picture", t, kPictureAt, kPictureSize, engine::Color::white(), "Sprite/gold challenge")
        .setRaycastTarget(false);
    w::image("ChanceBG", t, kChanceAt, kChanceSize, kCardColor).setRaycastTarget(false);
    w::text("Attempts", t, kChanceAt - Vec2{kChanceLabelShift, 0}, kChanceSize, LobbyText::Get("ui_attempts"),
            kChanceFontSize);
    view.tex_chance =
        &w::text("tex_chance", t, kChanceAt + Vec2{kChanceValueShift, 0}, kChanceSize, "", kChanceFontSize);
    view.btn_challenge =
        &LabelledButton("btn_challenge", t, kChallengeAt, kChallengeSize, kPlayColor, "ui_challenge");
    view.btn_exit = &LabelledButton("btn_exit", t, kExitAt, kExitSize, kExitColor, "ui_close");
    return root;
}

}  // namespace

void ChallengeView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// The dialog checks this count too, so missing data blocks play and sweep just as 0 attempts does.
int ChallengeView::Chances() {
    const auto& data = AccountManager::Instance().ChallengeData;
    return data ? data->body.goldLevel : 0;
}

void ChallengeView::RefreshView() {
    engine::Text* text = tex_chance.get();
    if (!text) return;
    const int chances = Chances();
    text->setText(std::to_string(chances));
    text->setColor(chances == 0 ? kNoChances : kChances);
}

// Rereads the count on each enabling, so attempts spent while the view was off show up.
void ChallengeView::onEnable() {
    RefreshView();
}

void ChallengeView::start() {
    // Fills the number even if an earlier enabling found tex_chance unbound and returned early.
    RefreshView();
    if (auto* open = btn_challenge.get()) {
        open->onClick().addListener([] {
            Play(kPressSound);
            LobbyUIController* lobby = LobbyUIController::Instance();
            // Without a lobby or a panel the press makes its sound and does nothing more.
            if (auto* panel = lobby ? lobby->ChallengePanel.get() : nullptr) panel->OpenPanel();
        });
    }
    if (auto* exit = btn_exit.get()) {
        exit->onClick().addListener([] {
            Play(kCloseSound);
            LobbyUIController* lobby = LobbyUIController::Instance();
            if (!lobby) return;
            // The bar is switched on before the battle view opens; a missing bar doesn't stop the
            // return, a missing lobby does.
            if (auto* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(true);
            lobby->OpenView(ViewType::Battle);
        });
    }
    // Comes last, when the buttons are already wired for the guide step.
    GuideManager::GuideStepAction(kGuide, kGuideEnterStep);
}

}  // namespace game
