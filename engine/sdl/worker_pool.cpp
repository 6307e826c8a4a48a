/*
 * Runs posted jobs on a fixed set of threads that share one queue, guarded by mutex_. Jobs are
 * taken in posting order but may finish in another. Destruction waits until the queue is drained.
 */
#include "engine/sdl/worker_pool.h"

#include <algorithm>

namespace engine {

unsigned WorkerPool::defaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    // hardware_concurrency() may return 0 when the count is unknown; the clamp still gives one
    // thread.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
#endif
}

WorkerPool::WorkerPool(unsigned threads) {
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    queued_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            // Testing the queue rather than ending_ lets jobs already posted run before the thread
            // leaves.
            if (jobs_.empty())
                return;  // ending, and nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so other threads can post and take jobs meanwhile.
        job();
    }
}

}  // namespace engine
