#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Hands work from any thread to the main thread. The frame loop drains it at the start of each frame,
// so results of worker threads (HTTP replies, SDK callbacks) reach game code on the main thread only.
class MainThread {
public:
    // Queues `work` to run on the main thread at the next Drain, after everything posted before it.
    // Any thread; never blocks on running work.
    static void Post(std::function<void()> work);

    // Runs, in posting order, the work queued before this call; work posted meanwhile waits for the
    // next Drain. An exception thrown by one piece is logged as an exception entry and the rest still
    // run. Main thread only. Returns how many pieces ran.
    static std::size_t Drain();

    // Work waiting for the next Drain. Any thread.
    static std::size_t Pending();

    // A worker's promise to post one piece of work later (an outside answer): call it before starting
    // the worker, which then hands its work over with Fulfil. Any thread.
    static void Promise();
    // Posts the promised work and settles one promise. Any thread.
    static void Fulfil(std::function<void()> work);
    // Blocks until every promise made so far is fulfilled, so the promised work waits for the next
    // Drain. A headless driver that holds simulated time for outside answers calls it before each frame.
    static void WaitForPromises();
    // Promises not yet fulfilled. Any thread.
    static int OpenPromises();
};

}  // namespace engine
