#pragma once
// What a system sees during its update: the world, the step's time, its own
// command writer and the job runner for parallel work.

#include <algorithm>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/ecs/CommandBuffer.h"
#include "engine/ecs/JobRunner.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/World.h"

namespace engine {

struct StepTime {
    float deltaTime = 0;
    double elapsedTime = 0;
};

class SystemContext {
public:
    SystemContext(World& world, CommandBuffer& commands, JobRunner& jobs,
                  std::vector<CommandWriter>& batchWriters, const StepTime& time)
        : world_(world), commands_(commands), jobs_(jobs), batchWriters_(batchWriters), time_(time) {}

    World& world() const { return world_; }
    float deltaTime() const { return time_.deltaTime; }
    double elapsedTime() const { return time_.elapsedTime; }

    // This system's main-thread writer, taken at the first call.
    CommandWriter& commands() {
        if (!writer_.valid()) writer_ = commands_.writer();
        return writer_;
    }

    // Runs body(input, writer, entity, indexInQuery, Cs&...) for every match,
    // in fixed-size batches that may run on worker threads; returns when all
    // are done. The body captures nothing: what it reads besides its own
    // entity's components is copied in through input. Each batch records into
    // its own writer, merged in batch order. A job that lists a managed
    // component is refused (logged): those live on the main thread.
    template <class Input, class... Cs, class Body>
    void parallelFor(Query<Cs...>& query, const Input& input, Body body) {
        using Function = void (*)(const Input&, CommandWriter&, Entity, std::uint32_t, Cs&...);
        static_assert(
            std::is_convertible_v<Body, Function>,
            "a job body captures nothing and takes (const Input&, CommandWriter&, Entity, std::uint32_t, "
            "Cs&...); copy what it needs into the input");
        const std::span<const Entity> matches = query.entities();
        if (matches.empty()) return;

        const std::tuple<ComponentAccessor<Cs>...> access{ComponentAccessor<Cs>(world_)...};
        ecsCheck(!Query<Cs...>::anyManaged(access), "managed components are not for parallel jobs");
        if (Query<Cs...>::anyManaged(access)) {
            refuseManagedJob();
            return;
        }
        const std::size_t batchSize = jobs_.batchSize();
        const std::size_t batches = (matches.size() + batchSize - 1) / batchSize;
        batchWriters_.clear();
        for (std::size_t b = 0; b < batches; ++b) batchWriters_.push_back(commands_.writer());

        const Input copied = input;
        const World::IterationScope scope(world_);
        // One call per batch; the body is called directly inside its loop.
        auto runBatch = [&](std::size_t batch) {
            CommandWriter& writer = batchWriters_[batch];
            const std::size_t end = std::min(matches.size(), (batch + 1) * batchSize);
            std::apply(
                [&](const auto&... a) {
                    for (std::size_t i = batch * batchSize; i < end; ++i) {
                        const Entity entity = matches[i];
                        body(copied, writer, entity, static_cast<std::uint32_t>(i), a.value(entity.index)...);
                    }
                },
                access);
        };
        jobs_.run(batches, runBatch);
    }

private:
    static void refuseManagedJob();

    World& world_;
    CommandBuffer& commands_;
    JobRunner& jobs_;
    std::vector<CommandWriter>& batchWriters_;
    StepTime time_;
    CommandWriter writer_;
};

}  // namespace engine
