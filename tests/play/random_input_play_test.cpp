// Seeded random input in every scene of the real game: taps, drags, pinches,
// keys, the back key, the wheel and typed text, with no crash and no error in
// the log. Each scene gets its share of the inputs in a game of its own.
// FROSTORY_RANDOM_INPUTS sets the whole count (a short run by default; 20000 for
// the soak), FROSTORY_RANDOM_SEED the first seed.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "scene_game.h"

namespace {
int TotalInputs() {
    const char* text = std::getenv("FROSTORY_RANDOM_INPUTS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 8 * 60;
}

std::uint32_t Seed(const SceneCase& c) {
    const char* text = std::getenv("FROSTORY_RANDOM_SEED");
    std::uint32_t seed = text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
                                       : RandomInput::kDefaultSeed;
    // Each scene a stream of its own.
    for (const SceneCase& other : kEveryScene)
        if (std::string(other.scene) < c.scene) ++seed;
    return seed;
}

// The errors logged, less two that answer what the author did, as they should: the reason a
// paste of text that is no cake (a copied colour, say) was refused, beside its message; and the
// palette order panel used on a preview not refreshed since an edit, which changes nothing.
DevAnswer::Json UnexpectedErrors(const DevAnswer::Json& errors) {
    DevAnswer::Json out = DevAnswer::Json::array();
    for (const auto& e : errors) {
        const std::string text = e.get<std::string>();
        if (!text.starts_with("CakeInfo: the text is not") && !text.starts_with("Attempting to process "))
            out.push_back(e);
    }
    return out;
}

class RandomInputPlay : public ::testing::TestWithParam<SceneCase> {};
}  // namespace

TEST_P(RandomInputPlay, RaisesNoErrorAndNoCrash) {
    const SceneCase& c = GetParam();
    SceneGame game("frostory-random");
    game.Open(c);
    if (HasFatalFailure()) return;
    // An equal share for each scene, rounded up so that the shares together are never fewer than asked.
    const int scenes = static_cast<int>(std::size(kEveryScene));
    const int inputs = (TotalInputs() + scenes - 1) / scenes;
    const std::uint32_t seed = Seed(c);
    // The draw path stays in the run: the frames of one input in so many are rasterised.
    ASSERT_TRUE(game.Line("drawing on").ok);
    const auto random = game.Line("random " + std::to_string(inputs) + " " + std::to_string(seed));
    const auto state = game.Line("state");
    EXPECT_TRUE(random.ok) << random.ToLine();
    EXPECT_EQ(random.fields["inputs"], inputs) << random.ToLine();
    EXPECT_TRUE(UnexpectedErrors(state.fields["errors"]).empty())
        << "seed " << seed << ", " << inputs << " inputs from " << c.scene << ": " << random.ToLine() << "\n"
        << state.ToLine();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RandomInputPlay, ::testing::ValuesIn(kEveryScene), SceneName);
