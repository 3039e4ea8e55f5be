// A library opened on first use: found functions, and a missing library or function logged with
// what the run does without it.
#include "core/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/io/log_capture.h"

namespace {

using lantern::SharedLibrary;
using lantern::testing::LogCapture;

TEST(SharedLibrary, FindsAFunctionByName) {
    SharedLibrary libc("libc.so.6", "test", "no C library");
    ASSERT_TRUE(libc.isOpen());
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc.find("strlen", length));
    EXPECT_EQ(length("four"), 4u);
}

TEST(SharedLibrary, WhatIsMissingIsLoggedWithWhatTheRunDoesWithoutIt) {
    LogCapture log;
    SharedLibrary none("libtk-no-such-library.so.9", "test", "runs without it");
    EXPECT_FALSE(none.isOpen());
    int (*f)() = nullptr;
    EXPECT_FALSE(none.find("anything", f));
    EXPECT_EQ(f, nullptr);
    EXPECT_TRUE(log.contains("test: cannot load libtk-no-such-library.so.9 (")) << log.text();
    EXPECT_TRUE(log.contains("): runs without it")) << log.text();

    SharedLibrary libc("libc.so.6", "test", "no such function");
    EXPECT_FALSE(libc.find("tk_no_such_function", f));
    EXPECT_TRUE(log.contains("test: libc.so.6 has no tk_no_such_function: no such function")) << log.text();
}

}  // namespace
