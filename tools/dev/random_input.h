#pragma once
// RandomInput: a seeded stream of player input for soak runs, fed to the game
// through the developer driver as script lines would be: taps (most of them on
// a visible interactable node, the rest anywhere), drags, two-finger pinches
// and pans, key presses, the back key, the wheel, right clicks and typed
// text, with a few idle frames between them. The same seed on the same game
// gives the same stream, so a failing run can be replayed.
//
// It owns nothing: the driver and its target outlive it. The script line
// `random N [SEED]` runs N inputs and answers with the scenes it passed
// through.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class DevDriver;

class RandomInput {
  public:
    static constexpr std::uint32_t kDefaultSeed = 20261229;
    // Idle frames after each input, at most.
    static constexpr int kMaxIdleFrames = 12;
    // The frames of one input in this many are drawn, the rest only run: the draw path stays
    // in the run while the software rasteriser, many times the cost of the rest of a frame,
    // no longer sets its pace. Drawing is left as it was found.
    static constexpr int kDrawEveryInputs = 16;

    struct Report {
        int inputs = 0;
        // Scenes in the order they were first seen.
        std::vector<std::string> scenes;
        bool quit = false;
    };

    RandomInput(DevDriver& dev, std::uint32_t seed);

    // Runs `count` inputs, or fewer when the game quits.
    Report Run(int count);

  private:
    void OneInput();
    void TapNode();
    void TapAnywhere();
    void DragSomewhere();
    void TwoFingers();
    void PressKey();
    void Back();
    void Wheel();
    void RightClick();
    void TypeText();

    float Uniform(float from, float to);
    int Integer(int from, int to);
    // A point on the screen, in script pixels (top left).
    struct Point {
        float x, y;
    };
    Point AnyPoint();
    // The middle of a random visible interactable node, jittered inside it; any point when none.
    Point NodePoint();

    DevDriver& dev_;
    std::mt19937 random_;
};

void RegisterRandomInputDevLine();
