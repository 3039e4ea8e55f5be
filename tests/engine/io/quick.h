// Checks that a call returns within a second: what refusing a bad input may cost at most (a
// FIFO that blocked, or a size that was allocated before it was checked, would not).
#pragma once

#include <gtest/gtest.h>

#include <chrono>

namespace lantern::testing {

template <class Fn>
void expectQuick(Fn fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace lantern::testing
