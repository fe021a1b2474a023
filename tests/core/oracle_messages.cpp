#include "tests/core/oracle_messages.h"

#include <gtest/gtest.h>

#include <random>

void ForEachRandomMessage(unsigned seed, std::initializer_list<std::size_t> longer,
                          const std::function<void(const std::vector<std::uint8_t>&)>& check) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) {
        lengths.push_back(n);
    }
    lengths.insert(lengths.end(), longer);
    for (const std::size_t length : lengths) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        SCOPED_TRACE(length);
        check(bytes);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}
