/*
 * Hands music and effect requests to the installed AudioOut and logs a warning when it refuses
 * one. An effect passes the throttle first, then its table row is looked up and its clip path
 * taken from a cache kept by id. Each throttle pairs a field with a timer that puts the field back
 * to zero.
 */
#include "core/audio/SoundManager.h"

#include "core/audio/AudioOut.h"
#include "core/data/BattleTables.h"
#include "engine/base/Log.h"

namespace game {

void SoundManager::awake() {
    instance_ = this;
}

void SoundManager::PlayBGM(int bgmIndex) {
    if (bgmIndex < 0 || bgmIndex >= static_cast<int>(bgmClips.size())) {
        engine::Log::error("SoundManager: no music track " + std::to_string(bgmIndex) + " (the scene sets " +
                           std::to_string(bgmClips.size()) + ")");
        return;
    }
    const std::string& clip = bgmClips[static_cast<std::size_t>(bgmIndex)];
    if (!AudioOut::Instance().PlayMusic(clip))
        engine::Log::warning("SoundManager: cannot play music " + clip);
}

void SoundManager::PlaySE(int seIndex) {
    // The throttle is armed before the row is looked up, so a throttled id without a row still
    // blocks itself for the period.
    if (!PassesThrottle(seIndex)) return;
    const static_sfx_table* row = static_sfx_table::GetTable(seIndex);
    if (!row) return;  // the table layer has logged the missing row
    const std::string& clip = ClipPath(seIndex, *row);
    if (!AudioOut::Instance().PlayOneShot(clip)) engine::Log::warning("SoundManager: cannot play " + clip);
}

const std::string& SoundManager::ClipPath(int seIndex, const static_sfx_table& row) {
    std::string& path = clipPaths_[seIndex];
    const std::string_view folder = kClipFolder;
    // Comparing length and ending spares a warm call from building a string: for SfxId "hit" the
    // kept path must have 7 + 3 = 10 characters and end in "hit". A new entry is empty and fails
    // on length.
    if (path.size() != folder.size() + row.SfxId.size() || !path.ends_with(row.SfxId))
        path = kClipFolder + row.SfxId;
    return path;
}

bool SoundManager::PassesThrottle(int seIndex) {
    struct Throttle {
        int id;
        float SoundManager::*blocked;
        void (SoundManager::*reset)();
        const char* timer;
    };
    // Static because the timer's callback keeps a reference to its entry after this call has
    // returned.
    static constexpr Throttle kThrottles[] = {
        {kSpecialHitSound, &SoundManager::monsterBeSpecialSoundCD, &SoundManager::monsterBeSpeCD,
         "monsterBeSpeCD"},
        {kEnemyHitSound, &SoundManager::enemyHitSoundCD, &SoundManager::monsterBeHitCD, "monsterBeHitCD"},
        {kExpSound, &SoundManager::expSoundCD, &SoundManager::expCD, "expCD"},
    };
    for (const Throttle& throttle : kThrottles) {
        if (throttle.id != seIndex) continue;
        float& blocked = this->*throttle.blocked;
        if (blocked != 0) return false;
        blocked = kThrottleSeconds;
        // Two pointers fit inside std::function and the timers recycle theirs:
        // arming the throttle allocates nothing once warm.
        invoke(throttle.timer, kThrottleSeconds, [this, &throttle] { (this->*throttle.reset)(); });
        return true;
    }
    return true;
}

}  // namespace game
