// The label check's verdict on a level's shown labels: touching boxes and labels off their part
// are named; labels apart and on their parts pass.

#include "content/label_check.h"

#include <gtest/gtest.h>

namespace content {
namespace {

ShownLabel At(const char* part, const char* number, float x, float y, bool onItsPart = true) {
    return {part, number, {x, y, 20.f, 14.f}, onItsPart};
}

TEST(LabelCheck, NamesTouchingPairsAndLabelsOffTheirPartAndPassesTheRest) {
    struct Case {
        const char* what;
        std::vector<ShownLabel> labels;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"apart", {At("Layer1/Base", "6", 0, 0), At("Layer1/Topping", "10", 40, 0)}, {}},
        {"overlapping",
         {At("Layer1/Base", "6", 0, 0), At("Layer1/Topping", "10", 15, 5)},
         {"\"6\" on Layer1/Base touches \"10\" on Layer1/Topping"}},
        {"side by side with no gap",
         {At("Cherry/Stem", "1", 0, 0), At("Cherry/Ball", "1", 20.5f, 0)},
         {"\"1\" on Cherry/Stem touches \"1\" on Cherry/Ball"}},
        {"one above the other, a clear gap",
         {At("Cherry/Stem", "1", 0, 0), At("Cherry/Ball", "1", 0, 16)},
         {}},
        {"off its part",
         {At("Strawberry/Calyx", "2", 0, 0, false)},
         {"\"2\" spills outside Strawberry/Calyx"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LabelProblems(c.labels), c.problems) << c.what;
}

}  // namespace
}  // namespace content
