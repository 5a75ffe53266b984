#pragma once
// The simulation step: its systems in one fixed order, then the playback of the
// end-of-simulation command buffer. While the systems run, direct structural
// changes are refused (a debug check), so entities destroyed by a system stay
// visible to the systems after it and entities created by a system appear from
// the next step.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ecs/CommandBuffer.h"
#include "engine/ecs/JobRunner.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/ecs/World.h"

namespace engine {

class SystemGroup {
public:
    SystemGroup(World& world, JobRunner& jobs);
    ~SystemGroup();
    SystemGroup(const SystemGroup&) = delete;
    SystemGroup& operator=(const SystemGroup&) = delete;

    // Appends a system; the step runs them in the order they were added.
    template <class S, class... Args>
    S& add(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }

    // Checks every declared ordering (each broken one is logged) and starts
    // the systems. False when a declaration is broken; the step still runs in
    // the order given. update() starts the group when nobody did.
    bool start();
    void update(const StepTime& time);

    const PlaybackStats& lastPlayback() const { return lastPlayback_; }
    CommandBuffer& commandBuffer() { return commands_; }
    std::vector<std::string_view> order() const;

private:
    bool checkOrderings() const;
    int position(std::string_view name) const;

    World& world_;
    JobRunner& jobs_;
    CommandBuffer commands_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<CommandWriter> batchWriters_;
    PlaybackStats lastPlayback_;
    bool started_ = false;
};

}  // namespace engine
