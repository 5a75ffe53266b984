/*
 * Builds the two-page victory screen in code and runs its timed reveals. Init fills both pages,
 * plays the effect and queues the first page's steps, the last of which brings up the collect
 * button. Collecting swaps the pages and queues one step per reward, and these steps share index
 * and isSkip with the skip button, so skipping can carry on from the last reward shown. Leaving is
 * guarded by confirmed_ and collecting by got_; neither flag is reset here, so a panel instance
 * goes through each just once.
 */
#include "battle/results/GameWinPanel.h"

#include "battle/results/ResultRewards.h"
#include "battle/results/ResultScreen.h"
#include "battle/services/IBattleHeroManager.h"
#include "core/common/GameDebug.h"
#include "core/data/BattleTables.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RewardReveal.h"

namespace game {
namespace {

namespace w = engine::widgets;
using Vec2 = engine::Vec2;
using Color = engine::Color;

// Joined with the current hero's number to give the character id that the figures are named by:
// hero 3 becomes "C003".
constexpr const char* kHeroPrefix = "C00";

// Layout, in canvas units.
constexpr Vec2 kPageSize{940, 1360};
constexpr Color kPageColor{0.14f, 0.17f, 0.26f, 1};
constexpr Color kRowColor{0.09f, 0.11f, 0.17f, 1};
constexpr Color kTitleColor{1.0f, 0.84f, 0.30f, 1};
constexpr Color kValueColor{1.0f, 0.90f, 0.60f, 1};
constexpr Color kFxColor{1.0f, 0.86f, 0.30f, 0.35f};
constexpr Color kGetColor{0.28f, 0.66f, 0.34f, 1};
constexpr Color kSkipColor{0.30f, 0.34f, 0.46f, 1};
constexpr Color kTipColor{0.75f, 0.78f, 0.86f, 1};
constexpr Vec2 kFxSize{900, 900};
constexpr Vec2 kTitleSize{800, 130};
constexpr float kTitleY = 560;
constexpr int kTitleFontSize = 104;
constexpr Vec2 kLevelSize{800, 80};
constexpr float kLevelY = 440;
constexpr int kLineFontSize = 44;
// A position for the build functions. kRoleAt, kScoreAt and kRewardAt also exist in GameWinPanel
// as times in seconds, and inside its methods those are the ones meant.
constexpr Vec2 kRoleAt{0, 170};
constexpr Vec2 kRoleSize{380, 380};
constexpr Vec2 kScoreAt{0, -110};
constexpr Vec2 kScoreSize{800, 140};
constexpr Vec2 kHalfSize{380, 70};
constexpr float kHalfX = 200;
constexpr Vec2 kRewardAt{0, -300};
constexpr Vec2 kRewardSize{800, 120};
constexpr Vec2 kChestAt{0, -300};
constexpr Vec2 kChestSize{200, 200};
constexpr Vec2 kGetAt{0, -560};
constexpr Vec2 kButtonSize{420, 130};
constexpr int kButtonFontSize = 52;
constexpr Vec2 kListAt{0, 100};
constexpr Vec2 kListSize{860, 700};
constexpr Vec2 kCellSize{150, 150};
constexpr Vec2 kCellSpacing{20, 24};
constexpr int kPerRow = 5;
constexpr Vec2 kSkipAt{0, -420};
constexpr Vec2 kTipAt{0, -420};
constexpr Vec2 kTipSize{800, 60};
constexpr int kTipFontSize = 36;
constexpr Vec2 kOkAt{0, -580};

engine::Button& LabelledButton(const char* name, engine::Transform& parent, Vec2 at, Color color,
                               std::string_view key) {
    engine::Button& button = w::button(name, parent, at, kButtonSize, color);
    w::text("Text", button.transform(), {}, kButtonSize, LobbyText::Get(key), kButtonFontSize);
    return button;
}

// The order of creation is fixed by onEnable, which hides children 1 to 6 by number: Title,
// Text_Level, Role, ScoreBG, Reward and baoxiang1. A widget inserted among them shifts the range,
// so kFirstRevealed and kLastRevealed must change with it. The names matter too, since Reveal
// finds children by name.
void BuildFirstPage(GameWinPanel& panel, engine::Transform& root) {
    engine::SceneObject& page = w::object("winPanel", root, {}, kPageSize);
    panel.winPanel = &page;
    engine::Transform& p = page.transform();
    w::image("BG", p, {}, kPageSize, kPageColor).setRaycastTarget(false);  // child 0 stays
    w::text("Title", p, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_victory"), kTitleFontSize,
            engine::TextAnchor::MiddleCenter, kTitleColor);
    engine::Image& levelRow = w::image("Text_Level", p, {0, kLevelY}, kLevelSize, kRowColor);
    levelRow.setRaycastTarget(false);
    w::text("Label", levelRow.transform(), {-kHalfX, 0}, kHalfSize, LobbyText::Get("ui_chapter"),
            kLineFontSize);
    panel.level = &w::text("level", levelRow.transform(), {kHalfX, 0}, kHalfSize, "", kLineFontSize,
                           engine::TextAnchor::MiddleCenter, kValueColor);
    engine::SceneObject& roles = w::object("Role", p, kRoleAt, kRoleSize);
    // Keys run from 1 up to the first one the table doesn't have, so a gap would end the list
    // early. All figures share one place and are named by CharacterId, which lets Init pick one by
    // comparing names.
    for (int key = 1; const static_character_attribute* row = static_character_attribute::Find(key); ++key) {
        engine::Image& figure = w::image(row->CharacterId, roles.transform(), {}, kRoleSize, Color::white(),
                                         "Heroes/Hero" + std::to_string(key));
        figure.setPreserveAspect(true);
        figure.setRaycastTarget(false);
        panel.role.emplace_back(&figure.sceneObject());
    }
    engine::Image& score = w::image("ScoreBG", p, kScoreAt, kScoreSize, kRowColor);
    score.setRaycastTarget(false);
    engine::Transform& s = score.transform();
    w::text("Label", s, {-kHalfX, kHalfSize.y / 2}, kHalfSize, LobbyText::Get("ui_kills"), kLineFontSize);
    panel.scoreValue = &w::text("scoreValue", s, {-kHalfX, -kHalfSize.y / 2}, kHalfSize, "", kLineFontSize,
                                engine::TextAnchor::MiddleCenter, kValueColor);
    w::text("GoldLabel", s, {kHalfX, kHalfSize.y / 2}, kHalfSize, LobbyText::Get("ui_gold"), kLineFontSize);
    panel.coinValue = &w::text("coinValue", s, {kHalfX, -kHalfSize.y / 2}, kHalfSize, "", kLineFontSize,
                               engine::TextAnchor::MiddleCenter, kValueColor);
    w::image("Reward", p, kRewardAt, kRewardSize, kRowColor).setRaycastTarget(false);
    engine::Image& chest =
        w::image("baoxiang1", p, kChestAt, kChestSize, Color::white(), "Sprite/treasure_chest");
    chest.setPreserveAspect(true);
    chest.setRaycastTarget(false);
}

// The page is left inactive and appears when the player collects. Skip button and tip share one
// position, so the tip starts hidden and takes the button's place once the reveals are over.
void BuildSecondPage(GameWinPanel& panel, engine::Transform& root) {
    engine::SceneObject& page = w::object("getRewardPanel", root, {}, kPageSize);
    panel.getRewardPanel = &page;
    engine::Transform& p = page.transform();
    engine::Image& bg = w::image("rewardPanelBG", p, {}, kPageSize, kPageColor);
    bg.setRaycastTarget(false);
    panel.rewardPanelBG = &bg.sceneObject();
    // The title is a child of the background, so it is hidden and shown together with it.
    w::text("Title", bg.transform(), {0, kTitleY}, kTitleSize, LobbyText::Get("ui_rewards"), kTitleFontSize,
            engine::TextAnchor::MiddleCenter, kTitleColor);
    engine::SceneObject& list = w::object("rewardItems", p, kListAt, kListSize);
    panel.rewardItems = &ResultScreen::RewardGrid(list, kCellSize, kCellSpacing, kPerRow);
    panel.skipBtn = &LabelledButton("skipBtn", p, kSkipAt, kSkipColor, "ui_tap_to_skip");
    engine::Text& tip = w::text("tipInfo", p, kTipAt, kTipSize, LobbyText::Get("ui_continue"), kTipFontSize,
                                engine::TextAnchor::MiddleCenter, kTipColor);
    tip.sceneObject().setActive(false);
    panel.tipInfo = &tip.sceneObject();
    panel.okBtn = &LabelledButton("okBtn", p, kOkAt, kGetColor, "ui_back_to_lobby");
    page.setActive(false);
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, GameWinPanel::kRootName);
    auto& panel = root.addComponent<GameWinPanel>();
    engine::Image& fx = w::image("fx_Victory", root.transform(), {}, kFxSize, kFxColor, "Fx/FX_medbox");
    fx.setRaycastTarget(false);
    fx.sceneObject().setActive(false);
    panel.fx_Victory = &fx.sceneObject();
    BuildFirstPage(panel, root.transform());
    // Has to follow BuildFirstPage, which sets winPanel. Added last, the button becomes child 7,
    // outside the range hidden by number, and onEnable hides it separately.
    panel.getBtn = &LabelledButton("getBtn", panel.winPanel->transform(), kGetAt, kGetColor, "ui_collect");
    BuildSecondPage(panel, root.transform());
    panel.rewardItem = RewardIconFactory::kPrefabPath;
    panel.equipItem = EquipItem::kPrefabPath;
    root.setActive(false);
    return root;
}

}  // namespace

void GameWinPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void GameWinPanel::start() {
    if (auto* get = getBtn.get()) get->onClick().addListener([this] { OnClickGetBtn(); });
    if (auto* skip = skipBtn.get()) skip->onClick().addListener([this] { OnClickSkipBtn(); });
    if (auto* ok = okBtn.get()) ok->onClick().addListener([this] { OnClickOkBtn(); });
}

// Puts the first page back to its hidden state. The second page isn't touched here.
void GameWinPanel::onEnable() {
    if (engine::SceneObject* page = winPanel.get()) {
        for (int i = kFirstRevealed; i <= kLastRevealed; ++i) {
            if (engine::Transform* child = page->transform().child(i)) child->sceneObject().setActive(false);
        }
        page->setActive(false);
    }
    if (auto* get = getBtn.get()) get->sceneObject().setActive(false);
}

void GameWinPanel::Init() {
    ResultScreen::Sound(kVictorySound);
    if (auto* tip = tipInfo.get()) tip->setActive(false);
    isSkip = false;
    const IBattleHeroManager* heroes = IBattleHeroManager::Instance();
    // Without a hero manager the character id stored in the player data is used instead.
    const std::string hero =
        heroes ? kHeroPrefix + std::to_string(heroes->CurHeroID()) : PlayerData::NowUseRoleCharId;
    // Leaves the one matching figure active inside Role, which is itself still hidden until its
    // step. If no name matches, no figure shows.
    for (const auto& figure : role) {
        if (engine::SceneObject* f = figure.get()) f->setActive(f->name() == hero);
    }
    const int kills = ResultScreen::Kills();
    if (level) level->setText(std::to_string(PlayerData::NowSelectLevel));
    if (scoreValue) scoreValue->setText(std::to_string(kills));
    if (coinValue) coinValue->setText("0");
    Reward = ResultScreen::PickedUp();
    if (engine::RectTransform* list = rewardItems.get()) {
        // Fills the second page's list while that page is still inactive, so the rewards are ready
        // and countable when the player collects.
        ResultRewards::ShowRewardItem(Reward, rewardItem, equipItem, *list);
    }
    if (auto* fx = fx_Victory.get()) fx->setActive(true);
    // The effect plays alone for the first two seconds, then gives way to the page. The later
    // steps show children of this page, so they need it to be active first.
    invokeRealtime("ShowPanel", kPanelAt, [this] {
        if (auto* fx = fx_Victory.get()) fx->setActive(false);
        if (engine::SceneObject* page = winPanel.get())
            ResultScreen::Pop(page->transform(), ResultScreen::kGrowSeconds);
    });
    invokeRealtime("Title", kTitleAt, [this] { Reveal("Title"); });
    invokeRealtime("Text_Level", kLevelAt, [this] { Reveal("Text_Level"); });
    invokeRealtime("Role", kRoleAt, [this] { Reveal("Role"); });
    invokeRealtime("ScoreBG", kScoreAt, [this, kills] {
        ResultScreen::RevealScore(winPanel.get(), scoreValue.get(), coinValue.get(), kills);
    });
    // The reward row, the chest and the collect button arrive together, which keeps the player
    // from collecting before the score step has started.
    invokeRealtime("Reward", kRewardAt, [this] {
        ResultScreen::FadeInReward(winPanel.get());
        Reveal("baoxiang1");
        if (auto* get = getBtn.get()) ResultScreen::Pop(get->transform());
    });
}

void GameWinPanel::Reveal(const char* child) {
    ResultScreen::PopChild(winPanel.get(), child);
}

// A missing list counts as empty, so collecting then queues no reveals, just the closing step.
int GameWinPanel::Widgets() const {
    const engine::RectTransform* list = rewardItems.get();
    return list ? list->childCount() : 0;
}

void GameWinPanel::OnClickGetBtn() {
    if (got_) return;
    got_ = true;
    ResultScreen::Sound(ResultScreen::kPressSound);
    // A victory also completes the defeat guide if it is still open.
    if (GuideManager::Self() && ResultScreen::DefeatGuideOpen())
        GuideManager::CompleteGuide(ResultScreen::kDefeatGuide);
    ResultScreen::Sound(ResultScreen::kRevealSound);
    if (auto* page = winPanel.get()) page->setActive(false);
    if (auto* page = getRewardPanel.get()) page->setActive(true);
    if (auto* bg = rewardPanelBG.get()) bg->setActive(false);
    index = 0;
    if (engine::RectTransform* list = rewardItems.get()) {
        // The items were created visible or not by the fill in Init; hiding them here gives the
        // reveal steps a common start.
        for (int i = 0; i < list->childCount(); ++i) list->child(i)->sceneObject().setActive(false);
    }
    invokeRealtime("ShowPageBG", kPageBgAt, [this] {
        if (auto* bg = rewardPanelBG.get()) bg->setActive(true);
    });
    // The count is taken once, and item i is due i + 1 steps after 1.05 seconds. With three
    // rewards they come at steps 1, 2 and 3, and the closing step follows at 4.
    const int steps = Widgets();
    for (int i = 0; i < steps; ++i) {
        invokeRealtime("Step" + std::to_string(i),
                       kItemsAt + ResultScreen::kRevealStep * static_cast<float>(i + 1),
                       [this] { RevealStep(); });
    }
    // The steps are over (one step after the start when there is nothing to show).
    invokeRealtime("StepsOver", kItemsAt + ResultScreen::kRevealStep * static_cast<float>(steps + 1), [this] {
        if (auto* skip = skipBtn.get()) skip->sceneObject().setActive(false);
        if (auto* tip = tipInfo.get()) tip->setActive(true);
    });
}

void GameWinPanel::RevealStep() {
    // Timers queued before a skip still fire, and this turns them into no-ops.
    if (isSkip) return;
    engine::RectTransform* list = rewardItems.get();
    // The step shows whichever item is next, not one fixed when it was queued. The bound also
    // covers a list that has lost children since then.
    if (!list || index >= list->childCount()) return;
    RewardReveal::Pop(*list->child(index), {}, true);
    // Raised after the reveal, so index is both the number of items shown and the place where a
    // skip takes over.
    ++index;
}

void GameWinPanel::OnClickSkipBtn() {
    isSkip = true;
    if (engine::RectTransform* list = rewardItems.get()) {
        // Shows the rest at once, without the pop. With six rewards and two already shown, index
        // is 2 and items 2 to 5 are switched on; earlier ones are left alone.
        for (int i = index; i < list->childCount(); ++i) list->child(i)->sceneObject().setActive(true);
    }
    // The tip isn't shown here. It still waits for the closing step queued when the player
    // collected.
    if (auto* skip = skipBtn.get()) skip->sceneObject().setActive(false);
}

// The button is not hidden while the rewards appear, so this can run with reveal steps still
// pending; their checks on the list let them end quietly.
void GameWinPanel::OnClickOkBtn() {
    if (confirmed_) return;
    confirmed_ = true;
    ResultScreen::Sound(ResultScreen::kPressSound);
    if (engine::RectTransform* list = rewardItems.get()) LobbyScreens::DestroyChildren(*list);
    if (auto* page = winPanel.get()) page->setActive(false);
    if (auto* page = getRewardPanel.get()) page->setActive(false);
    GameDebug::LogShowy(ResultScreen::kNextRoundLog);
    ResultScreen::BackToLobby();
}

// Shares confirmed_ with the lobby button, so a restart and a return to the lobby can't both be
// started.
void GameWinPanel::OnClickWinBtn() {
    if (confirmed_) return;
    confirmed_ = true;
    ResultScreen::Restart(transform());
}

}  // namespace game
