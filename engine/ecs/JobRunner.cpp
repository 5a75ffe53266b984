/*
 * Calls the body once per batch index, in ascending order on the calling thread or, with an arena,
 * concurrently in no fixed order, so the body must allow overlapping calls.
 */
#include "engine/ecs/JobRunner.h"

#include <algorithm>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

namespace engine {

struct JobRunner::Arena {
    explicit Arena(int workers) : arena(workers) {}
    tbb::task_arena arena;
};

JobRunner::JobRunner(int workers, std::size_t batchSize)
    : workers_(std::max(1, workers)), batchSize_(std::max<std::size_t>(1, batchSize)) {
    if (workers_ > 1) arena_ = std::make_unique<Arena>(workers_);
}

// Defined here because unique_ptr needs the complete Arena type to delete it.
JobRunner::~JobRunner() = default;

void JobRunner::runErased(std::size_t count, void* context, void (*body)(void*, std::size_t)) {
    if (!arena_ || count <= 1) {
        for (std::size_t batch = 0; batch < count; ++batch) body(context, batch);
        return;
    }
    arena_->arena.execute([&] {
        // Grain 1 with simple_partitioner splits the range down to single batches.
        tbb::parallel_for(
            tbb::blocked_range<std::size_t>(0, count, 1),
            [&](const tbb::blocked_range<std::size_t>& range) {
                for (std::size_t batch = range.begin(); batch != range.end(); ++batch) body(context, batch);
            },
            tbb::simple_partitioner());
    });
}

}  // namespace engine
