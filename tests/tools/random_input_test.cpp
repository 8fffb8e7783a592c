/*
 * Drives RandomInput through a DevDriver into a fake target and checks what the target recorded.
 * One test compares runs by seed; the other counts drawn frames against all frames. Both get their
 * finished runs from SeededRun, whose constructor does the running.
 */
#include "dev/random_input.h"

#include <gtest/gtest.h>

#include <string>

#include "dev/dev_driver.h"
#include "dev_fakes.h"

namespace {
// Knows every key name, as the game does.
struct AnyKeyTarget : FakeTarget {
    bool Key(const std::string& name, bool down) override {
        keys.push_back(name + (down ? " down" : " up"));
        return true;
    }
};

struct SeededRun {
    AnyKeyTarget target;
    FakeProbe probe;
    // Members initialise in declaration order, so target and probe must stay above the driver
    // built from them.
    DevDriver driver{target, &probe};

    explicit SeededRun(std::uint32_t seed, int inputs) {
        probe.nodes = {{"Lobby/Play", "Play", "Play", {100, 100, 200, 80}, true}};
        report = RandomInput(driver, seed).Run(inputs);
    }
    RandomInput::Report report;
};
}  // namespace

TEST(RandomInput, TheSameSeedGivesTheSameStream) {
    const SeededRun a(11, 120), b(11, 120), c(12, 120);
    EXPECT_EQ(a.report.inputs, 120);
    // Stops the test on a mismatch, since the loop indexes b by a's size.
    ASSERT_EQ(a.target.delivered.size(), b.target.delivered.size());
    for (std::size_t i = 0; i < a.target.delivered.size(); ++i) {
        EXPECT_EQ(a.target.delivered[i].frame, b.target.delivered[i].frame) << i;
        EXPECT_EQ(a.target.delivered[i].event.kind, b.target.delivered[i].event.kind) << i;
        EXPECT_EQ(a.target.delivered[i].event.position, b.target.delivered[i].event.position) << i;
    }
    EXPECT_EQ(a.target.keys, b.target.keys);
    // Compares frame totals, not events, so the seeds chosen must differ in total.
    EXPECT_NE(a.target.frames, c.target.frames) << "another seed, another stream";
}

// Every frame still runs; only the frames of one input in kDrawEveryInputs are drawn, and drawing
// is left as the run found it, on or off.
TEST(RandomInput, DrawsTheFramesOfOneInputInSoManyAndLeavesDrawingAsItWas) {
    SeededRun on(5, 10 * RandomInput::kDrawEveryInputs);
    EXPECT_TRUE(on.target.drawingOn);
    EXPECT_GT(on.target.drawnFrames, 0) << "the draw path stays in the run";
    // Under a quarter drawn: of 100 frames, 24 pass (96 < 100) and 25 fail.
    EXPECT_LT(on.target.drawnFrames * 4, on.target.frames);

    on.target.SetDrawing(false);
    const int drawnBefore = on.target.drawnFrames;
    // Two full drawing periods, so inputs that would otherwise be drawn come up.
    RandomInput(on.driver, 6).Run(2 * RandomInput::kDrawEveryInputs);
    EXPECT_EQ(on.target.drawnFrames, drawnBefore) << "a run with drawing off draws nothing";
    EXPECT_FALSE(on.target.drawingOn);
}
