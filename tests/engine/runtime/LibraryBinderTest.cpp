/*
 * Checks looking up functions in shared libraries at run time, with strlen from libc.so.6 as the
 * known good case. A LibraryBinder opens libraries and fills function pointers, and it keeps a
 * problem text instead of throwing. BoundLibrary builds on it: a struct supplies a static Bind,
 * and Get returns the filled struct or null.
 */
#include "engine/runtime/LibraryBinder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

using Length = decltype(&std::strlen);

TEST(LibraryBinderTest, BindsAFunctionOfAnOpenedLibrary) {
    LibraryBinder binder;
    Length length = nullptr;
    binder.Bind(binder.Open("libc.so.6"), "strlen", length);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("claw"), 4u);
    EXPECT_TRUE(binder.Problem().empty());
}

TEST(LibraryBinderTest, KeepsTheFirstProblemAndLeavesMissingFunctionsNull) {
    LibraryBinder binder;
    // Starts out non-null, so the check below proves that Bind itself writes the null.
    Length missing = &std::strlen;
    binder.Bind(binder.Open("libc.so.6"), "zentrik_no_such_function", missing);
    EXPECT_EQ(missing, nullptr);
    Length fromNoLibrary = &std::strlen;
    // Open yields null here, and Bind must accept that. This second failure does not replace the
    // first problem.
    binder.Bind(binder.Open("libzentrik-none.so.1"), "strlen", fromNoLibrary);
    EXPECT_EQ(fromNoLibrary, nullptr);
    EXPECT_EQ(binder.Problem(), "no function zentrik_no_such_function");
}

TEST(LibraryBinderTest, SaysWhichLibraryCannotBeOpened) {
    LibraryBinder binder;
    EXPECT_EQ(binder.Open("libzentrik-none.so.1"), nullptr);
    EXPECT_TRUE(binder.Problem().starts_with("cannot open libzentrik-none.so.1: "));
}

struct Strlen : BoundLibrary<Strlen> {
    Length strlen = nullptr;

    static int binds;
    // Counts its runs, so the test can tell a remembered result from a repeated binding.
    static void Bind(LibraryBinder& binder, Strlen& functions) {
        ++binds;
        binder.Bind(binder.Open("libc.so.6"), "strlen", functions.strlen);
    }
};
int Strlen::binds = 0;

struct Missing : BoundLibrary<Missing> {
    Length strlen = nullptr;

    static void Bind(LibraryBinder& binder, Missing& functions) {
        binder.Bind(binder.Open("libzentrik-none.so.1"), "strlen", functions.strlen);
    }
};

TEST(LibraryBinderTest, ABoundLibraryBindsAtItsFirstCallOnly) {
    const Strlen* first = Strlen::Get();
    const Strlen* second = Strlen::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Holds while no other test in this program calls Strlen::Get, as the counter is never reset.
    EXPECT_EQ(Strlen::binds, 1);
    EXPECT_EQ(first->strlen("shaft"), 5u);
    EXPECT_TRUE(Strlen::Problem().empty());
}

TEST(LibraryBinderTest, ABoundLibraryWithAMissingPartIsNullAndSaysWhy) {
    EXPECT_EQ(Missing::Get(), nullptr);
    EXPECT_TRUE(Missing::Problem().starts_with("cannot open libzentrik-none.so.1: "));
}

}  // namespace
}  // namespace engine
