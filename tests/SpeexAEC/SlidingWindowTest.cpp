#include "SlidingWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Filling up, sliding on past the wrap of its storage (several times), and
// starting again after clear(): the window is always the last values pushed,
// oldest first, in one run.
TEST(SlidingWindowTest, HoldsTheLastValuesInOrderAcrossTheWrap)
{
    const std::size_t capacity = 5;
    SlidingWindow<int> window(capacity);
    std::vector<int> pushed;
    const auto expectLast = [&](const char *when) {
        const std::size_t size = std::min(pushed.size(), capacity);
        ASSERT_EQ(window.size(), size) << when;
        const std::vector<int> expected(pushed.end() - std::ptrdiff_t(size), pushed.end());
        EXPECT_EQ(std::vector<int>(window.data(), window.data() + size), expected) << when << " after " << pushed.size();
    };
    expectLast("empty");
    for (int value = 0; value < 17; ++value) {
        window.push(value);
        pushed.push_back(value);
        expectLast("pushing");
    }
    window.clear();
    pushed.clear();
    expectLast("cleared");
    for (int value = 100; value < 108; ++value) {
        window.push(value);
        pushed.push_back(value);
        expectLast("pushing again");
    }
}
