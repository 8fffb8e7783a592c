/*
 * Drives a sorted list of integer ranges through edits and its text form, then checks number
 * helpers and the ordering of timeline entries. Text such as 1_3,7 is used both to set up lists
 * and to read results back, so the editing tests rely on parsing and saving as well. Edits join
 * neighbouring ranges, whereas parsing keeps the pieces as written.
 */
#include "base/range_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <queue>
#include <random>
#include <set>
#include <stdexcept>

#include "base/assert.h"
#include "base/num.h"
#include "base/timeline.h"

using Base::RangeList;

TEST(RangeList, AddAndRemoveKeepRangesJoined) {
    struct Case {
        const char* start;
        char op;  // '+' add, '-' remove
        int item;
        bool changed;
        const char* after;
    };
    const Case cases[] = {
        {"1_3,5_7", '+', 4, true, "1_7"},
        {"1_3,5_7", '+', 2, false, "1_3,5_7"},
        {"1_3,5_7", '+', 0, true, "0_3,5_7"},
        {"1_3,5_7", '+', 8, true, "1_3,5_8"},
        {"1_3,6_7", '+', 5, true, "1_3,5_7"},
        {"1_3,7", '+', 5, true, "1_3,5,7"},
        {"", '+', -4, true, "-4"},
        {"1_9", '-', 5, true, "1_4,6_9"},
        {"1_9", '-', 1, true, "2_9"},
        {"1_9", '-', 9, true, "1_8"},
        {"3", '-', 3, true, ""},
        {"1_3", '-', 8, false, "1_3"},
        {"5_7", '-', 2, false, "5_7"},
        {"", '-', 0, false, ""},
    };
    // Adding 4 to 1_3,5_7 closes the gap and gives 1_7, while removing 5 from 1_9 splits it into
    // 1_4,6_9. The returned flag is false when the item was already there, or already gone.
    for (const Case& c : cases) {
        RangeList list(c.start);
        const bool changed = c.op == '+' ? list.add(c.item) : list.remove(c.item);
        EXPECT_EQ(changed, c.changed) << c.start << ' ' << c.op << c.item;
        EXPECT_EQ(list.saveAsString(), c.after) << c.start << ' ' << c.op << c.item;
    }
}

TEST(RangeList, ExtremeValuesDoNotOverflow) {
    RangeList list;
    EXPECT_EQ(list.max(), INT_MIN);
    // Joining concerns items one step apart, and computing INT_MAX + 1 or INT_MIN - 1 for that
    // would be signed overflow, which is undefined.
    EXPECT_TRUE(list.add(INT_MAX));
    EXPECT_TRUE(list.add(INT_MAX - 1));
    EXPECT_TRUE(list.add(INT_MIN));
    EXPECT_TRUE(list.add(INT_MIN + 1));
    EXPECT_EQ(list.saveAsString(), "-2147483648_-2147483647,2147483646_2147483647");
    EXPECT_FALSE(list.add(INT_MAX));
    EXPECT_TRUE(list.remove(INT_MAX));
    EXPECT_TRUE(list.remove(INT_MIN));
    EXPECT_EQ(list.saveAsString(), "-2147483647,2147483646");
    EXPECT_EQ(RangeList(list.saveAsString()).saveAsString(), list.saveAsString());
}

TEST(RangeList, MatchesASetUnderRandomEdits) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> item(-20, 20);
    RangeList list;
    // The set is the plain answer to compare with: insert and erase report whether anything
    // changed, which is what add and remove must return.
    std::set<int> model;
    for (int step = 0; step < 2000; ++step) {
        const int v = item(rng);
        if (rng() % 2)
            ASSERT_EQ(list.add(v), model.insert(v).second);
        else
            ASSERT_EQ(list.remove(v), model.erase(v) == 1);
        // The probes go one past the values in use on both sides, so a range grown too far is
        // caught.
        for (int probe = -21; probe <= 21; ++probe)
            ASSERT_EQ(list.contains(probe), model.contains(probe));
        // At least one missing number must separate two ranges: 1_3 may be followed by 5 but not
        // by 4.
        for (std::size_t i = 1; i < list.ranges.size(); ++i)
            ASSERT_GT(list.ranges[i].start, list.ranges[i - 1].end + 1)
                << "adjacent ranges left unjoined";
        ASSERT_EQ(list.max(), model.empty() ? INT_MIN : *model.rbegin());
    }
}

TEST(RangeList, ParsesItsTextForm) {
    EXPECT_TRUE(RangeList("").ranges.empty());
    RangeList two("1,2");
    EXPECT_EQ(two.ranges.size(), 2u);  // side by side, not joined
    EXPECT_EQ(two.saveAsString(), "1,2");
    EXPECT_TRUE(two.contains(2));
    EXPECT_EQ(RangeList("-5_-3,0,7_9").saveAsString(), "-5_-3,0,7_9");
    EXPECT_EQ(RangeList("1_3,7,9_10").ToString(), "1_3,7,9_10");
    EXPECT_EQ((RangeList::Range{3, 8}.ToString()), "3-8");
}

TEST(RangeList, RejectsMalformedText) {
    const char* unsorted[] = {"3,1", "1_3,2", "1_3,3", "4,4"};
    // A piece must start above the end of the one before, so 1_3,3 and 4,4 fail on the shared
    // number.
    for (const char* text : unsorted) {
        try {
            RangeList list(text);
            FAIL() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("range must be sorted: ")) << e.what();
        }
    }
    // A written range needs its end above its start; a single number is written alone. This
    // failure has its own exception type.
    EXPECT_THROW(RangeList("5_5"), Base::Assert::AssertException);
    EXPECT_THROW(RangeList("5_2"), Base::Assert::AssertException);
    // Among these are empty pieces, missing ends, a second underscore, a number too large for int
    // and a leading space.
    const char* notNumbers[] = {"1,,2", "1,", ",1", "x", "1_", "_2", "1_2_3", "99999999999", " 1"};
    for (const char* text : notNumbers)
        EXPECT_THROW(RangeList{text}, std::invalid_argument) << text;

    // What was read before the bad piece stays.
    RangeList list;
    EXPECT_THROW(list.initFromString("1_3,9,5"), std::runtime_error);
    EXPECT_EQ(list.saveAsString(), "1_3,9");
    try {
        RangeList("1_3,9,5");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "range must be sorted: 5 must be more than 9");
    }
}

TEST(Num, ClampAndCurves) {
    struct Case {
        double n, low, hi, expected;
    };
    // When the bounds are reversed the upper one wins: with 5..3 both 4 and 9 become 3.
    for (const Case& c : {Case{5, 0, 3, 3}, Case{-1, 0, 3, 0}, Case{2, 0, 3, 2}, Case{4, 5, 3, 3},
                          Case{9, 5, 3, 3}}) {
        double n = c.n;
        Base::Num::Clamp(n, c.low, c.hi);
        EXPECT_EQ(n, c.expected) << c.n << " in " << c.low << ".." << c.hi;
    }
    EXPECT_FLOAT_EQ(Base::Num::ConcaveDown_StartAtZero(0.f, 2.f), 0.f);
    EXPECT_FLOAT_EQ(Base::Num::ConcaveDown_StartAtZero(1.f, 2.f), 1.f);
    EXPECT_FLOAT_EQ(Base::Num::ConcaveDown_StartAtZero(0.5f, 2.f), 2.f / 3.f);
    EXPECT_FLOAT_EQ(Base::Num::SineWaveInterpolation(0.f), 0.f);
    EXPECT_FLOAT_EQ(Base::Num::SineWaveInterpolation(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Base::Num::SineWaveInterpolation(1.f), 1.f);
    // The expected value is (1 - cos(pi / 4)) / 2 = (1 - 0.7071068) / 2.
    EXPECT_NEAR(Base::Num::SineWaveInterpolation(0.25f), 0.1464466f, 1e-6f);
}

TEST(Timeline, HeapOfEntriesYieldsTheEarliestFirst) {
    // priority_queue keeps its largest element on top, so an earlier entry has to compare as the
    // greater one; hence a.CompareTo(b) is 1 for times 1.0 and 2.0.
    std::priority_queue<Base::Timeline::EventEntry> heap;
    for (double t : {3.0, 1.0, 2.0, 1.5}) heap.push({nullptr, t, {}});
    std::vector<double> order;
    while (!heap.empty()) {
        order.push_back(heap.top().time);
        heap.pop();
    }
    EXPECT_EQ(order, (std::vector<double>{1.0, 1.5, 2.0, 3.0}));
    const Base::Timeline::EventEntry a{nullptr, 1.0, {}}, b{nullptr, 2.0, {}};
    EXPECT_EQ(a.CompareTo(b), 1);
    EXPECT_EQ(b.CompareTo(a), -1);
    EXPECT_EQ(a.CompareTo(a), 0);
    EXPECT_GT(Base::Timeline::ticksPerSecond, 0.0);
}
