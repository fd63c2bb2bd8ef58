/*
 * Keeps one process-wide queue of work, filled from any thread and emptied by Drain, plus a count
 * of promises still open. Promise raises the count, Fulfil queues the work and lowers it, and
 * WaitForPromises sleeps until it reaches zero. One mutex guards both the queue and the count, and
 * it is not held while work runs.
 */
#include "engine/runtime/MainThread.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"

#include <cxxabi.h>

#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
    int promises = 0;
    std::condition_variable fulfilled;
};

Queue& State() {
    static Queue queue;
    return queue;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : type.name();
    std::free(demangled);
    return name;
}

// Catches everything, so one failing piece cannot end the loop in Drain.
void RunLogged(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Log::Exception(Log::Format("{0}: {1}", TypeName(typeid(e)), e.what()));
    } catch (...) {
        Log::Exception("Unknown exception in work posted to the main thread");
    }
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    ENGINE_ASSERT(work && "posting empty work");
    if (!work) return;
    Queue& queue = State();
    std::lock_guard lock(queue.mutex);
    queue.work.push_back(std::move(work));
}

void MainThread::Promise() {
    Queue& queue = State();
    std::lock_guard lock(queue.mutex);
    ++queue.promises;
}

void MainThread::Fulfil(std::function<void()> work) {
    ENGINE_ASSERT(work && "posting empty work");
    Queue& queue = State();
    {
        std::lock_guard lock(queue.mutex);
        ENGINE_ASSERT(queue.promises > 0 && "fulfilling work that was never promised");
        // Queued under the same lock that lowers the count, so a waiter that sees zero promises
        // finds all their work in the queue.
        if (work) queue.work.push_back(std::move(work));
        if (queue.promises > 0) --queue.promises;
    }
    queue.fulfilled.notify_all();
}

void MainThread::WaitForPromises() {
    Queue& queue = State();
    std::unique_lock lock(queue.mutex);
    // The predicate returns at once when nothing is open and sends the thread back to sleep after
    // a spurious wake-up.
    queue.fulfilled.wait(lock, [&queue] { return queue.promises == 0; });
}

int MainThread::OpenPromises() {
    Queue& queue = State();
    std::lock_guard lock(queue.mutex);
    return queue.promises;
}

std::size_t MainThread::Drain() {
    Queue& queue = State();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        if (queue.work.empty()) return 0;
        // Taking the whole batch lets the pieces run unlocked; a piece may call Post, and its work
        // lands in the emptied queue for the next Drain.
        batch.swap(queue.work);
    }
    for (const std::function<void()>& work : batch) RunLogged(work);
    const std::size_t ran = batch.size();
    // Hand the buffer back when nothing new came in, so a steady trickle of work allocates nothing.
    batch.clear();
    std::lock_guard lock(queue.mutex);
    if (queue.work.empty()) queue.work.swap(batch);
    return ran;
}

std::size_t MainThread::Pending() {
    Queue& queue = State();
    std::lock_guard lock(queue.mutex);
    return queue.work.size();
}

}  // namespace engine
