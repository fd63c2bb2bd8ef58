/*
 * Runs frames under OutsideAnswers::HoldTime against a worker thread, to show that a promised
 * answer lands one frame after its request however late it really arrives.
 */
#include "engine/runtime/HeadlessDriver.h"

#include "engine/runtime/MainThread.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace engine {
namespace {

using HeadlessDriverTest = test::EngineFixture;

TEST_F(HeadlessDriverTest, HoldingTimeDeliversAnOutsideAnswerInTheFrameAfterItsRequest) {
    HeadlessDriver driver(HeadlessDriver::kFrameSeconds, OutsideAnswers::HoldTime);
    driver.RunFrames(2);
    std::latch driving(1);
    double answeredAt = -1.0;
    // Opened before the worker exists, so the driver already has an answer to wait for when its
    // frame starts. Fulfil closes the promise again.
    MainThread::Promise();
    // The answer comes only once the driver is running frames, as a slow server's would.
    std::thread worker([&] {
        driving.wait();
        MainThread::Fulfil([&] { answeredAt = Time::UnscaledElapsedTime(); });
    });
    const double askedAt = Time::UnscaledElapsedTime();
    driving.count_down();
    driver.RunFrames(1);
    worker.join();
    EXPECT_EQ(MainThread::OpenPromises(), 0);
    EXPECT_NEAR(answeredAt - askedAt, HeadlessDriver::kFrameSeconds, 1e-9);
}

}  // namespace
}  // namespace engine
