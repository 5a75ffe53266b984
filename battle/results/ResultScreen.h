#pragma once
// What the victory and defeat screens share: the pops and reveals on real
// time (the fight stays paused), the score and gold counters, the values of
// the fight just ended, and the way back to the lobby.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "protocol/Reward.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ResultScreen {
public:
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kCountSeconds = 1;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kRevealStep = 0.15f;
    static constexpr int kPressSound = 32;
    static constexpr int kRevealSound = 38;
    static constexpr int kCountSound = 46;
    static constexpr const char* kDefeatGuide = "guide_1stdefeat";
    static constexpr const char* kNextRoundLog = "下一盘";

    // Scale 0, shown, grown to `to` with an overshooting ease-out.
    static void Pop(engine::Transform& object, float seconds = kPopSeconds, float to = 1);
    // Fully transparent, shown, faded in to opaque (quartic ease-out).
    static void FadeIn(engine::Image& image);
    // Score from the kill count down to 0 and gold from 0 up, in one second.
    static void RunCounters(engine::Text* score, engine::Text* gold, int kills, int goldWon);
    // Pops the child `child` of `page`; nothing without either.
    static void PopChild(engine::SceneObject* page, const char* child);
    // The score row of `page` pops and both counters run, with their sound.
    static void RevealScore(engine::SceneObject* page, engine::Text* score, engine::Text* gold, int kills);
    // Fades in the reward heading of `page`.
    static void FadeInReward(engine::SceneObject* page);
    // Shrinks to 0, then the battle ends.
    static void Shrink(engine::Transform& screen, std::function<void()> then);
    // Shrinks to 0, then the same level starts again.
    static void Restart(engine::Transform& screen);
    // The scene-change overlay covers, the battle ends and the lobby loads.
    static void BackToLobby();
    static void Sound(int id);
    // Lays the reward icons out in rows of `perRow`, centred at the top.
    static engine::RectTransform& RewardGrid(engine::SceneObject& list, engine::Vec2 cell,
                                             engine::Vec2 spacing, int perRow);

    // The fight just ended.
    static int Kills();
    static std::string FinalTime();
    // The best survival of the first level entry of the reply ("00:00" without one).
    static std::string BestTime();
    static bool DefeatGuideOpen();
    // What the hero picked up in the fight just ended.
    static Reward PickedUp();
};

}  // namespace game
