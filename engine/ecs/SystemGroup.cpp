/*
 * Runs the systems in insertion order inside one iteration scope, then plays back the shared
 * command buffer once that scope has closed. Declared orderings are checked and logged on start,
 * but a broken one stops nothing. The command buffer and the batch writers belong to the group and
 * are reused from step to step.
 */
#include "engine/ecs/SystemGroup.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

SystemGroup::SystemGroup(World& world, JobRunner& jobs) : world_(world), jobs_(jobs), commands_(world) {}

SystemGroup::~SystemGroup() = default;

// Returns the first match, or -1; checkOrderings relies on "first" to find duplicates.
int SystemGroup::position(std::string_view name) const {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i]->name() == name) return static_cast<int>(i);
    }
    return -1;
}

bool SystemGroup::checkOrderings() const {
    bool ok = true;
    const auto broken = [&ok](const std::string& message) {
        Log::error("simulation step: " + message);
        ok = false;
    };
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        const System& system = *systems_[i];
        const int self = static_cast<int>(i);
        // With systems A, B, A, the one at index 2 looks up its own name and gets 0, so the
        // duplicate is reported there.
        if (position(system.name()) != self) broken("two systems are named " + system.name());
        for (const std::string& other : system.runsAfter()) {
            const int at = position(other);
            if (at < 0) {
                broken(system.name() + " runs after " + other + ", which is not in the step");
            } else if (at > self) {
                broken(system.name() + " must run after " + other + " but runs before it");
            }
        }
        for (const std::string& other : system.runsBefore()) {
            const int at = position(other);
            if (at < 0) {
                broken(system.name() + " runs before " + other + ", which is not in the step");
            } else if (at < self) {
                broken(system.name() + " must run before " + other + " but runs after it");
            }
        }
    }
    return ok;
}

bool SystemGroup::start() {
    const bool ok = checkOrderings();
    if (!started_) {
        // A later start() repeats the checks and their log lines, but never onStart.
        started_ = true;
        for (const auto& system : systems_) system->onStart(world_);
    }
    return ok;
}

void SystemGroup::update(const StepTime& time) {
    if (!started_) start();
    {
        // Inside the step structural changes go through the buffer only.
        const World::IterationScope step(world_);
        for (const auto& system : systems_) {
            // A fresh context per system gives each its own main-thread writer, while
            // batchWriters_ is shared and refilled by each parallel job.
            SystemContext context(world_, commands_, jobs_, batchWriters_, time);
            system->update(context);
        }
    }
    lastPlayback_ = commands_.playback();
}

// The views point into names owned by the systems, so they must not outlive the group.
std::vector<std::string_view> SystemGroup::order() const {
    std::vector<std::string_view> names;
    names.reserve(systems_.size());
    for (const auto& system : systems_) names.push_back(system->name());
    return names;
}

}  // namespace engine
