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
    Length missing = &std::strlen;
    binder.Bind(binder.Open("libc.so.6"), "zentrik_no_such_function", missing);
    EXPECT_EQ(missing, nullptr);
    Length fromNoLibrary = &std::strlen;
    binder.Bind(binder.Open("libzentrik-none.so.1"), "strlen", fromNoLibrary);
    EXPECT_EQ(fromNoLibrary, nullptr);
    EXPECT_EQ(binder.Problem(), "no function zentrik_no_such_function");
}

TEST(LibraryBinderTest, SaysWhichLibraryCannotBeOpened) {
    LibraryBinder binder;
    EXPECT_EQ(binder.Open("libzentrik-none.so.1"), nullptr);
    EXPECT_TRUE(binder.Problem().starts_with("cannot open libzentrik-none.so.1: "));
}

struct Functions {
    Length strlen = nullptr;
};
int binds = 0;
void BindStrlen(LibraryBinder& binder, Functions& f) {
    ++binds;
    binder.Bind(binder.Open("libc.so.6"), "strlen", f.strlen);
}

TEST(LibraryBinderTest, BindOnceBindsAtTheFirstCallOnly) {
    const Functions* first = BindOnce<Functions, BindStrlen>().IfComplete();
    const Functions* second = BindOnce<Functions, BindStrlen>().IfComplete();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(first->strlen("shaft"), 5u);
}

}  // namespace
}  // namespace engine
