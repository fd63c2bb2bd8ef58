/*
 * Checks the queue that carries work from any thread to the one that calls Drain. Post adds a
 * piece of work, Pending counts what waits, and Drain runs it and returns how many pieces it took.
 * The queue is shared by the whole program, so the counts are exact only if it starts out empty.
 */
#include "engine/runtime/MainThread.h"

#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

class MainThreadTest : public ::testing::Test {
protected:
    // Runs whatever earlier tests left behind, as leftovers would add to the counts.
    void SetUp() override { MainThread::Drain(); }
};

TEST_F(MainThreadTest, WorkFromOtherThreadsRunsOnTheDrainingThreadInPostingOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> ran(kThreads);
    bool allOnMain = true;

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                MainThread::Post([&, t, i] {
                    allOnMain &= std::this_thread::get_id() == mainId;
                    ran[t].push_back(i);
                });
            }
            ++finished;
        });
    }
    // The loop below looks at finished before Pending. Once all four threads are done nothing more
    // can arrive, so an empty queue is then final; draining must go on until both hold.
    std::size_t total = 0;
    while (finished < kThreads || MainThread::Pending() > 0) total += MainThread::Drain();
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(total, static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_TRUE(allOnMain);
    for (const std::vector<int>& sequence : ran) {
        ASSERT_EQ(sequence.size(), static_cast<std::size_t>(kPerThread));
        // Order is promised within each posting thread; how the threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(sequence[i], i);
    }
}

TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    std::vector<int> ran;
    MainThread::Post([&] {
        ran.push_back(1);
        MainThread::Post([&] { ran.push_back(2); });
    });
    // Counts only the outer work. If Drain also took work posted meanwhile, work that posts itself
    // again would never let it return.
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(MainThread::Pending(), 1u);
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThread::Drain(), 0u);
}

TEST_F(MainThreadTest, ThrowingWorkIsLoggedAndTheRestStillRuns) {
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    int ran = 0;
    MainThread::Post([] { throw std::runtime_error("reply lost"); });
    MainThread::Post([&] { ++ran; });
    // Throwing work counts as run.
    EXPECT_EQ(MainThread::Drain(), 2u);
    Log::RemoveSink(sink);

    EXPECT_EQ(ran, 1);
    EXPECT_EQ(sink->Count(LogLevel::Exception, "std::runtime_error: reply lost"), 1);
}

}  // namespace
}  // namespace engine
