#include "Platform/LanguageModel/LargePageBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Sizes around the large page: each buffer starts on a large-page boundary,
// reads as zeros and takes writes to its last byte.
TEST(LargePageBufferTest, IsAlignedZeroedAndWritableToItsEnd)
{
    for (size_t bytes : {size_t(1), size_t(4096), LargePageBuffer::kLargePage - 1, LargePageBuffer::kLargePage,
                         LargePageBuffer::kLargePage + 1, 3 * LargePageBuffer::kLargePage + 12345}) {
        SCOPED_TRACE(bytes);
        LargePageBuffer buffer(bytes);
        ASSERT_EQ(buffer.size(), bytes);
        ASSERT_NE(buffer.data(), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % LargePageBuffer::kLargePage, 0u);
        EXPECT_TRUE(std::all_of(buffer.data(), buffer.data() + bytes, [](uint8_t b) { return b == 0; }));
        buffer.data()[0] = 1;
        buffer.data()[bytes - 1] = 2;
        EXPECT_EQ(buffer.data()[bytes - 1], 2);
    }
}

// Moving hands the mapping over whole: the new owner sees what was written,
// the old one is empty, and each is released once (the sanitizer build
// catches a double release or a leak).
TEST(LargePageBufferTest, MovingHandsTheMappingOver)
{
    LargePageBuffer first(5000);
    first.data()[4999] = 7;
    uint8_t *const data = first.data();

    LargePageBuffer second(std::move(first));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(second.data(), data);
    EXPECT_EQ(second.data()[4999], 7);

    LargePageBuffer third(100);
    third = std::move(second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(third.size(), 5000u);
    EXPECT_EQ(third.data()[4999], 7);

    third = LargePageBuffer();
    EXPECT_TRUE(third.empty());
    EXPECT_TRUE(LargePageBuffer(0).empty());
}

} // namespace
