#pragma once
// The treasure wheel: a chest's one to three rewards. Ten weapon pictures on
// a wheel that turns five times and stops at one of six positions; the three
// pointers' slots win, and each of the first `count` winners raises its
// weapon as a level-up card would. A result page shows the new levels;
// closing it resumes the fight.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/ui/BattlePanels.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class RewardPanel : public engine::Behaviour, public IRewardPanel {
public:
    static constexpr const char* kPrefabPath = "UI/RewardPanel";
    static constexpr const char* kRootName = "rewardPanel";
    static void RegisterPrefab();

    static constexpr int kSlots = 10;
    static constexpr int kMaxRewards = 3;
    static constexpr int kStops = 6;
    static constexpr std::array<int, kMaxRewards> kPointerSlots{0, 3, 7};
    static constexpr std::array<float, kSlots + 1> angles{0, 35, 72, 108, 144, 180, 215, 251, 290, 325, 360};
    static constexpr float kTurns = 1800;
    static constexpr float kOpenSeconds = 0.4f;
    static constexpr float kSpinSeconds = 3;
    static constexpr float kResultDelay = 1;
    static constexpr float kCardStep = 0.6f;
    static constexpr float kCardPopSeconds = 0.2f;
    static constexpr float kCardOvershoot = 1.1f;
    static constexpr int kWheelMusic = 3;
    static constexpr int kFightMusic = 0;
    static constexpr int kPressSound = 32;
    static constexpr std::array<int, kMaxRewards> kRevealSounds{5, 7, 8};
    static constexpr int kSixStars = 6;

    int resultNum = 1;
    std::vector<std::string> itemList;   // candidate picture keys
    std::vector<std::string> finalList;  // the keys on the wheel, slot 0 to 9
    std::array<int, kMaxRewards> rewardIndexs{0, 3, 7};
    int offset = 0;
    std::array<int, kMaxRewards> starIndex{};
    std::array<engine::Ref<engine::Image>, kSlots> rewardIconImages;
    engine::Ref<engine::Transform> routTrans;
    engine::Ease ease = engine::Ease::OutQuart;
    engine::Ref<engine::SceneObject> fx_turnTable;
    std::array<engine::Ref<engine::SceneObject>, kMaxRewards> fx_reward;
    std::array<engine::Ref<engine::SceneObject>, kMaxRewards> reward;
    engine::Ref<engine::SceneObject> spinGO;
    engine::Ref<engine::SceneObject> rewardGO;
    engine::Ref<engine::SceneObject> btnGO;
    engine::Ref<engine::SceneObject> btnSpin;
    engine::Ref<engine::SceneObject> spinBtnGO;
    std::array<engine::Ref<engine::SceneObject>, kMaxRewards> rewardItems;
    std::array<engine::Ref<engine::Image>, kMaxRewards> rewardIcons;
    std::array<engine::Ref<engine::Image>, kMaxRewards> rewardBGs;
    std::array<engine::Ref<engine::Text>, kMaxRewards> rewardNames;
    std::array<engine::Ref<engine::Text>, kMaxRewards> rewardInfos;

    // The wheel's candidates from the level-up offer pool (weapons only).
    static std::vector<std::string> Candidates();
    // The ten slots: ten different draws p of 0..n, slot = candidate p - 1
    // (candidate 0 for p = 0). Fewer than nine candidates go round the
    // wheel in turn, so a short pool still fills it; none leaves it empty.
    static std::vector<std::string> FillSlots(const std::vector<std::string>& candidates);
    // Weapon table key of a picture key: the first row of its id, + 1 for "B".
    static int GetWeaponOrderId(const std::string& key);

    void OpenRewardPanel(int count) override;
    void OnClickBegin();
    void OnClickExit();
    // Turns the wheel to a stop (0 to 5); OnClickBegin draws it.
    void Spin(int stop);

private:
    void OnWheelStopped();
    void openAward();
    bool FillCard(int i);
    void RevealCards();
    void RevealCard(int i);
    void Sparkle(int i);
};

}  // namespace game
