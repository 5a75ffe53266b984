#pragma once
// Background music by index and sound effects by the id of the sound table,
// one manager per scene. The three most frequent battle sounds (experience,
// enemy hit, special hit) sound at most once per 0.2 s of game time, so a
// paused fight keeps a blocked sound blocked until it resumes. A sound's clip
// path is built the first time it plays and kept, so a warm fight plays its
// sounds without allocating.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

struct static_sfx_table;

class SoundManager : public engine::Behaviour {
public:
    // Music tracks of bgmClips.
    static constexpr int kBattleMusic = 0;
    static constexpr int kBossMusic = 1;
    static constexpr int kLobbyMusic = 2;
    static constexpr int kTreasureMusic = 3;
    // Throttled effects.
    static constexpr int kExpSound = 11;
    static constexpr int kEnemyHitSound = 14;
    static constexpr int kSpecialHitSound = 40;
    static constexpr float kThrottleSeconds = 0.2f;
    // Clips are found under this folder by the sound row's SfxId.
    static constexpr const char* kClipFolder = "Sounds/";

    // The manager of the current scene, set when it is created.
    static SoundManager* Instance() { return instance_.get(); }

    // Music tracks (clip paths), set with the scene: battle, boss fight, lobby, treasure wheel.
    std::vector<std::string> bgmClips;
    float expSoundCD = 0;
    float enemyHitSoundCD = 0;
    float monsterBeSpecialSoundCD = 0;

    void PlayBGM(int bgmIndex);
    void PlaySE(int seIndex);
    void expCD() { expSoundCD = 0; }
    void monsterBeHitCD() { enemyHitSoundCD = 0; }
    void monsterBeSpeCD() { monsterBeSpecialSoundCD = 0; }

protected:
    void awake() override;

private:
    // False while the id is blocked; otherwise blocks it for kThrottleSeconds.
    bool PassesThrottle(int seIndex);
    // The row's clip path, built again only when the id's row names another clip.
    const std::string& ClipPath(int seIndex, const static_sfx_table& row);

    std::unordered_map<int, std::string> clipPaths_;  // by sound id

    static inline engine::Ref<SoundManager> instance_;
};

}  // namespace game
