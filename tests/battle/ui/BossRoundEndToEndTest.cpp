// The boss round end to end: the HUD brings in a real boss through the boss
// factory, the fight's hit pass wears it down through the HUD's bar, and its
// death sequence gives the HUD back.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/ui/UIManager.h"
#include "battle/world/BossBase.h"
#include "core/state/PlayerData.h"
#include "tests/battle/world/BossArena.h"

namespace game::testing {
namespace {

// The game manager's side of a boss death: the interface hears, then the director.
class DirectorGame : public RecordingGameManager {
public:
    void OnBossDead() override {
        RecordingGameManager::OnBossDead();
        if (IBattleUI* battleUi = IBattleUI::Instance()) battleUi->OnBossDead();
        if (ILevelManager* director = ILevelManager::Instance()) director->OnBossDead();
    }
};

class BossRoundEndToEndTest : public BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        // A player past the movement tutorial: no first-fight tip pauses the round.
        PlayerData::NoviceGuide[UIManager::kControlGuide] = 1;
        game = &InstallFake<DirectorGame>("GameManager");
        UIManager::RegisterPrefab();
        auto hud = engine::Prefabs::instantiate(UIManager::kHudPrefabPath);
        ASSERT_TRUE(hud);
        hud_ = hud->getComponent<UIManager>();
        runner.step();
    }

    UIManager* hud_ = nullptr;
};

TEST_F(BossRoundEndToEndTest, TheHudBringsInARealBossShowsItsHealthAndComesBackAfterItsDeath) {
    ASSERT_EQ(IBattleUI::Instance(), hud_);
    level->mapKind = 1;
    level->curIndex = 1;
    hero->pos = {0.5f, -1, -1};
    hud_->LaunchUILogic();
    runner.advance(1.5f);
    hud_->BossAppearUI(1, 1);
    const int clock = hud_->PassTime();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(hud_->bossGO); }, 10));
    BossBase* boss = hud_->bossGO->getComponent<BossBase>();
    ASSERT_NE(boss, nullptr) << "the factory's boss carries its behaviour";
    EXPECT_FALSE(hud_->topUI->activeSelf());
    EXPECT_TRUE(hud_->bossHpGO->activeSelf());
    EXPECT_GT(spawner->log.count("SpawnFence"), 0);
    EXPECT_EQ(joystick->log.count("SetLimit"), 1);
    EXPECT_FLOAT_EQ(hud_->BossPoints.y, 0.5f);
    runner.advance(2);

    // Hits through the fight's own pass: the bar drops and the preview trails behind it.
    const engine::Ref<engine::SceneObject> object(&boss->sceneObject());
    bool trailed = false;
    float lowest = 1;
    ASSERT_TRUE(RunUntil(
        [&] {
            HitEveryBoss(150);
            lowest = std::min(lowest, hud_->hpImage->fillAmount());
            trailed = trailed || hud_->hpPreviewImage->fillAmount() > hud_->hpImage->fillAmount() + 0.01f;
            return !object;
        },
        60));
    EXPECT_LT(lowest, 0.2f);
    EXPECT_TRUE(trailed);
    runner.step();
    EXPECT_EQ(game->log.count("OnBossDead"), 1);
    EXPECT_FALSE(hud_->bossHpGO->activeSelf());
    EXPECT_TRUE(hud_->topUI->activeSelf());
    EXPECT_GT(hud_->PassTime(), clock) << "the clock runs again";
}

}  // namespace
}  // namespace game::testing
