#include "story/nameindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "story/namehash.h"

namespace story {
namespace {

// Enough names to grow the buckets several times; every name must keep its
// number across each growth.
TEST(NameIndex, KeepsEveryNumberAcrossGrowthAndForgetsThemOnClear) {
    NameIndex index;
    EXPECT_EQ(index.Find("a"), -1);
    const int names = 5000;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < names; ++i) {
            EXPECT_EQ(index.Add(std::to_string(i)), i) << "round " << round;
        }
    }
    EXPECT_EQ(index.Add(""), names);
    EXPECT_EQ(index.Size(), names + 1);
    for (int i = 0; i < names; ++i) {
        ASSERT_EQ(index.Find(std::to_string(i)), i);
    }
    EXPECT_EQ(index.Find(""), names);
    EXPECT_EQ(index.Find("5000"), -1);
    // Names that differ only past a NUL, or only in length.
    EXPECT_EQ(index.Find(std::string_view("1\0", 2)), -1);
    EXPECT_EQ(index.Add(std::string_view("1\0", 2)), names + 1);
    EXPECT_EQ(index.Find("1"), 1);

    index.Clear();
    EXPECT_EQ(index.Size(), 0);
    EXPECT_EQ(index.Find("7"), -1);
    EXPECT_EQ(index.Find(""), -1);
    EXPECT_EQ(index.Add("7"), 0);
}

// Names chosen so that an unkeyed hash sends them all to one bucket (its low
// 11 bits agree, as those of 2,048 names must to share a bucket of a table of
// that size) spread over the buckets under the keyed hash like any names.
TEST(NameHash, NamesThatCollideUnderAFixedHashSpreadUnderTheKey) {
    const std::size_t bits = 11;
    const std::size_t mask = (std::size_t{1} << bits) - 1;
    std::vector<std::string> names;
    for (int n = 0; names.size() < 2048; ++n) {
        std::string name = "Name" + std::to_string(n);
        if ((std::hash<std::string_view>()(name) & mask) == 0) {
            names.push_back(std::move(name));
        }
    }
    std::map<std::size_t, int> buckets;
    for (const std::string& name : names) {
        ++buckets[NameHash(name) & mask];
    }
    int largest = 0;
    for (const auto& [bucket, count] : buckets) {
        largest = std::max(largest, count);
    }
    // 2,048 random names in 2,048 buckets: the fullest holds about 6, 16 is past belief.
    EXPECT_LT(largest, 16);
    EXPECT_GT(buckets.size(), 1000u);
}

}  // namespace
}  // namespace story
