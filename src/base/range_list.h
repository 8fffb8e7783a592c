#pragma once
// RangeList: a set of integers kept as sorted, disjoint, inclusive ranges, with
// a compact text form ("1_3,7,9_10" is {1, 2, 3, 7, 9, 10}). The progress
// store keeps its per-episode flags in these and saves the text form.
//
// Adding joins neighbouring ranges; ranges read from text may stand side by
// side unjoined. Parsing throws on malformed, unsorted or overlapping text and
// keeps what it read before the bad piece.

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Base {

class RangeList {
  public:
    struct Range {
        std::int32_t start = 0;
        std::int32_t end = 0;  // inclusive
        // For diagnostics only: "start-end".
        std::string ToString() const;
        bool operator==(const Range&) const = default;
    };

    RangeList() = default;
    explicit RangeList(std::string_view s) { initFromString(s); }

    // The end of the last range; INT_MIN when empty.
    std::int32_t max() const { return ranges.empty() ? INT32_MIN : ranges.back().end; }
    bool contains(std::int32_t item) const;
    // False when already present.
    bool add(std::int32_t item);
    // False when absent.
    bool remove(std::int32_t item);
    void clear() { ranges.clear(); }

    std::string saveAsString() const;
    std::string ToString() const { return saveAsString(); }
    void initFromString(std::string_view v);

    // Sorted by start; never overlapping.
    std::vector<Range> ranges;

  private:
    // Index of the last range starting at or below `item`; -1 when none does.
    int indexStartUnderMe(std::int32_t item) const;
    // Joins range i into the range after it.
    void mergeRangeDown(int i);
};

}  // namespace Base
