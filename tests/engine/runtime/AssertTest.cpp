/*
 * Checks what a failed or passed ENGINE_ASSERT does through the handler installed at that moment.
 * The handler is shared by the whole program, so a test that replaces it keeps the pointer
 * SetAssertHandler returns and puts it back before ending. AssertCapture does the same by scope.
 */
#include "engine/runtime/Assert.h"
#include "engine/runtime/testing/AssertCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

int g_calls = 0;
// Returning false lets execution continue after the failed check, which is how one test can fail
// two asserts in a row.
bool CountAndGoOn(const char*, const char*, int) {
    ++g_calls;
    return false;
}

TEST(AssertTest, PassingCheckCallsNoHandlerAndEvaluatesOnce) {
    g_calls = 0;
    const AssertHandler previous = SetAssertHandler(&CountAndGoOn);
    int evaluations = 0;
    ENGINE_ASSERT(++evaluations == 1);
    SetAssertHandler(previous);
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(g_calls, 0);
}

TEST(AssertTest, ReplacedHandlerSeesEveryFailureAndNullRestoresTheDefault) {
    g_calls = 0;
    const AssertHandler previous = SetAssertHandler(&CountAndGoOn);
    ENGINE_ASSERT(1 + 1 == 3);
    ENGINE_ASSERT(1 + 1 == 3);
    EXPECT_EQ(g_calls, 2);
    // The call hands back the handler it replaces, while null installs DefaultAssertHandler
    // instead of leaving none.
    EXPECT_EQ(SetAssertHandler(nullptr), &CountAndGoOn);
    EXPECT_EQ(CurrentAssertHandler(), &DefaultAssertHandler);
    SetAssertHandler(previous);
}

TEST(AssertTest, CaptureRecordsTheExpressionAndRestoresThePreviousHandler) {
    const AssertHandler before = CurrentAssertHandler();
    {
        test::AssertCapture capture;
        const int* missing = nullptr;
        ENGINE_ASSERT(missing != nullptr);
        EXPECT_TRUE(capture.Caught("missing != nullptr"));
        EXPECT_EQ(capture.Failed().size(), 1u);
    }
    EXPECT_EQ(CurrentAssertHandler(), before);
}

#ifndef NDEBUG
TEST(AssertDeathTest, DefaultHandlerStopsWithExpressionFileAndLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ENGINE_ASSERT(2 < 1), "Assertion failed: 2 < 1 \\(.*AssertTest\\.cpp:[0-9]+\\)");
}
#endif

}  // namespace
}  // namespace engine
