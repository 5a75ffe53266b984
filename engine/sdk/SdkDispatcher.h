#pragma once
// Delivers the SDK stand-ins' callbacks on the main thread, as the real SDKs
// post theirs: in the update pass, on real time, so they arrive also while the
// game's time scale is 0 (a paused fight asking for a revive video). A hidden
// object kept across scenes pumps it; it is made again on demand after the
// scenes were reset.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class SdkDispatcher {
public:
    static SdkDispatcher& instance();

    // Runs fn `delay` seconds of real time from now, in an update pass (never
    // inside this call). Callbacks due together run in posting order.
    void post(float delay, std::function<void()> fn);
    std::size_t pending() const { return entries_.size(); }
    // Drops every pending callback (tests, shut-down).
    void clear();

    // Runs what is due at real time `now`; what this posts waits for the next pass.
    void dispatch(double now);

private:
    class Pump : public Behaviour {
    protected:
        void update() override;
    };

    struct Entry {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> fn;
    };

    void ensurePump();

    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    Ref<Pump> pump_;
};

}  // namespace engine
