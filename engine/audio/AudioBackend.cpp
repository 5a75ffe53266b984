/*
 * Implements the silent backend, which turns play and stop requests into entries of a fixed ring
 * and, once the ring is full, overwrites the oldest.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

namespace engine {

NullAudioBackend::NullAudioBackend() {
    for (AudioEvent& slot : ring_) slot.path.reserve(kPathRoom);
}

bool NullAudioBackend::playEffect(std::string_view path, float) {
    // The volume is not recorded, and the result is true because nothing can fail to play.
    record(AudioEvent::Kind::Effect, path);
    return true;
}

bool NullAudioBackend::playMusic(std::string_view path, bool, float) {
    record(AudioEvent::Kind::Music, path);
    return true;
}

void NullAudioBackend::stopMusic() {
    record(AudioEvent::Kind::StopMusic, {});
}

void NullAudioBackend::stopEffects() {
    record(AudioEvent::Kind::StopEffects, {});
}

std::vector<AudioEvent> NullAudioBackend::events() const {
    std::vector<AudioEvent> kept;
    kept.reserve(count_);
    // Adding kKept before subtracting keeps the unsigned sum from wrapping below zero. With next_
    // 3 and count_ 3 the oldest slot is 0; with next_ 3 and a full ring it is 3, the slot due to
    // be overwritten.
    const std::size_t first = (next_ + kKept - count_) % kKept;
    for (std::size_t i = 0; i < count_; ++i) kept.push_back(ring_[(first + i) % kKept]);
    return kept;
}

void NullAudioBackend::record(AudioEvent::Kind kind, std::string_view path) {
    AudioEvent& slot = ring_[next_];
    slot.kind = kind;
    // Assigning into the existing string reuses its room.
    slot.path.assign(path);
    next_ = (next_ + 1) % kKept;
    count_ = std::min(count_ + 1, kKept);
}

}  // namespace engine
