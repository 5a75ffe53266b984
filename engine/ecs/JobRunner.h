#pragma once
// Runs the batches of a parallel job: on the calling thread with one worker,
// on a oneTBB arena otherwise. The batch size is fixed per runner and
// independent of the worker count, so the split of the work, and with it
// every result, is the same however many threads run it.

#include <cstddef>
#include <memory>

namespace engine {

class JobRunner {
public:
    static constexpr std::size_t kDefaultBatchSize = 256;

    explicit JobRunner(int workers = 1, std::size_t batchSize = kDefaultBatchSize);
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    int workers() const { return workers_; }
    std::size_t batchSize() const { return batchSize_; }

    // body(batch) for every batch in [0, count); returns when all are done.
    template <class Body>
    void run(std::size_t count, Body& body) {
        runErased(count, &body,
                  [](void* context, std::size_t batch) { (*static_cast<Body*>(context))(batch); });
    }

private:
    void runErased(std::size_t count, void* context, void (*body)(void*, std::size_t));

    int workers_;
    std::size_t batchSize_;
    struct Arena;
    std::unique_ptr<Arena> arena_;
};

}  // namespace engine
