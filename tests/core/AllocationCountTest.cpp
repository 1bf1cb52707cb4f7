// The counter that bounds the decoders' memory must see what they allocate, or its bounds
// would pass for any decoder.
#include "AllocationCount.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ovra::test::AllocationCount;

TEST(AllocationCount, SeesVectorsAndObjectsMadeWhileItLives) {
    std::vector<char> before(100);
    AllocationCount outer;
    std::vector<char> bytes(5000);
    {
        AllocationCount inner;
        auto number = std::make_unique<long long>(7);
        EXPECT_EQ(inner.count(), 1u);
        EXPECT_EQ(inner.bytes(), sizeof(long long));
    }
    std::vector<char> after(300);
    EXPECT_EQ(outer.count(), 3u) << "the inner counter's allocation counts for the outer one";
    EXPECT_EQ(outer.largest(), 5000u);
    EXPECT_EQ(outer.bytes(), 5000u + sizeof(long long) + 300u);
}
