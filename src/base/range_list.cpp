/*
 * Edits the sorted ranges in place and converts them to and from text. contains, add and remove
 * all start from indexStartUnderMe, a binary search, and then look only at the range it finds and,
 * for add, the one after it. This works only while the ranges stay sorted and disjoint, which each
 * edit preserves and initFromString checks as it reads.
 */
#include "base/range_list.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "base/assert.h"

namespace Base {
namespace {

// The whole text has to be one number that fits 32 bits. from_chars takes a minus sign but no plus
// or leading space, so "1, 2" fails at its second piece.
std::int32_t ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || text.empty())
        throw std::invalid_argument(fmt::format("not a number: \"{}\"", text));
    return value;
}

}  // namespace

std::string RangeList::Range::ToString() const {
    return fmt::format("{}-{}", start, end);
}

int RangeList::indexStartUnderMe(std::int32_t item) const {
    int low = 0;
    int high = static_cast<int>(ranges.size()) - 1;
    int found = -1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const Range& r = ranges[mid];
        if (r.start <= item) {
            // Only a candidate so far: a later range may also start at or below the item, so the
            // search goes on to the right.
            found = mid;
            if (item <= r.end) return mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

bool RangeList::contains(std::int32_t item) const {
    const int i = indexStartUnderMe(item);
    return i >= 0 && ranges[i].end >= item;
}

void RangeList::mergeRangeDown(int i) {
    // With 1-3 and 5-6, adding 4 stretches the second range to 1-6 and erases the first.
    ranges[i + 1].start = ranges[i].start;
    ranges.erase(ranges.begin() + i);
}

bool RangeList::add(std::int32_t item) {
    const int i = indexStartUnderMe(item);
    const bool hasNext = i + 1 < static_cast<int>(ranges.size());
    // Comparisons in 64 bits: a range ending at INT_MAX has no "end + 1".
    const std::int64_t wide = item;
    if (i >= 0 && wide == std::int64_t(ranges[i].end) + 1) {
        if (hasNext && wide == std::int64_t(ranges[i + 1].start) - 1)
            mergeRangeDown(i);
        else
            ranges[i].end = item;
        return true;
    }
    if (i >= 0 && ranges[i].end >= item) return false;
    if (hasNext && wide + 1 == ranges[i + 1].start) {
        ranges[i + 1].start = item;
        return true;
    }
    // With i = -1 this inserts at the front.
    ranges.insert(ranges.begin() + (i + 1), Range{item, item});
    return true;
}

bool RangeList::remove(std::int32_t item) {
    const int i = indexStartUnderMe(item);
    if (i < 0 || ranges[i].end < item) return false;
    Range& r = ranges[i];
    if (item == r.start && item == r.end) {
        ranges.erase(ranges.begin() + i);
    } else if (item == r.end) {
        r.end = item - 1;
    } else if (item == r.start) {
        r.start = item + 1;
    } else {
        // Removing 5 from 3-8 leaves 3-4 and 6-8. The upper part is taken before r.end changes,
        // and r is not used after the insert, which may invalidate it.
        const Range upper{item + 1, r.end};
        r.end = item - 1;
        ranges.insert(ranges.begin() + (i + 1), upper);
    }
    return true;
}

std::string RangeList::saveAsString() const {
    std::string out;
    for (const Range& r : ranges) {
        if (!out.empty()) out += ',';
        out += r.start == r.end ? fmt::format("{}", r.start) : fmt::format("{}_{}", r.start, r.end);
    }
    return out;
}

void RangeList::initFromString(std::string_view v) {
    clear();
    if (v.empty()) return;
    std::size_t pos = 0;
    while (true) {
        const std::size_t comma = v.find(',', pos);
        const std::string_view piece =
            v.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        Range range;
        if (auto bar = piece.find('_'); bar == std::string_view::npos) {
            range.start = range.end = ParseInt(piece);
        } else {
            range.start = ParseInt(piece.substr(0, bar));
            range.end = ParseInt(piece.substr(bar + 1));
            Assert::True(range.start < range.end);
        }
        // Ranges that merely touch pass, as in "1_3,4_5"; "1_3,3_5" throws.
        if (max() >= range.start)
            throw std::runtime_error(
                fmt::format("range must be sorted: {0} must be more than {1}", range.start, max()));
        ranges.push_back(range);
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
}

}  // namespace Base
