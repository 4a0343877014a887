/*
 * Fills an index with 5000 number names over two rounds, checks each list, then clears it and
 * looks for leftovers.
 */
#include "story/nameindex.h"

#include <gtest/gtest.h>

#include <string>

namespace story {
namespace {

// Enough names to grow the buckets several times; the lists must survive each growth.
TEST(NameIndex, KeepsEveryListAcrossGrowthAndForgetsThemOnClear) {
    NameIndex index;
    EXPECT_EQ(index.Find("a"), nullptr);
    const int names = 5000;
    // The second round appends to lists the first one made, so "7" must end as {7, 8}.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < names; ++i) {
            index[std::to_string(i)].push_back(i + round);
        }
    }
    index[""].push_back(-1);
    for (int i = 0; i < names; ++i) {
        const auto* found = index.Find(std::to_string(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, (std::vector<std::int32_t>{i, i + 1})) << i;
    }
    EXPECT_EQ(*index.Find(""), std::vector<std::int32_t>{-1});
    EXPECT_EQ(index.Find("5000"), nullptr);

    index.Clear();
    EXPECT_EQ(index.Find("7"), nullptr);
    EXPECT_EQ(index.Find(""), nullptr);
    // Find cannot show whether a re-added name gets its old list back; indexing can.
    EXPECT_TRUE(index["7"].empty());
}

}  // namespace
}  // namespace story
