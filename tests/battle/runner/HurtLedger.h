#pragma once
// Counts the health the hero loses in a fight by what took it: each frame the
// runner notes what stands within hitting reach of the hero before the frame,
// and a loss after it is put down to the nearest of those (bullets first, as
// they vanish on their hit). A tuning aid for the finger; it changes nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class World;
}

namespace game::runner {

enum class HurtSource : std::uint8_t { EnemyBullet, BossBullet, Boss, Enemy, Fence, Poison, Unknown, Count };

const char* HurtSourceName(HurtSource source);

struct ThreatQueries;

class HurtLedger {
public:
    HurtLedger();
    ~HurtLedger();
    HurtLedger(const HurtLedger&) = delete;
    HurtLedger& operator=(const HurtLedger&) = delete;

    // Before the frame: what could hit a hero at `hero` during it.
    void Before(engine::World& world, engine::Vec3 hero, int hp);
    // After the frame: books the health lost since Before.
    void After(int hp);

    int Lost(HurtSource source) const { return lost_[static_cast<std::size_t>(source)]; }
    int Hits(HurtSource source) const { return hits_[static_cast<std::size_t>(source)]; }
    // "boss bullet 200 (4 hits), enemy 30 (3 hits)" and so on, biggest first.
    std::string Summary() const;

private:
    static constexpr std::size_t kSources = static_cast<std::size_t>(HurtSource::Count);
    std::array<int, kSources> lost_{};
    std::array<int, kSources> hits_{};
    std::unique_ptr<ThreatQueries> queries_;
    HurtSource suspect_ = HurtSource::Unknown;
    int hpBefore_ = 0;
};

}  // namespace game::runner
