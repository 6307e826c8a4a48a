// The decoding threads' pool: every job runs once and hands its result back, a pool without
// threads runs each job when its result is asked for, and ending a pool drops no queued job.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "engine/sdl/worker_pool.h"

namespace {

TEST(WorkerPool, RunsEveryJobOnItsThreadsAndHandsBackItsResult) {
    engine::WorkerPool pool(3);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::future<int>> results;
    std::atomic<int> elsewhere = 0;
    for (int i = 0; i < 50; ++i) {
        results.push_back(pool.run([i, caller, &elsewhere] {
            if (std::this_thread::get_id() != caller)
                ++elsewhere;
            return i * i;
        }));
    }
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(results[i].get(), i * i);
    EXPECT_EQ(elsewhere, 50);
}

TEST(WorkerPool, WithoutThreadsAJobRunsWhenItsResultIsAskedFor) {
    engine::WorkerPool pool(0);
    bool ran = false;
    std::thread::id where;
    std::future<int> result = pool.run([&] {
        ran = true;
        where = std::this_thread::get_id();
        return 7;
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(result.get(), 7);
    EXPECT_TRUE(ran);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(WorkerPool, EndingRunsTheJobsStillQueued) {
    std::atomic<int> done = 0;
    std::promise<void> release;
    {
        engine::WorkerPool pool(1);
        // The one thread is held while the others queue behind it.
        pool.run([held = release.get_future().share()] { held.wait(); });
        for (int i = 0; i < 20; ++i)
            pool.run([&done] { ++done; });
        release.set_value();
    }
    EXPECT_EQ(done, 20);
}

}  // namespace
