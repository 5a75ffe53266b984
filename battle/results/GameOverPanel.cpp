/*
 * Builds the defeat screen in code and plays it as a timed sequence. Build lays out the widgets
 * and stores references to them in the panel, and RegisterPrefab makes it available under the
 * prefab path. Enabling the panel hides its contents; Init then fills the texts and the reward
 * list and queues the reveals, so a panel that is enabled without Init stays blank. Two ways lead
 * out, the lobby button and the Q key, and they share the confirmed_ flag so that just the first
 * one acts.
 */
#include "battle/results/GameOverPanel.h"

#include "account/AccountManager.h"
#include "battle/results/ResultRewards.h"
#include "battle/results/ResultScreen.h"
#include "core/common/GameDebug.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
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

// Layout, in canvas units.
constexpr Vec2 kBgSize{940, 1360};
constexpr Color kBgColor{0.17f, 0.14f, 0.18f, 1};
constexpr Color kRowColor{0.10f, 0.09f, 0.12f, 1};
constexpr Color kTitleColor{1.0f, 0.45f, 0.40f, 1};
constexpr Color kValueColor{1.0f, 0.90f, 0.60f, 1};
constexpr Color kOkColor{0.28f, 0.66f, 0.34f, 1};
constexpr Vec2 kTitleSize{800, 120};
constexpr float kTitleY = 560;
constexpr int kTitleFontSize = 96;
constexpr Vec2 kLineSize{800, 80};
constexpr float kLevelY = 430;
constexpr float kTimeY = 340;
constexpr float kBestY = 250;
constexpr float kScoreY = 130;
constexpr Vec2 kScoreSize{800, 120};
constexpr int kLineFontSize = 44;
constexpr float kLabelX = -200;
constexpr float kValueX = 200;
constexpr Vec2 kHalfSize{380, 80};
// Build places the reward box with this position. Inside the panel's methods the same name means
// GameOverPanel::kRewardAt, a time in seconds, because class scope hides this constant.
constexpr Vec2 kRewardAt{0, -220};
constexpr Vec2 kRewardSize{860, 460};
constexpr Vec2 kCellSize{150, 150};
constexpr Vec2 kCellSpacing{20, 20};
constexpr int kPerRow = 5;
constexpr Vec2 kOkAt{0, -580};
constexpr Vec2 kOkSize{420, 130};
constexpr int kOkFontSize = 52;
constexpr Vec2 kHandAt{160, -640};
constexpr Vec2 kHandSize{120, 120};

// Returns the value text, not the row, so the caller can keep it for Init to fill. The two halves
// are 380 wide and centred at -200 and 200, so they span -390 to -10 and 10 to 390 inside the 800
// wide row. The row's name matters as well: Reveal looks rows up by it.
engine::Text& Line(const char* name, engine::Transform& parent, float y, Vec2 size, std::string_view labelKey,
                   const char* valueName) {
    engine::Image& row = w::image(name, parent, {0, y}, size, kRowColor);
    row.setRaycastTarget(false);
    w::text("Label", row.transform(), {kLabelX, 0}, kHalfSize, LobbyText::Get(labelKey), kLineFontSize);
    return w::text(valueName, row.transform(), {kValueX, 0}, kHalfSize, "", kLineFontSize,
                   engine::TextAnchor::MiddleCenter, kValueColor);
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, GameOverPanel::kRootName);
    auto& panel = root.addComponent<GameOverPanel>();
    engine::Image& bg = w::image("BG", root.transform(), {}, kBgSize, kBgColor);
    engine::Transform& b = bg.transform();
    panel.BG = &bg.sceneObject();
    w::text("Title", b, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_defeat"), kTitleFontSize,
            engine::TextAnchor::MiddleCenter, kTitleColor);
    panel.level = &Line("Text_Level", b, kLevelY, kLineSize, "ui_chapter", "level");
    panel.finalTime = &Line("Text_Time", b, kTimeY, kLineSize, "ui_survived", "finalTime");
    panel.bestTime = &Line("BestTimeBG", b, kBestY, kLineSize, "ui_best_time", "bestTime");
    engine::Image& score = w::image("ScoreBG", b, {0, kScoreY}, kScoreSize, kRowColor);
    score.setRaycastTarget(false);
    // The score row holds two columns, kills on the left and gold on the right. With a half height
    // of 80, each label is offset by 80 / 4 = 20 and the number under it by -80 / 2 = -40.
    w::text("Label", score.transform(), {kLabelX, kHalfSize.y / 4}, kHalfSize, LobbyText::Get("ui_kills"),
            kLineFontSize);
    panel.scoreValue = &w::text("scoreValue", score.transform(), {kLabelX, -kHalfSize.y / 2}, kHalfSize, "",
                                kLineFontSize, engine::TextAnchor::MiddleCenter, kValueColor);
    w::text("GoldLabel", score.transform(), {kValueX, kHalfSize.y / 4}, kHalfSize, LobbyText::Get("ui_gold"),
            kLineFontSize);
    panel.coinValue = &w::text("coinValue", score.transform(), {kValueX, -kHalfSize.y / 2}, kHalfSize, "",
                               kLineFontSize, engine::TextAnchor::MiddleCenter, kValueColor);
    engine::Image& reward = w::image("Reward", b, kRewardAt, kRewardSize, kRowColor);
    reward.setRaycastTarget(false);
    engine::SceneObject& list = w::object("content", reward.transform(), {}, kRewardSize);
    panel.content = &ResultScreen::RewardGrid(list, kCellSize, kCellSpacing, kPerRow);
    // The button hangs on the root, not on BG, so hiding or revealing BG leaves it alone. That is
    // why onEnable hides it and RevealItems shows it in steps of their own.
    engine::Button& ok = w::button("okBtn", root.transform(), kOkAt, kOkSize, kOkColor);
    w::text("Text", ok.transform(), {}, kOkSize, LobbyText::Get("ui_back_to_lobby"), kOkFontSize);
    panel.okBtn = &ok;
    engine::Image& hand =
        w::image("guide", root.transform(), kHandAt, kHandSize, Color::white(), "Sprite/arrow_up");
    hand.setRaycastTarget(false);
    hand.sceneObject().setActive(false);
    panel.guide = &hand.sceneObject();
    panel.rewardItem = RewardIconFactory::kPrefabPath;
    panel.equipItem = EquipItem::kPrefabPath;
    root.setActive(false);
    return root;
}

}  // namespace

void GameOverPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void GameOverPanel::start() {
    if (auto* ok = okBtn.get()) ok->onClick().addListener([this] { OnClickOkBtn(); });
}

// Each time the panel is enabled it goes back to its hidden state, and it is Init's timed steps
// that bring the contents back.
void GameOverPanel::onEnable() {
    // Shown empty by the report; Init fills and reveals it once the reply is in.
    if (engine::SceneObject* bg = BG.get()) {
        // The children are switched off one by one as well as BG itself. Otherwise they would all
        // appear together with the background at 0.1 seconds instead of each at its own step.
        for (int i = 0; i < bg->transform().childCount(); ++i)
            bg->transform().child(i)->sceneObject().setActive(false);
        bg->setActive(false);
    }
    if (auto* ok = okBtn.get()) ok->sceneObject().setActive(false);
    if (auto* hand = guide.get()) hand->setActive(ResultScreen::DefeatGuideOpen());
}

// The key works from the moment the panel is enabled, even before Init has filled it.
void GameOverPanel::update() {
    if (engine::Input::getKeyDown(engine::Key::Q)) OnClickFailBtn();
}

void GameOverPanel::Init() {
    ResultScreen::Sound(kDefeatSound);
    // Read once and captured by value below, so the score step at 1.7 seconds uses the same number
    // that is written into the text here.
    const int kills = ResultScreen::Kills();
    if (finalTime) finalTime->setText(ResultScreen::FinalTime());
    if (level) level->setText(std::to_string(PlayerData::NowSelectLevel));
    if (bestTime) bestTime->setText(ResultScreen::BestTime());
    if (scoreValue) scoreValue->setText(std::to_string(kills));
    if (coinValue) coinValue->setText("0");
    Reward = ResultScreen::PickedUp();
    engine::RectTransform* list = content.get();
    if (list) {
        // The items must exist before the loop below, which measures them and hides them until
        // RevealItems.
        ResultRewards::ShowRewardItem(Reward, rewardItem, equipItem, *list);
        float heights = 0;
        for (int i = 0; i < list->childCount(); ++i) {
            list->child(i)->sceneObject().setActive(false);
            if (auto* rt = dynamic_cast<engine::RectTransform*>(list->child(i))) heights += rt->sizeDelta().y;
        }
        // Dividing the summed heights by 5, the number of cells in a row, turns them into a height
        // in rows. Seven items 150 high give 1050 / 5 + 150 = 360, and an empty list still gets
        // 150.
        list->setSizeDelta({list->sizeDelta().x, heights / kContentDivisor + kContentExtra});
    }
    // The background comes first, since the rows are its children and can't show while it is
    // inactive.
    invokeRealtime("ShowBG", kShowBgAt, [this] {
        if (engine::SceneObject* bg = BG.get())
            ResultScreen::Pop(bg->transform(), ResultScreen::kGrowSeconds);
    });
    invokeRealtime("Title", kTitleAt, [this] { Reveal("Title"); });
    invokeRealtime("Text_Level", kLevelAt, [this] { Reveal("Text_Level"); });
    invokeRealtime("Text_Time", kTimeAt, [this] { Reveal("Text_Time"); });
    invokeRealtime("BestTimeBG", kBestAt, [this] { Reveal("BestTimeBG"); });
    invokeRealtime("ScoreBG", kScoreAt, [this, kills] {
        ResultScreen::RevealScore(BG.get(), scoreValue.get(), coinValue.get(), kills);
    });
    invokeRealtime("Reward", kRewardAt, [this] { ResultScreen::FadeInReward(BG.get()); });
    invokeRealtime("Items", kItemsAt, [this] { RevealItems(); });
}

void GameOverPanel::Reveal(const char* child) {
    ResultScreen::PopChild(BG.get(), child);
}

void GameOverPanel::RevealItems() {
    ResultScreen::Sound(ResultScreen::kRevealSound);
    if (engine::RectTransform* list = content.get()) {
        for (int i = 0; i < list->childCount(); ++i) {
            // The item is held by a Ref and looked up again when its timer fires. The lobby button
            // is already showing by then, and pressing it destroys the list's children while
            // reveals may still be pending.
            const engine::Ref<engine::Transform> item(list->child(i));
            invokeRealtime("Item" + std::to_string(i), ResultScreen::kRevealStep * static_cast<float>(i + 1),
                           [item] {
                               if (engine::Transform* t = item.get()) RewardReveal::Pop(*t, {}, true);
                           });
        }
    }
    // Outside the list check, so the way back to the lobby appears even when there is no list or
    // no reward. It pops at once, one step ahead of the first item.
    if (auto* ok = okBtn.get()) ResultScreen::Pop(ok->transform());
}

void GameOverPanel::OnClickOkBtn() {
    if (confirmed_) return;
    confirmed_ = true;
    ResultScreen::Sound(ResultScreen::kPressSound);
    if (engine::RectTransform* list = content.get()) LobbyScreens::DestroyChildren(*list);
    // The guide is completed just when a guide manager exists and the defeat guide is still open;
    // otherwise the press goes straight on to the lobby.
    if (GuideManager::Self() && ResultScreen::DefeatGuideOpen()) {
        if (auto* hand = guide.get()) hand->setActive(false);
        GuideManager::CompleteGuide(ResultScreen::kDefeatGuide);
    }
    GameDebug::LogShowy(ResultScreen::kNextRoundLog);
    // The return to the lobby is handed to Shrink as a callback. It captures nothing, so it
    // doesn't depend on the panel still being there.
    ResultScreen::Shrink(transform(), [] { ResultScreen::BackToLobby(); });
}

// Unlike the lobby button, this leaves the reward list and the guide as they are.
void GameOverPanel::OnClickFailBtn() {
    if (confirmed_) return;
    confirmed_ = true;
    ResultScreen::Restart(transform());
}

}  // namespace game
