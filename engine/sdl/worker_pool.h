// A few threads, made once, that run the jobs handed to them oldest first.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

// Making a thread can wait for as long as another thread spends loading a library: glibc
// sets up a new thread's thread-local storage under the lock its loader holds. The threads
// that decode pictures are therefore made before the graphics driver starts loading, and
// kept for the life of the program.
class WorkerPool {
  public:
    // The threads a pool needs on this machine: one a core, at most sixteen, and none where
    // threads cannot be made (a browser build without them).
    static unsigned defaultThreads();

    // With no threads, each job runs where and when its result is first asked for.
    explicit WorkerPool(unsigned threads);
    // Runs the jobs still queued, then ends the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <class Job>
    std::future<std::invoke_result_t<Job&>> run(Job job) {
        using Result = std::invoke_result_t<Job&>;
        if (threads_.empty())
            return std::async(std::launch::deferred, std::move(job));
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

  private:
    void post(std::function<void()> job);
    void work();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> jobs_;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
